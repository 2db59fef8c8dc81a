// The panes and bars of webket98 as a user meets them, end to end in
// headless Chromium: the busy indicator while a page loads, Print and Page
// setup of a pane (photographed as the print shows it), Search, a page's
// request for a new window, a link inside a frame, a local page typed in
// (with its style sheet and picture, while a page's link to a local file
// opens nothing), the selection asked for when Translate is pressed (never
// one of an earlier page), done said once the translated pane shows it
// all, with the panes back at the reader's place, the same
// address asked for again before the translated pane has shown it, a long
// page whose end the window shows at once, and a program started before
// its data were set up. Screenshots go to OUT_DIR.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as e2e from './helpers.mjs';

const { OUT_DIR, FIXTURES } = process.env;
const ROOT = path.join(OUT_DIR, 'panes');
const CONFIG = path.join(ROOT, 'config');
const FILES = path.join(ROOT, 'files');

// A picture of one red pixel.
const PIXEL = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC', 'base64');

function longPage(paragraphs, words) {
  const p = [];
  const sentence = 'The old farmer opens the red door of the house and reads a long letter in the garden.';
  for (let i = 0; i < paragraphs; i++) {
    let text = '';
    while (text.split(' ').length < words) text += `${sentence} `;
    p.push(`<p id="p${i}">${i}. ${text.trim()}</p>`);
  }
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><title>A long page</title></head><body>${p.join('\n')}</body></html>`;
}

const PAGES = {
  '/blank.html': '<html><head><title>Links</title></head><body><p>The story opens in <a id="new" href="/fx/frame-c.html" target="_blank">a new window</a>.</p></body></html>',
  '/framed.html': '<html><head><title>Framed</title></head><body><p>The top of the page.</p>'
    + '<iframe name="left" src="/left.html" width="400" height="200"></iframe>'
    + '<iframe name="right" src="/fx/frame-b.html" width="400" height="200"></iframe></body></html>',
  '/left.html': '<html><body><p>The left frame.</p><a id="self" href="/fx/frame-c.html">In this frame</a> '
    + '<a id="other" href="/fx/frame-a.html" target="right">In the right frame</a> '
    + '<a id="top" href="/fx/frame-b.html" target="_top">In the whole window</a></body></html>',
  '/search': null,
  '/slow.html': null,
  '/story.html': longPage(60, 40),
};

let site;
let siteOrigin;
const hits = new Map();
async function serveSite() {
  ({ server: site, origin: siteOrigin } = await e2e.serveOnLoopback((req, res) => {
    const url = new URL(req.url, 'http://x');
    hits.set(url.pathname, (hits.get(url.pathname) || 0) + 1);
    const html = (body) => {
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      res.end(body);
    };
    if (url.pathname === '/search') {
      return html(`<html><head><title>Found</title></head><body><p id="q">${url.searchParams.get('q')}</p></body></html>`);
    }
    if (url.pathname === '/slow.html') {
      return setTimeout(() => html('<html><body><p>The slow page.</p></body></html>'), 2500);
    }
    if (url.pathname === '/big.html') return html(longPage(900, 30));
    if (PAGES[url.pathname]) return html(PAGES[url.pathname]);
    const file = url.pathname.startsWith('/fx/') ? path.join(FIXTURES, path.basename(url.pathname)) : null;
    if (!file || !fs.existsSync(file)) { res.writeHead(404); return res.end('not here'); }
    return html(fs.readFileSync(file));
  }));
}

const startProgram = (env = {}) => e2e.startProgram({ env: { XDG_CONFIG_HOME: CONFIG, HOME: FILES, ...env }, cwd: ROOT });
const api = (pathAndQuery, body) => e2e.api(program, pathAndQuery, body);
const state = (id) => e2e.windowState(program, id);
const { waitFor, dialog, control, menu } = e2e;

let browser;
let program;
before(async () => {
  fs.rmSync(ROOT, { recursive: true, force: true });
  fs.mkdirSync(path.join(FILES, 'site', 'img'), { recursive: true });
  fs.mkdirSync(CONFIG, { recursive: true });
  fs.writeFileSync(path.join(FILES, 'site', 'my page.html'),
    '<html><head><title>Mine</title><link rel="stylesheet" href="look.css"></head><body>'
    + '<p id="text">The garden is green.</p><img id="pic" src="img/pixel.png" width="20" height="20">'
    + '<a id="other" href="other.html">The other page</a></body></html>');
  fs.writeFileSync(path.join(FILES, 'site', 'look.css'), '#text { color: rgb(0, 128, 0); }');
  fs.writeFileSync(path.join(FILES, 'site', 'img', 'pixel.png'), PIXEL);
  fs.writeFileSync(path.join(FILES, 'site', 'other.html'), '<p>Another local page.</p>');
  await serveSite();
  program = await startProgram();
  browser = await e2e.launchChromium();
});
after(() => e2e.shutDown({ browser, program, site }));

const openWindow = () => e2e.openWindow(browser, program, { width: 1280, height: 900 });
const shot = (page, name) => page.screenshot({ path: path.join(OUT_DIR, `webket98-panes-${name}.png`) });
// The frame of a pane (side 0 source, 1 translated) showing frame `frame`
// of the window's newest page.
function paneFrame(page, side, frame = 0) {
  const generation = (f) => Number((f.url().match(new RegExp(`/pane/\\d+/${side}/(\\d+)/${frame}(?:[/?]|$)`)) || [])[1] ?? -1);
  return page.frames().filter((f) => generation(f) >= 0).sort((a, b) => generation(b) - generation(a))[0] ?? null;
}
async function open(page, id, address) {
  const generation = (await state(id)).generation;
  await api('/api/command', { window: id, command: 'link', address });
  return waitFor(`${address} loaded`, async () => {
    const s = await state(id);
    return s.generation !== generation && s.ready && s;
  }, 60000);
}
// The pane's frame once loaded; of the page's `generation` or a later one
// when given (the copy shown before a reload can still be there a moment).
async function paneReady(page, side, frame = 0, generation = 0) {
  return waitFor(`pane ${side} frame ${frame}`, async () => {
    const f = paneFrame(page, side, frame);
    const g = Number((f?.url().match(/\/pane\/\d+\/\d\/(\d+)\//) || [])[1] ?? -1);
    return f && g >= generation && (await f.evaluate(() => document.readyState === 'complete').catch(() => false)) && f;
  }, 30000);
}
// Clicks an element in a frame of a pane. A pane's frame can be put in anew
// while it settles (the newest copy of the page taking the place of the
// one shown): the click goes to the frame that shows it then.
async function clickInPane(page, side, frame, selector) {
  await waitFor(`${selector} clicked in frame ${frame} of pane ${side}`, async () => {
    const f = paneFrame(page, side, frame);
    if (!f) return false;
    try {
      await f.click(selector, { timeout: 5000, noWaitAfter: true });
      return true;
    } catch (e) {
      if (/detached|Timeout/i.test(e.message)) return false;
      throw e;
    }
  }, 30000);
}
async function translate(id) {
  await api('/api/command', { window: id, command: 'translate' });
  return waitFor('translated', async () => {
    const s = await state(id);
    return !s.translating && !s.waiting && s.frames.every((f) => f.translated === 1 || f.gone) && s;
  }, 240000);
}
const selectIn = (frame, text) => frame.evaluate((t) => {
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    const at = n.textContent.indexOf(t);
    if (at < 0) continue;
    const r = document.createRange();
    r.setStart(n, at);
    r.setEnd(n, at + t.length);
    getSelection().removeAllRanges();
    getSelection().addRange(r);
    return true;
  }
  return false;
}, text);

test('the busy indicator turns while a page loads, and is not drawn when idle', async () => {
  const { page, id } = await openWindow();
  const drawn = () => page.locator('#busy svg').isVisible();
  assert.equal(await drawn(), false, 'drawn before any load');
  await api('/api/command', { window: id, command: 'link', address: `${siteOrigin}/slow.html` });
  await waitFor('turning', async () => page.locator('#busy.busy').count(), 5000);
  assert.equal(await page.locator('#busy').getAttribute('aria-busy'), 'true');
  assert.equal(await drawn(), true);
  await waitFor('still', async () => (await page.locator('#busy.busy').count()) === 0, 30000);
  assert.equal((await state(id)).ready, true);
  assert.equal(await drawn(), false, 'drawn once loaded');
  await page.close();
});

test('Print prints the pane the user was in, with the page setup; Page setup keeps its choice', async () => {
  const { page, id } = await openWindow();
  await open(page, id, `${siteOrigin}/story.html`);
  const translated = await paneReady(page, 1);
  const source = await paneReady(page, 0);
  // Page setup: landscape A5, margins of 10 mm.
  await menu(page, 'menu-file', 'menu-pagesetup');
  await dialog(page, 'pagesetup').waitFor();
  await control(page, 'pagesetup', 1000).selectOption('A5');
  await control(page, 'pagesetup', 1002).check();
  for (const m of [1003, 1004, 1005, 1006]) {
    await control(page, 'pagesetup', m).fill('10');
    await control(page, 'pagesetup', m).press('Tab');
  }
  await dialog(page, 'pagesetup').locator('.zq-row').first().waitFor();
  await shot(page, 'pagesetup');
  await control(page, 'pagesetup', 1).click();
  await dialog(page, 'pagesetup').waitFor({ state: 'detached' });
  await waitFor('kept', async () => (await state(id)).pageSetup?.paper === 'A5', 10000);
  assert.match(fs.readFileSync(path.join(CONFIG, 'ketrel', 'webket98.ini'), 'utf8'), /Landscape=1/);
  // The print is the pane's own, counted in place of the print dialog.
  for (const f of [translated, source]) await f.evaluate(() => { window.printed = 0; window.print = () => { window.printed += 1; }; });
  await page.click('#print');
  await waitFor('the translated pane printed', async () => (await translated.evaluate(() => window.printed)) === 1, 10000);
  assert.equal(await source.evaluate(() => window.printed), 0);
  const rule = await translated.evaluate(() => document.getElementById('ketrel-page-setup')?.textContent);
  assert.equal(rule, '@page { size: A5 landscape; margin: 10mm 10mm 10mm 10mm; }');
  // In the source pane last, its Print prints the source.
  await source.click('p');
  await menu(page, 'menu-file', 'menu-print');
  await waitFor('the source pane printed', async () => (await source.evaluate(() => window.printed)) === 1, 10000);
  // What the print gives, translated: the pane's document printed by the
  // browser on the page rule the window put into it, as paper of that size
  // and orientation; and the pane as print media for the eye.
  await translate(id);
  await waitFor('the translation in the pane', async () => /[а-яё]{4}/i.test(await translated.evaluate(() => document.getElementById('p0').textContent)), 30000);
  const preview = await browser.newPage({ viewport: { width: 794, height: 559 } });
  await preview.goto(translated.url());
  await preview.evaluate((pageRule) => {
    const s = document.createElement('style');
    s.textContent = `${pageRule} html { background: #888; } body { background: white; margin: 10mm; }`;
    document.head.append(s);
  }, rule);
  const pdf = (await preview.pdf({ preferCSSPageSize: true })).toString('latin1');
  const boxes = [...pdf.matchAll(/\/MediaBox\s*\[\s*0 0 ([\d.]+) ([\d.]+)\s*\]/g)].map((m) => [Number(m[1]), Number(m[2])]);
  assert.ok(boxes.length > 0, 'pages printed');
  // A5 across: 210 mm by 148 mm, in points.
  for (const [w, h] of boxes) assert.ok(Math.abs(w - 595.3) < 2 && Math.abs(h - 419.5) < 2, `a page of ${w} by ${h} points`);
  await preview.emulateMedia({ media: 'print' });
  await preview.screenshot({ path: path.join(OUT_DIR, 'webket98-panes-print-preview.png') });
  await preview.close();
  await page.close();
});

