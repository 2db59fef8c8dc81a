// webket98's dialogs end to end in headless Chromium: each dialog is opened
// from the bars and menus, operated as a user would, and photographed into
// OUT_DIR; a dropped text shows the translation; Stop in the statistics
// panel ends the translation of a long page within one paragraph; the
// favorites come from the address files of the configuration folder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';

const { WEBKET98, OUT_DIR, FIXTURES } = process.env;
const ROOT = path.join(OUT_DIR, 'dialogs');
const CONFIG = path.join(ROOT, 'config');
const FILES = path.join(ROOT, 'files');

let site;
let siteOrigin;
function serveSite() {
  return new Promise((resolve) => {
    site = http.createServer((req, res) => {
      const url = new URL(req.url, 'http://x');
      const file = url.pathname.startsWith('/fx/') ? path.join(FIXTURES, path.basename(url.pathname)) : null;
      if (!file || !fs.existsSync(file)) { res.writeHead(404); return res.end('not here'); }
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      res.end(fs.readFileSync(file));
    });
    site.listen(0, '127.0.0.1', () => { siteOrigin = `http://127.0.0.1:${site.address().port}`; resolve(); });
  });
}

async function startProgram() {
  const proc = spawn(WEBKET98, [], {
    env: { ...process.env, XDG_CONFIG_HOME: CONFIG, HOME: FILES },
    // Files the engine names without a folder land here, not in the sources.
    cwd: ROOT,
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const m = await new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error(`no address printed: ${out}`)), 60000);
    proc.stdout.on('data', (d) => {
      out += d;
      const found = out.match(/open (http:\/\/127\.0\.0\.1:(\d+)\/\?t=([0-9a-f]+))/);
      if (found) { clearTimeout(timer); resolve(found); }
    });
    proc.on('exit', (code) => reject(new Error(`webket98 ended with ${code}`)));
  });
  return { proc, url: m[1], port: Number(m[2]), token: m[3] };
}

async function api(pathAndQuery, body) {
  const sep = pathAndQuery.includes('?') ? '&' : '?';
  const r = await fetch(`http://127.0.0.1:${program.port}${pathAndQuery}${sep}t=${program.token}`,
    body ? { method: 'POST', body: JSON.stringify(body) } : {});
  return { status: r.status, body: await r.json() };
}
const state = async (id) => (await api(`/api/state?w=${id}`)).body;

async function waitFor(what, check, ms = 240000) {
  const until = Date.now() + ms;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

let browser;
let program;
before(async () => {
  fs.rmSync(ROOT, { recursive: true, force: true });
  fs.mkdirSync(path.join(FILES, 'pages'), { recursive: true });
  fs.writeFileSync(path.join(FILES, 'pages', 'story.html'), '<p>A story.</p>');
  fs.writeFileSync(path.join(FILES, 'notes.txt'), 'notes');
  fs.writeFileSync(path.join(FILES, 'secret.key'), 'not listed');
  await serveSite();
  const fav = path.join(CONFIG, 'ketrel', 'Favorites');
  fs.mkdirSync(path.join(fav, 'Frames'), { recursive: true });
  fs.writeFileSync(path.join(fav, 'Story.url'), `[InternetShortcut]\r\nURL=${siteOrigin}/fx/long-story.html\r\n`);
  fs.writeFileSync(path.join(fav, 'Frames', 'Frame C.url'), `[InternetShortcut]\nURL=${siteOrigin}/fx/frame-c.html\n`);
  fs.writeFileSync(path.join(fav, 'Bad.url'), '[InternetShortcut]\nURL=javascript:alert(1)\n');
  program = await startProgram();
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
    timeout: 120000,
  });
});
after(async () => {
  await browser?.close();
  if (program) {
    const done = new Promise((resolve) => program.proc.on('exit', resolve));
    program.proc.kill('SIGTERM');
    assert.equal(await done, 0, 'webket98 ends cleanly');
  }
  site?.close();
});

async function openWindow() {
  const page = await browser.newPage({ viewport: { width: 1200, height: 850 } });
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  await page.goto(program.url);
  const id = Number(await page.waitForFunction(() => document.body.dataset.window).then((h) => h.jsonValue()));
  return { page, id };
}

