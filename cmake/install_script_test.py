#!/usr/bin/python3
"""./install.sh as an ordinary user meets it: not root, in a home folder of
its own, with the default prefix ~/.local.

- an install that stops half way (a file it cannot place) is taken away
  whole by ./install.sh --uninstall, and the folders it made go too;
- a whole install writes nothing outside ~/.local and the user's own browser
  folders; the host manifests there name the installed ketrel-page-host,
  which runs; the public library folder holds the C library alone, with a
  versioned name, the engine's libraries in lib/ketrel/;
- the uninstall leaves the home folder as it was, the data folder and the
  settings kept and named in one line, and a second uninstall says there is
  nothing to take away.

Run as root, the script runs as the unprivileged user nobody (setpriv);
otherwise as the caller. The build folder is then another user's: install.sh
installs it as it stands, and the one file the install writes there (CMake's
list of installed files) is handed to that user for the test.
"""

import argparse
import json
import os
import pwd
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77
HOST = "org.ketrel.page_translator.json"
BROWSER_FOLDERS = [".config/chromium/NativeMessagingHosts", ".config/google-chrome/NativeMessagingHosts",
                   ".mozilla/native-messaging-hosts"]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED: " + message, file=sys.stderr)
    return condition


def tree(root):
    """Every file and folder under root, relative, folders ending in /."""
    found = set()
    for folder, dirs, files in os.walk(root):
        for d in dirs:
            found.add(os.path.relpath(os.path.join(folder, d), root) + "/")
        for f in files:
            found.add(os.path.relpath(os.path.join(folder, f), root))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--version", required=True)
    args = parser.parse_args()
    build = os.path.realpath(args.build)
    script = os.path.join(os.path.realpath(args.source), "install.sh")

    as_root = os.geteuid() == 0
    if as_root:
        user = pwd.getpwnam("nobody")
        uid, gid = user.pw_uid, user.pw_gid
        become = ["setpriv", "--reuid=%d" % uid, "--regid=%d" % gid, "--clear-groups", "--"]
    else:
        uid, gid, become = os.getuid(), os.getgid(), []

    work = tempfile.mkdtemp(prefix="ketrel-install-script-")
    os.chmod(work, 0o755)
    home = os.path.join(work, "home")
    tmp = os.path.join(work, "tmp")
    for folder in (home, tmp):
        os.makedirs(folder)
        if as_root:
            os.chown(folder, uid, gid)
    env = {"HOME": home, "PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TMPDIR": tmp,
           "XDG_DATA_HOME": os.path.join(home, ".local/share"), "XDG_CONFIG_HOME": os.path.join(home, ".config"),
           "XDG_CACHE_HOME": os.path.join(home, ".cache"), "BUILD_DIR": build, "LC_ALL": "C.UTF-8"}

    def run(command, **kwargs):
        return subprocess.run(become + command, env=env, cwd=home, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, timeout=600, **kwargs)

    def as_user(function, *paths):
        if as_root:
            for path in paths:
                function(path)

    build_manifest = os.path.join(build, "install_manifest.txt")
    kept_manifest = None
    manifest_given = False
    try:
        readable = run(["sh", "-c", 'test -r "$0/cmake_install.cmake" && test -r "$1" && test -x "$1"', build,
                        script])
        if readable.returncode != 0:
            print("SKIPPED: the build folder %s or %s cannot be read by uid %d" % (build, script, uid))
            return SKIPPED
        if as_root:
            # The user may write CMake's list of the files it installed, as in
            # a build folder of one's own.
            if os.path.exists(build_manifest):
                kept_manifest = (os.stat(build_manifest), open(build_manifest, "rb").read())
            else:
                open(build_manifest, "w").close()
            os.chown(build_manifest, uid, gid)
            manifest_given = True

        # What the user had before: a data folder and settings.
        data = os.path.join(home, ".local/share/ketrel")
        os.makedirs(data)
        with open(os.path.join(data, "baseenru.dic"), "wb") as f:
            f.write(b"\0" * 300000)
        os.makedirs(os.path.join(home, ".config/ketrel"))
        with open(os.path.join(home, ".config/ketrel/webket98.ini"), "w") as f:
            f.write("[Settings]\n")
        for folder, _, files in os.walk(home):
            as_user(lambda p: os.chown(p, uid, gid), folder, *[os.path.join(folder, f) for f in files])
        before = tree(home)

        # Half way: a folder stands where a manual page goes.
        man = os.path.join(home, ".local/share/man")
        os.makedirs(os.path.join(man, "man1/ketrel-page.1/in-the-way"))
        for folder, _, _ in os.walk(man):
            as_user(lambda p: os.chown(p, uid, gid), folder)
        stopped = run([script])
        check(stopped.returncode != 0, "the install placed a file where a folder stood: %s" % stopped.stdout)
        check("--uninstall" in stopped.stderr, "a failed install does not say how to take it away: %r" % stopped.stderr)
        placed = tree(home) - before
        check(any(p.startswith(".local/bin/") for p in placed), "the failed install placed nothing before it stopped: %r"
              % sorted(placed)[:5])
        shutil.rmtree(man)
        removed = run([script, "--uninstall"])
        check(removed.returncode == 0, "the uninstall after a failed install: %s%s" % (removed.stdout, removed.stderr))
        left = tree(home) ^ before
        check(not left, "the uninstall after a failed install left or took %s" % sorted(left)[:10])

        # Whole.
        installed = run([script])
        if not check(installed.returncode == 0, "install.sh as uid %d: %s%s" % (uid, installed.stdout,
                                                                                installed.stderr)):
            return 1
        new = tree(home) - before
        allowed = [".local/"] + [f + "/" for f in BROWSER_FOLDERS] + [".config/", ".config/google-chrome/",
                                                                      ".config/chromium/", ".mozilla/"]
        outside = [p for p in new if not any(p.startswith(a) or p == a for a in allowed)]
        check(not outside, "the install wrote outside ~/.local and the browser folders: %s" % sorted(outside))
        host = os.path.join(home, ".local/bin/ketrel-page-host")
        for folder in BROWSER_FOLDERS:
            path = os.path.join(home, folder, HOST)
            if not check(os.path.exists(path), "%s is not registered in ~/%s" % (HOST, folder)):
                continue
            with open(path) as f:
                manifest = json.load(f)
            check(manifest.get("path") == host, "~/%s/%s names %r" % (folder, HOST, manifest.get("path")))
            check(manifest.get("type") == "stdio", "~/%s/%s: type %r" % (folder, HOST, manifest.get("type")))
        check(any(f in installed.stdout for f in BROWSER_FOLDERS), "the install does not say where the host is "
              "registered: %r" % installed.stdout)
        version = run([host, "--version"])
        check(version.returncode == 0 and version.stdout == "ketrel-page-host (Ketrel) %s\n" % args.version,
              "the installed host: %r %r" % (version.stdout, version.stderr))

        lib = os.path.join(home, ".local/lib")
        public = sorted(os.listdir(lib))
        major = args.version.split(".")[0]
        check(public == sorted(["ketrel", "libketrel32.so", "libketrel32.so.%s" % major,
                                "libketrel32.so.%s" % args.version, "pkgconfig"]),
              "the public library folder holds %s" % public)
        dynamic = subprocess.run(["readelf", "-d", os.path.join(lib, "libketrel32.so")], stdout=subprocess.PIPE,
                                 text=True).stdout
        check("Library soname: [libketrel32.so.%s]" % major in dynamic, "libketrel32's soname: %s" %
              [line for line in dynamic.split("\n") if "soname" in line])
        # The C library loads its private libraries from where they went.
        loaded = subprocess.run(["ldd", os.path.join(lib, "libketrel32.so")], stdout=subprocess.PIPE, text=True).stdout
        check("not found" not in loaded and os.path.join(lib, "ketrel/") in loaded,
              "libketrel32 does not find its own libraries in lib/ketrel/: %s" % loaded)

        # Away again: the home folder as it was, the data and settings kept.
        removed = run([script, "--uninstall"])
        check(removed.returncode == 0, "the uninstall: %s%s" % (removed.stdout, removed.stderr))
        left = tree(home) ^ before
        check(not left, "the uninstall left or took %s" % sorted(left)[:10])
        said = [line for line in removed.stdout.split("\n") if line.startswith("Left in place:")]
        check(len(said) == 1 and data in said[0] and os.path.join(home, ".config/ketrel") in said[0]
              and "rm -rf" in said[0], "the uninstall does not say what it left: %r" % removed.stdout)
        again = run([script, "--uninstall"])
        check(again.returncode == 1 and "nothing was installed" in again.stderr,
              "a second uninstall: status %d, %r" % (again.returncode, again.stderr))
    finally:
        if manifest_given:
            if kept_manifest is None:
                os.remove(build_manifest)
            else:
                stat, content = kept_manifest
                with open(build_manifest, "wb") as f:
                    f.write(content)
                os.chown(build_manifest, stat.st_uid, stat.st_gid)
        shutil.rmtree(work, ignore_errors=True)

    if failures:
        print("%d checks failed" % len(failures), file=sys.stderr)
        return 1
    print("install.sh as uid %d: every check passed" % uid)
    return 0


if __name__ == "__main__":
    sys.exit(main())
