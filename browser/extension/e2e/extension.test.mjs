// The extension in headless Chromium with its host of this build: a page
// translated in place (its elements, their ids and their script state
// kept, code and preformatted text untouched), a selection of 5,000
// characters refused with the alert, a selection translated and shown.
//
// activeTab is granted by a user's click on the toolbar or the context
// menu, which a headless browser has not: the test's copy of the extension
// is granted the loopback site instead, and the test starts the commands
// from the extension's background as the click would.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';

const { EXTENSION_SOURCE, PAGE_HOST, OUT_DIR } = process.env;
// A large real page (the structure check's largest, when it has fetched
// them), translated in the tab to show the time it takes.
const LARGE_PAGE = process.env.LARGE_PAGE && fs.existsSync(process.env.LARGE_PAGE) ? process.env.LARGE_PAGE : '';
const HOST = 'org.ketrel.page_translator';
const ID = 'manggpekemceckbnipfppffmenjacahj';

const FIXTURE = `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>The cat</title></head><body>
<h1><a id="first" href="#first">The big cat</a> sleeps</h1>
<p id="story">The cat sleeps on the <b id="red">red</b> mat in the house.</p>
<p>Run <code>make install</code> as root.</p>
<pre id="shell">$ tar xvzf foo.tar.gz
$ cat &gt; file</pre>
<p translate="no" id="kept">The big cat</p>
<p id="short">The dog runs.</p>
<p id="long"></p>
</body></html>`;

let server;
let origin;
let context;
let worker;
let page;

// Waits until `check` in the page gives something true.
async function until(what, check, arg, ms = 240000) {
  try {
    return await page.waitForFunction(check, arg, { timeout: ms, polling: 100 });
  } catch (e) {
    await page.screenshot({ path: path.join(OUT_DIR, `extension-${what.replace(/\W+/g, '-')}.png`) }).catch(() => {});
    throw new Error(`timed out waiting for ${what}: ${e.message}`);
  }
}

// The command as the toolbar popup or the context menu gives it.
async function command(what) {
  await worker.evaluate(async ({ url, what }) => {
    const [tab] = await chrome.tabs.query({ url });
    await globalThis.runCommand(tab.id, what);
  }, { url: `${origin}/*`, what });
}

// Alerts the page shows, dismissed as they come.
const alerts = [];

before(async () => {
  server = http.createServer((req, res) => {
    res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
    res.end(req.url === '/large' && LARGE_PAGE ? fs.readFileSync(LARGE_PAGE) : FIXTURE);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  origin = `http://127.0.0.1:${server.address().port}`;

  // The test's copy of the extension, granted the loopback site.
  const extension = path.join(OUT_DIR, 'extension');
  fs.cpSync(EXTENSION_SOURCE, extension, { recursive: true, filter: (s) => !/[/\\](e2e|host|CMakeLists\.txt)$/.test(s) });
  const manifest = JSON.parse(fs.readFileSync(path.join(extension, 'manifest.json'), 'utf8'));
  manifest.host_permissions = ['http://127.0.0.1/*'];
  fs.writeFileSync(path.join(extension, 'manifest.json'), JSON.stringify(manifest));

  // The host registered in the profile, as the install step does for a
  // user's own.
  const profile = path.join(OUT_DIR, 'profile');
  fs.mkdirSync(path.join(profile, 'NativeMessagingHosts'), { recursive: true });
  fs.writeFileSync(path.join(profile, 'NativeMessagingHosts', `${HOST}.json`), JSON.stringify({
    name: HOST, description: 'Ketrel page translator', path: PAGE_HOST, type: 'stdio',
    allowed_origins: [`chrome-extension://${ID}/`],
  }));

  context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    ignoreDefaultArgs: ['--disable-extensions', '--disable-component-extensions-with-background-pages'],
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
      `--disable-extensions-except=${extension}`, `--load-extension=${extension}`],
    timeout: 120000,
  });
  worker = context.serviceWorkers().find((w) => w.url().startsWith(`chrome-extension://${ID}/`)) ??
    await context.waitForEvent('serviceworker', { predicate: (w) => w.url().startsWith(`chrome-extension://${ID}/`), timeout: 60000 });
  page = context.pages()[0] ?? await context.newPage();
  page.on('dialog', async (d) => {
    alerts.push(d.message());
    await d.dismiss();
  });
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
});

after(async () => {
  await context?.close();
  server?.close();
});

test('the extension has the key of the id its host allows', () => {
  // The install step writes that id into the host's manifest: a key that
  // no longer gives it would leave the host unreachable.
  assert.ok(worker.url().startsWith(`chrome-extension://${ID}/`), worker.url());
});

