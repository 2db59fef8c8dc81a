// What the browser's end-to-end tests share: webket98 started and stopped
// as a user's shell would, its API with the session the printed address
// gives, a bounded wait, a fixture site on the loopback and headless
// Chromium. Not a test file itself: run.sh names only *.test.mjs to node
// --test.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import http from 'node:http';
import { chromium } from 'playwright-core';

// Starts the program (WEBKET98) with `env` over ours, in `cwd` when given,
// and waits for the address it prints.
export async function startProgram({ env = {}, cwd, args = [] } = {}) {
  const proc = spawn(process.env.WEBKET98, args, {
    env: { ...process.env, ...env },
    cwd,
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const m = await new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error(`no address printed: ${out}`)), 60000);
    proc.stdout.on('data', (d) => {
      out += d;
      const found = out.match(/open (http:\/\/127\.0\.0\.1:(\d+)\/#([0-9a-f]+))/);
      if (found) { clearTimeout(timer); resolve(found); }
    });
    proc.on('exit', (code) => reject(new Error(`webket98 ended with ${code}`)));
  });
  // The session as the program's page sends it once it has the address's
  // token: in the Authorization header, from the page's origin.
  return {
    proc, url: m[1], port: Number(m[2]), token: m[3],
    session: { Authorization: `Bearer ${m[3]}`, Origin: `http://127.0.0.1:${m[2]}` },
  };
}

// Ends the program as the session would and checks that it ends cleanly.
export async function stopProgram(program) {
  const done = new Promise((resolve) => program.proc.on('exit', resolve));
  program.proc.kill('SIGTERM');
  assert.equal(await done, 0, 'webket98 ends cleanly');
}

// Ends what a test file started, any of it that did start.
export async function shutDown({ browser, program, site }) {
  await browser?.close();
  if (program) await stopProgram(program);
  site?.close();
}

// A call of the program's API: a GET, or a POST of `body` as JSON.
export async function api(program, pathAndQuery, body) {
  const headers = program.session;
  const r = await fetch(`http://127.0.0.1:${program.port}${pathAndQuery}`,
    body ? { method: 'POST', headers, body: JSON.stringify(body) } : { headers });
  return { status: r.status, body: await r.json() };
}

// A window's state as the program reports it.
export const windowState = async (program, id) => (await api(program, `/api/state?w=${id}`)).body;

// Polls `check` until it gives something true, and gives that; fails after `ms`.
export async function waitFor(what, check, ms = 240000, every = 100) {
  const until = Date.now() + ms;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, every));
  }
}

// An element's box. A dialog that redraws replaces its elements, and one
// measured in the instant between the two has no box: measured again.
export const boxOf = (locator, ms = 10000) => waitFor('a box of ' + locator, () => locator.boundingBox(), ms);

// A site on a free loopback port answered by `handler`.
export function serveOnLoopback(handler) {
  return new Promise((resolve) => {
    const server = http.createServer(handler);
    server.listen(0, '127.0.0.1', () => resolve({ server, origin: `http://127.0.0.1:${server.address().port}` }));
  });
}

// Debian's Chromium, headless (CHROMIUM names another one).
export function launchChromium() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
    timeout: 120000,
  });
}

// A window of the program in a new tab: the tab and the window's number.
export async function openWindow(browser, program, viewport) {
  const page = await browser.newPage({ viewport });
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  await page.goto(program.url);
  const id = Number(await page.waitForFunction(() => document.body.dataset.window).then((h) => h.jsonValue()));
  return { page, id };
}

// A dialog drawn in the program's page, by its registered name.
export const dialog = (page, name) => page.locator(`dialog.zq-dialog[data-name="${name}"]`);
// One of its controls, by the control's id.
export const control = (page, name, id) => dialog(page, name).locator(`[data-id="${id}"]`);
// Clicks a menu of the menu bar, then one of its items.
export async function menu(page, head, item) {
  await page.click(`#${head}`);
  await page.click(`#${item}`);
}