test('Search opens the search page with the words in both panes', async () => {
  const { page, id } = await openWindow();
  await page.click('#search');
  await dialog(page, 'search').waitFor();
  await control(page, 'search', 1001).fill(`${siteOrigin}/search?q=%s`);
  await control(page, 'search', 1001).press('Tab');
  await control(page, 'search', 1000).fill('red garden & door');
  await control(page, 'search', 1000).press('Tab');
  await shot(page, 'search');
  await control(page, 'search', 1).click();
  await dialog(page, 'search').waitFor({ state: 'detached' });
  const s = await waitFor('the search page', async () => {
    const st = await state(id);
    return st.ready && st.address.startsWith(`${siteOrigin}/search`) && st;
  }, 30000);
  assert.equal(new URL(s.address).searchParams.get('q'), 'red garden & door');
  const source = await paneReady(page, 0);
  assert.equal(await source.evaluate(() => document.getElementById('q').textContent), 'red garden & door');
  assert.match(fs.readFileSync(path.join(CONFIG, 'ketrel', 'webket98.ini'), 'utf8'), /SearchPage=.*\/search\?q=%s/);
  await page.close();
});

test('a page asking for a new window gets a new window with the page', async () => {
  const { page, id } = await openWindow();
  await open(page, id, `${siteOrigin}/blank.html`);
  const source = await paneReady(page, 0);
  const [popup] = await Promise.all([page.context().waitForEvent('page'), source.click('#new')]);
  const other = Number(await popup.waitForFunction(() => document.body.dataset.window).then((h) => h.jsonValue()));
  assert.notEqual(other, id);
  await waitFor('the new window on the page', async () => {
    const s = await state(other);
    return s.ready && s.address === `${siteOrigin}/fx/frame-c.html`;
  }, 30000);
  assert.equal((await state(id)).address, `${siteOrigin}/blank.html`, 'the first window stayed');
  await popup.close();
  await page.close();
});

