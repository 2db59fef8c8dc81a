#!/usr/bin/python3
"""Commands posted to a running webket98 over a test session bus (run under
dbus-run-session): the browser owns its name once it serves, opens an
address and translates its window on command, refuses malformed commands
and local paths with D-Bus errors, and runs without the bus when the name is
taken or there is no bus at all.

Exits 77 (skipped) when the base dictionaries are not built."""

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

NAME = "org.ketrel.Webket98"
PATH = "/org/ketrel/Webket98"
INTERFACE = "org.ketrel.Webket98"

PAGE = (b"<html><head><title>Letter</title></head><body>"
        b"<p>The old man reads a long letter.</p></body></html>")

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED: " + message, file=sys.stderr)


class Site(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path != "/letter.html":
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(PAGE)))
        self.end_headers()
        self.wfile.write(PAGE)

    def log_message(self, *args):
        pass


def execute(command, env=None):
    """gdbus call of Execute: (returncode, stdout, stderr)."""
    text = "'" + command.replace("\\", "\\\\").replace("'", "\\'") + "'"
    r = subprocess.run(["gdbus", "call", "--session", "--dest", NAME, "--object-path", PATH,
                        "--method", INTERFACE + ".Execute", text],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=60, env=env)
    return r.returncode, r.stdout.strip(), r.stderr.strip()


