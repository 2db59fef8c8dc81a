#!/usr/bin/python3
"""Where the install registers ketrel-page-host (cmake/native_hosts.cmake),
for the prefix the install runs with: each case runs the script as the
install does, under DESTDIR, and compares the manifests it wrote, and the
program they name, with what the case expects."""

import json
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "native_hosts.cmake")
USER = [".config/chromium/NativeMessagingHosts", ".config/google-chrome/NativeMessagingHosts",
        ".mozilla/native-messaging-hosts"]
SYSTEM = ["/etc/chromium/native-messaging-hosts", "/etc/opt/chrome/native-messaging-hosts",
          "/usr/lib/mozilla/native-messaging-hosts"]
NAME = "org.ketrel.page_translator"

# prefix, HOME, KETREL_NATIVE_HOSTS (None: unset), bin folder, expected folders (None: an error)
CASES = [
    ("/home/u/.local", "/home/u", None, "bin", [("/home/u/" + f) for f in USER]),
    ("/home/u/.local", "/home/u/", None, "bin", [("/home/u/" + f) for f in USER]),
    ("/home/u/opt/ketrel", "/home/u", "auto", "bin", [("/home/u/" + f) for f in USER]),
    ("/usr/local", "/home/u", None, "bin", SYSTEM),
    ("/usr", "/root", None, "bin", SYSTEM),
    # A folder whose name only starts like the home folder's is not in it.
    ("/home/user2/.local", "/home/user", None, "bin", SYSTEM),
    # Root's home may be /: every prefix is "under" it, none is a user's.
    ("/usr/local", "/", None, "bin", SYSTEM),
    ("/usr/local", "", None, "bin", SYSTEM),
    ("/usr/local", "/home/u", "user", "bin", [("/home/u/" + f) for f in USER]),
    ("/home/u/.local", "/home/u", "system", "bin", SYSTEM),
    ("/home/u/.local", "/home/u", "none", "bin", []),
    ("/opt/k", "/home/u", None, "/opt/k/programs", SYSTEM),
    ("/usr/local", "", "user", "bin", None),
    ("/usr/local", "/home/u", "everywhere", "bin", None),
]


def main():
    failures = 0
    for prefix, home, mode, bindir, expected in CASES:
        with tempfile.TemporaryDirectory() as stage:
            env = dict(os.environ, DESTDIR=stage, HOME=home)
            env.pop("KETREL_NATIVE_HOSTS", None)
            if mode is not None:
                env["KETREL_NATIVE_HOSTS"] = mode
            run = subprocess.run(["cmake", "-DCMAKE_INSTALL_PREFIX=" + prefix, "-DZQ_NATIVE_HOST=" + NAME,
                                  "-DZQ_HOST_BINDIR=" + bindir, "-DZQ_EXTENSION_ID_CHROMIUM=abc",
                                  "-DZQ_EXTENSION_ID_FIREFOX=x@ketrel.org", "-DZQ_NATIVE_HOSTS=auto", "-P", SCRIPT],
                                 env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            case = "prefix %s, HOME %r, KETREL_NATIVE_HOSTS %r" % (prefix, home, mode)
            written = sorted(os.path.relpath(os.path.join(d, f), stage) for d, _, files in os.walk(stage)
                             for f in files)
            if expected is None:
                if run.returncode == 0 or written:
                    print("FAILED: %s: accepted, wrote %s" % (case, written))
                    failures += 1
                continue
            want = sorted(os.path.join(f, NAME + ".json").lstrip("/") for f in expected)
            if run.returncode != 0 or written != want:
                print("FAILED: %s: status %d, wrote %s, expected %s\n%s" % (case, run.returncode, written, want,
                                                                            run.stdout))
                failures += 1
                continue
            program = os.path.join(bindir if os.path.isabs(bindir) else os.path.join(prefix, bindir),
                                   "ketrel-page-host")
            for path in written:
                with open(os.path.join(stage, path)) as f:
                    manifest = json.load(f)
                origins = manifest.get("allowed_origins", manifest.get("allowed_extensions"))
                if manifest["name"] != NAME or manifest["path"] != program or manifest["type"] != "stdio" or \
                        origins not in (["chrome-extension://abc/"], ["x@ketrel.org"]):
                    print("FAILED: %s: %s holds %r" % (case, path, manifest))
                    failures += 1
    if failures:
        print("%d of %d cases failed" % (failures, len(CASES)))
        return 1
    print("every one of the %d cases registered the host where expected" % len(CASES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