test('a link inside a frame navigates its frame; a named target and _top go where they say', async () => {
  const { page, id } = await openWindow();
  const loaded = await open(page, id, `${siteOrigin}/framed.html`);
  assert.equal(loaded.frames.length, 3);
  await paneReady(page, 0, 1);
  const before = hits.get('/framed.html');
  // In the left frame of the source pane: the left frame, in both panes.
  await clickInPane(page, 0, 1, '#self');
  await waitFor('the left frame navigated', async () => (await state(id)).frames[1].address === `${siteOrigin}/fx/frame-c.html`, 30000);
  const s = await state(id);
  assert.equal(s.generation, loaded.generation, 'the page was not loaded again');
  assert.equal(hits.get('/framed.html'), before);
  for (const side of [0, 1]) {
    await waitFor(`frame 1 of pane ${side}`, async () => {
      const f = paneFrame(page, side, 1);
      return f && /frame/i.test(await f.evaluate(() => document.title).catch(() => ''))
        && (await f.evaluate(() => document.body.innerText).catch(() => '')).length > 0
        && (await f.evaluate(() => document.querySelector('a#self') === null).catch(() => false));
    }, 30000);
  }
  await shot(page, 'frame-link');
  // The right frame by its name.
  await open(page, id, `${siteOrigin}/framed.html`);
  await paneReady(page, 1, 1);
  await clickInPane(page, 1, 1, '#other');
  await waitFor('the right frame navigated', async () => (await state(id)).frames[2].address === `${siteOrigin}/fx/frame-a.html`, 30000);
  assert.equal((await state(id)).frames[1].address, `${siteOrigin}/left.html`);
  // _top: the whole window.
  await waitFor('the left frame again', async () => paneFrame(page, 0, 1)?.evaluate(() => !!document.querySelector('#top')).catch(() => false), 30000);
  await clickInPane(page, 0, 1, '#top');
  await waitFor('the window navigated', async () => (await state(id)).address === `${siteOrigin}/fx/frame-b.html`, 30000);
  await page.close();
});

