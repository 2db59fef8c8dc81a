"""The parallel corpus of the converter: sentence pairs into Russian from
the text of Debian packages, split into a training and a development part.

    python3 -m corpus --debs FOLDER... --root ROOT --packages LIST --out DIR [--jobs N]

The packages (.deb) of each FOLDER are unpacked into ROOT first, each in a
folder of its name and only the files the corpus reads (a package unpacked
before from the same file is kept). ROOT then holds the packages: the
catalogue packages LIST names, the browser and the mail client with their
Russian, German and French language packs, the image editor's manual in
English, Russian, German and French, and the manual pages in English with
their translations. Every document (package, string file, manual page,
help page) goes whole into one part by a hash of its name (text.part_of).

Writes DIR/PART-SOURCE-LANGUAGEru.SOURCE and .ru for each part (train,
dev) and direction (en, de, fr into Russian): one pair a line, UTF-8, and
beside them .pkg, the packages that gave each pair (comma-separated, the
one it was kept from first: a text that many packages translate alike is
written once but counts for each of them); the
training part of all sources together, the development part in an order
that mixes its documents, without a text the training part holds, two to
twenty-five words, so that its first lines are a fair sample to measure on.
Prints, and writes to DIR/report.txt, the pairs each source gave.
"""

import argparse
import collections
import multiprocessing
import os
import sys

from . import catalogues, debs, gimp, manpages, mozilla, text

LANGUAGES = ("en", "de", "fr")
PARTS = ("train", "dev")
# The words of a pair in each part: one to forty words in training; two to
# twenty-five in the development part, where a pair is a sentence to
# translate and measure.
_TRAIN_WORDS = (1, 40)
_DEV_WORDS = (2, 25)


def _catalogue_job(args):
    root, package = args
    return [("catalogues", package, en, texts) for en, texts in catalogues.units(os.path.join(root, package))]


def _gimp_job(args):
    roots, page = args
    return [("manual", "gimp-help/" + page, en, texts) for en, texts in gimp.page_units(roots, page)]


def _manpage_job(args):
    page, english, translations = args
    return [("manpages", "man/" + page, en, texts) for en, texts in manpages.page_units(english, translations)]


def _mozilla_job(args):
    root, product = args
    return [("language packs", document, en, texts) for document, en, texts in mozilla.units(root, product)]


def _unpack_job(args):
    deb, root = args
    name = os.path.basename(deb).split("_", 1)[0]
    folder = os.path.join(root, name)
    stamp = os.path.join(folder, ".unpacked-from")
    try:
        with open(stamp, encoding="utf-8") as f:
            if f.read() == os.path.basename(deb):
                return 0
    except OSError:
        pass
    if os.path.isdir(folder):
        import shutil

        shutil.rmtree(folder)
    os.makedirs(folder)
    debs.unpack(deb, folder)
    with open(stamp, "w", encoding="utf-8") as f:
        f.write(os.path.basename(deb))
    return 1


def unpack_all(folders, root, pool):
    found = sorted(os.path.join(d, f) for d in folders if os.path.isdir(d) for f in os.listdir(d) if f.endswith(".deb"))
    done = sum(pool.imap_unordered(_unpack_job, [(deb, root) for deb in found]))
    print(f"  corpus: {len(found)} packages, {done} unpacked anew", flush=True)


def jobs(root, packages):
    """(function, argument) of every document group to read."""
    out = [(_catalogue_job, (root, p)) for p in packages if os.path.isdir(os.path.join(root, p))]
    out += [(_mozilla_job, (root, product)) for product in ("firefox-esr", "thunderbird")
            if os.path.isdir(os.path.join(root, product))]
    roots = {lang: os.path.join(root, "gimp-help-" + lang) for lang in ("en", "ru", "de", "fr")}
    roots = {lang: r for lang, r in roots.items() if os.path.isdir(r)}
    if "en" in roots and "ru" in roots:
        out += [(_gimp_job, (roots, page)) for page in gimp.pages(roots)]
    english = [os.path.join(root, p) for p in ("manpages", "manpages-dev")]
    translated = {lang: os.path.join(root, "manpages-" + lang) for lang in ("ru", "de", "fr")}
    out += [(_manpage_job, item) for item in manpages.pages(english, translated)]
    return out


def _run(job):
    function, argument = job
    return function(argument)


