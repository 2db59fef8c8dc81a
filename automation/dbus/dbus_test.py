#!/usr/bin/python3
"""The translator service on a test session bus (run under dbus-run-session
with the build tree's service folder): started by the first call, it gives
the command line's translations, keeps formatting runs on their words, serves
two clients at once and releases the objects of a client that leaves the
bus."""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import time
import unicodedata
import xml.etree.ElementTree as ET

import dbus

BUS_NAME = "org.ketrel.Translator"
FACTORY_PATH = "/org/ketrel/Translator"
FACTORY = "org.ketrel.TranslatorFactory"
TRANSLATOR = "org.ketrel.Translator"
ANNOTATION = "org.ketrel.Translator.DispatchId"

# A paragraph of each of the six directions, with the letters of the target
# language one of which its translation must hold: German and French come
# out of the engine in Windows-1252, and read as Windows-1251 their letters
# would turn Cyrillic.
LANGUAGES = {"EN": 1033, "RU": 1049, "DE": 1031, "FR": 1036}
PARAGRAPHS = {
    "ENRU": ("The old man reads a long letter. The children play in the garden.", "абвгдежзиклмнопрстуфхцчшщыьэюя"),
    "RUEN": ("Старик читает длинное письмо. Дети играют в саду.", "abcdefghijklmnopqrstuvwxyz"),
    "DERU": ("Die Katze schläft. Der Hund läuft schnell nach Hause.", "абвгдежзиклмнопрстуфхцчшщыьэюя"),
    "RUDE": ("Большая кошка спит. Собака быстро бежит домой.", "äöüß"),
    "FRRU": ("Le chat dort. Les enfants jouent dans le jardin.", "абвгдежзиклмнопрстуфхцчшщыьэюя"),
    "RUFR": ("Это очень интересно. Дети играют в саду.", "éèàçêù"),
}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED: " + message, file=sys.stderr)


def error_name(call):
    try:
        call()
    except dbus.exceptions.DBusException as e:
        return e.get_dbus_name()
    return None


def languages(pair):
    return LANGUAGES[pair[:2]], LANGUAGES[pair[2:]]


def cli_command(args, pair):
    return [args.ketrel, "-Q", "-FI:utf8", "-FO:utf8", "--from", pair[:2].lower(), "--to", pair[2:].lower()]


def cli_translation(args, pair, text):
    out = subprocess.run(cli_command(args, pair), input=(text + "\n").encode("utf-8"), stdout=subprocess.PIPE,
                         check=True, env=os.environ, timeout=60).stdout
    return out.decode("utf-8").rstrip("\r\n")


def check_letters(pair, text, where):
    """The translation holds letters of its language and none of the other
    alphabet (Cyrillic in German, French or English text, Latin in Russian)."""
    letters = PARAGRAPHS[pair][1]
    check(any(c in letters for c in text.lower()), "%s %s: no letter of %r in %r" % (pair, where, letters, text))
    if pair.endswith("RU"):
        return
    cyrillic = [c for c in text if "\u0400" <= c <= "\u04ff"]
    check(not cyrillic, "%s %s: Cyrillic letters %r in %r" % (pair, where, "".join(cyrillic), text))


def in_russian_code_page(text):
    """The command line writes UTF-8, the service's one-call Translate the
    engine's Windows-1251 text: a German or French word kept as written in a
    Russian translation keeps its accented letters only in the first, and
    comes as their plain letters in the second (rogné as rogne)."""
    out = []
    for ch in text:
        try:
            ch.encode("cp1251")
            out.append(ch)
        except UnicodeEncodeError:
            out.append("".join(c for c in unicodedata.normalize("NFD", ch) if not unicodedata.combining(c)))
    return "".join(out)


