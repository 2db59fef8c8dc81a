#!/usr/bin/python3
"""Calls per second of the translator service on the session bus, with one
client and with several at once.

Each client is a process of its own with its own bus connection: it makes a
translator object (Create), sets English to Russian, translates one 21-word
paragraph once to warm up, and then calls TranslatePara again and again for
the given time. The figure is the sum of the clients' calls divided by the
time they ran; beside it, the service's own CPU time (user and system,
from /proc) per call over the same span. Run it on a session bus whose service folder is the build's:

  dbus-run-session --config-file=build-rel/automation/dbus/test-bus.conf -- \\
      bench/dbus_throughput.py --base ~/.local/share/ketrel --clients 1 4

--base names a data folder with the base dictionaries (and ru-morph), as the
command line's data folder holds them; the service reads them through ZQLIB.
"""

import argparse
import multiprocessing
import os
import sys
import tempfile
import time

import dbus

BUS_NAME = "org.ketrel.Translator"
FACTORY_PATH = "/org/ketrel/Translator"
FACTORY = "org.ketrel.TranslatorFactory"
TRANSLATOR = "org.ketrel.Translator"

PARAGRAPH = "The old man reads a long letter in the garden, and the children play with a small dog near the house."


def tuning(in_language, out_language):
    return dbus.Struct((dbus.UInt16(in_language), dbus.UInt16(out_language), dbus.Int16(-1), dbus.Int16(0),
                        dbus.Int16(0), dbus.Int32(0), dbus.Int16(1033)), signature="qqnnnin")


def client(seconds, start, results):
    # A connection of its own: the forked process must not read the
    # parent's shared connection, whose answers would go astray.
    bus = dbus.SessionBus(private=True)
    factory = dbus.Interface(bus.get_object(BUS_NAME, FACTORY_PATH), FACTORY)
    path = factory.Create()
    t = dbus.Interface(bus.get_object(BUS_NAME, path), TRANSLATOR)
    t.BeginTranslate(dbus.Array([tuning(1033, 1049)], signature="(qqnnnin)"), dbus.Int16(1))
    no_runs = dbus.Array([], signature="(iiiiii)")
    first, _ = t.TranslatePara(PARAGRAPH, no_runs, dbus.Int16(0), 1251, 1251)
    # Every client has its translator and its first answer before the clock runs.
    start.wait()
    calls = 0
    began = time.monotonic()
    end = began + seconds
    while time.monotonic() < end:
        text, _ = t.TranslatePara(PARAGRAPH, no_runs, dbus.Int16(0), 1251, 1251)
        if text != first:
            results.put(("differs", str(text)))
            return
        calls += 1
    results.put(("done", calls, time.monotonic() - began))
    factory.Release(path)


def cpu_seconds(pid):
    """User and system time of a process so far, in seconds."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def measure(clients, seconds, service_pid):
    start = multiprocessing.Barrier(clients + 1)
    results = multiprocessing.Queue()
    workers = [multiprocessing.Process(target=client, args=(seconds, start, results)) for _ in range(clients)]
    for w in workers:
        w.start()
    start.wait(timeout=600)
    cpu_before = cpu_seconds(service_pid)
    outcome = [results.get(timeout=seconds * 10 + 300) for _ in workers]
    cpu = cpu_seconds(service_pid) - cpu_before
    for w in workers:
        w.join()
    bad = [o for o in outcome if o[0] != "done"]
    if bad:
        raise SystemExit("a client's translation changed: %r" % (bad[0],))
    calls = sum(o[1] for o in outcome)
    elapsed = max(o[2] for o in outcome)
    return calls, elapsed, cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    parser.add_argument("--base", required=True, help="the data folder with the base dictionaries")
    parser.add_argument("--clients", type=int, nargs="+", default=[1, 4])
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        raise SystemExit("no session bus: run under dbus-run-session with the build's test-bus.conf")

    work = tempfile.mkdtemp(prefix="dbus-throughput-")
    os.makedirs(os.path.join(work, "config"))
    env = {"ZQLIB": os.path.abspath(args.base), "ZQTMP": work, "TMPDIR": work,
           "XDG_CONFIG_HOME": os.path.join(work, "config"), "XDG_DATA_HOME": os.path.join(work, "data")}
    bus = dbus.SessionBus()
    daemon = dbus.Interface(bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus"), "org.freedesktop.DBus")
    daemon.UpdateActivationEnvironment(env)
    factory = dbus.Interface(bus.get_object(BUS_NAME, FACTORY_PATH), FACTORY)
    factory.Translate("ENRU", "The service starts.")
    service_pid = int(daemon.GetConnectionUnixProcessID(BUS_NAME))

    for n in args.clients:
        calls, elapsed, cpu = measure(n, args.seconds, service_pid)
        print("%d client(s): %d calls in %.1f s, %.1f calls/s (%.1f words/s), service CPU %.0f us a call"
              % (n, calls, elapsed, calls / elapsed, len(PARAGRAPH.split()) * calls / elapsed,
                 cpu * 1e6 / max(calls, 1)), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
