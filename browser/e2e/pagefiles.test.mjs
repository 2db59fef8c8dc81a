// webket98's page files end to end in headless Chromium: from the File
// menu, the translated page is saved through the server's file chooser (a
// folder entered by its listed name, a path typed as the name reduced to
// its base name, an existing file replaced only when confirmed), and the
// translated HTML opens in the user's editor, here a script set as $VISUAL
// that records its arguments and folder, on a page whose name is made of
// shell words. The program's home folder, editor and temporary folder are
// the test's own. Screenshots go to OUT_DIR.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as e2e from './helpers.mjs';

const { OUT_DIR } = process.env;
const WORK = path.join(OUT_DIR, 'pagefiles');
const HOME = path.join(WORK, 'home');
const RECORD = path.join(WORK, 'editor-record.txt');
const EDITOR = path.join(WORK, 'fake editor.sh');
const SHELL_NAME = 'a;touch pwned$(id)`id`.html';

const LETTER = '<!DOCTYPE html>\n<html>\n<head>\n<!-- the page\'s own head --><meta charset="utf-8">'
  + '<title>The letter</title></head>\n<body><p>The old man reads a long letter.</p></body>\n'
  + '<!-- the page\'s own tail --></html>\n';

let site;
let siteOrigin;
async function serveSite() {
  ({ server: site, origin: siteOrigin } = await e2e.serveOnLoopback((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (name !== '/letter.html' && name !== `/${SHELL_NAME}`) { res.writeHead(404); return res.end('not here'); }
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    return res.end(LETTER);
  }));
}

let program;
const startProgram = () => e2e.startProgram({
  env: {
    HOME,
    XDG_CONFIG_HOME: path.join(WORK, 'config'),
    TMPDIR: path.join(WORK, 'tmp'),
    VISUAL: `"${EDITOR}" --wait`,
    // No session bus of the user's: the program runs without one.
    DBUS_SESSION_BUS_ADDRESS: `unix:path=${path.join(WORK, 'no-bus')}`,
  },
  cwd: WORK,
});
const state = (id) => e2e.windowState(program, id);
const { waitFor } = e2e;

let browser;
before(async () => {
  fs.rmSync(WORK, { recursive: true, force: true });
  for (const d of [path.join(HOME, 'Documents'), path.join(WORK, 'tmp'), path.join(WORK, 'config')]) {
    fs.mkdirSync(d, { recursive: true });
  }
  fs.writeFileSync(EDITOR, `#!/bin/sh\n{ pwd; for a in "$@"; do printf '%s\\n' "$a"; done; } > '${RECORD}.part'\n`
    + `mv '${RECORD}.part' '${RECORD}'\n`, { mode: 0o700 });
  await serveSite();
  program = await startProgram();
  browser = await e2e.launchChromium();
});
after(() => e2e.shutDown({ browser, program, site }));

// The File menu: the program's menu bar's when it has one, else the page
// files' own.
async function openFileMenu(page) {
  await page.click((await page.$('#menu-file')) ? '#menu-file' : '#filemenu');
}

// A window in a tab with the address opened and translated.
async function translatedWindow(address) {
  const { page, id } = await e2e.openWindow(browser, program, { width: 1100, height: 800 });
  await page.fill('#address', address);
  await page.press('#address', 'Enter');
  await waitFor('the page loaded', async () => (await state(id)).ready);
  await page.click('#translate');
  await waitFor('the page translated', async () => {
    const s = await state(id);
    return s.frames.length === 1 && s.frames[0].translated === 1 && !s.translating;
  });
  return { page, id };
}

