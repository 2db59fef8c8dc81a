// webket98's dialogs end to end in headless Chromium: each dialog is opened
// from the bars and menus, operated as a user would, and photographed into
// OUT_DIR; a dropped text shows the translation; Stop in the statistics
// panel ends the translation of a long page within one paragraph; the
// favorites come from the address files of the configuration folder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as e2e from './helpers.mjs';

const { OUT_DIR, FIXTURES } = process.env;
const ROOT = path.join(OUT_DIR, 'dialogs');
const CONFIG = path.join(ROOT, 'config');
const FILES = path.join(ROOT, 'files');

let site;
let siteOrigin;
async function serveSite() {
  ({ server: site, origin: siteOrigin } = await e2e.serveOnLoopback((req, res) => {
    const url = new URL(req.url, 'http://x');
    const file = url.pathname.startsWith('/fx/') ? path.join(FIXTURES, path.basename(url.pathname)) : null;
    if (!file || !fs.existsSync(file)) { res.writeHead(404); return res.end('not here'); }
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    res.end(fs.readFileSync(file));
  }));
}

const startProgram = () => e2e.startProgram({
  env: { XDG_CONFIG_HOME: CONFIG, HOME: FILES },
  // Files the engine names without a folder land here, not in the sources.
  cwd: ROOT,
});
const api = (pathAndQuery, body) => e2e.api(program, pathAndQuery, body);
const state = (id) => e2e.windowState(program, id);
const { waitFor } = e2e;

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
  browser = await e2e.launchChromium();
});
after(() => e2e.shutDown({ browser, program, site }));

const openWindow = () => e2e.openWindow(browser, program, { width: 1200, height: 850 });

const { dialog, control, menu } = e2e;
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
    const m = await import('/dialog.js');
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

test('open an address: OK navigates; Browse picks a file only through the chooser', async () => {
  const { page, id } = await openWindow();
  await menu(page, 'menu-file', 'menu-open');
  await dialog(page, 'open').waitFor();
  await control(page, 'open', 1000).fill(`${siteOrigin}/fx/frame-c.html`);
  await shot(page, 'open');
  await control(page, 'open', 1).click();
  await dialog(page, 'open').waitFor({ state: 'detached' });
  await waitFor('the address opened', async () => (await state(id)).address.endsWith('/fx/frame-c.html'), 20000);

  await menu(page, 'menu-file', 'menu-open');
  await control(page, 'open', 3).click();
  await dialog(page, 'chooser').waitFor();
  const list = control(page, 'chooser', 11);
  const items = () => list.evaluate((s) => [...s.options].map((o) => o.value));
  // Folders first, then the files of the pattern; nothing else of the folder.
  assert.deepEqual(await items(), ['pages/', 'notes.txt']);
  await list.selectOption('pages/');
  await waitFor('the sub-folder listed', async () => (await items()).includes('story.html'), 10000);
  assert.equal(await control(page, 'chooser', 10).textContent(), '/pages');
  // A name typed with a way out of the folder is cut to its base name.
  await control(page, 'chooser', 12).fill('../../secret.key');
  await control(page, 'chooser', 12).press('Tab');
  await control(page, 'chooser', 1).click();
  await dialog(page, 'chooser').locator('.zq-error:not([hidden])').waitFor();
  await list.selectOption('story.html');
  await shot(page, 'chooser');
  await control(page, 'chooser', 1).click();
  await dialog(page, 'chooser').waitFor({ state: 'detached' });
  await waitFor('the chosen file in the address', async () =>
    (await control(page, 'open', 1000).inputValue()) === `file://${path.join(FILES, 'pages', 'story.html')}`, 10000);
  // The chosen page opens in both panes.
  await control(page, 'open', 1).click();
  await dialog(page, 'open').waitFor({ state: 'detached' });
  const opened = await waitFor('the local page opened', async () => {
    const s = await state(id);
    return s.ready && s.address.endsWith('/pages/story.html') && s;
  }, 20000);
  assert.equal(opened.address.startsWith('file://'), true);
  // A local path typed in (not chosen) is not opened.
  await menu(page, 'menu-file', 'menu-open');
  await control(page, 'open', 1000).fill(`file://${path.join(FILES, 'secret.key')}`);
  await control(page, 'open', 1).click();
  await dialog(page, 'open').waitFor({ state: 'detached' });
  await page.waitForTimeout(300);
  assert.equal((await state(id)).address, opened.address);
  await page.close();
});

