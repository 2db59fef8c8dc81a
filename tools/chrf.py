#!/usr/bin/env python3
"""Character n-gram F-score (chrF) of hypotheses against references.

Usage: chrf.py HYPOTHESES REFERENCES [--beta 2] [--order 6]
Both files are UTF-8, one segment per line, in the same order. Prints the
corpus score (0-100): the n-gram matches and counts of every order are
summed over the whole corpus, precision and recall are averaged over the
orders, and the F-score weighs recall beta times as much as precision.
Blanks are not characters of an n-gram (words are joined).
"""

import argparse
import collections
import sys


def ngrams(text, n):
    chars = "".join(text.split())
    return collections.Counter(chars[i : i + n] for i in range(len(chars) - n + 1))


def statistics(hypothesis, reference, order):
    """Per order: (matches, hypothesis n-grams, reference n-grams)."""
    stats = []
    for n in range(1, order + 1):
        h, r = ngrams(hypothesis, n), ngrams(reference, n)
        stats.append((sum((h & r).values()), sum(h.values()), sum(r.values())))
    return stats


def score(pairs, beta=2.0, order=6):
    totals = [[0, 0, 0] for _ in range(order)]
    for hypothesis, reference in pairs:
        for i, (m, h, r) in enumerate(statistics(hypothesis, reference, order)):
            totals[i][0] += m
            totals[i][1] += h
            totals[i][2] += r
    precisions, recalls = [], []
    for m, h, r in totals:
        if h == 0 and r == 0:
            continue
        precisions.append(m / h if h else 0.0)
        recalls.append(m / r if r else 0.0)
    if not precisions:
        return 0.0
    p = sum(precisions) / len(precisions)
    r = sum(recalls) / len(recalls)
    if p == 0.0 and r == 0.0:
        return 0.0
    b2 = beta * beta
    return 100.0 * (1 + b2) * p * r / (b2 * p + r)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("hypotheses")
    parser.add_argument("references")
    parser.add_argument("--beta", type=float, default=2.0)
    parser.add_argument("--order", type=int, default=6)
    args = parser.parse_args(argv)
    with open(args.hypotheses, encoding="utf-8") as h, open(args.references, encoding="utf-8") as r:
        hyps = h.read().splitlines()
        refs = r.read().splitlines()
    if len(hyps) != len(refs):
        print(f"chrf: {len(hyps)} hypotheses but {len(refs)} references", file=sys.stderr)
        return 2
    print(f"{score(zip(hyps, refs), args.beta, args.order):.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