test('the translated page is saved where the user chose, by base name only', async () => {
  const { page } = await translatedWindow(`${siteOrigin}/letter.html`);
  await openFileMenu(page);
  await page.click('#pagefiles-save-translated');
  await page.waitForSelector('#pagefiles-save[open]');
  // The translation is offered under a name that says it is one.
  assert.equal(await page.inputValue('#pagefiles-name'), 'letter.ru.html');
  assert.equal(await page.textContent('#pagefiles-folder'), '~');
  await page.click('#pagefiles-list li.folder[data-name="Documents"]');
  await waitFor('the folder entered', async () => (await page.textContent('#pagefiles-folder')) === '~/Documents', 10000);
  await page.screenshot({ path: path.join(OUT_DIR, 'webket98-save.png') });
  // A path typed as the name goes no further than the chosen folder.
  await page.fill('#pagefiles-name', '../../escape.html');
  await page.click('#pagefiles-ok');
  await page.waitForSelector('#pagefiles-save', { state: 'hidden' });
  const saved = path.join(HOME, 'Documents', 'escape.html');
  const text = fs.readFileSync(saved, 'utf8');
  // The page's own head, with no mark before it, its title translated.
  assert.ok(text.startsWith('<!DOCTYPE html>\n<html>\n<head>\n<!-- the page\'s own head --><meta charset="utf-8">'), text);
  assert.doesNotMatch(text, /<title>The letter<\/title>/);
  assert.match(text, /<title>[^<]*[а-я]{3,}[^<]*<\/title>/);
  assert.ok(text.endsWith('</body>\n<!-- the page\'s own tail --></html>\n'), text);
  assert.match(text, /<body><p>[^<]*[а-я]{3,}/);
  assert.ok(!fs.existsSync(path.join(WORK, 'escape.html')) && !fs.existsSync(path.join(HOME, 'escape.html')));
  assert.match(await page.textContent('#message'), /Сохранено: ~\/Documents\/escape\.html/);

  // The same name again: replaced only when confirmed.
  fs.writeFileSync(saved, 'older');
  await openFileMenu(page);
  await page.click('#pagefiles-save-source');
  await page.waitForSelector('#pagefiles-save[open]');
  await page.fill('#pagefiles-name', 'escape.html');
  await page.click('#pagefiles-ok');
  await waitFor('the question', async () => /уже есть/.test(await page.textContent('#pagefiles-note')), 10000);
  assert.equal(fs.readFileSync(saved, 'utf8'), 'older');
  await page.screenshot({ path: path.join(OUT_DIR, 'webket98-save-replace.png') });
  await page.click('#pagefiles-ok');
  await page.waitForSelector('#pagefiles-save', { state: 'hidden' });
  assert.match(fs.readFileSync(saved, 'utf8'), /The old man reads a long letter/);

  // Names the chooser refuses.
  for (const name of ['..', '.']) {
    await openFileMenu(page);
    await page.click('#pagefiles-save-translated');
    await page.waitForSelector('#pagefiles-save[open]');
    await page.fill('#pagefiles-name', name);
    await page.click('#pagefiles-ok');
    await waitFor('the refusal', async () => /Недопустимое имя/.test(await page.textContent('#pagefiles-note')), 10000);
    await page.click('#pagefiles-cancel');
  }
  await page.close();
});

test('the translated HTML opens in the editor with its file as one argument', async () => {
  const { page } = await translatedWindow(`${siteOrigin}/${encodeURIComponent(SHELL_NAME)}`);
  await openFileMenu(page);
  await page.screenshot({ path: path.join(OUT_DIR, 'webket98-file-menu.png') });
  await page.click('#pagefiles-html');
  await waitFor('the editor started', () => fs.existsSync(RECORD), 30000);
  const [folder, ...args] = fs.readFileSync(RECORD, 'utf8').split('\n').filter((l) => l !== '');
  assert.equal(args.length, 2, `arguments: ${JSON.stringify(args)}`);
  assert.equal(args[0], '--wait');
  assert.equal(path.basename(args[1]), SHELL_NAME.replace(/\.html$/, '.ru.html'));
  assert.equal(path.dirname(args[1]), folder);
  assert.ok(folder.startsWith(path.join(WORK, 'tmp')), folder);
  assert.match(fs.readFileSync(args[1], 'utf8'), /<!-- the page's own tail -->/);
  assert.match(fs.readFileSync(args[1], 'utf8'), /[а-я]{3,}/);
  // No shell read the name.
  assert.ok(!fs.existsSync(path.join(folder, 'pwned')) && !fs.existsSync(path.join(WORK, 'pwned')));
  await waitFor('the message', async () => /HTML-текст открыт/.test(await page.textContent('#message')), 10000);
  await page.close();
});
