#!/usr/bin/python3
"""Whole-process runs of the command-line program, as a user runs it, and
the same English text paired with Apertium eng-spa.

For each direction a text of about 100,000 words is made the way the
translation benchmarks make theirs (English: the licence texts under
/usr/share/common-licenses; Russian: the Russian messages of the installed
gettext catalogues; German and French: their plain catalogue messages),
translated by `ketrel` --runs times, one process per run. Reported per
direction: words per CPU-second (user and system time of the child, the
best run), the largest resident set, the page faults, and the cost per word
beside English to Russian's. --sentence adds one sentence per direction in
a process of its own: its CPU time, resident set and page faults. The
resident set and faults are the program's as /usr/bin/time (Debian's time
package) reports them; without it they include this script's own.

--apertium pairs the English text with Apertium's English to Spanish
translation, whole process against whole process, and gives the ratio of
their CPU per word. Apertium is not installed by this script unless
--install-apertium asks for it (apertium and apertium-eng-spa, Debian
packages, through tools/ensure-packages.sh); without them the pairing says
so and is left out.

  bench/whole_process.py --ketrel build-rel/cli/ketrel --base ~/.local/share/ketrel \\
      [--directions en-ru,de-ru] [--runs 3] [--sentence] [--apertium [--install-apertium]] \\
      [--keep FOLDER]

--keep writes the texts and each direction's translation into FOLDER
(in-XX.txt, out-XXYY.txt), to compare two builds byte for byte.
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DIRECTIONS = ["en-ru", "ru-en", "de-ru", "ru-de", "fr-ru", "ru-fr"]
# The coding each source language's text is written in.
CODINGS = {"en": "cp1252", "de": "cp1252", "fr": "cp1252", "ru": "cp1251"}
SENTENCES = {
    "en": "The old man reads a long letter in the garden, and the children play with a small dog near the house.\n",
    "ru": "Старик читает длинное письмо в саду, а дети играют с маленькой собакой возле дома.\n",
    "de": "Der alte Mann liest im Garten einen langen Brief, und die Kinder spielen mit einem kleinen Hund am Haus.\n",
    "fr": "Le vieil homme lit une longue lettre dans le jardin, et les enfants jouent avec un petit chien près de la maison.\n",
}


def count_words(line):
    return len(line.split())


def repeat_to(lines, words):
    """The lines repeated and cut at a line end once `words` words are reached."""
    out, n, i = [], 0, 0
    if not lines:
        return b"", 0
    while n < words:
        n += count_words(lines[i])
        out.append(lines[i])
        i = (i + 1) % len(lines)
    return b"\n".join(out) + b"\n", n


def catalogues(language):
    folder = "/usr/share/locale/%s/LC_MESSAGES" % language
    try:
        names = sorted(f for f in os.listdir(folder) if f.endswith(".mo"))
    except OSError:
        return []
    return [os.path.join(folder, f) for f in names]


def catalogue_translations(path):
    """The translations of a compiled catalogue in its order (the first form of a plural)."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 28:
        return []
    magic = struct.unpack("<I", data[:4])[0]
    order = "<" if magic == 0x950412DE else ">" if magic == 0xDE120495 else None
    if order is None:
        return []
    count, = struct.unpack(order + "I", data[8:12])
    strings, = struct.unpack(order + "I", data[16:20])
    out = []
    for i in range(count):
        at = strings + 8 * i
        if at + 8 > len(data):
            break
        length, offset = struct.unpack(order + "II", data[at:at + 8])
        if length == 0 or offset + length > len(data):
            continue
        out.append(data[offset:offset + length])
    return out


def english_text(words):
    lines = []
    folder = "/usr/share/common-licenses"
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            for line in f.read().split(b"\n"):
                lines.append(bytes(c if c < 0x80 else 0x20 for c in line))
    return repeat_to(lines, words)


def russian_text(words):
    lines = []
    for path in catalogues("ru"):
        for message in catalogue_translations(path):
            message = message.split(b"\0")[0]
            for line in message.decode("utf-8", "replace").split("\n"):
                try:
                    encoded = line.encode("cp1251")
                except UnicodeEncodeError:
                    continue
                if line and count_words(encoded) > 0:
                    lines.append(encoded)
    return repeat_to(lines, words)


