// webket98 end to end in headless Chromium: the program serves its window
// on 127.0.0.1 and fetches pages from a fixture site on the loopback (no
// network). A FAQ page (a markup fixture only) translates in the translated
// pane with its structure kept; frames translate in order; a Refresh asked
// for during a translation happens once, after it has stopped; the settings
// survive a restart; calls without the session, from another page or with a
// foreign Host are refused; no page script runs in either pane. Screenshots
// go to OUT_DIR. An address typed key by key opens as typed and only a page
// that came joins the typed history; the direction switched through all six
// in one session, over several windows, translates each time from the
// source, as ketrel-page does.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import * as e2e from './helpers.mjs';

const { FAQ_DIR, OUT_DIR, FIXTURES } = process.env;
const CONFIG = path.join(OUT_DIR, 'config');

// The fixture site: the FAQ pages under /faq/, our fixtures under /fx/, and
// a long page made here. It counts the requests of each path.
const hits = new Map();
let site;
let siteOrigin;
function longPage() {
  const p = [];
  for (let i = 0; i < 1500; i++) p.push(`<p>The user opens the page ${i} and reads the text of the book in the garden.</p>`);
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><title>A long page</title></head><body>${p.join('\n')}</body></html>`;
}
async function serveSite() {
  ({ server: site, origin: siteOrigin } = await e2e.serveOnLoopback((req, res) => {
    const url = new URL(req.url, 'http://x');
    hits.set(url.pathname, (hits.get(url.pathname) || 0) + 1);
    let file = null;
    if (url.pathname === '/long.html') {
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      return res.end(longPage());
    }
    if (url.pathname.startsWith('/faq/')) file = path.join(FAQ_DIR, path.basename(url.pathname));
    if (url.pathname.startsWith('/fx/')) file = path.join(FIXTURES, path.basename(url.pathname));
    if (!file || !fs.existsSync(file)) { res.writeHead(404); return res.end('not here'); }
    const type = file.endsWith('.css') ? 'text/css' : file.endsWith('.js') ? 'text/javascript' : 'text/html';
    res.writeHead(200, { 'Content-Type': type });
    res.end(fs.readFileSync(file));
  }));
}

// The program, started with the settings folder of the tests.
const startProgram = () => e2e.startProgram({ env: { XDG_CONFIG_HOME: CONFIG } });
const { stopProgram } = e2e;

// A request with a Host header of our choosing (fetch does not let one set
// it), to 127.0.0.1 or `address`.
function rawGet(port, pathAndQuery, host, headers = {}, address = '127.0.0.1') {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: address, port, path: pathAndQuery, headers: host ? { ...headers, Host: host } : headers },
      (res) => { res.resume(); res.on('end', () => resolve(res.statusCode)); });
    req.on('error', reject);
    req.end();
  });
}

const api = async (p, pathAndQuery, body) => (await e2e.api(p, pathAndQuery, body)).body;
const { waitFor, dialog, control, menu } = e2e;

let browser;
let program;
before(async () => {
  fs.rmSync(CONFIG, { recursive: true, force: true });
  await serveSite();
  program = await startProgram();
  browser = await e2e.launchChromium();
});
after(() => e2e.shutDown({ browser, program, site }));

// Opens a window in a tab and waits for its number.
const openWindow = (p, viewport = { width: 1280, height: 900 }) => e2e.openWindow(browser, p, viewport);
const state = (p, id) => api(p, `/api/state?w=${id}`);
const paneFrame = (page, which) => page.frame({ url: new RegExp(`/pane/\\d+/${which === 'source' ? 0 : 1}/\\d+/0/`) });

// Runs in a pane: the element list and the text of the blocks, as the page
// translator's structure check takes them (a frame's source is ours in each
// pane, so it is left out, as are our own base, meta and script first in
// the head).
function describe() {
  const translated = new Set(['alt', 'title', 'value', 'face']);
  const all = [...document.getElementsByTagName('*')].slice(0);
  const elements = all.filter((e) => !(e.parentElement === document.head && [...document.head.children].indexOf(e) < 3))
    .map((e) => e.tagName + [...e.attributes].filter((a) => !(/^I?FRAME$/.test(e.tagName) && a.name === 'src'))
      .map((a) => ` ${a.name}` + (translated.has(a.name) ? '' : `="${a.value}"`)).join(''));
  const found = [...document.querySelectorAll('title,p,li,dt,dd,h1,h2,h3,h4,h5,h6,td,th,caption')];
  const blocks = found.map((e) => (e.tagName === 'TITLE' ? e.textContent : e.innerText).replace(/\s+/g, ' ').trim());
  const prose = found.map((e) => {
    const c = e.cloneNode(true);
    for (const code of c.querySelectorAll('code,tt,kbd,samp,var,pre')) code.remove();
    return c.textContent.replace(/\s+/g, ' ').trim();
  });
  return { elements, blocks, prose };
}

test('a call without the session, from another page or with a foreign Host is refused', async () => {
  const base = `http://127.0.0.1:${program.port}`;
  const session = { Authorization: program.session.Authorization };
  assert.equal((await fetch(`${base}/api/history`)).status, 403);
  assert.equal((await fetch(`${base}/api/history`, { headers: { Authorization: `Bearer ${'0'.repeat(32)}` } }))
    .status, 403);
  // The token in a cookie (as a browser would send it to any port of this
  // host) is no session.
  assert.equal((await fetch(`${base}/api/history`, { headers: { Cookie: `webket98-${program.port}=${program.token}` } }))
    .status, 403);
  assert.equal((await fetch(`${base}/api/history`, { headers: session })).status, 200);
  assert.equal(await rawGet(program.port, '/api/history', `evil.example:${program.port}`, session), 403);
  assert.equal(await rawGet(program.port, '/api/history', '127.0.0.1', session), 403);
  // The program's page is public and holds no token.
  const page = await fetch(`${base}/`);
  assert.equal(page.status, 200);
  const html = await page.text();
  assert.equal(html.includes(program.token), false);
  const paneOrigin = new URL(html.match(/data-pane-origin="([^"]+)"/)[1]);
  const panePort = Number(paneOrigin.port);
  // Another page (the panes among them, of the same site to a browser as
  // 127.0.0.1 was once) is told apart by what the browser says of it.
  assert.equal(await rawGet(program.port, '/api/history', null, { ...session, Origin: paneOrigin.origin }), 403);
  assert.equal(await rawGet(program.port, '/api/history', null, { ...session, 'Sec-Fetch-Site': 'same-site' }), 403);
  assert.equal(await rawGet(panePort, '/start', `evil.example:${panePort}`, {}, paneOrigin.hostname), 403);
  assert.equal(await rawGet(panePort, '/start', null, {}, paneOrigin.hostname), 200);
  // Nothing but our own files: no path reaches the file system.
  assert.equal(await rawGet(program.port, '/../../etc/passwd', null, session), 404);
  assert.equal(await rawGet(program.port, '/%2e%2e/%2e%2e/etc/passwd', null, session), 404);
});

