#!/usr/bin/python3
"""The install, as a user makes it: `cmake --install BUILD --prefix PREFIX`
into a fresh folder, then each thing it placed used as its user uses it.

- every program is there and answers --help and --version;
- the browsers' host manifests, written for the prefix given to
  `cmake --install` (in the user's folders, the prefix being in the home
  folder), name the installed ketrel-page-host;
- the session bus starts the translator service from the installed .service
  file (dbus-run-session with that folder as its only service folder), and
  the service translates;
- the installed interface description says what every method and argument
  is, one line each;
- `man -l` shows each manual page without a warning;
- the desktop entry passes desktop-file-validate and starts the installed
  program;
- a C program (examples/translate.c) builds with pkg-config against the
  installed library and translates;
- the uninstall target takes all of it away again.

The checks that translate need the base dictionaries of the build folder;
without them they are skipped (exit status 77) and the others still run.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SKIPPED = 77

PROGRAMS = {  # installed path -> program name
    "bin/ketrel": "ketrel",
    "bin/ketrel-page": "ketrel-page",
    "bin/webket98": "webket98",
    "libexec/ketrel-translatord": "ketrel-translatord",
    "bin/ketrel-page-host": "ketrel-page-host",
}
MANUALS = ["share/man/man1/ketrel.1", "share/man/man1/ketrel-page.1", "share/man/man1/webket98.1",
           "share/man/ru/man1/webket98.1",
           "share/man/man1/ketrel-page-host.1", "share/man/man8/ketrel-translatord.8"]
OTHER_FILES = ["lib/libketrel32.so", "lib/libketrel32.so.0", "include/ketrel/ketrel32.h", "lib/pkgconfig/ketrel32.pc",
               "share/dbus-1/services/org.ketrel.Translator.service",
               "share/dbus-1/interfaces/org.ketrel.Translator.xml", "share/applications/webket98.desktop",
               "share/icons/hicolor/scalable/apps/webket98.svg"]

BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <servicedir>{services}</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED: " + message, file=sys.stderr)
    return condition


def run(command, **kwargs):
    kwargs.setdefault("stdout", subprocess.PIPE)
    kwargs.setdefault("stderr", subprocess.PIPE)
    kwargs.setdefault("timeout", 300)
    return subprocess.run(command, text=True, **kwargs)


def check_programs(prefix, version):
    for path, name in PROGRAMS.items():
        program = os.path.join(prefix, path)
        if not check(os.access(program, os.X_OK), "%s is not installed" % path):
            continue
        help_run = run([program, "--help"])
        check(help_run.returncode == 0 and name in help_run.stdout,
              "%s --help: status %d, %r" % (name, help_run.returncode, help_run.stdout[:200] + help_run.stderr[:200]))
        version_run = run([program, "--version"])
        check(version_run.returncode == 0 and version_run.stdout == "%s (Ketrel) %s\n" % (name, version),
              "%s --version: status %d, %r" % (name, version_run.returncode, version_run.stdout))


def check_host_manifests(home, prefix):
    for folder in (".config/chromium/NativeMessagingHosts", ".config/google-chrome/NativeMessagingHosts",
                   ".mozilla/native-messaging-hosts"):
        path = os.path.join(home, folder, "org.ketrel.page_translator.json")
        if not check(os.path.exists(path), "the host is not registered in ~/%s" % folder):
            continue
        with open(path) as f:
            named = json.load(f).get("path")
        check(named == os.path.join(prefix, "bin/ketrel-page-host"), "~/%s names the host %r" % (folder, named))


def check_interface_description(path):
    """Every method and argument has its own line of description just before
    it, with something after the name."""
    parser = ET.XMLParser(target=ET.TreeBuilder(insert_comments=True))
    root = ET.parse(path, parser).getroot()
    described = 0
    for interface in root.iter("interface"):
        for parent in [interface] + list(interface.iter("method")):
            children = list(parent)
            for i, element in enumerate(children):
                if element.tag not in ("method", "arg"):
                    continue
                name = element.get("name")
                before = children[i - 1] if i > 0 else None
                text = before.text.strip() if before is not None and before.tag is ET.Comment else ""
                check(text.startswith(name + ": ") and len(text) > len(name) + 6 and "\n" not in text,
                      "%s %s has no line of description (%r)" % (element.tag, name, text))
                described += 1
    check(described > 26 * 2, "the interface description holds only %d methods and arguments" % described)


def check_service(prefix, work, base):
    """The bus starts the installed service on the first call; with the
    dictionaries, the service translates."""
    service = os.path.join(prefix, "share/dbus-1/services/org.ketrel.Translator.service")
    with open(service) as f:
        text = f.read()
    executable = os.path.join(prefix, "libexec/ketrel-translatord")
    check("Exec=%s\n" % executable in text, "the .service file does not name %s: %r" % (executable, text))

    config = os.path.join(work, "bus.conf")
    with open(config, "w") as f:
        f.write(BUS_CONFIG.format(services=os.path.dirname(service)))
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_DATA_HOME=os.path.join(work, "data"),
               TMPDIR=work, ZQTMP=work)
    if base:
        env["ZQLIB"] = base
    call = ["gdbus", "call", "--session", "--dest", "org.ketrel.Translator", "--object-path",
            "/org/ketrel/Translator", "--method"]
    script = " && ".join([
        " ".join(call + ["org.ketrel.TranslatorFactory.GetDispatchIds"]),
        " ".join(call + ["org.ketrel.TranslatorFactory.Translate", "ENRU", "'The house is big.'"]) if base else "true",
    ])
    session = run(["dbus-run-session", "--config-file=" + config, "--", "sh", "-c", script], env=env)
    out = session.stdout
    check(session.returncode == 0, "the installed service did not answer: %s%s" % (out, session.stderr))
    check("'TranslatePara': 8" in out, "the activated service gave no dispatch ids: %r" % out)
    if base:
        check("Дом" in out, "the activated service did not translate: %r" % out)


def check_manuals(prefix):
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    for page in MANUALS:
        path = os.path.join(prefix, page)
        if not check(os.path.exists(path), "%s is not installed" % page):
            continue
        shown = run(["man", "--warnings", "-E", "UTF-8", "-l", path], env=env)
        # webket98's manual is written in Russian, as its window is.
        named = "NAME" in shown.stdout or "ИМЯ" in shown.stdout
        check(shown.returncode == 0 and named and shown.stderr == "",
              "man -l %s: status %d, %s" % (page, shown.returncode, shown.stderr))


def check_desktop_entry(prefix):
    entry = os.path.join(prefix, "share/applications/webket98.desktop")
    validated = run(["desktop-file-validate", entry])
    check(validated.returncode == 0 and validated.stdout == "",
          "desktop-file-validate: %s%s" % (validated.stdout, validated.stderr))
    with open(entry) as f:
        fields = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    program = fields.get("Exec", "").split(" ")[0]
    check(program == os.path.join(prefix, "bin/webket98") and os.access(program, os.X_OK),
          "the desktop entry starts %r" % program)


def check_c_program(prefix, work, source_dir, compiler, sanitize, base):
    env = dict(os.environ, PKG_CONFIG_PATH=os.path.join(prefix, "lib/pkgconfig"))
    flags = run(["pkg-config", "--cflags", "--libs", "ketrel32"], env=env)
    libdir = run(["pkg-config", "--variable=libdir", "ketrel32"], env=env).stdout.strip()
    if not check(flags.returncode == 0, "pkg-config ketrel32: %s" % flags.stderr):
        return
    check(libdir == os.path.join(prefix, "lib"), "pkg-config gives the library folder %r" % libdir)
    program = os.path.join(work, "translate")
    command = [compiler, "-std=c11", "-Wall", "-Wextra", "-Werror", "-pedantic",
               os.path.join(source_dir, "examples/translate.c")] + flags.stdout.split() + \
              ["-Wl,-rpath," + libdir, "-o", program]
    if sanitize:
        command[1:1] = ["-fsanitize=address,undefined"]
    built = run(command, env=env)
    if not check(built.returncode == 0, "the example did not build: %s\n%s" % (" ".join(command), built.stderr)):
        return
    usage = run([program, "xx"])
    check(usage.returncode == 2 and "usage" in usage.stderr, "the example took a language it does not know")
    if not base:
        return
    env = dict(os.environ, ZQLIB=base, XDG_CONFIG_HOME=os.path.join(work, "config"), TMPDIR=work, ZQTMP=work)
    translated = run([program], input="The house is big.\n\nThe big dog.\n", env=env)
    lines = translated.stdout.split("\n")
    check(translated.returncode == 0 and len(lines) == 4 and "дом" in lines[0].lower() and lines[1] == ""
          and "собак" in lines[2].lower(),
          "the example translated: status %d, %r %s" % (translated.returncode, translated.stdout, translated.stderr))
    german = run([program, "de", "ru"], input="Der Hund ist groß.\n", env=env)
    check(german.returncode == 0 and ("собак" in german.stdout.lower() or "пёс" in german.stdout.lower()),
          "the example from German: %r" % german.stdout)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--base", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--cc", required=True)
    parser.add_argument("--sanitize", default="OFF")
    args = parser.parse_args()
    sanitize = args.sanitize.upper() in ("ON", "1", "TRUE", "YES")
    work = tempfile.mkdtemp(prefix="ketrel-install-test-")
    # The programs may write beside their data: they get a folder of their
    # own that links to the build's.
    base = None
    if os.path.exists(os.path.join(args.base, "baseenru.dic")):
        base = os.path.join(work, "lib")
        os.makedirs(base)
        for name in os.listdir(args.base):
            os.symlink(os.path.realpath(os.path.join(args.base, name)), os.path.join(base, name))
    # A prefix in a home folder of its own: the browsers' folders of that home
    # get the host's manifests, and nothing of the caller's is touched.
    home = os.path.join(work, "home")
    prefix = os.path.join(home, ".local")
    install_env = dict(os.environ, HOME=home)
    install_env.pop("KETREL_NATIVE_HOSTS", None)
    try:
        installed = run(["cmake", "--install", args.build, "--prefix", prefix], env=install_env)
        if not check(installed.returncode == 0, "cmake --install: %s%s" % (installed.stdout, installed.stderr)):
            return 1
        for path in list(PROGRAMS) + MANUALS + OTHER_FILES:
            check(os.path.exists(os.path.join(prefix, path)), "%s is not installed" % path)

        check_programs(prefix, args.version)
        check_host_manifests(home, prefix)
        check_interface_description(os.path.join(prefix, "share/dbus-1/interfaces/org.ketrel.Translator.xml"))
        check_service(prefix, work, base)
        check_manuals(prefix)
        check_desktop_entry(prefix)
        check_c_program(prefix, work, args.source, args.cc, sanitize, base)

        removed = run(["cmake", "--build", args.build, "--target", "uninstall"], env=install_env)
        check(removed.returncode == 0, "the uninstall failed: %s%s" % (removed.stdout, removed.stderr))
        left = [os.path.relpath(os.path.join(d, f), prefix) for d, _, files in os.walk(prefix) for f in files]
        check(not left, "the uninstall left %s" % ", ".join(sorted(left)[:10]))
        check(not os.path.exists(os.path.join(prefix, "include/ketrel")), "the uninstall left include/ketrel")
    finally:
        shutil.rmtree(work, ignore_errors=True)

    if failures:
        print("%d checks failed" % len(failures), file=sys.stderr)
        return 1
    if base is None:
        print("SKIPPED: the translations (the base dictionaries of %s are not built); the rest passed" % args.base)
        return SKIPPED
    print("install: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