test('the options sheet: its pages, a setting kept by OK and undone by Cancel', async () => {
  const { page } = await openWindow();
  const openOptions = async () => {
    await menu(page, 'menu-tools', 'menu-options');
    await dialog(page, 'options').waitFor();
  };
  const statisticsPage = async () => {
    await dialog(page, 'options').locator('[role="tab"][data-id="111"]').click();
    await control(page, 'options', 1095).waitFor();
  };
  await openOptions();
  await control(page, 'options', 1191).waitFor();
  await shot(page, 'options');
  await dialog(page, 'options').locator('[role="tab"][data-id="113"]').click();
  await control(page, 'options', 1293).waitFor();
  await shot(page, 'options-dictionaries');
  // Insert asks for a dictionary in the server's chooser, over the
  // configuration folder, listing dictionaries only.
  await control(page, 'options', 1139).click();
  await dialog(page, 'chooser').waitFor();
  const names = await control(page, 'chooser', 11).evaluate((s) => [...s.options].map((o) => o.value));
  assert.ok(names.every((n) => n.endsWith('/') || /\.di[ct]$/i.test(n)), names.join(', '));
  assert.ok(names.includes('Favorites/'), names.join(', '));
  await control(page, 'chooser', 2).click();
  await dialog(page, 'chooser').waitFor({ state: 'detached' });
  // Properties opens the dictionary properties over the sheet.
  await control(page, 'options', 1140).click();
  await dialog(page, 'dicproperties').waitFor();
  await control(page, 'dicproperties', 2).click();
  await dialog(page, 'dicproperties').waitFor({ state: 'detached' });
  await statisticsPage();
  const before = await control(page, 'options', 1109).isChecked();
  await control(page, 'options', 1109).setChecked(!before);
  await waitFor('the check sent', async () => (await control(page, 'options', 1109).isChecked()) === !before, 10000);
  await control(page, 'options', 2).click();
  await dialog(page, 'options').waitFor({ state: 'detached' });

  await openOptions();
  await statisticsPage();
  assert.equal(await control(page, 'options', 1109).isChecked(), before, 'Cancel kept nothing');
  // The edit first, and the check box only once the edit's value has come
  // back: the state the server sends for one control redraws the sheet, and
  // on a busy machine it could land in the middle of the typing.
  await control(page, 'options', 1120).fill('.25');
  await control(page, 'options', 1120).press('Tab');
  await waitFor('the edit sent', async () => (await control(page, 'options', 1120).inputValue()) === '.25', 10000);
  await control(page, 'options', 1109).setChecked(!before);
  await waitFor('the check sent', async () => (await control(page, 'options', 1109).isChecked()) === !before, 10000);
  await shot(page, 'options-statistics');
  await control(page, 'options', 1).click();
  await dialog(page, 'options').waitFor({ state: 'detached' });

  await openOptions();
  await statisticsPage();
  assert.equal(await control(page, 'options', 1109).isChecked(), !before, 'OK kept the change');
  assert.equal(await control(page, 'options', 1120).inputValue(), '.25');
  await control(page, 'options', 1109).setChecked(before);
  await control(page, 'options', 1).click();
  await dialog(page, 'options').waitFor({ state: 'detached' });
  await page.close();
});

test('the identifiers and projects pages and the dictionary properties open and close', async () => {
  const { page } = await openWindow();
  for (const [item, name, field] of [['menu-identifiers', 'identifiers', 1296], ['menu-projects', 'projects', 1293],
    ['menu-dicproperties', 'dicproperties', 1179]]) {
    await menu(page, 'menu-tools', item);
    await dialog(page, name).waitFor();
    await control(page, name, field).waitFor();
    await shot(page, name);
    await control(page, name, 2).click();
    await dialog(page, name).waitFor({ state: 'detached' });
  }
  // The access code typed into the properties is never shown back.
  await menu(page, 'menu-tools', 'menu-dicproperties');
  await control(page, 'dicproperties', 1179).fill('my-secret-code');
  await control(page, 'dicproperties', 1179).press('Tab');
  await waitFor('the code sent and the dialog drawn again', async () =>
    (await control(page, 'dicproperties', 1179).inputValue()) !== 'my-secret-code', 10000);
  assert.equal((await dialog(page, 'dicproperties').innerHTML()).includes('my-secret-code'), false);
  await control(page, 'dicproperties', 2).click();
  await page.close();
});

test('favorites come from the address files of the configuration folder', async () => {
  const { page, id } = await openWindow();
  await page.click('#menu-favorites');
  const items = page.locator('#menubar .menu-items [data-command]');
  await items.first().waitFor({ state: 'attached' });
  const names = await items.evaluateAll((bs) => bs.map((b) => b.textContent));
  assert.deepEqual(names, ['Frame C', 'Story'], 'the folder\'s items above, the unsafe address left out');
  await page.hover('#menubar .submenu');
  await shot(page, 'favorites');
  await page.locator('#menubar .menu-items [data-command]', { hasText: 'Story' }).click();
  await waitFor('the favorite opened', async () => (await state(id)).address.endsWith('/fx/long-story.html'), 20000);
  await page.close();
});

