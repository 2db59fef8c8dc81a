#!/usr/bin/python3
"""SIGTERM ends a running webket98 promptly in every phase: serving with
nothing to do, loading a page from a site that never answers, translating a
long page, and still starting its engines; and a page whose one element has
more attributes than a page may is refused by name, not read for minutes.

The time each end took is printed. The bound checked is generous (a loaded
machine is slow to schedule a process): it catches a program that waits for
its work to end, not one a little slower than usual. The phases that need
the engine run only when the base dictionaries are built."""

import argparse
import http.server
import json
import os
import re
import signal
import subprocess
import sys
import threading
import time
import urllib.request

# What a program that waits for its work would pass, and one that ends
# promptly never nears.
BOUND = 8.0

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED: " + message, file=sys.stderr)


def attributes_page(size):
    parts = ["<!DOCTYPE html><html><body><div"]
    n, i = len(parts[0]), 0
    while n < size:
        a = ' a%d="v"' % i
        parts.append(a)
        n += len(a)
        i += 1
    parts.append(">text</div></body></html>")
    return "".join(parts).encode()


LONG = ("<html><body>" + "".join("<p>The old man reads a long letter number %d to his friends.</p>" % i
                                 for i in range(3000)) + "</body></html>").encode()
ATTRIBUTES = attributes_page(2 << 20)


class Site(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path == "/hang.html":
            # Accepted and never answered.
            time.sleep(600)
            return
        body = {"/long.html": LONG, "/attributes.html": ATTRIBUTES}.get(self.path)
        if body is None:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class Browser:
    def __init__(self, program, env):
        self.process = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                        env=env)
        line = self.process.stdout.readline()
        m = re.match(r"webket98: open http://127\.0\.0\.1:(\d+)/#([0-9a-f]+)", line)
        if not m:
            self.process.kill()
            raise RuntimeError("webket98 did not start: " + line + self.process.stderr.read())
        self.port, self.token = int(m.group(1)), m.group(2)

    def request(self, path, body=None):
        req = urllib.request.Request("http://127.0.0.1:%d%s" % (self.port, path), data=body,
                                     method="POST" if body is not None else "GET",
                                     headers={"Authorization": "Bearer " + self.token,
                                              "Origin": "http://127.0.0.1:%d" % self.port})
        with urllib.request.urlopen(req, timeout=30) as r:
            return json.loads(r.read().decode("utf-8"))

    def window(self):
        return self.request("/api/window", b"")["window"]

    def command(self, window, command, **more):
        more.update({"window": window, "command": command})
        return self.request("/api/command", json.dumps(more).encode())

    def state(self, window):
        return self.request("/api/state?w=%d" % window)

    def wait_for(self, window, done, seconds=120):
        end = time.time() + seconds
        state = self.state(window)
        while time.time() < end and not done(state):
            time.sleep(0.05)
            state = self.state(window)
        return state


def terminate(process, phase, statuses=(0,)):
    """Sends SIGTERM and checks that the program ends within the bound."""
    started = time.time()
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=BOUND)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        check(False, "%s: still running %.0f s after SIGTERM" % (phase, BOUND))
        return
    print("%s: ended %.2f s after SIGTERM (status %d)" % (phase, time.time() - started, process.returncode))
    check(process.returncode in statuses, "%s: exit status %d" % (phase, process.returncode))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--webket98", required=True)
    parser.add_argument("--base", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    engine = os.path.isfile(os.path.join(args.base, "baseenru.dic"))
    os.makedirs(os.path.join(args.work, "tmp"), exist_ok=True)
    env = dict(os.environ)
    env.update({"ZQLIB": args.base if engine else os.path.join(args.work, "no-dictionaries"),
                "ZQTMP": os.path.join(args.work, "tmp"), "TMPDIR": os.path.join(args.work, "tmp"),
                "XDG_CONFIG_HOME": os.path.join(args.work, "config")})
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)

    site = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Site)
    site.daemon_threads = True
    threading.Thread(target=site.serve_forever, daemon=True).start()
    origin = "http://127.0.0.1:%d" % site.server_address[1]

    # Serving, nothing to do.
    b = Browser(args.webket98, env)
    b.window()
    terminate(b.process, "idle")

    # Loading a page whose site never answers.
    b = Browser(args.webket98, env)
    w = b.window()
    b.command(w, "navigate", address=origin + "/hang.html")
    b.wait_for(w, lambda s: s["loading"], 30)
    time.sleep(0.5)
    terminate(b.process, "loading")

    # One element with 2 MB of attributes: refused, and the user told why.
    b = Browser(args.webket98, env)
    w = b.window()
    b.command(w, "navigate", address=origin + "/attributes.html")
    state = b.wait_for(w, lambda s: s["ready"] and "attributes" in s["message"], 60)
    check("more than 256 attributes" in state["message"], "the page of many attributes: %s" % state["message"])
    terminate(b.process, "idle after a refused page")

    if not engine:
        print("base dictionaries not built in %s: the phases of the engine are left out" % args.base)
    else:
        # Translating a long page.
        b = Browser(args.webket98, env)
        w = b.window()
        b.command(w, "navigate", address=origin + "/long.html")
        b.wait_for(w, lambda s: s["ready"])
        b.command(w, "translate")
        state = b.wait_for(w, lambda s: s["translating"] and s["progress"] > 0, 120)
        check(state["translating"], "the long page did not start translating: %s" % state)
        terminate(b.process, "translating")

        # Still starting: the engines load while the program already serves.
        p = subprocess.Popen([args.webket98], stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        time.sleep(0.3)
        # A signal that comes before the program has set up its handling
        # ends it by the signal itself.
        terminate(p, "starting", (0, -signal.SIGTERM))
        p.communicate()

    if failures:
        print("%d failed" % len(failures), file=sys.stderr)
        return 1
    print("webket98 signal test: all phases passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