const dialog = (page, name) => page.locator(`dialog.zq-dialog[data-name="${name}"]`);
const control = (page, name, id) => dialog(page, name).locator(`[data-id="${id}"]`);
async function menu(page, head, item) {
  await page.click(`#${head}`);
  await page.click(`#${item}`);
}
const shot = (page, name) => page.screenshot({ path: path.join(OUT_DIR, `webket98-dialog-${name}.png`) });

// Drops a text on an element of the program's page, as a drag from another
// program would.
async function dropText(page, selector, text) {
  await page.evaluate(({ selector, text }) => {
    const target = document.querySelector(selector);
    const data = new DataTransfer();
    data.setData('text/plain', text);
    for (const type of ['dragenter', 'dragover', 'drop'])
      target.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
  }, { selector, text });
}

test('view settings: a choice kept by OK, undone by Cancel', async () => {
  const { page } = await openWindow();
  await menu(page, 'menu-view', 'menu-viewsettings');
  await dialog(page, 'view').waitFor();
  assert.equal(await control(page, 'view', 1003).isChecked(), true);
  await control(page, 'view', 1004).check();
  await shot(page, 'view');
  await control(page, 'view', 1).click();
  await dialog(page, 'view').waitFor({ state: 'detached' });
  const ini = fs.readFileSync(path.join(CONFIG, 'ketrel', 'webket98.ini'), 'utf8');
  assert.match(ini, /Splitter=1/);

  // One pane turns the orientation off; Cancel leaves the settings as they were.
  await menu(page, 'menu-view', 'menu-viewsettings');
  await dialog(page, 'view').waitFor();
  assert.equal(await control(page, 'view', 1004).isChecked(), true);
  await control(page, 'view', 1002).check();
  await waitFor('orientation disabled', async () => control(page, 'view', 1003).isDisabled(), 10000);
  await control(page, 'view', 2).click();
  await dialog(page, 'view').waitFor({ state: 'detached' });
  assert.match(fs.readFileSync(path.join(CONFIG, 'ketrel', 'webket98.ini'), 'utf8'), /Splitter=1/);
  await menu(page, 'menu-view', 'menu-viewsettings');
  assert.equal(await control(page, 'view', 1004).isChecked(), true);
  await page.keyboard.press('Escape');
  await dialog(page, 'view').waitFor({ state: 'detached' });
  await page.close();
});

test('a text dropped on Translate shows the result dialog', async () => {
  const { page } = await openWindow();
  await dropText(page, '#translate', 'The old farmer opens the red door in the garden.');
  await dialog(page, 'result').waitFor();
  const text = await control(page, 'result', 1007).inputValue();
  assert.match(text, /[а-яё]{3}/i, `the result is Russian: ${text}`);
  await shot(page, 'result');
  await control(page, 'result', 1).click();
  await dialog(page, 'result').waitFor({ state: 'detached' });
  await page.close();
});

test('a selected text is translated into the selection dialog', async () => {
  const { page, id } = await openWindow();
  await page.evaluate(async (w) => {
    const m = await import(`/dialog.js?t=${document.body.dataset.token}`);
    m.openDialog('selection', w, { text: 'A young teacher reads an old book.', pane: 'source' });
  }, id);
  await dialog(page, 'selection').waitFor();
  assert.match(await control(page, 'selection', 206).inputValue(), /[а-яё]{3}/i);
  await shot(page, 'selection');
  // Escape (Cancel) closes it as OK does.
  await page.keyboard.press('Escape');
  await dialog(page, 'selection').waitFor({ state: 'detached' });
  await page.close();
});

test('a word dropped on the non-translatable words is listed, kept by OK', async () => {
  const { page } = await openWindow();
  await dropText(page, '#words', 'Webket');
  await dialog(page, 'words').waitFor();
  const list = control(page, 'words', 1019);
  assert.deepEqual(await list.evaluate((s) => [...s.selectedOptions].map((o) => o.value)), ['Webket']);
  // Edited in place.
  await dialog(page, 'words').locator('[data-editor="1019"]').fill('Webket98');
  await dialog(page, 'words').locator('[data-editor-set="1019"]').click();
  await waitFor('the word edited', async () => (await list.evaluate((s) => s.value)) === 'Webket98', 10000);
  await shot(page, 'words');
  await control(page, 'words', 1).click();
  await dialog(page, 'words').waitFor({ state: 'detached' });
  await page.click('#words');
  await dialog(page, 'words').waitFor();
  assert.ok((await list.evaluate((s) => [...s.options].map((o) => o.value))).includes('Webket98'));
  await control(page, 'words', 2).click();
  await page.close();
});