class Browser:
    def __init__(self, program, env):
        self.process = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                        env=env)
        line = self.process.stdout.readline()
        m = re.match(r"webket98: open (http://127\.0\.0\.1:(\d+)/#([0-9a-f]+))", line)
        if not m:
            self.stop()
            raise RuntimeError("webket98 did not start: " + line + self.process.stderr.read())
        self.address, self.port, self.token = m.group(1), int(m.group(2)), m.group(3)
        self.stderr = ""

    def url(self, path, **params):
        query = "&".join(k + "=" + str(v) for k, v in params.items())
        return "http://127.0.0.1:%d%s%s" % (self.port, path, "?" + query if query else "")

    # The session as the program's page sends it once it has the printed
    # address's token: in the Authorization header, from the page's origin.
    def session(self):
        return {"Authorization": "Bearer " + self.token, "Origin": "http://127.0.0.1:%d" % self.port}

    def get(self, path, **params):
        req = urllib.request.Request(self.url(path, **params), headers=self.session())
        with urllib.request.urlopen(req, timeout=30) as r:
            return r.read().decode("utf-8")

    def post(self, path, body=b""):
        req = urllib.request.Request(self.url(path), data=body, method="POST", headers=self.session())
        with urllib.request.urlopen(req, timeout=30) as r:
            return json.loads(r.read().decode("utf-8"))

    def state(self, window):
        return json.loads(self.get("/api/state", w=window))

    def wait_for(self, window, done, seconds=120):
        end = time.time() + seconds
        state = None
        while time.time() < end:
            state = self.state(window)
            if done(state):
                return state
            time.sleep(0.1)
        return state

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        try:
            _, self.stderr = self.process.communicate(timeout=60)
        except subprocess.TimeoutExpired:
            self.process.kill()
            _, self.stderr = self.process.communicate()
        return self.process.returncode


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--webket98", required=True)
    parser.add_argument("--base", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.base, "baseenru.dic")):
        print("base dictionaries not built in " + args.base, file=sys.stderr)
        return 77
    os.makedirs(os.path.join(args.work, "tmp"), exist_ok=True)
    env = dict(os.environ)
    env.update({"ZQLIB": args.base, "ZQTMP": os.path.join(args.work, "tmp"),
                "TMPDIR": os.path.join(args.work, "tmp"),
                "XDG_CONFIG_HOME": os.path.join(args.work, "config")})
    # Never the user's own browser or editor from a test.
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)

    site = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Site)
    threading.Thread(target=site.serve_forever, daemon=True).start()
    page = "http://127.0.0.1:%d/letter.html" % site.server_address[1]

    browser = Browser(args.webket98, env)
    try:
        # Before any window: a translation has nothing to act on.
        code, _, err = execute("[TranslateWindow(WORD7)]")
        check(code != 0 and NAME + ".Error.NoWindow" in err, "a translation without a window: " + err)

        window = browser.post("/api/window")["window"]
        code, out, err = execute('[open("%s")]' % page)
        check(code == 0 and out == "(true,)", "the open command: %s %s" % (out, err))
        state = browser.wait_for(window, lambda s: s["ready"] and s["address"] == page)
        check(state["address"] == page and state["ready"], "the window did not open the page: %s" % state)

        code, out, err = execute("[TranslateWindow(WORD7)]")
        check(code == 0 and out == "(true,)", "the translate command: %s %s" % (out, err))
        state = browser.wait_for(window, lambda s: s["frames"] and s["frames"][0]["translated"] == 1
                                 and not s["translating"])
        check(bool(state["frames"]) and state["frames"][0]["translated"] == 1,
              "the window was not translated: %s" % state)
        # The translated pane holds Russian text now.
        pane = state.get("panes")
        check(bool(pane), "no pane addresses in the window's state")
        if pane:
            # The pane asks the engine thread for the translated copy and,
            # on a busy machine, may serve the copy as loaded meanwhile.
            address = pane[1]
            russian = False
            end = time.time() + 60
            while not russian and time.time() < end:
                copy = urllib.request.urlopen(address, timeout=30).read().decode("utf-8")
                russian = re.search("[а-яА-Я]{3,}", copy) is not None
                if not russian:
                    time.sleep(0.5)
            check(russian, "the translated pane has no Russian text")

        # Malformed commands and local paths: D-Bus errors, nothing done.
        marker = os.path.join(args.work, "tmp", "injected")
        for command, error in [
            ("[TranslateWindow(WORD7)]; touch " + marker, "InvalidCommand"),
            ("[open(\"http://127.0.0.1/$(touch " + marker + ")\")] `touch " + marker + "`", "InvalidCommand"),
            ("[Shell(touch " + marker + ")]", "InvalidCommand"),
            ("[open(\"file:///etc/passwd\")]", "InvalidAddress"),
            ("[open(\"/etc/passwd\")]", "InvalidAddress"),
            ("[TranslateClipboard(WORD7)]", "NotSupported"),
        ]:
            code, out, err = execute(command)
            check(code != 0 and NAME + ".Error." + error in err, "%s gave %s %s" % (command, out, err))
        check(not os.path.exists(marker), "a command ran a shell")
        check(browser.state(window)["address"] == page, "a refused command changed the window")

        # A second browser on the same bus finds the name taken and runs
        # without it; one without any bus runs too.
        second = Browser(args.webket98, env)
        check("<html" in second.get("/").lower(), "the second browser does not serve")
        check(second.stop() == 0, "the second browser did not stop cleanly")
        check("warning" in second.stderr and "session bus" in second.stderr,
              "the second browser gave no warning: " + second.stderr)
        nobus = dict(env)
        nobus["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(args.work, "no-such-bus")
        third = Browser(args.webket98, nobus)
        check("<html" in third.get("/").lower(), "the browser without a bus does not serve")
        check(third.stop() == 0, "the browser without a bus did not stop cleanly")
        check("warning" in third.stderr, "no warning without a bus: " + third.stderr)
        # The first still answers.
        code, out, err = execute("[TranslateStop(WORD7)]")
        check(code == 0 and out == "(true,)", "the stop command: %s %s" % (out, err))
    finally:
        status = browser.stop()
        site.shutdown()
    check(status == 0, "webket98 ended with %s" % status)
    if failures:
        print("webket98's messages:\n" + browser.stderr, file=sys.stderr)
        print("%d failures" % len(failures), file=sys.stderr)
        return 1
    print("webket98 takes commands over the session bus")
    return 0


if __name__ == "__main__":
    sys.exit(main())