test('a selection of 5,000 characters is refused with the alert', async () => {
  await page.goto(origin);
  alerts.length = 0;
  await page.evaluate(() => {
    const p = document.getElementById('long');
    p.textContent = 'a '.repeat(2499) + 'aa';
    const range = document.createRange();
    range.selectNodeContents(p);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    if (getSelection().toString().length !== 5000) throw new Error(`selected ${getSelection().toString().length}`);
  });
  await command('selection');
  const started = Date.now();
  while (alerts.length === 0 && Date.now() - started < 120000) await new Promise((r) => setTimeout(r, 100));
  assert.deepEqual(alerts, ['Выделен слишком большой участок текста']);
  // Nothing of the page changed.
  assert.equal(await page.textContent('#story'), 'The cat sleeps on the red mat in the house.');
});

test('a selection is translated and shown', async () => {
  await page.goto(origin);
  alerts.length = 0;
  await page.evaluate(() => {
    const range = document.createRange();
    range.selectNodeContents(document.getElementById('short'));
    getSelection().removeAllRanges();
    getSelection().addRange(range);
  });
  await command('selection');
  const shown = await until('the selection\'s translation',
    () => document.querySelector('ketrel-dialog')?.shadowRoot?.querySelector('textarea')?.value);
  const text = await shown.jsonValue();
  assert.match(text, /[а-яё]/i, text);
  assert.doesNotMatch(text, /dog/, text);
  assert.deepEqual(alerts, []);
  // The page itself is not translated by it.
  assert.equal(await page.textContent('#short'), 'The dog runs.');
});

test('a page is translated in place', async () => {
  await page.goto(origin);
  alerts.length = 0;
  // What the page's own scripts hold: their listeners and properties on
  // its elements must survive, so the elements must be the same ones.
  const before = await page.evaluate(() => {
    document.getElementById('story').mark = 'story';
    document.getElementById('red').mark = 'red';
    document.getElementById('first').addEventListener('click', () => { document.body.dataset.clicked = '1'; });
    return {
      tags: [...document.body.getElementsByTagName('*')].map((e) => e.tagName + (e.id ? `#${e.id}` : '')),
      shell: document.getElementById('shell').textContent,
      kept: document.getElementById('kept').innerHTML,
    };
  });
  const started = Date.now();
  await command('page');
  await until('the page translated', () => /[а-яё]/i.test(document.getElementById('story').textContent) &&
    !document.querySelector('ketrel-dialog')?.isConnected);
  const seconds = (Date.now() - started) / 1000;
  console.log(`the fixture page translated in the tab in ${seconds.toFixed(2)} s`);
  const afterwards = await page.evaluate(() => ({
    tags: [...document.body.getElementsByTagName('*')].map((e) => e.tagName + (e.id ? `#${e.id}` : '')),
    shell: document.getElementById('shell').textContent,
    kept: document.getElementById('kept').innerHTML,
    code: document.querySelector('code').textContent,
    story: document.getElementById('story').textContent,
    title: document.title,
    marks: [document.getElementById('story').mark, document.getElementById('red').mark],
    redInStory: document.getElementById('story').contains(document.getElementById('red')),
    firsts: document.querySelectorAll('#first').length,
  }));
  // Every element once, in its order, with its id; the same objects.
  assert.deepEqual(afterwards.tags, before.tags);
  assert.equal(afterwards.firsts, 1);
  assert.deepEqual(afterwards.marks, ['story', 'red']);
  assert.ok(afterwards.redInStory);
  // Code and what the page keeps untranslated, byte for byte.
  assert.equal(afterwards.shell, before.shell);
  assert.equal(afterwards.kept, before.kept);
  assert.equal(afterwards.code, 'make install');
  // The prose and the title translated.
  assert.doesNotMatch(afterwards.story, /sleeps|house/, afterwards.story);
  assert.match(afterwards.title, /[а-яё]/i, afterwards.title);
  // The page's listener still answers.
  await page.click('#first');
  assert.equal(await page.evaluate(() => document.body.dataset.clicked), '1');
  assert.deepEqual(alerts, []);
});

test('a large page is translated in the tab', { skip: LARGE_PAGE === '' && 'no large page fetched' }, async () => {
  await page.goto(`${origin}/large`);
  alerts.length = 0;
  const before = await page.evaluate(() => ({
    elements: document.getElementsByTagName('*').length,
    pre: [...document.querySelectorAll('pre')].map((e) => e.textContent),
    title: document.title,
  }));
  const started = Date.now();
  await command('page');
  await until('the large page translated', (title) => document.title !== title &&
    !document.querySelector('ketrel-dialog')?.isConnected, before.title, 600000);
  console.log(`${path.basename(LARGE_PAGE)} (${fs.statSync(LARGE_PAGE).size} bytes) translated in the tab in ` +
    `${((Date.now() - started) / 1000).toFixed(2)} s`);
  const afterwards = await page.evaluate(() => ({
    elements: document.getElementsByTagName('*').length,
    pre: [...document.querySelectorAll('pre')].map((e) => e.textContent),
  }));
  assert.equal(afterwards.elements, before.elements);
  assert.deepEqual(afterwards.pre, before.pre);
  assert.deepEqual(alerts, []);
});
