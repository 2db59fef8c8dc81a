// webket98 against what a page, another local program or another user may
// try: a page's styles learn nothing of the program's token (no pane holds
// it); --open hands the user's browser a file of the user's own, so the
// token is in no program's arguments, and the start address leaves it in
// the storage of the program's own origin, never in a cookie; the tabs of one
// browser share one event stream, so every tab is served however many are
// open; connections that never finish their headers leave the user's calls
// answered, and the program still ends at once on SIGTERM.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import * as e2e from './helpers.mjs';

const { OUT_DIR } = process.env;
const CONFIG = path.join(OUT_DIR, 'security-config');
const GIF = Buffer.from('R0lGODlhAQABAAAAACwAAAAAAQABAAACAkQBADs=', 'base64');

// The page's site: it records every request, and serves the page under test
// (made once the token is known) and a picture for any other address.
const hits = [];
let page = '';
let site;
let siteOrigin;
let browser;
let program;

before(async () => {
  fs.rmSync(CONFIG, { recursive: true, force: true });
  ({ server: site, origin: siteOrigin } = await e2e.serveOnLoopback((req, res) => {
    hits.push(req.url);
    if (req.url === '/page.html') {
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      return res.end(page);
    }
    if (req.url === '/frame.html') {
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      return res.end('<!DOCTYPE html><html><head><title>Frame</title></head><body><p>The frame.</p></body></html>');
    }
    res.writeHead(200, { 'Content-Type': 'image/gif' });
    return res.end(GIF);
  }));
  program = await e2e.startProgram({ env: { XDG_CONFIG_HOME: CONFIG } });
  browser = await e2e.launchChromium();
});
after(() => e2e.shutDown({ browser, program, site }));

test("a page's styles learn nothing of the program's token", async () => {
  const t = program.token;
  // What a page's styles could test if the token stood anywhere in its
  // document: each attribute that may carry an address, and the parameter
  // that once carried it. A rule that matches loads an address of the
  // page's own site.
  const probes = [`[src*="${t}"]`, `[href*="${t}"]`, `[content*="${t}"]`, `[action*="${t}"]`, '[data-token]',
    'script[src*="t="]', 'script[src*="&t="]'];
  const rules = probes.map((p, i) => `html:has(${p}) #probe${i} { background-image: url("${siteOrigin}/leak/${i}"); }`);
  page = `<!DOCTYPE html><html><head><title>Styles</title><style>${rules.join('\n')}
#seen { background-image: url("${siteOrigin}/seen.gif"); }</style></head><body>
${probes.map((_, i) => `<div id="probe${i}" style="width:8px;height:8px"></div>`).join('')}
<div id="seen" style="width:8px;height:8px"></div><p>The page has some text.</p>
<iframe src="${siteOrigin}/frame.html"></iframe></body></html>`;
  const { page: tab, id } = await e2e.openWindow(browser, program, { width: 1000, height: 700 });
  await tab.fill('#address', `${siteOrigin}/page.html`);
  await tab.press('#address', 'Enter');
  await e2e.waitFor('the page shown', async () => (await e2e.windowState(program, id)).ready);
  // The page's own styles and pictures do load (the panes show the page as
  // it is), in both panes.
  await e2e.waitFor('the page styles at work', () => hits.filter((h) => h === '/seen.gif').length >= 2, 30000);
  await tab.waitForTimeout(1500);
  assert.deepEqual(hits.filter((h) => h.startsWith('/leak/')), []);
  // Nothing a pane holds names the token: its address, an attribute of
  // its document (the page's own styles above name it, to look for it), a
  // cookie its scripts could read.
  const panes = tab.frames().filter((f) => f.url().includes('/pane/'));
  assert.ok(panes.length >= 2, `panes: ${panes.map((f) => f.url())}`);
  for (const f of panes) {
    assert.equal(f.url().includes(t), false, f.url());
    const named = await f.evaluate((token) => [...document.querySelectorAll('*')]
      .flatMap((e) => [...e.attributes].filter((a) => a.value.includes(token)).map((a) => `${e.tagName} ${a.name}`)), t);
    assert.deepEqual(named, [], f.url());
    assert.equal(await f.evaluate(() => document.cookie), '');
  }
  await tab.close();
});