test('a local page typed in opens with its style sheet and picture; its links open nothing', async () => {
  const { page, id } = await openWindow();
  const file = path.join(FILES, 'site', 'my page.html');
  for (const typed of [file, `file://${file.split('/').map(encodeURIComponent).join('/')}`, '~/site/my page.html']) {
    await open(page, id, `${siteOrigin}/fx/frame-b.html`);
    await page.fill('#address', typed);
    await page.press('#address', 'Enter');
    const s = await waitFor(`${typed} opened`, async () => {
      const st = await state(id);
      return st.ready && st.address.startsWith('file://') && st;
    }, 20000);
    assert.equal(s.message, '', typed);
    assert.equal(s.address, `file://${file}`);
  }
  await waitFor('styled and pictured', async () => (await paneReady(page, 0)).evaluate(() =>
    getComputedStyle(document.getElementById('text')).color === 'rgb(0, 128, 0)'
    && document.getElementById('pic').complete && document.getElementById('pic').naturalWidth === 1).catch(() => false), 20000);
  const source = await paneReady(page, 0);
  const history = (await api('/api/history')).body.items;
  assert.ok(!history.some((a) => a.includes('my page') || a.includes('/site/')), history.join(', '));
  await shot(page, 'local-page');
  // The page's own link to a file beside it opens nothing.
  const address = (await state(id)).address;
  await source.click('#other');
  await page.waitForTimeout(1000);
  assert.equal((await state(id)).address, address);
  // Nor can the pane server be asked for a file outside the folder.
  const paneOrigin = await page.evaluate(() => document.body.dataset.paneOrigin);
  const localKey = new URL(await source.evaluate(() => document.baseURI)).pathname.split('/')[2];
  assert.ok(localKey && localKey !== program.token, localKey);
  assert.equal((await fetch(`${paneOrigin}/local/${localKey}${path.join(FILES, 'site', 'look.css')}`)).status, 200);
  for (const p of ['/etc/passwd', `${path.join(FILES, 'site')}/../../config/ketrel/webket98.ini`]) {
    const r = await fetch(`${paneOrigin}/local/${localKey}${p}`);
    assert.equal(r.status, 404, p);
  }
  for (const key of ['0'.repeat(32), program.token])
    assert.equal((await fetch(`${paneOrigin}/local/${key}${path.join(FILES, 'site', 'look.css')}`)).status, 404);
  await page.close();
});