test('a FAQ page translates in the translated pane with its structure kept', async () => {
  const { page, id } = await openWindow(program);
  const address = `${siteOrigin}/faq/basic-defs.en.html`;
  await page.click('#auto');
  await waitFor('automatic translation on', async () => (await state(program, id)).autoTranslate);
  await page.fill('#address', address);
  await page.press('#address', 'Enter');
  const done = await waitFor('the page translated', async () => {
    const s = await state(program, id);
    return s.ready && s.frames.length === 1 && s.frames[0].translated === 1 && !s.translating && s;
  });
  // The translated pane shows the last version.
  await waitFor('the translated pane up to date', async () => {
    const f = paneFrame(page, 'translated');
    return f && (await f.evaluate(() => document.title)).includes('Глава');
  });
  await page.waitForTimeout(500);
  const original = await paneFrame(page, 'source').evaluate(describe);
  const translated = await paneFrame(page, 'translated').evaluate(describe);
  await page.screenshot({ path: path.join(OUT_DIR, 'webket98-faq.png') });
  const first = original.elements.findIndex((e, i) => e !== translated.elements[i]);
  assert.equal(first === -1 && original.elements.length === translated.elements.length, true,
    `element lists differ at ${first}: ${original.elements[first]} / ${translated.elements[first]}`);
  const untranslated = original.blocks.filter((b, i) =>
    /\p{L}{2,}[^\p{L}]+\p{L}{2,}/u.test(original.prose[i]) && b === translated.blocks[i]);
  assert.deepEqual(untranslated, [], `${untranslated.length} blocks left untranslated`);
  assert.match(await page.textContent('#directionname'), /Англо-русский/);
  // The panes follow each other's scrolling.
  await paneFrame(page, 'source').evaluate(() => window.scrollTo(0, 600));
  await waitFor('the translated pane following', async () =>
    (await paneFrame(page, 'translated').evaluate(() => window.scrollY)) > 0, 10000);
  // Zoom reaches both panes; find looks in the translated pane.
  await page.selectOption('#zoom', '1');
  await waitFor('the panes zoomed', async () =>
    (await paneFrame(page, 'translated').evaluate(() => document.documentElement.style.zoom)) === '1.2' &&
    (await paneFrame(page, 'source').evaluate(() => document.documentElement.style.zoom)) === '1.2', 10000);
  await page.selectOption('#zoom', '2');
  await page.keyboard.press('Control+f');
  await page.fill('#findtext', 'Debian');
  await page.press('#findtext', 'Enter');
  await waitFor('the word found', async () =>
    (await paneFrame(page, 'translated').evaluate(() => String(getSelection()))) === 'Debian', 10000);
  console.log(`FAQ page: ${original.elements.length} elements, ${original.blocks.length} blocks; ` +
    `opened to last translated block in ${done.pageSeconds.toFixed(2)} s`);
  await page.close();
});