def package_of(document):
    """The package a document belongs to: a catalogue package names its
    documents itself; a string file, a help page or a manual page is
    named under its package (firefox-esr/..., gimp-help/..., man/...)."""
    return document.split("/", 1)[0]


def collect(units, packages=None):
    """{(part, language): {source text: Russian}} and the per-source counts
    {(source, part, language): pairs} of (source, document, English,
    {language: text}) units. A text is kept once a part, as its first
    translation; a development text that the training part holds is left
    out. `packages`, when given a dict, receives {(part, language, source
    text): [package]}: the packages that translate the text as it is kept,
    the one it was kept from first."""
    kept = {(part, lang): {} for part in PARTS for lang in LANGUAGES}
    origin = {}
    givers = packages if packages is not None else {}
    for source, document, en, texts in units:
        part = text.part_of(document)
        least, most = _DEV_WORDS if part == "dev" else _TRAIN_WORDS
        ru = text.normalise(texts.get("ru", ""))
        if not text.plain(ru, "ru", least, most):
            continue
        for lang in LANGUAGES:
            src = text.normalise(en if lang == "en" else texts.get(lang, ""))
            if not text.plain(src, lang, least, most) or (lang != "en" and src == text.normalise(en)):
                continue
            if src not in kept[(part, lang)]:
                kept[(part, lang)][src] = ru
                origin[(part, lang, src)] = source
            if kept[(part, lang)][src] == ru:
                found = givers.setdefault((part, lang, src), [])
                if package_of(document) not in found:
                    found.append(package_of(document))
    counts = collections.Counter()
    for lang in LANGUAGES:
        train = kept[("train", lang)]
        dev = kept[("dev", lang)]
        for src in [s for s in dev if s in train]:
            del dev[src]
        for part in PARTS:
            for src in kept[(part, lang)]:
                counts[(origin[(part, lang, src)], part, lang)] += 1
    return kept, counts


def write(kept, out_dir, packages=None):
    os.makedirs(out_dir, exist_ok=True)
    packages = packages or {}
    for (part, lang), pairs in kept.items():
        items = [(src, ru, ",".join(packages.get((part, lang, src), ()))) for src, ru in pairs.items()]
        if part == "dev":
            items.sort(key=lambda p: text.order_key(p[0]))
        stem = os.path.join(out_dir, f"{part}-{lang}ru")
        for suffix, column in (("." + lang, 0), (".ru", 1), (".pkg", 2)):
            with open(stem + suffix + ".tmp", "w", encoding="utf-8") as f:
                f.writelines(pair[column] + "\n" for pair in items)
            os.replace(stem + suffix + ".tmp", stem + suffix)


def report(counts, kept, packages):
    sources = sorted({s for s, _, _ in counts})
    lines = []
    for source in sources:
        cells = ", ".join(f"{lang.upper()}-RU {counts[(source, 'train', lang)]}/{counts[(source, 'dev', lang)]}"
                          for lang in LANGUAGES)
        lines.append(f"  corpus, {source} (training/development): {cells}")
    total = ", ".join(f"{lang.upper()}-RU {len(kept[('train', lang)])}/{len(kept[('dev', lang)])}" for lang in LANGUAGES)
    lines.append(f"  corpus, all sources (training/development): {total}")
    return lines


def main(argv=None):
    parser = argparse.ArgumentParser(prog="corpus", description=__doc__.splitlines()[0])
    parser.add_argument("--debs", nargs="*", default=[], help="folders of packages to unpack into ROOT first")
    parser.add_argument("--root", required=True)
    parser.add_argument("--packages", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args(argv)
    try:
        packages = catalogues.read_package_list(args.packages)
    except (OSError, ValueError) as e:
        print(f"corpus: {e}", file=sys.stderr)
        return 1
    units = []
    with multiprocessing.Pool(max(1, args.jobs)) as pool:
        unpack_all(args.debs, args.root, pool)
        work = jobs(args.root, packages)
        for n, found in enumerate(pool.imap(_run, work, chunksize=4), 1):
            units.extend(found)
            if n % 500 == 0 or n == len(work):
                print(f"  corpus: {n} of {len(work)} documents read", flush=True)
    packages = {}
    kept, counts = collect(units, packages)
    write(kept, args.out, packages)
    lines = report(counts, kept, packages)
    with open(os.path.join(args.out, "report.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))
    return 0 if all(kept[("dev", lang)] and kept[("train", lang)] for lang in LANGUAGES) else 1


if __name__ == "__main__":
    sys.exit(main())
