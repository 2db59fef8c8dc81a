"""Builds the part-of-speech model of a source language from the training
part of the corpus:

  python3 -m tagmodel --ketrel KETREL --dictionaries FOLDER --language en \\
      --source train-enru.en --russian train-enru.ru --out FOLDER/tagsen.tgm

The translating program lists the lookup and analysis of each sentence of
the source side (--dump-words); the listings are counted beside the Russian
side, in --jobs pieces at once. The model of an earlier build is set aside
first, so that the listing is the analysis' own and two builds from the same
inputs write the same file.
"""

import argparse
import multiprocessing
import os
import subprocess
import sys
import tempfile

import tagmodel

# The code page the program reads each language's words in.
ENCODINGS = {"en": "cp1252", "de": "cp1252", "fr": "cp1252"}


def count_piece(args):
    ketrel, dictionaries, language, source, russian = args
    with tempfile.NamedTemporaryFile("w", encoding=ENCODINGS[language], errors="replace", suffix=".txt",
                                     delete=False) as f:
        for line in source:
            f.write(line.rstrip("\n") + "\n" + tagmodel.MARKER + "\n")
        path = f.name
    try:
        env = dict(os.environ, ZQLIB=dictionaries)
        with open(path, "rb") as inp:
            proc = subprocess.Popen([ketrel, "--lines", "--dump-words", "--from", language, "--to", "ru"], stdin=inp,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, text=True,
                                    encoding="utf-8", errors="replace")
            counts = tagmodel.count_stream(proc.stderr, russian)
            if proc.wait() != 0:
                raise RuntimeError(f"{ketrel} failed with status {proc.returncode}")
        return counts
    finally:
        os.unlink(path)


def main(argv=None):
    p = argparse.ArgumentParser(prog="tagmodel", description=__doc__.split("\n\n")[0])
    p.add_argument("--ketrel", required=True)
    p.add_argument("--dictionaries", required=True)
    p.add_argument("--language", required=True, choices=sorted(ENCODINGS))
    p.add_argument("--source", required=True)
    p.add_argument("--russian", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--jobs", type=int, default=1)
    a = p.parse_args(argv)

    with open(a.source, encoding="utf-8", errors="replace") as f:
        source = f.read().split("\n")
    with open(a.russian, encoding="utf-8", errors="replace") as f:
        russian = f.read().split("\n")
    if len(source) != len(russian):
        print(f"tagmodel: {a.source} has {len(source)} lines, {a.russian} {len(russian)}", file=sys.stderr)
        return 1
    if os.path.exists(a.out):
        os.unlink(a.out)
    jobs = max(1, a.jobs)
    size = (len(source) + jobs - 1) // jobs
    pieces = [(a.ketrel, a.dictionaries, a.language, source[i:i + size], russian[i:i + size])
              for i in range(0, len(source), size)]
    total = tagmodel.Counts()
    with multiprocessing.Pool(min(jobs, len(pieces))) as pool:
        for counts in pool.map(count_piece, pieces):
            total.merge(counts)
    tmp = a.out + ".tmp"
    words, entries = tagmodel.write_model(total, tmp, a.language, ENCODINGS[a.language])
    os.replace(tmp, a.out)
    print(f"Part-of-speech model {os.path.basename(a.out)}: {total.sentences} sentences, {total.tokens} words of "
          f"the tags {tagmodel.TAGS}, {total.ambiguous} of them with several readings, {total.labelled} of those "
          f"labelled by their Russian side; {words} words and {entries} context counts kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
