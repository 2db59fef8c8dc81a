#!/usr/bin/env python3
"""Two browser windows translating a large page each: at once and one after
the other, in wall time, with the program's thread count at start and while
both windows translate.

The pages are made from Debian Reference's chapters in English (the
debian-reference-en package unpacked; give its usr/share/debian-reference
folder): two pages of about --kb KB each, cut before a section, served on a
loopback port of their own. webket98 runs with the dictionaries ZQLIB names
and a settings folder of its own, and is driven through its page's calls as
its page drives it.

  bench/browser_windows.py --webket98 build-rel/browser/webket98 \\
      --reference /path/to/usr/share/debian-reference --zqlib build-ci/data/base
"""

import argparse
import http.client
import http.server
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time


def reference_page(folder, chapters, size):
    """The chapters' bodies one after another, cut before the first section
    that would pass `size` bytes."""
    page = ""
    for chapter in chapters:
        with open(os.path.join(folder, chapter + ".en.html"), encoding="utf-8") as f:
            html = f.read()
        start = html.index(">", html.index("<body")) + 1
        end = html.rindex("</body>")
        if not page:
            page = html[:start]
        body = html[start:end]
        if len(page.encode()) + len(body.encode()) >= size:
            for m in re.finditer(r'<div class="section">', body):
                if len(page.encode()) + len(body[: m.start()].encode()) >= size:
                    body = body[: m.start()]
                    break
            page += body
            break
        page += body
    return page + "</body></html>\n"


def serve(pages):
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            body = pages.get(self.path)
            if body is None:
                self.send_error(404)
                return
            data = body.encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    def __init__(self, program, zqlib, home):
        env = dict(os.environ, ZQLIB=zqlib, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"))
        self.process = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env,
                                        text=True)
        line = self.process.stdout.readline()
        m = re.search(r"http://127\.0\.0\.1:(\d+)/#([0-9a-f]+)", line)
        if not m:
            raise SystemExit("webket98 did not start: " + line)
        self.port = int(m.group(1))
        self.origin = "http://127.0.0.1:%d" % self.port
        # The session as the program's page sends it.
        self.authorization = "Bearer " + m.group(2)

    def call(self, path, body=None, raw=False):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=600)
        headers = {"Origin": self.origin, "Sec-Fetch-Site": "same-origin", "Content-Type": "application/json",
                   "Authorization": self.authorization}
        if body is None:
            c.request("GET", path, headers=headers)
        else:
            c.request("POST", path, body=json.dumps(body), headers=headers)
        r = c.getresponse()
        if raw:
            return r
        return json.loads(r.read() or b"null")

    def threads(self):
        return len(os.listdir("/proc/%d/task" % self.process.pid))

    def thread_cpu(self):
        """CPU seconds of each thread, busiest first."""
        tick = os.sysconf("SC_CLK_TCK")
        out = []
        for t in os.listdir("/proc/%d/task" % self.process.pid):
            try:
                with open("/proc/%d/task/%s/stat" % (self.process.pid, t)) as f:
                    stat = f.read()
                name = stat[stat.index("(") + 1:stat.rindex(")")]
                fields = stat.rsplit(")", 1)[1].split()
                out.append(((int(fields[11]) + int(fields[12])) / tick, name))
            except OSError:
                pass
        return sorted(out, reverse=True)

    def window(self):
        return self.call("/api/window", {})["window"]

    def state(self, w):
        return self.call("/api/state?w=%d" % w)

    def command(self, w, command, **extra):
        return self.call("/api/command", dict({"window": w, "command": command}, **extra))

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=60)


def done(state):
    frames = state.get("frames", [])
    return bool(frames) and not state.get("translating") and not state.get("waiting") and all(
        f["translated"] == 1 for f in frames)


def wait_loaded(b, w, address):
    b.command(w, "navigate", address=address)
    while True:
        s = b.state(w)
        if s.get("ready") and not s.get("loading") and s.get("address") == address:
            return
        time.sleep(0.02)


def translate(b, windows, at_once, samples):
    """Wall seconds until every window's page is translated."""
    def wait(pending):
        while pending:
            samples.append(b.threads())
            pending = [w for w in pending if not done(b.state(w))]
            time.sleep(0.05)

    start = time.monotonic()
    if at_once:
        for w in windows:
            b.command(w, "translate")
        wait(list(windows))
    else:
        for w in windows:
            b.command(w, "translate")
            wait([w])
    return time.monotonic() - start


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--webket98", required=True)
    ap.add_argument("--reference", required=True, help="the usr/share/debian-reference folder")
    ap.add_argument("--zqlib", required=True, help="the dictionaries' folder")
    ap.add_argument("--kb", type=int, default=500)
    ap.add_argument("--runs", type=int, default=2)
    ap.add_argument("--threads", type=int, default=None,
                    help="the settings' [Translate] Threads (-1: no workers, every page on the engine thread)")
    args = ap.parse_args()

    pages = {"/a.html": reference_page(args.reference, ["ch01", "ch02", "ch03"], args.kb * 1024),
             "/b.html": reference_page(args.reference, ["ch09", "ch10", "ch11"], args.kb * 1024)}
    site = serve(pages)
    base = "http://127.0.0.1:%d" % site.server_address[1]
    with tempfile.TemporaryDirectory() as home:
        if args.threads is not None:
            os.makedirs(os.path.join(home, ".config/ketrel"))
            with open(os.path.join(home, ".config/ketrel/webket98.ini"), "w") as f:
                f.write("[Translate]\nThreads=%d\n" % args.threads)
        b = Browser(args.webket98, args.zqlib, home)
        try:
            time.sleep(3)
            print("threads after start: %d" % b.threads())
            print("pages: %s" % ", ".join("%s %d KB" % (p, len(v.encode()) // 1024) for p, v in pages.items()))
            results = {True: [], False: []}
            busiest = 0
            for _ in range(args.runs):
                for at_once in (False, True):
                    windows = [b.window(), b.window()]
                    wait_loaded(b, windows[0], base + "/a.html")
                    wait_loaded(b, windows[1], base + "/b.html")
                    samples = []
                    results[at_once].append(translate(b, windows, at_once, samples))
                    busiest = max([busiest] + samples)
                    for w in windows:
                        b.command(w, "close")
            print("threads while two windows translate: %d" % busiest)
            print("CPU seconds of the busiest threads: %s" % ", ".join("%s %.1f" % (n, c) for c, n in b.thread_cpu()[:6]))
            serial = min(results[False])
            parallel = min(results[True])
            print("one after the other: %.2f s (best of %d)" % (serial, args.runs))
            print("at once:             %.2f s (best of %d), %.2fx" % (parallel, args.runs, serial / parallel))
        finally:
            b.stop()
            site.shutdown()


if __name__ == "__main__":
    sys.exit(main())