// Waits for the page translated; if it is not, says what the window showed.
async function translatedOrSays(page, id, done, ms) {
  let last = null;
  await waitFor('the page translated', async () => done(last = await state(id)), ms).catch(async (e) => {
    const shown = { button: await page.textContent('#translate'), message: await page.textContent('#message'),
      dialogs: await page.locator('dialog.zq-dialog').evaluateAll((ds) => ds.map((d) => d.dataset.name)) };
    throw new Error(`${e.message}: ${JSON.stringify(shown)} ${JSON.stringify(last)}`);
  });
}

test('Translate takes the selection made now, never one of a page shown before', async () => {
  const { page, id } = await openWindow();
  await open(page, id, `${siteOrigin}/story.html`);
  const translated = await paneReady(page, 1);
  assert.ok(await selectIn(translated, 'The old farmer opens the red door'));
  await page.click('#translate');
  await dialog(page, 'selection').waitFor();
  await page.keyboard.press('Escape');
  await dialog(page, 'selection').waitFor({ state: 'detached' });
  // Another page: the old selection is gone, so Translate translates the page.
  await open(page, id, `${siteOrigin}/fx/frame-b.html`);
  await paneReady(page, 1);
  await page.click('#translate');
  await translatedOrSays(page, id, (s) => s.frames[0].translated === 1, 120000);
  assert.equal(await dialog(page, 'selection').count(), 0);
  // The same after a Find, then a reload.
  await open(page, id, `${siteOrigin}/story.html`);
  await paneReady(page, 1);
  await page.click('#findbutton');
  await page.fill('#findtext', 'farmer');
  await page.press('#findtext', 'Enter');
  await api('/api/command', { window: id, command: 'refresh' });
  const reloaded = await waitFor('reloaded', async () => {
    const s = await state(id);
    return s.refreshes > 0 && s.ready && s;
  }, 30000);
  // The panes of the page as reloaded (the Find's selection went with the old ones).
  await paneReady(page, 0, 0, reloaded.generation);
  await paneReady(page, 1, 0, reloaded.generation);
  await page.click('#translate');
  await translatedOrSays(page, id, (s) => s.translating || s.frames[0].translated === 1, 60000);
  assert.equal(await dialog(page, 'selection').count(), 0);
  await api('/api/command', { window: id, command: 'stopTranslate' });
  await waitFor('stopped', async () => !(await state(id)).translating, 60000);
  await page.close();
});

test('a translation is said done once the pane shows it all, and the panes keep the reader\'s place', async () => {
  const { page, id } = await openWindow();
  await open(page, id, `${siteOrigin}/story.html`);
  const source = await paneReady(page, 0);
  const translated = await paneReady(page, 1);
  await source.evaluate(() => document.getElementById('p30').scrollIntoView());
  const top = (f) => f.evaluate(() => {
    const el = document.elementFromPoint(innerWidth / 2, 2);
    return el?.closest('p')?.id ?? '';
  });
  await waitFor('the translated pane in step', async () => (await top(translated)) === 'p30', 10000);
  // The panes follow the translation down the page (a fast engine may have
  // done it before the window heard it began)...
  await page.click('#translate');
  const done = await waitFor('translated', async () => {
    const s = await state(id);
    return !s.translating && s.frames[0].translated === 1 && s;
  }, 240000);
  await waitFor('the window told', async () => (await page.getAttribute('body', 'data-version')) === String(done.version),
    30000);
  // ...and the status says done when the translated pane has the last
  // paragraph, not when the server has.
  await waitFor('done said', async () => (await page.textContent('#message')) === 'Готово', 60000, 20);
  const last = await translated.evaluate(() => document.getElementById('p59').textContent);
  assert.match(last, /[а-яё]{4}/i, `the last paragraph when done was said: ${last}`);
  // Both panes are back at the paragraph the reader was at, not at the end.
  let shown = [];
  await waitFor('the reader\'s place', async () => {
    shown = [await top(source), await top(translated)];
    return shown[0] === 'p30' && shown[1] === 'p30';
  }, 10000).catch((e) => { throw new Error(`${e.message}: the source at ${shown[0]}, the translation at ${shown[1]}`); });
  // Scrolling one moves the other to the same paragraph.
  await translated.evaluate(() => document.getElementById('p45').scrollIntoView());
  await waitFor('the source follows', async () => (await top(source)) === 'p45', 10000);
  await shot(page, 'in-step');
  await page.close();
});