test('three frames translate in order, each frame followed by its own', async () => {
  const { page, id } = await openWindow(program);
  await api(program, '/api/command', { window: id, command: 'link', address: `${siteOrigin}/fx/frames.html` });
  const s = await waitFor('every frame translated', async () => {
    const st = await state(program, id);
    return st.ready && st.frames.length === 4 && st.frames.every((f) => f.translated === 1) && !st.translating && st;
  });
  assert.deepEqual(s.frames.map((f) => path.basename(f.address)),
    ['frames.html', 'frame-a.html', 'frame-c.html', 'frame-b.html']);
  assert.deepEqual(s.frameOrder, [0, 1, 2, 3]);
  // The frames of the translated pane show their translations.
  const inner = await waitFor('the inner frame translated', async () => {
    const f = page.frames().find((fr) => /\/pane\/\d+\/1\/\d+\/2\//.test(fr.url()));
    const text = f && await f.evaluate(() => document.body.innerText).catch(() => '');
    return text && !text.includes('The city') && text;
  });
  assert.match(inner, /[а-я]/);
  await page.screenshot({ path: path.join(OUT_DIR, 'webket98-frames.png') });
  await page.close();
});

test('a Refresh asked for during a translation happens once, after it stops', async () => {
  const { page, id } = await openWindow(program);
  const before = hits.get('/long.html') || 0;
  await api(program, '/api/command', { window: id, command: 'link', address: `${siteOrigin}/long.html` });
  await waitFor('the translation running', async () => (await state(program, id)).translating);
  // The window as the user sees it during a translation: progress in the
  // status bar, the Translate button reading Stop.
  await waitFor('progress shown', async () => (await page.textContent('#progresstext')).length > 0, 20000)
    .catch(() => {});
  await page.screenshot({ path: path.join(OUT_DIR, 'webket98-progress.png') });
  // The refresh is put off: nothing reloads while the frame is still being
  // translated.
  const asked = await api(program, '/api/command', { window: id, command: 'refresh' });
  assert.equal(asked.ok, false);
  assert.equal(asked.state.refreshes, 0);
  const s = await waitFor('the page reloaded and translated again', async () => {
    const st = await state(program, id);
    return st.refreshes >= 1 && st.ready && !st.loading && st.frames[0]?.translated === 1 && !st.translating && st;
  });
  await page.waitForTimeout(500);
  assert.equal((await state(program, id)).refreshes, 1);
  assert.equal((hits.get('/long.html') || 0) - before, 2, 'fetched once for the page and once for the refresh');
  assert.equal(s.framesStarted >= 2, true);
  await page.close();
});

test('no page script runs in either pane', async () => {
  const { page, id } = await openWindow(program);
  await api(program, '/api/command', { window: id, command: 'link', address: `${siteOrigin}/fx/scripts.html` });
  await waitFor('the page shown', async () => {
    const f = paneFrame(page, 'translated');
    return f && (await f.evaluate(() => document.readyState).catch(() => '')) === 'complete';
  });
  await waitFor('the source pane', async () => paneFrame(page, 'source'));
  await page.waitForTimeout(500);
  for (const which of ['source', 'translated']) {
    const f = paneFrame(page, which);
    await f.click('#jslink').catch(() => {});
    assert.equal(await f.evaluate(() => window.pageScriptRan), undefined, `a script ran in the ${which} pane`);
    assert.notEqual(await f.evaluate(() => document.title), 'script ran');
    // The markup stays: the scripts are there, not run.
    assert.equal(await f.evaluate(() => document.querySelectorAll('script').length >= 3), true);
  }
  assert.equal(hits.get('/fx/evil.js') || 0, 0, 'the page\'s script file was never even fetched');
  assert.equal(hits.get('/fx/evil-ran') || 0, 0);
  // A link followed in a pane loads the page through the window, in both panes.
  await paneFrame(page, 'source').click('#link');
  await waitFor('the link followed', async () => (await state(program, id)).address.endsWith('/fx/frame-b.html'));
  await page.close();
});

// The text of each paragraph of an HTML page, by its id, as a page shows it.
const paragraphs = (page, html) => page.evaluate((h) => Object.fromEntries(
  [...new DOMParser().parseFromString(h, 'text/html').querySelectorAll('p[id]')]
    .map((p) => [p.id, p.textContent.replace(/\s+/g, ' ').trim()])), html);

test('an address typed key by key opens as typed; only a page that came joins the history', async () => {
  const { page, id } = await openWindow(program);
  const typeAddress = async (text) => {
    await page.click('#address');
    await page.fill('#address', '');
    await page.locator('#address').pressSequentially(text, { delay: 15 });
  };
  const good = `${siteOrigin}/fx/frame-a.html`;
  await typeAddress(good);
  assert.equal(await page.inputValue('#address'), good, 'the box holds what was typed');
  await page.press('#address', 'Enter');
  await waitFor('the page loaded', async () => {
    const s = await state(program, id);
    return s.ready && !s.loading && s.address === good;
  }, 60000);
  await waitFor('in the history', async () => (await api(program, '/api/history')).items.includes(good), 10000);
  // An https address being typed is never given a second scheme.
  await typeAddress('https://127.0.0.1:1/');
  assert.equal(await page.inputValue('#address'), 'https://127.0.0.1:1/');
  // A page that fails (a refused port; a page the site does not have)
  // says so in the status bar and stays out of the history.
  const refused = `http://127.0.0.1:${await closedPort()}/nothing.html`;
  for (const bad of [refused, `${siteOrigin}/fx/missing.html`]) {
    await typeAddress(bad);
    assert.equal(await page.inputValue('#address'), bad);
    await page.press('#address', 'Enter');
    await waitFor(`${bad} failed`, async () => {
      const s = await state(program, id);
      return !s.loading && s.address === bad && s.message !== '';
    }, 30000);
    await waitFor('the status says so', async () => /не загружена/.test(await page.textContent('#message')), 10000);
    assert.equal((await page.textContent('#progresstext')).includes('Загрузка'), false);
    assert.equal(await page.locator('#busy.busy').count(), 0);
    assert.equal((await api(program, '/api/history')).items.includes(bad), false, `${bad} in the history`);
  }
  // The box completes the typed prefix from the history, scheme and all.
  await typeAddress(`${siteOrigin.slice('http://'.length)}/fx/frame-a`);
  assert.equal(await page.inputValue('#address'), good);
  await page.close();
});

// A port of the loopback that nothing listens on.
function closedPort() {
  return new Promise((resolve) => {
    const s = http.createServer();
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

test('switched through all six directions, several windows translate from the source as ketrel-page does', async () => {
  // Directions by their index, in an order that goes into and out of
  // Russian each time.
  const directions = [[1, 'en', 'ru'], [0, 'ru', 'en'], [3, 'de', 'ru'], [2, 'ru', 'de'], [5, 'fr', 'ru'], [4, 'ru', 'fr']];
  const fixture = path.join(FIXTURES, 'four-languages.html');
  const windows = [await openWindow(program), await openWindow(program)];
  // Translated when asked, so that each window shows the source between two
  // translations.
  const auto = (await state(program, windows[0].id)).autoTranslate;
  if (auto) await api(program, '/api/command', { window: windows[0].id, command: 'autoTranslate' });
  const address = `${siteOrigin}/fx/four-languages.html`;
  for (const w of windows) {
    await api(program, '/api/command', { window: w.id, command: 'link', address });
    await waitFor('the page loaded', async () => (await state(program, w.id)).ready, 60000);
  }
  const source = await paragraphs(windows[0].page, fs.readFileSync(fixture, 'utf8'));
  const paneText = async (w) => {
    const f = paneFrame(w.page, 'translated');
    return f ? f.evaluate(() => Object.fromEntries([...document.querySelectorAll('p[id]')]
      .map((p) => [p.id, p.textContent.replace(/\s+/g, ' ').trim()]))).catch(() => null) : null;
  };
  for (const [index, from, to] of directions) {
    const r = spawnSync(process.env.KETREL_PAGE, ['--quiet', '--from', from, '--to', to, fixture],
      { encoding: 'utf8', timeout: 120000 });
    assert.equal(r.status, 0, `ketrel-page ${from} ${to}: ${r.stderr}`);
    const expected = await paragraphs(windows[0].page, r.stdout);
    // Switched by the user in the first window: every window follows, and
    // each translated pane shows the source again.
    await windows[0].page.selectOption('#direction', String(index));
    for (const w of windows) {
      await waitFor(`${from}-${to} in window ${w.id}`, async () => {
        const s = await state(program, w.id);
        return s.direction === index && s.frames[0].translated === 0;
      }, 30000);
      await waitFor('the source in the translated pane', async () =>
        JSON.stringify(await paneText(w)) === JSON.stringify(source), 30000);
    }
    await Promise.all(windows.map((w) => w.page.click('#translate')));
    for (const w of windows) {
      let last = null;
      await waitFor(`${from}-${to} translated in window ${w.id}`, async () => {
        const s = await state(program, w.id);
        if (s.translating || s.waiting || s.frames[0].translated !== 1) return false;
        last = await paneText(w);
        return JSON.stringify(last) === JSON.stringify(expected);
      }, 120000).catch((e) => {
        throw new Error(`${e.message}: ${JSON.stringify(last)} where ketrel-page gives ${JSON.stringify(expected)}`);
      });
    }
  }
  // The dialogs follow the window's direction: the word builder offers
  // the user dictionary of the direction shown (here Russian to French).
  await menu(windows[0].page, 'menu-wordsmenu', 'menu-wordbuilder');
  await dialog(windows[0].page, 'wordbuilder').waitFor();
  assert.match(await control(windows[0].page, 'wordbuilder', 1181).inputValue(), /userrufr\.dic$/);
  await control(windows[0].page, 'wordbuilder', 2).click();
  await dialog(windows[0].page, 'wordbuilder').waitFor({ state: 'detached', timeout: 10000 }).catch(() => {});
  await windows[0].page.selectOption('#direction', '1');
  if (auto) await api(program, '/api/command', { window: windows[0].id, command: 'autoTranslate' });
  for (const w of windows) await w.page.close();
});

test('the settings survive a restart', async () => {
  const { page, id } = await openWindow(program);
  await page.selectOption('#direction', '3');
  await page.selectOption('#zoom', '1');
  await page.selectOption('#layout', '1');
  await page.fill('#address', `127.0.0.1:${site.address().port}/fx/frame-c.html`);
  await page.press('#address', 'Enter');
  await waitFor('the direction set', async () => (await state(program, id)).direction === 3);
  await waitFor('the page came', async () => (await api(program, '/api/history')).items.length > 0, 30000);
  const auto = (await state(program, id)).autoTranslate;
  await page.close();
  await stopProgram(program);
  program = null;
  assert.equal(fs.existsSync(path.join(CONFIG, 'ketrel', 'webket98.ini')), true);

  program = await startProgram();
  const again = await openWindow(program);
  const s = await state(program, again.id);
  assert.equal(s.direction, 3);
  assert.equal(s.directionName, 'Немецко-русский');
  assert.equal(s.zoom, 1);
  assert.equal(s.layout, 1);
  assert.equal(s.autoTranslate, auto);
  const history = await api(program, '/api/history');
  assert.equal(history.items[0], `http://127.0.0.1:${site.address().port}/fx/frame-c.html`);
  // The address box completes from the history.
  await again.page.fill('#address', '');
  await again.page.type('#address', '127.0.0.1');
  assert.equal(await again.page.inputValue('#address'), history.items[0]);
  await again.page.close();
});