def golden_sources(folder, pair):
    """The source sentences of the command line's golden file of a pair."""
    sources = []
    with open(os.path.join(folder, pair.lower() + "_golden.txt"), encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#") and "\t" in line:
                sources.append(line.split("\t", 1)[0])
    return sources


def kept_letters_cases(folder):
    """The sentences of kept_letters.tsv: (direction, source, words kept)."""
    cases = []
    with open(os.path.join(folder, "kept_letters.tsv"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            pair, source, words = line.split("\t")
            cases.append((pair, source, words.split(" | ")))
    return cases


def set_up_folders(args, bus):
    lib = os.path.join(args.work, "lib")
    # Made again each run: links and copies left by an earlier run would
    # point at data set up before, or at a folder that is gone.
    shutil.rmtree(lib, ignore_errors=True)
    os.makedirs(lib)
    os.makedirs(os.path.join(args.work, "config"), exist_ok=True)
    for name in os.listdir(args.base):
        link = os.path.join(lib, name)
        source = os.path.realpath(os.path.join(args.base, name))
        # Word lists the service writes in place (words.not) are copied,
        # so that a write stays in the test's folder.
        if os.path.isfile(source) and not name.endswith((".dic", ".dig")):
            shutil.copyfile(source, link)
        else:
            os.symlink(source, link)
    env = {"ZQLIB": lib, "ZQTMP": args.work, "TMPDIR": args.work,
           "XDG_CONFIG_HOME": os.path.join(args.work, "config"), "XDG_DATA_HOME": os.path.join(args.work, "data")}
    os.environ.update(env)
    daemon = dbus.Interface(bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus"), "org.freedesktop.DBus")
    daemon.UpdateActivationEnvironment(env)
    return daemon


def signature_of(method):
    """The in and out signatures of an introspected method."""
    args = list(method.iter("arg"))
    return ("".join(a.get("type") for a in args if a.get("direction", "in") == "in"),
            "".join(a.get("type") for a in args if a.get("direction") == "out"))


def tuning(in_language, out_language, interactive=0):
    return dbus.Struct((dbus.UInt16(in_language), dbus.UInt16(out_language), dbus.Int16(-1), dbus.Int16(interactive),
                        dbus.Int16(0), dbus.Int32(0), dbus.Int16(1033)), signature="qqnnnin")


def runs(*items):
    return dbus.Array([dbus.Struct(tuple(dbus.Int32(v) for v in r), signature="iiiiii") for r in items],
                      signature="(iiiiii)")


def client(args):
    """A second process: makes its own translator and translates a paragraph
    again and again, printing each result."""
    bus = dbus.SessionBus()
    factory = dbus.Interface(bus.get_object(BUS_NAME, FACTORY_PATH), FACTORY)
    path = factory.Create()
    t = dbus.Interface(bus.get_object(BUS_NAME, path), TRANSLATOR)
    t.BeginTranslate(dbus.Array([tuning(*languages(args.client))], signature="(qqnnnin)"), dbus.Int16(1))
    print(path, flush=True)
    for _ in range(args.rounds):
        new_text, _ = t.TranslatePara(PARAGRAPHS[args.client][0], runs(), dbus.Int16(0), 1251, 1251)
        print(new_text, flush=True)
    return 0


def denied():
    """Run as another user: what the service answers its call."""
    bus = dbus.SessionBus()
    factory = dbus.Interface(bus.get_object(BUS_NAME, FACTORY_PATH), FACTORY)
    print(error_name(lambda: factory.Translate("ENRU", "The cat sleeps.")))
    return 0


def golden_client(args):
    """A client process for the test of clients at once: makes its own
    translator for the pair, says "ready", waits for a line on its input,
    then translates every golden sentence of the pair, one call each, and
    prints each result (escaped, one a line) between its start and end
    times."""
    bus = dbus.SessionBus()
    factory = dbus.Interface(bus.get_object(BUS_NAME, FACTORY_PATH), FACTORY)
    path = factory.Create()
    t = dbus.Interface(bus.get_object(BUS_NAME, path), TRANSLATOR)
    in_language = {"ENRU": 1033, "DERU": 1031, "FRRU": 1036}[args.golden_client]
    t.BeginTranslate(dbus.Array([tuning(in_language, 1049)], signature="(qqnnnin)"), dbus.Int16(1))
    sources = golden_sources(args.golden, args.golden_client)
    print("ready", flush=True)
    sys.stdin.readline()
    print("start %.6f" % time.monotonic(), flush=True)
    for _ in range(args.rounds):
        for source in sources:
            text, _ = t.TranslatePara(source, runs(), dbus.Int16(0), 1251, 1251)
            print(str(text).encode("unicode_escape").decode("ascii"), flush=True)
    print("end %.6f" % time.monotonic(), flush=True)
    factory.Release(path)
    return 0


def clients_at_once(args, pairs, rounds):
    """Runs a golden client per pair, all started together; for each pair
    its results, and the span of time it ran."""
    me = os.path.abspath(__file__)
    procs = [subprocess.Popen([sys.executable, me, "--golden-client", pair, "--rounds", str(rounds),
                               "--golden", args.golden], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
             for pair in pairs]
    for p in procs:
        check(p.stdout.readline().strip() == "ready", "a client did not get its translator")
    for p in procs:
        p.stdin.write("go\n")
        p.stdin.flush()
    out = []
    for p in procs:
        lines = p.stdout.read().splitlines()
        p.wait(timeout=600)
        check(p.returncode == 0, "a client of the test of clients at once failed")
        start = float(lines[0].split()[1]) if lines and lines[0].startswith("start ") else 0.0
        end = float(lines[-1].split()[1]) if lines and lines[-1].startswith("end ") else 0.0
        out.append(([l.encode("ascii").decode("unicode_escape") for l in lines[1:-1]], (start, end)))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ketrel")
    parser.add_argument("--base")
    parser.add_argument("--interface")
    parser.add_argument("--work")
    parser.add_argument("--golden")
    parser.add_argument("--client")
    parser.add_argument("--golden-client")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--denied", action="store_true")
    args = parser.parse_args()
    if args.client:
        return client(args)
    if args.denied:
        return denied()
    if args.golden_client:
        return golden_client(args)

    if not os.path.exists(os.path.join(args.base, "baseenru.dic")):
        print("SKIPPED: base dictionaries not built", file=sys.stderr)
        return 0
    os.makedirs(args.work, exist_ok=True)
    bus = dbus.SessionBus()
    daemon = set_up_folders(args, bus)

    # Started by the first call.
    check(not daemon.NameHasOwner(BUS_NAME), "the service runs before any call")
    started = time.monotonic()
    factory = dbus.Interface(bus.get_object(BUS_NAME, FACTORY_PATH), FACTORY)
    first = factory.Translate("ENRU", "The cat sleeps.")
    print("first call with start-up: %.3f s" % (time.monotonic() - started))
    check(daemon.NameHasOwner(BUS_NAME), "the service was not started by the first call")
    check(first != "The cat sleeps.", "the first call came back untranslated")

    # The command line's translations, through the one-call method and
    # through a translator object.
    path = factory.Create()
    t = dbus.Interface(bus.get_object(BUS_NAME, path), TRANSLATOR)
    for pair, (text, _) in PARAGRAPHS.items():
        want = cli_translation(args, pair, text)
        got = factory.Translate(pair, text)
        check(got == want, "%s Translate: %r, the command line: %r" % (pair, got, want))
        check_letters(pair, got, "Translate")
        for coding in (1, 6):
            t.BeginTranslate(dbus.Array([tuning(*languages(pair))], signature="(qqnnnin)"), dbus.Int16(coding))
            got, _ = t.TranslatePara(text, runs(), dbus.Int16(0), 1251, 1251)
            check(got == want, "%s TranslatePara (coding %d): %r, the command line: %r" % (pair, coding, got, want))
            check_letters(pair, got, "TranslatePara (coding %d)" % coding)

    # Letters the code page of the direction lacks come back as written,
    # through both methods, as they do on the command line.
    for pair, source, words in kept_letters_cases(args.golden):
        outputs = {"Translate": factory.Translate(pair, source), "the command line": cli_translation(args, pair, source)}
        for coding in (1, 6):
            t.BeginTranslate(dbus.Array([tuning(*languages(pair))], signature="(qqnnnin)"), dbus.Int16(coding))
            outputs["TranslatePara (coding %d)" % coding] = t.TranslatePara(source, runs(), dbus.Int16(0), 1251, 1251)[0]
        for where, got in outputs.items():
            missing = [w for w in words if w not in got]
            check(not missing, "%s %s %r: %r lost %r" % (pair, where, source, got, missing))
            check("qzjv" not in got.lower(), "%s %s %r: a seal in %r" % (pair, where, source, got))

    # Every sentence of the command line's golden files, one call each,
    # against one run of the command line over all of them.
    for pair in PARAGRAPHS:
        sources = golden_sources(args.golden, pair)
        cli = subprocess.run(cli_command(args, pair), input="".join(s + "\n" for s in sources).encode("utf-8"),
                             stdout=subprocess.PIPE, check=True, timeout=120).stdout.decode("utf-8").splitlines()
        check(len(cli) == len(sources), "%s: the command line gave %d lines for %d" % (pair, len(cli), len(sources)))
        print("%s: %d golden sentences" % (pair, len(sources)))
        for source, want in zip(sources, cli):
            got = factory.Translate(pair, source)
            want = want.rstrip("\r")
            if pair.endswith("RU"):
                want = in_russian_code_page(want)
            check(got == want, "%s golden %r: %r, the command line: %r" % (pair, source, got, want))

    # A run on "big" comes back on its translation.
    t.BeginTranslate(dbus.Array([tuning(1033, 1049)], signature="(qqnnnin)"), dbus.Int16(1))
    text, placed = t.TranslatePara("The big cat", runs((0, 11, 0, 0, -1, 1), (4, 3, 0, 1, 0, 0)), dbus.Int16(0),
                                   1251, 1251)
    check(len(placed) == 2, "the runs did not all come back")
    if len(placed) == 2:
        offset, length = int(placed[1][0]), int(placed[1][1])
        word = text[offset:offset + length]
        check(word.lower().startswith(("больш", "крупн")), "the run on 'big' lies on %r in %r" % (word, text))

    # Errors the service answers with.
    check(error_name(lambda: t.RunWordBuilder("user.dic", "word", dbus.Int16(0)))
          == "org.ketrel.Translator.Error.NeedsScreen", "the word builder was not refused")
    check(error_name(lambda: t.SetTuning(tuning(1033, 1049, interactive=1)))
          == "org.ketrel.Translator.Error.NeedsScreen", "the interactive mode was not refused")
    check(error_name(lambda: t.TranslatePara("a" * 70000, runs(), dbus.Int16(0), 1251, 1251))
          == "org.ketrel.Translator.Error.TooLong", "an overlong paragraph was not refused")
    check(error_name(lambda: t.TranslatePara("short", runs((0, 5, 0, 0, -1, 1), (3, 9, 0, 1, 0, 0)), dbus.Int16(0),
                                             1251, 1251))
          == "org.ketrel.Translator.Error.InvalidArgument", "a run outside the text was not refused")
    check(error_name(lambda: t.GetDictionaryPath(dbus.Int32(987654)))
          == "org.ketrel.Translator.Error.InvalidHandle", "an unknown dictionary id was not refused")
    check(error_name(lambda: factory.Translate("XXRU", "text"))
          == "org.ketrel.Translator.Error.InvalidArgument", "an unknown pair was not refused")
    # A dictionary that cannot be used is refused by the call that would
    # insert it, not answered with success and left out of the chain.
    missing = os.path.join(args.work, "nosuch.dic")
    cut = os.path.join(args.work, "cutenru.dic")
    with open(os.path.join(args.base, "baseenru.dic"), "rb") as f:
        whole = f.read()
    with open(cut, "wb") as f:
        f.write(whole[:len(whole) // 2])
    for bad in (missing, cut):
        check(error_name(lambda b=bad: t.InsertDictionary(b, dbus.Int16(0))) == "org.ketrel.Translator.Error.Failed",
              "a dictionary that cannot be used was inserted: " + bad)
    first_dictionary = t.GetFirstDictionary()
    check(first_dictionary != 0 and t.GetDictionaryPath(first_dictionary).endswith(".dic"),
          "the chain's first dictionary has no path")

    # The methods with their dispatch ids: the interface description, the
    # live object and the factory's table agree.
    described = {}
    for interface in ET.parse(args.interface).getroot().iter("interface"):
        if interface.get("name") != TRANSLATOR:
            continue
        for method in interface.iter("method"):
            ids = [a.get("value") for a in method.iter("annotation") if a.get("name") == ANNOTATION]
            described[method.get("name")] = (int(ids[0]) if ids else 0, signature_of(method))
    check(sorted(i for i, _ in described.values()) == list(range(1, 27)), "the description lacks dispatch ids")
    table = factory.GetDispatchIds()
    check({str(k): int(v) for k, v in table.items()} == {k: v[0] for k, v in described.items()},
          "the factory's dispatch ids differ from the description")
    live = ET.fromstring(dbus.Interface(bus.get_object(BUS_NAME, path), "org.freedesktop.DBus.Introspectable")
                         .Introspect())
    for interface in live.iter("interface"):
        if interface.get("name") == TRANSLATOR:
            methods = {m.get("name"): signature_of(m) for m in interface.iter("method")}
            check(methods == {k: v[1] for k, v in described.items()}, "the live object differs from the description")

    # Two clients at once, each with its own translator (and so its own
    # engine thread of the service), get what each gets alone: every golden
    # sentence of two pairs, twice over, one call each. English to Russian
    # goes beside German to Russian, and beside itself.
    for pairs in (("ENRU", "DERU"), ("ENRU", "ENRU")):
        alone = [clients_at_once(args, [pair], 1)[0][0] for pair in pairs]
        together = clients_at_once(args, pairs, 2)
        for pair, want, (got, _) in zip(pairs, alone, together):
            check(len(want) > 0 and got == want * 2,
                  "%s beside %s: %d of %d results as alone" % (pair, "+".join(pairs),
                                                               sum(g == w for g, w in zip(got, want * 2)),
                                                               len(want) * 2))
        (_, (start_a, end_a)), (_, (start_b, end_b)) = together
        check(start_a < end_b and start_b < end_a, "the clients of %s did not run at once" % "+".join(pairs))
        print("%s at once: %d and %d calls" % ("+".join(pairs), len(together[0][0]), len(together[1][0])))

    # A client that has had the service to itself for a while, whose thread
    # then keeps the bus while it translates, does not shut out a client
    # that comes later: the newcomer is served while the first goes on, and
    # both get what each gets alone.
    env = dict(os.environ)
    me = os.path.abspath(__file__)
    want_english = cli_translation(args, "ENRU", PARAGRAPHS["ENRU"][0])
    want_german = cli_translation(args, "DERU", PARAGRAPHS["DERU"][0])
    english = subprocess.Popen([sys.executable, me, "--client", "ENRU", "--rounds", "100000"],
                               stdout=subprocess.PIPE, text=True, env=env)
    english.stdout.readline()
    english_results = []
    alone_until = time.monotonic() + 1.5
    while time.monotonic() < alone_until:
        english_results.append(english.stdout.readline().rstrip("\n"))
    try:
        german = subprocess.run([sys.executable, me, "--client", "DERU", "--rounds", "5"], stdout=subprocess.PIPE,
                                text=True, env=env, timeout=120)
        german_results = german.stdout.splitlines()[1:]
        check(german.returncode == 0 and german_results == [want_german] * 5,
              "the client that came later got %r" % german_results)
    except subprocess.TimeoutExpired:
        check(False, "the client that came later was not served")
    english_results += [english.stdout.readline().rstrip("\n") for _ in range(3)]
    english.kill()
    english.wait()
    check(all(r == want_english for r in english_results),
          "the first client got %d of %d results as alone" % (sum(r == want_english for r in english_results),
                                                               len(english_results)))

    # Two clients at once; one is killed, the other goes on.
    env = dict(os.environ)
    me = os.path.abspath(__file__)
    german = subprocess.Popen([sys.executable, me, "--client", "DERU", "--rounds", "30"], stdout=subprocess.PIPE,
                              text=True, env=env)
    english = subprocess.Popen([sys.executable, me, "--client", "ENRU", "--rounds", "100000"],
                               stdout=subprocess.PIPE, text=True, env=env)
    english_path = english.stdout.readline().strip()
    english_first = english.stdout.readline().strip()
    english.send_signal(signal.SIGKILL)
    english.wait()
    german_path = german.stdout.readline().strip()
    german_results = [line.rstrip("\n") for line in german.stdout]
    german.wait(timeout=120)
    check(german.returncode == 0, "the German client failed")
    want_german = cli_translation(args, "DERU", PARAGRAPHS["DERU"][0])
    check(len(german_results) == 30 and all(r == want_german for r in german_results),
          "the German client got %d results, %d right" % (len(german_results),
                                                           sum(r == want_german for r in german_results)))
    check(english_first == cli_translation(args, "ENRU", PARAGRAPHS["ENRU"][0]),
          "the English client's paragraph: %r" % english_first)
    # Both clients' objects go with them.
    gone = False
    for _ in range(50):
        if all(error_name(lambda p=p: dbus.Interface(bus.get_object(BUS_NAME, p, introspect=False), TRANSLATOR).GetNotFile())
               == "org.freedesktop.DBus.Error.UnknownObject" for p in (english_path, german_path)):
            gone = True
            break
        time.sleep(0.1)
    check(gone, "the objects of the clients that left are still there")
    # The service goes on.
    check(factory.Translate("ENRU", "The cat sleeps.") == first, "the service changed after the clients left")
    check(error_name(lambda: factory.Release(english_path)) == "org.ketrel.Translator.Error.InvalidHandle",
          "a released object was released again")
    factory.Release(path)

    # Another user's program on a bus that lets it in is refused.
    if os.geteuid() == 0 and shutil.which("setpriv"):
        other = subprocess.run(["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", sys.executable, me,
                                "--denied"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env,
                               timeout=60)
        check(other.returncode == 0 and other.stdout.strip() == "org.freedesktop.DBus.Error.AccessDenied",
              "another user's call: %r %r" % (other.stdout, other.stderr))
    else:
        print("another user's call not tried: not root or no setpriv")

    if failures:
        print("%d check(s) failed" % len(failures), file=sys.stderr)
        return 1
    print("D-Bus service: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