test('the same address again before the translated pane has shown it is still translated', async () => {
  const { page, id } = await openWindow();
  await api('/api/command', { window: id, command: 'autoTranslate' });
  try {
    const address = `${siteOrigin}/fx/frame-b.html`;
    await api('/api/command', { window: id, command: 'link', address });
    await api('/api/command', { window: id, command: 'link', address });
    let last = null;
    await waitFor('translated', async () => {
      const s = last = await state(id);
      return s.ready && !s.translating && s.frames[0].translated === 1;
    }, 120000).catch((e) => { throw new Error(`${e.message}: ${JSON.stringify(last)}`); });
    await waitFor('the translated pane shows it', async () => {
      const f = paneFrame(page, 1);
      return f && /[а-яё]{4}/i.test(await f.evaluate(() => document.body.innerText).catch(() => ''));
    }, 30000);
  } finally {
    await api('/api/command', { window: id, command: 'autoTranslate' });
  }
  await page.close();
});

test('a long page: the window shows the end of its translation at once', async () => {
  const { page, id } = await openWindow();
  await open(page, id, `${siteOrigin}/big.html`);
  const translated = await paneReady(page, 1);
  const words = await translated.evaluate(() => document.body.innerText.split(/\s+/).length);
  assert.ok(words > 27000, `${words} words`);
  await api('/api/command', { window: id, command: 'translate' });
  await waitFor('translating', async () => (await page.textContent('#translate')) === 'Остановить перевод', 30000);
  // The server's end, polled closely, against the moment the window shows it.
  let ended = 0;
  await waitFor('the server done', async () => {
    const s = await state(id);
    if (!s.translating && s.frames[0].translated === 1) { ended = Date.now(); return true; }
    return false;
  }, 1200000, 50);
  await waitFor('the window done', async () => (await page.textContent('#translate')) === 'Перевод', 60000, 20);
  const lag = Date.now() - ended;
  // Done is said once the pane has the end of the translation too.
  await waitFor('done said', async () => (await page.textContent('#message')) === 'Готово', 60000, 20);
  const shown = Date.now() - ended;
  assert.match(await translated.evaluate(() => document.getElementById('p899').textContent), /[а-яё]{4}/i,
    'the last paragraph when done was said');
  console.log(`long page: ${words} words; the window showed the end ${lag} ms after the server, ` +
    `the pane all of it ${shown} ms after`);
  assert.ok(lag < 2000, `${lag} ms`);
  await page.close();
});

test('without its data the window says it cannot translate, and what to run', async () => {
  const bare = await startProgram({ ZQLIB: path.join(ROOT, 'no-data'), XDG_DATA_HOME: path.join(ROOT, 'no-data-home') });
  try {
    const { page, id } = await e2e.openWindow(browser, bare, { width: 1100, height: 700 });
    const banner = page.locator('#engineerror');
    await banner.waitFor();
    assert.match(await banner.textContent(), /setup\.sh/);
    assert.match(await banner.textContent(), /no-data/);
    await e2e.api(bare, '/api/command', { window: id, command: 'link', address: `${siteOrigin}/fx/frame-b.html` });
    await waitFor('loaded', async () => (await e2e.windowState(bare, id)).ready, 30000);
    await page.click('#translate');
    await waitFor('said', async () => /Перевод невозможен/.test(await page.textContent('#message')), 10000);
    assert.notEqual(await page.textContent('#message'), 'Готово');
    await page.screenshot({ path: path.join(OUT_DIR, 'webket98-panes-no-data.png') });
    await page.close();
  } finally {
    await e2e.stopProgram(bare);
  }
});
