#!/usr/bin/python3
"""The cost of starting the command-line program: one sentence per
direction, each in a process of its own, run N times under `perf stat`
(Debian's linux-perf; tools/ensure-packages.sh linux-perf installs it).

Reported per direction: the mean CPU time (task-clock), user and system
time, and page faults of one run, with perf's spread over the N runs.
One sentence costs start-up far more than translation, so this is the
figure that moves when the program maps, links or opens less.

  bench/one_sentence.py --ketrel build-rel/cli/ketrel --base ~/.local/share/ketrel \\
      [--directions en-ru,de-ru] [--runs 20] [--keep FOLDER]

--keep writes each direction's translation into FOLDER (out-XXYY.txt), to
compare two builds byte for byte.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from whole_process import CODINGS, SENTENCES, program_arguments  # noqa: E402

EVENTS = ["task-clock", "page-faults", "user_time", "system_time"]


def perf_stat(argv, env, runs):
    """{event: (mean, spread %)} of `runs` runs of argv."""
    handle, report = tempfile.mkstemp(prefix="ketrel-perf-")
    os.close(handle)
    try:
        done = subprocess.run(["perf", "stat", "-x", ",", "-r", str(runs), "-o", report, "-e", ",".join(EVENTS)] + argv,
                              env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if done.returncode != 0:
            sys.stderr.write(done.stderr.decode("utf-8", "replace"))
            sys.exit("one_sentence.py: %s ended with status %d" % (argv[0], done.returncode))
        figures = {}
        with open(report) as f:
            for line in f:
                fields = line.strip().split(",")
                if len(fields) < 4 or line.startswith("#"):
                    continue
                value, spread, event = fields[0], fields[3], fields[2]
                try:
                    figures[event] = (float(value), float(spread.rstrip("%")) if spread else 0.0)
                except ValueError:
                    pass
        return figures
    finally:
        os.remove(report)


def main():
    parser = program_arguments(__doc__)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--keep", help="a folder for the translations")
    args = parser.parse_args()
    if not args.base:
        sys.exit("one_sentence.py: no data folder (--base or ZQ_BASE_DICTIONARIES_DIR)")
    if shutil.which("perf") is None:
        sys.exit("one_sentence.py: perf is not installed (tools/ensure-packages.sh linux-perf)")
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="ketrel-sentence-")
    try:
        env = dict(os.environ, ZQLIB=args.base, ZQTMP=scratch, ZQBIN=scratch, XDG_CONFIG_HOME=scratch)
        print("one sentence, its own process (mean of %d)" % args.runs)
        print("dir      cpu_ms      user_ms  sys_ms   faults")
        for d in args.directions.split(","):
            source, target = d.split("-")
            in_path = os.path.join(scratch, "in-%s.txt" % source)
            with open(in_path, "wb") as f:
                f.write(SENTENCES[source].encode(CODINGS[source]))
            out_path = os.path.join(args.keep or scratch, "out-%s%s.txt" % (source, target))
            argv = [args.ketrel, "-j", "1", "--from", source, "--to", target, "-Q", "-FI:ansi", "-FO:ansi",
                    in_path, out_path]
            fig = perf_stat(argv, env, args.runs)
            clock, spread = fig.get("task-clock", (0.0, 0.0))
            user = fig.get("user_time", (0.0, 0.0))[0] / 1e6
            system = fig.get("system_time", (0.0, 0.0))[0] / 1e6
            faults = fig.get("page-faults", (0.0, 0.0))[0]
            print("%-6s %7.1f ±%3.0f%%  %7.1f %7.1f %8.0f" % (d, clock, spread, user, system, faults))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