test("--open gives the browser a file only the user reads; no program's arguments hold the token", async () => {
  const bin = fs.mkdtempSync(path.join(os.tmpdir(), 'webket98-bin-'));
  const runtime = fs.mkdtempSync(path.join(os.tmpdir(), 'webket98-run-'));
  fs.chmodSync(runtime, 0o700);
  const record = path.join(bin, 'arguments');
  // The user's xdg-open, which here only writes down what it was given.
  fs.writeFileSync(path.join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$@" > '${record}'\n`, { mode: 0o755 });
  const p = await e2e.startProgram({
    env: { XDG_CONFIG_HOME: CONFIG, PATH: `${bin}:${process.env.PATH}`, XDG_RUNTIME_DIR: runtime },
    args: ['--open'],
  });
  try {
    const given = await e2e.waitFor('xdg-open', () => fs.existsSync(record) && fs.readFileSync(record, 'utf8'), 30000);
    const file = given.trim();
    assert.equal(given.includes(p.token), false, given);
    assert.equal(path.dirname(file), runtime);
    assert.equal(fs.statSync(file).mode & 0o777, 0o600);
    assert.ok(fs.readFileSync(file, 'utf8').includes(p.url));
    // Any user may read every program's arguments: none holds the token.
    for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
      let line = '';
      try { line = fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1'); } catch { continue; }
      assert.equal(line.includes(p.token), false, `process ${pid}: ${line.replace(/\0/g, ' ')}`);
    }
    // The user's browser opens the file and comes to the program's window;
    // the token goes from the address into the storage of the program's
    // origin (which no page of another port reads), and into no cookie,
    // which the browser would send to every port of the host.
    const context = await browser.newContext();
    const tab = await context.newPage();
    await tab.goto(`file://${file}`);
    await tab.waitForURL(new RegExp(`^http://127\\.0\\.0\\.1:${p.port}/\\?w=\\d+$`), { timeout: 60000 });
    await tab.waitForFunction(() => document.body.dataset.window);
    assert.deepEqual(await context.cookies(), []);
    assert.equal((await tab.content()).includes(p.token), false);
    assert.equal(await tab.evaluate(() => localStorage.getItem('webket98-session')), p.token);
    await context.close();
  } finally {
    await e2e.stopProgram(p);
  }
  assert.deepEqual(fs.readdirSync(runtime), [], 'the start page goes when the program ends');
});

test('eight tabs of one browser are all served: they share one event stream', async () => {
  // A browser opens at most six connections to a site: with a stream of
  // its own in each tab, the seventh tab would wait for ever.
  const context = await browser.newContext();
  const tabs = [];
  for (let i = 0; i < 8; i++) {
    const tab = await context.newPage();
    await tab.goto(i === 0 ? program.url : `http://127.0.0.1:${program.port}/`);
    const handle = await tab.waitForFunction(() => document.body.dataset.window, null, { timeout: 30000 });
    tabs.push({ tab, id: Number(await handle.jsonValue()) });
  }
  // A change made elsewhere reaches each tab over the stream alone.
  for (const { tab, id } of tabs) {
    await e2e.api(program, '/api/command', { window: id, command: 'direction', value: 5 });
    await tab.waitForFunction(() => document.getElementById('direction').value === '5', null, { timeout: 20000 });
  }
  // Each tab, opened without the token, calls with the session its origin keeps.
  for (const { tab } of tabs) {
    assert.equal(await tab.evaluate(async () => (await fetch('/api/history', {
      headers: { Authorization: `Bearer ${localStorage.getItem('webket98-session')}` },
    })).status), 200);
  }
  await context.close();
});

test('a closed tab closes its window: the call as the page goes carries the session', async () => {
  const { page: tab, id } = await e2e.openWindow(browser, program, { width: 800, height: 600 });
  assert.equal((await e2e.api(program, `/api/state?w=${id}`)).status, 200);
  await tab.close();
  await e2e.waitFor('the window closed', async () => (await e2e.api(program, `/api/state?w=${id}`)).status === 404,
    20000);
});

test('connections that never finish their headers leave the calls answered; SIGTERM ends the program at once',
  async () => {
    const p = await e2e.startProgram({ env: { XDG_CONFIG_HOME: CONFIG } });
    // Any local program may open connections and send their headers a byte
    // at a time, as slowly as the server lets it.
    const sockets = [];
    let closed = 0;
    for (let i = 0; i < 300; i++) {
      const s = net.connect(p.port, '127.0.0.1');
      s.on('error', () => {});
      s.on('close', () => { closed += 1; });
      s.write('GET /api/history HTTP/1.1\r\nHo');
      sockets.push(s);
    }
    const trickle = setInterval(() => { for (const s of sockets) if (!s.destroyed) s.write('s'); }, 3000);
    try {
      await new Promise((r) => setTimeout(r, 1000));
      for (let i = 0; i < 5; i++) {
        const started = Date.now();
        assert.equal((await e2e.api(p, '/api/history')).status, 200);
        assert.ok(Date.now() - started < 3000, `a call took ${Date.now() - started} ms`);
      }
      console.log(`slow connections held by the server: ${300 - closed} of 300`);
      assert.ok(300 - closed <= 16, `${300 - closed} held`);
      const stopping = Date.now();
      await e2e.stopProgram(p);
      assert.ok(Date.now() - stopping < 5000, `stopped after ${Date.now() - stopping} ms`);
    } finally {
      clearInterval(trickle);
      for (const s of sockets) s.destroy();
    }
  });