test('the progress dialog shows the page translating and its Stop ends it', async () => {
  const { page, id } = await openWindow();
  await api('/api/command', { window: id, command: 'link', address: `${siteOrigin}/fx/long-story.html` });
  await waitFor('the page loaded', async () => (await state(id)).ready, 60000);
  await menu(page, 'menu-translate', 'menu-progress');
  await dialog(page, 'progress').waitFor();
  await waitFor('progress shown', async () =>
    Number(await control(page, 'progress', 203).getAttribute('value')) > 0, 120000);
  await shot(page, 'progress');
  await control(page, 'progress', 2).click();
  await dialog(page, 'progress').waitFor({ state: 'detached', timeout: 60000 });
  const s = await state(id);
  assert.equal(s.translating, false);
  assert.equal(s.frames[0].translated, 0, 'the page was stopped, not finished');
  await page.close();
});

test('the statistics panel shows the figures while a page translates; its Stop ends it within one paragraph', async () => {
  const { page, id } = await openWindow();
  await api('/api/command', { window: id, command: 'link', address: `${siteOrigin}/fx/long-story.html` });
  await waitFor('the page loaded', async () => (await state(id)).ready, 60000);
  const started = Date.now();
  await api('/api/command', { window: id, command: 'translate' });
  await menu(page, 'menu-translate', 'menu-statistics');
  await dialog(page, 'statistics').waitFor();
  // A few paragraphs done, the figures moving.
  await waitFor('paragraphs translated', async () => (await state(id)).follow.seq >= 3, 120000);
  await waitFor('the figures filled', async () => (await control(page, 'statistics', 1146).textContent()).trim() !== '', 10000);
  await shot(page, 'statistics');
  // The engine looks at a Stop between paragraphs: the paragraph in hand
  // when the click lands is the last one translated. Counted, not timed, so
  // that a slow machine cannot fail it; the time is only logged.
  const inHand = (await state(id)).follow.seq;
  const clicked = Date.now();
  await control(page, 'statistics', 1145).evaluate((b) => b.click());
  const stopped = await waitFor('the translation stopped', async () => {
    const s = await state(id);
    return !s.translating && s;
  }, 60000, 10);
  const ended = Date.now();
  const html = await (await fetch(stopped.panes[1])).text();
  const done = html.split(/<p[ >]/i).slice(1).filter((p) => /[а-яё]/i.test(p.split(/<\/p>/i)[0])).length;
  const perParagraph = (ended - started) / Math.max(1, done);
  console.log(`statistics Stop: ended ${ended - clicked} ms after the click; ${done} paragraphs in ${ended - started} ms ` +
    `(${perParagraph.toFixed(0)} ms a paragraph), ${inHand} in hand at the click`);
  assert.ok(done > 0 && done < 80, `${done} paragraphs translated`);
  // One more for the paragraph that may finish while the click is on its way.
  assert.ok(done <= inHand + 2, `${done} paragraphs translated, ${inHand} in hand at the Stop`);
  assert.equal(stopped.frames[0].translated, 0);
  await control(page, 'statistics', 1).click();
  await dialog(page, 'statistics').waitFor({ state: 'detached' });
  await page.close();
});

test('with statistics switched on, the panel shows itself while a page translates', async () => {
  const { page, id } = await openWindow();
  const showStatistics = async (on) => {
    await menu(page, 'menu-tools', 'menu-options');
    await dialog(page, 'options').locator('[role="tab"][data-id="111"]').click();
    await control(page, 'options', 1095).setChecked(on);
    await waitFor('the check sent', async () => (await control(page, 'options', 1095).isChecked()) === on, 10000);
    await control(page, 'options', 1).click();
    await dialog(page, 'options').waitFor({ state: 'detached' });
  };
  await showStatistics(true);
  await api('/api/command', { window: id, command: 'link', address: `${siteOrigin}/fx/long-story.html` });
  await waitFor('the page loaded', async () => (await state(id)).ready, 60000);
  await api('/api/command', { window: id, command: 'translate' });
  await dialog(page, 'statistics').waitFor({ timeout: 60000 });
  await waitFor('words counted', async () => Number(await control(page, 'statistics', 1148).textContent()) > 0, 60000);
  await shot(page, 'statistics-shown');
  await control(page, 'statistics', 1145).click();
  await waitFor('the translation stopped', async () => !(await state(id)).translating, 60000);
  await control(page, 'statistics', 1).click();
  await dialog(page, 'statistics').waitFor({ state: 'detached' });
  await showStatistics(false);
  await page.close();
});
