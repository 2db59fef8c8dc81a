"""What ./setup.sh shows while it runs: one line a step, the packages
fetched counted so that the count only grows, the converter's statistics in
the log alone (shown with -v), and a failure that names the log.

setup.sh runs from a copy of itself beside stand-ins of the two scripts it
calls, which print what the real ones print: four fetchers each saying how
many of its share arrived, and the converter's indented statistics."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

FETCH_MORPHOLOGY = """#!/usr/bin/env bash
echo "Russian morphology data: fetching az"
echo "Russian morphology data: ready in $1"
"""

BUILD_DICTIONARIES = """#!/usr/bin/env bash
echo "Dictionaries: fetching 10 packages (a b c d e f ...)"
echo "Dictionaries: fetched 3 of the 10 packages"
echo "Dictionaries: fetched 2 of the 10 packages"
echo "Dictionaries: fetched 3 of the 10 packages"
echo "Dictionaries: fetched 2 of the 10 packages"
echo "Dictionaries: converting the sources into text dictionaries"
for i in $(seq 1 40); do echo "  baseenru.txt: $i entries, 0 rejected"; done
echo "Get:1 http://deb.example/debian bookworm/main amd64 mueller7-dict" >&2
echo "Dictionaries: fetching 683 packages (x y z ...)"
echo "Dictionaries: fetched 171 of the 683 packages"
echo "Dictionaries: fetched 170 of the 683 packages"
[ -z "${FAIL:-}" ] || { echo "  dicconv: baseen.txt: no such file" >&2; exit 3; }
echo "Dictionaries: ready in $1"
"""


class SetupProgressTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="ketrel-setup-test-")
        os.makedirs(os.path.join(self.work, "tree/data"))
        shutil.copy(os.path.join(ROOT, "setup.sh"), os.path.join(self.work, "tree/setup.sh"))
        for name, text in (("fetch-morphology.sh", FETCH_MORPHOLOGY), ("build-dictionaries.sh", BUILD_DICTIONARIES)):
            path = os.path.join(self.work, "tree/data", name)
            with open(path, "w") as f:
                f.write(text)
            os.chmod(path, 0o755)
        self.data = os.path.join(self.work, "xdg/ketrel")

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def setup(self, *args, **env):
        return subprocess.run([os.path.join(self.work, "tree/setup.sh"), *args], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, timeout=60,
                              env=dict(os.environ, XDG_DATA_HOME=os.path.join(self.work, "xdg"), **env))

    def test_one_line_a_step_and_a_growing_count(self):
        run = self.setup()
        self.assertEqual(run.returncode, 0, run.stderr)
        lines = run.stdout.splitlines()
        counts = [(int(m.group(1)), int(m.group(2))) for m in
                  (re.match(r"Dictionaries: fetched (\d+) of (\d+) packages$", line) for line in lines) if m]
        self.assertEqual(counts, [(3, 10), (5, 10), (8, 10), (10, 10), (171, 683), (341, 683)])
        # The statistics and apt's words are not shown; every line shown is a step.
        self.assertFalse([line for line in lines if line.startswith(" ") or line.startswith("Get:")])
        self.assertEqual(len(lines), 13, run.stdout)
        log = os.path.join(self.data, "setup.log")
        self.assertEqual(lines[-1], "The whole log, with the converter's statistics: " + log)
        with open(log) as f:
            logged = f.read()
        self.assertIn("  baseenru.txt: 40 entries, 0 rejected", logged)
        self.assertIn("Get:1 http://deb.example", logged)

    def test_verbose_shows_everything(self):
        run = self.setup("-v")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("  baseenru.txt: 40 entries, 0 rejected", run.stdout)
        self.assertIn("Dictionaries: fetched 2 of the 10 packages", run.stdout)

    def test_a_failure_shows_its_end_and_names_the_log(self):
        run = self.setup(FAIL="1")
        self.assertEqual(run.returncode, 3)
        self.assertIn("dicconv: baseen.txt: no such file", run.stderr)
        self.assertIn(os.path.join(self.data, "setup.log"), run.stderr)
        self.assertNotIn("Dictionaries: ready in", run.stdout)
        self.assertNotIn("The whole log", run.stdout)

    def test_an_unknown_option_is_refused(self):
        run = self.setup("--quiet")
        self.assertEqual(run.returncode, 2)
        self.assertIn("usage", run.stderr)


if __name__ == "__main__":
    unittest.main()