def latin_text(language, words):
    """The plain single-line messages of two words or more, in Windows-1252."""
    lines = []
    for path in catalogues(language):
        for message in catalogue_translations(path)[1:]:
            if b"\0" in message or b"\n" in message:
                continue
            if count_words(message) < 2 or any(c in b"%<&\\{_" or c < 0x20 for c in message):
                continue
            text = message.decode("utf-8", "replace")
            lines.append(bytes(ord(c) if ord(c) < 0x100 else 0x20 for c in text))
    return repeat_to(lines, words)


def make_text(language, words):
    if language == "en":
        return english_text(words)
    if language == "ru":
        return russian_text(words)
    return latin_text(language, words)


def run_process(argv, env, stdin=None, stdout=None):
    """Runs argv to its end; (CPU seconds, peak RSS KiB, minor faults, major faults, status).

    A child's peak resident set counts the memory of the process it was
    forked from (or shares, when spawned), which for this script is tens of
    megabytes: the program runs under /usr/bin/time, a small process whose
    report of its child is the program's own. The CPU time is taken from
    both together (the launcher's share is about a millisecond)."""
    launcher = shutil.which("time", path="/usr/bin")
    report = None
    if launcher:
        handle, report = tempfile.mkstemp(prefix="ketrel-time-")
        os.close(handle)
        argv = [launcher, "-q", "-o", report, "-f", "%M %R %F"] + argv
    child = subprocess.Popen(argv, env=env, stdin=stdin, stdout=stdout or subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    err = child.stderr.read()
    child.stderr.close()
    if child.returncode != 0:
        sys.stderr.write(err.decode("utf-8", "replace"))
    rss, minflt, majflt = usage.ru_maxrss, usage.ru_minflt, usage.ru_majflt
    if report:
        with open(report) as f:
            fields = f.read().split()
        os.remove(report)
        if len(fields) >= 3:
            rss, minflt, majflt = (int(x) for x in fields[-3:])
    return usage.ru_utime + usage.ru_stime, rss, minflt, majflt, child.returncode


def ketrel_run(args, env, source, target, in_path, out_path):
    if os.path.exists(out_path):
        os.remove(out_path)
    argv = [args.ketrel, "-j", str(args.jobs), "--from", source, "--to", target, "-Q", "-FI:ansi", "-FO:ansi",
            in_path, out_path]
    return run_process(argv, env)


def apertium_mode():
    """The installed English to Spanish mode's name, None without one."""
    if shutil.which("apertium") is None:
        return None
    for mode in ("eng-spa", "en-es"):
        if os.path.exists("/usr/share/apertium/modes/%s.mode" % mode):
            return mode
    return None


def program_arguments(description):
    """The parser of the options every whole-process benchmark takes: the
    program, its data folder and the directions."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--ketrel", default=os.path.join(ROOT, "build-rel", "cli", "ketrel"))
    parser.add_argument("--base", default=os.environ.get("ZQ_BASE_DICTIONARIES_DIR"),
                        help="the data folder with the base dictionaries (ZQ_BASE_DICTIONARIES_DIR)")
    parser.add_argument("--directions", default=",".join(DIRECTIONS))
    return parser


def main():
    parser = program_arguments(__doc__)
    parser.add_argument("--words", type=int, default=100000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--jobs", type=int, default=1,
                        help="ketrel's threads (-j); one by default, so that the figure is the CPU a word costs")
    parser.add_argument("--sentence", action="store_true", help="one sentence per direction as well")
    parser.add_argument("--apertium", action="store_true", help="pair English with Apertium eng-spa")
    parser.add_argument("--install-apertium", action="store_true",
                        help="install apertium and apertium-eng-spa first when they are missing")
    parser.add_argument("--keep", help="a folder for the texts and the translations")
    args = parser.parse_args()

    if args.base is None or not os.path.isdir(args.base):
        sys.exit("whole_process.py: no data folder (--base or ZQ_BASE_DICTIONARIES_DIR)")
    if not os.access(args.ketrel, os.X_OK):
        sys.exit("whole_process.py: no command-line program at %s" % args.ketrel)
    directions = [d for d in args.directions.split(",") if d]
    for d in directions:
        if d not in DIRECTIONS:
            sys.exit("whole_process.py: unknown direction %s (one of %s)" % (d, ", ".join(DIRECTIONS)))

    scratch = tempfile.mkdtemp(prefix="ketrel-whole-")
    folder = args.keep or scratch
    os.makedirs(folder, exist_ok=True)
    env = dict(os.environ, ZQLIB=args.base, ZQTMP=scratch, ZQBIN=scratch, XDG_CONFIG_HOME=scratch)
    texts = {}
    try:
        print("%-6s %8s %9s %12s %9s %8s %9s" % ("dir", "words", "cpu_s", "words/cpu_s", "rss_MiB", "faults",
                                                  "vs_en-ru"))
        english_cost = None
        for d in directions:
            source, target = d.split("-")
            if source not in texts:
                text, words = make_text(source, args.words)
                if not text:
                    print("%-6s no %s text on this machine (catalogues or licence texts missing)" % (d, source))
                    continue
                path = os.path.join(folder, "in-%s.txt" % source)
                with open(path, "wb") as f:
                    f.write(text)
                texts[source] = (path, words)
            in_path, words = texts[source]
            out_path = os.path.join(folder, "out-%s%s.txt" % (source, target))
            best = None
            for _ in range(args.runs):
                cpu, rss, minflt, majflt, status = ketrel_run(args, env, source, target, in_path, out_path)
                if status != 0:
                    sys.exit("whole_process.py: ketrel %s ended with status %d" % (d, status))
                if best is None or cpu < best[0]:
                    best = (cpu, rss, minflt + majflt)
            cost = best[0] / words
            if d == "en-ru":
                english_cost = cost
            relative = "%.2fx" % (cost / english_cost) if english_cost else "-"
            print("%-6s %8d %9.3f %12.0f %9.1f %8d %9s" % (d, words, best[0], words / best[0], best[1] / 1024.0,
                                                         best[2], relative))
            sys.stdout.flush()

        if args.sentence:
            print("\none sentence, its own process (best of %d):" % args.runs)
            print("%-6s %8s %9s %8s" % ("dir", "cpu_ms", "rss_MiB", "faults"))
            for d in directions:
                source, target = d.split("-")
                path = os.path.join(folder, "sentence-%s.txt" % source)
                with open(path, "wb") as f:
                    f.write(SENTENCES[source].encode(CODINGS[source]))
                best = None
                for _ in range(args.runs):
                    cpu, rss, minflt, majflt, status = ketrel_run(args, env, source, target, path,
                                                                  os.path.join(folder, "sentence-out-%s.txt" % d))
                    if status != 0:
                        sys.exit("whole_process.py: ketrel %s ended with status %d" % (d, status))
                    if best is None or cpu < best[0]:
                        best = (cpu, rss, minflt + majflt)
                print("%-6s %8.1f %9.1f %8d" % (d, best[0] * 1000, best[1] / 1024.0, best[2]))

        if args.apertium:
            pair_with_apertium(args, env, texts, folder)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def pair_with_apertium(args, env, texts, folder):
    print()
    if apertium_mode() is None and args.install_apertium:
        subprocess.run([os.path.join(ROOT, "tools", "ensure-packages.sh"), "apertium", "apertium-eng-spa"],
                       check=False)
    mode = apertium_mode()
    if mode is None:
        print("Apertium eng-spa is not installed (Debian packages apertium and apertium-eng-spa): no paired run. "
              "--install-apertium installs them.")
        return
    if "en" not in texts:
        text, words = make_text("en", args.words)
        path = os.path.join(folder, "in-en.txt")
        with open(path, "wb") as f:
            f.write(text)
        texts["en"] = (path, words)
    in_path, words = texts["en"]
    out_path = os.path.join(folder, "out-enru.txt")
    apertium_out = os.path.join(folder, "out-apertium-%s.txt" % mode)
    # The runs alternate, so that a change in the machine's load falls on both.
    ours, theirs = [], []
    for _ in range(args.runs):
        cpu, _, _, _, status = ketrel_run(args, env, "en", "ru", in_path, out_path)
        if status != 0:
            sys.exit("whole_process.py: ketrel en-ru ended with status %d" % status)
        ours.append(cpu)
        with open(in_path, "rb") as source, open(apertium_out, "wb") as sink:
            cpu, _, _, _, status = run_process(["apertium", "-f", "txt", mode], os.environ, stdin=source,
                                               stdout=sink)
        if status != 0:
            sys.exit("whole_process.py: apertium %s ended with status %d" % (mode, status))
        theirs.append(cpu)
    a, b = min(ours), min(theirs)
    print("paired on %d English words (best of %d each):" % (words, args.runs))
    print("  ketrel en-ru      %9.3f CPU s  %12.0f words/cpu_s" % (a, words / a))
    print("  apertium %-8s %9.3f CPU s  %12.0f words/cpu_s" % (mode, b, words / b))
    print("  apertium / ketrel CPU per word: %.1fx" % (b / a))


if __name__ == "__main__":
    main()
