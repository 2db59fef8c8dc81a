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
  fs.writeFileSync(path.join(FILES, 'pages', 'story.html'), '<link rel="stylesheet" href="story.css"><p id="story">A story.</p>');
  fs.writeFileSync(path.join(FILES, 'pages', 'story.css'), '#story { color: rgb(0, 128, 0); }');
  fs.writeFileSync(path.join(FILES, 'notes.txt'), 'notes');
  fs.writeFileSync(path.join(FILES, 'secret.key'), 'not listed');
  await serveSite();
  const fav = path.join(CONFIG, 'ketrel', 'Favorites');
  fs.mkdirSync(path.join(fav, 'Frames'), { recursive: true });
  fs.writeFileSync(path.join(fav, 'Story.url'), `[InternetShortcut]\r\nURL=${siteOrigin}/fx/long-story.html\r\n`);
  fs.writeFileSync(path.join(fav, 'Frames', 'Frame C.url'), `[InternetShortcut]\nURL=${siteOrigin}/fx/frame-c.html\n`);
  fs.writeFileSync(path.join(fav, 'Bad.url'), '[InternetShortcut]\nURL=javascript:alert(1)\n');
  // The two fonts of dictionary text, as a user sets them in the profile.
  fs.writeFileSync(path.join(CONFIG, 'ketrel', 'ZARORIZA.INI'),
    '[Font]\nHeight=-15\nWeight=400\nFaceName=DejaVu Sans Mono\n\n[FontCyr]\nHeight=-15\nWeight=700\nFaceName=Liberation Mono\n');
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

// Out of Russian the selection and drop dialogs show German and French with
// their own letters (the engine writes them in Windows-1252), through the
// paragraph call of the translated pane and the page control of the source.
test('a Russian text translated into German or French keeps their letters in the dialogs', async () => {
  const { page, id } = await openWindow();
  const cases = [
    { direction: 2, text: 'Большая кошка спит.', letters: /[äöüß]/ },
    { direction: 4, text: 'Это очень интересно.', letters: /[éèàç]/ },
  ];
  for (const c of cases) {
    await api('/api/command', { window: id, command: 'direction', value: c.direction });
    for (const pane of ['translated', 'source']) {
      await page.evaluate(async ({ w, text, pane }) => {
        const m = await import('/dialog.js');
        m.openDialog('selection', w, { text, pane });
      }, { w: id, text: c.text, pane });
      await dialog(page, 'selection').waitFor();
      const out = await control(page, 'selection', 206).inputValue();
      assert.match(out, c.letters, `${pane}: ${out}`);
      assert.doesNotMatch(out, /[\u0400-\u04ff]/, `${pane}: ${out}`);
      await page.keyboard.press('Escape');
      await dialog(page, 'selection').waitFor({ state: 'detached' });
    }
    await dropText(page, '#translate', c.text);
    await dialog(page, 'result').waitFor();
    const dropped = await control(page, 'result', 1007).inputValue();
    assert.match(dropped, c.letters, dropped);
    assert.doesNotMatch(dropped, /[\u0400-\u04ff]/, dropped);
    await control(page, 'result', 1).click();
    await dialog(page, 'result').waitFor({ state: 'detached' });
  }
  await api('/api/command', { window: id, command: 'direction', value: 1 });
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
  // With the style sheet beside it.
  await waitFor('the chosen page styled', async () => {
    const pane = page.frames().find((f) => f.url().includes(`/pane/${id}/0/${opened.generation}/0/`));
    return pane && pane.evaluate(() => getComputedStyle(document.getElementById('story')).color === 'rgb(0, 128, 0)')
      .catch(() => false);
  }, 20000);
  // A local path the user types (from the home folder here) opens as one chosen.
  await api('/api/command', { window: id, command: 'link', address: `${siteOrigin}/fx/frame-c.html` });
  await waitFor('another page', async () => (await state(id)).address.endsWith('/fx/frame-c.html'), 20000);
  await menu(page, 'menu-file', 'menu-open');
  await control(page, 'open', 1000).fill('~/pages/story.html');
  await control(page, 'open', 1).click();
  await dialog(page, 'open').waitFor({ state: 'detached' });
  await waitFor('the typed page opened', async () => (await state(id)).address === opened.address, 20000);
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

// Typing in a dialog while the answer to an earlier event is on its way:
// the answer redraws the dialog, and the text being typed stays.
test('text typed before the answer to an earlier event comes is kept', async () => {
  const { page } = await openWindow();
  await menu(page, 'menu-tools', 'menu-options');
  await dialog(page, 'options').locator('[role="tab"][data-id="111"]').click();
  await control(page, 'options', 1120).waitFor();
  const before = await control(page, 'options', 1109).isChecked();
  // The server's answers come late, as on a busy machine.
  let held = 0;
  await page.route('**/api/dialog/event*', async (route) => {
    held += 1;
    await new Promise((ok) => setTimeout(ok, 800));
    await route.continue();
  });
  await control(page, 'options', 1109).setChecked(!before);
  await control(page, 'options', 1120).click();
  await control(page, 'options', 1120).fill('');
  await page.keyboard.type('.75');
  await waitFor('the check answered', async () => held > 0, 10000);
  await page.waitForTimeout(1500);
  assert.equal(await control(page, 'options', 1120).inputValue(), '.75', 'the typed price is still there');
  await control(page, 'options', 1120).press('Tab');
  await waitFor('the price answered', async () => held > 1, 10000);
  await page.waitForTimeout(1200);
  await page.unroute('**/api/dialog/event*');
  assert.equal(await control(page, 'options', 1120).inputValue(), '.75');
  await control(page, 'options', 2).click();
  await dialog(page, 'options').waitFor({ state: 'detached' });
  await page.close();
});

// The identifiers page's "..." picks the list's file in the folder of the
// engine's lists; Load and Save then act on it.
test('the identifiers page picks its file through "..."', async () => {
  fs.writeFileSync(path.join(CONFIG, 'ketrel', 'names.not'), 'Webket\nKetrel\n');
  const { page } = await openWindow();
  await menu(page, 'menu-tools', 'menu-identifiers');
  await dialog(page, 'identifiers').waitFor();
  await control(page, 'identifiers', 1204).click();
  await dialog(page, 'chooser').waitFor();
  const items = await control(page, 'chooser', 11).evaluate((s) => [...s.options].map((o) => o.value));
  assert.ok(items.includes('names.not'), items.join(', '));
  await control(page, 'chooser', 11).selectOption('names.not');
  await control(page, 'chooser', 1).click();
  await dialog(page, 'chooser').waitFor({ state: 'detached' });
  await waitFor('the file chosen', async () =>
    (await control(page, 'identifiers', 1296).inputValue()) === path.join(CONFIG, 'ketrel', 'names.not'), 10000);
  assert.equal(await control(page, 'identifiers', 1200).isEnabled(), true, 'Load offered for a .not list');
  await control(page, 'identifiers', 1200).click();
  await waitFor('the list loaded', async () => /Webket/.test(await control(page, 'identifiers', 1199).inputValue()), 10000);
  await shot(page, 'identifiers-file');
  await control(page, 'identifiers', 2).click();
  await dialog(page, 'identifiers').waitFor({ state: 'detached' });
  await page.close();
});

// Help: the Help menu and each dialog's Help open the manual the program
// serves, at the dialog's own section.
test('the manual opens from the Help menu and from a dialog at its section', async () => {
  const { page } = await openWindow();
  const [manual] = await Promise.all([page.context().waitForEvent('page'), menu(page, 'menu-help', 'menu-manual')]);
  await manual.waitForLoadState();
  assert.match(manual.url(), /\/help(#|$)/);
  const anchors = await manual.evaluate(() => [...document.querySelectorAll('section[id]')].map((e) => e.id));
  for (const a of ['window', 'menus', 'navbar', 'translatebar', 'options', 'wordbuilder', 'statistics', 'print'])
    assert.ok(anchors.includes(a), `section ${a}`);
  await manual.setViewportSize({ width: 1100, height: 800 });
  await manual.screenshot({ path: path.join(OUT_DIR, 'webket98-help-contents.png') });
  await manual.close();
  // A dialog's Help, on the options sheet's Dictionaries page, opens that page's section.
  await menu(page, 'menu-tools', 'menu-options');
  await dialog(page, 'options').locator('[role="tab"][data-id="113"]').click();
  await control(page, 'options', 1293).waitFor();
  const [help] = await Promise.all([page.context().waitForEvent('page'),
    dialog(page, 'options').locator('button.zq-help').click()]);
  await help.waitForLoadState();
  assert.match(help.url(), /#options-dictionaries$/);
  await help.setViewportSize({ width: 1100, height: 800 });
  assert.equal(await help.evaluate(() => document.querySelector(':target')?.id), 'options-dictionaries');
  await help.screenshot({ path: path.join(OUT_DIR, 'webket98-help-dialog.png') });
  await help.close();
  await control(page, 'options', 2).click();
  await dialog(page, 'options').waitFor({ state: 'detached' });
  await page.close();
});

// The statistics window stands beside the page where the user left it (kept
// across a restart) and, with "always on top", above the other dialogs;
// closed with Cancel, it does not come back by itself.
test('the statistics window: its place kept, on top when set, and gone after Cancel', async () => {
  let { page, id } = await openWindow();
  await menu(page, 'menu-translate', 'menu-statistics');
  let panel = dialog(page, 'statistics');
  await panel.waitFor();
  const box = await e2e.boxOf(panel);
  // It covers none of the window's controls: a click on Translate reaches
  // the button, and the address box and the bars are clear of it.
  for (const id of ['translate', 'address', 'back', 'direction', 'message']) {
    const b = await page.locator(`#${id}`).boundingBox();
    const meets = box.x < b.x + b.width && box.x + box.width > b.x && box.y < b.y + b.height && box.y + box.height > b.y;
    assert.equal(meets, false, `the panel covers #${id}`);
  }
  assert.equal(await page.evaluate(() => {
    const b = document.getElementById('translate').getBoundingClientRect();
    return document.elementFromPoint(b.x + b.width / 2, b.y + b.height / 2)?.id;
  }), 'translate');
  // Moved by its caption.
  const caption = panel.locator('.zq-caption');
  const c = await e2e.boxOf(caption);
  await page.mouse.move(c.x + 40, c.y + 8);
  await page.mouse.down();
  await page.mouse.move(c.x - 60, c.y - 52, { steps: 5 });
  await page.mouse.up();
  const near = (a, b) => Math.abs(a - b) <= 1;
  let moved = null;
  let last = null;
  await waitFor('the place sent', async () => {
    const d = Number(await panel.getAttribute('data-dialog'));
    const st = (await api(`/api/dialog/state?d=${d}`)).body;
    last = st.panel;
    if (st.panel && near(st.panel.x, box.x - 100) && near(st.panel.y, box.y - 60)) moved = [st.panel.x, st.panel.y];
    return moved;
  }, 10000).catch((e) => { throw new Error(`${e.message}: ${JSON.stringify(last)} from ${JSON.stringify(box)}`); });
  // Cancel hides it; a translation afterwards does not bring it back.
  await control(page, 'statistics', 2).click();
  await panel.waitFor({ state: 'detached' });
  await api('/api/command', { window: id, command: 'link', address: `${siteOrigin}/fx/frame-c.html` });
  await waitFor('the page loaded', async () => (await state(id)).ready, 60000);
  await api('/api/command', { window: id, command: 'translate' });
  await waitFor('translated', async () => {
    const s = await state(id);
    return !s.translating && s.frames[0]?.translated === 1;
  }, 120000);
  await page.waitForTimeout(1000);
  assert.equal(await panel.count(), 0, 'the statistics window stayed closed');
  assert.deepEqual((await state(id)).dialogs ?? [], []);
  await page.close();

  // After a restart it stands where it was left.
  await e2e.stopProgram(program);
  program = await startProgram();
  ({ page, id } = await openWindow());
  panel = dialog(page, 'statistics');
  await menu(page, 'menu-translate', 'menu-statistics');
  await panel.waitFor();
  const again = await e2e.boxOf(panel);
  assert.ok(near(again.x, moved[0]) && near(again.y, moved[1]), `where it was left: ${again.x},${again.y} for ${moved}`);
  // Below a dialog opened over the window (which the browser draws in its
  // top layer, each above the ones before)...
  const covered = async () => page.evaluate(() => {
    const p = document.querySelector('dialog.zq-dialog[data-name="statistics"]');
    const v = document.querySelector('dialog.zq-dialog[data-name="view"]');
    return !p.matches(':popover-open') || Number(p.dataset.layer) < Number(v.dataset.layer);
  });
  await menu(page, 'menu-view', 'menu-viewsettings');
  await dialog(page, 'view').waitFor();
  assert.equal(await covered(), true, 'covered by the modal dialog');
  await page.keyboard.press('Escape');
  await dialog(page, 'view').waitFor({ state: 'detached' });
  await control(page, 'statistics', 1).click();
  await panel.waitFor({ state: 'detached' });
  // ...and above it once "always on top" is set.
  await menu(page, 'menu-tools', 'menu-options');
  await dialog(page, 'options').locator('[role="tab"][data-id="111"]').click();
  await control(page, 'options', 1092).setChecked(true);
  await waitFor('the check sent', async () => (await control(page, 'options', 1092).isChecked()) === true, 10000);
  await control(page, 'options', 1).click();
  await dialog(page, 'options').waitFor({ state: 'detached' });
  await menu(page, 'menu-translate', 'menu-statistics');
  await panel.waitFor();
  await menu(page, 'menu-view', 'menu-viewsettings');
  await dialog(page, 'view').waitFor();
  await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
  assert.equal(await covered(), false, 'on top of the modal dialog');
  await shot(page, 'statistics-on-top');
  await page.keyboard.press('Escape');
  await dialog(page, 'view').waitFor({ state: 'detached' });
  await control(page, 'statistics', 1).click();
  await menu(page, 'menu-tools', 'menu-options');
  await dialog(page, 'options').locator('[role="tab"][data-id="111"]').click();
  await control(page, 'options', 1092).setChecked(false);
  await waitFor('the check sent', async () => (await control(page, 'options', 1092).isChecked()) === false, 10000);
  await control(page, 'options', 1).click();
  await page.close();
});

// The dictionary texts of the word builder in the fonts of the profile:
// the English word in the Latin one, the Russian translations in the
// Cyrillic one (here heavier), the rest of the dialog in its own.
test('dictionary texts are shown in the two fonts of the profile', async () => {
  const { page, id } = await openWindow();
  // German to Russian: the word in the Latin font, its translations in the
  // Cyrillic one. (The engine takes the direction with the next text.)
  const direction = async (value, text) => {
    await api('/api/command', { window: id, command: 'direction', value });
    await page.evaluate(async ({ w, text }) => {
      const m = await import('/dialog.js');
      m.openDialog('selection', w, { text, pane: 'translated' });
    }, { w: id, text });
    await dialog(page, 'selection').waitFor();
    await page.keyboard.press('Escape');
    await dialog(page, 'selection').waitFor({ state: 'detached' });
  };
  await direction(3, 'Der Garten ist grün.');
  await menu(page, 'menu-wordsmenu', 'menu-wordbuilder');
  await dialog(page, 'wordbuilder').waitFor();
  const style = (id) => control(page, 'wordbuilder', id).evaluate((e) => {
    const s = getComputedStyle(e);
    return { family: s.fontFamily, size: s.fontSize, weight: s.fontWeight };
  });
  const word = await style(1164);
  const translations = await style(1167);
  assert.match(word.family, /^"?DejaVu Sans Mono"?/, word.family);
  assert.equal(word.size, '15px');
  assert.equal(word.weight, '400');
  assert.match(translations.family, /^"?Liberation Mono"?/, translations.family);
  assert.equal(translations.weight, '700');
  assert.match((await style(1181)).family, /Tahoma|DejaVu Sans/, 'the dictionary path in the dialog\'s font');
  await control(page, 'wordbuilder', 1164).fill('Garten');
  await control(page, 'wordbuilder', 1167).fill('сад');
  await shot(page, 'wordbuilder-fonts');
  await control(page, 'wordbuilder', 1164).fill('');
  await control(page, 'wordbuilder', 1167).fill('');
  await control(page, 'wordbuilder', 2).click();
  await dialog(page, 'wordbuilder').waitFor({ state: 'detached' });
  await direction(1, 'The garden is green.');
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
  // The page's name and its translation's, not UNTITLED; the date day
  // first, as the Russian interface writes it (the tests run in the C
  // locale, whose own order is the month first).
  assert.equal((await control(page, 'statistics', 1150).textContent()).trim(), 'long-story.html');
  assert.equal((await control(page, 'statistics', 1151).textContent()).trim(), 'long-story.ru.html');
  assert.match((await control(page, 'statistics', 1146).textContent()).trim(), /^\d\d\.\d\d\.\d{4} /);
  await shot(page, 'statistics');
  // The engine looks at a Stop between paragraphs, where it also answers the
  // panel: the figures the panel's answer to the Stop carries are those of
  // the moment the Stop landed, and the figures once the translation has
  // ended may hold at most the paragraph that was in hand then. Counted on
  // both sides, not timed, so that a busy machine, where the click may take
  // a while to reach the server, cannot fail it; the time is only logged.
  const sentences = (answer) => Number(answer.controls.find((c) => c.id === 1149).value);
  const clicked = Date.now();
  const answered = page.waitForResponse((r) => r.url().includes('/api/dialog/event') &&
    r.request().postDataJSON()?.control === 1145, { timeout: 60000 });
  await control(page, 'statistics', 1145).evaluate((b) => b.click());
  const answer = await (await answered).json();
  const atStop = sentences(answer);
  const stopped = await waitFor('the translation stopped', async () => {
    const s = await state(id);
    return !s.translating && s;
  }, 60000, 10);
  const ended = Date.now();
  const atEnd = sentences((await api(`/api/dialog/state?d=${answer.dialog}`)).body);
  const html = await (await fetch(stopped.panes[1])).text();
  const done = html.split(/<p[ >]/i).slice(1).filter((p) => /[а-яё]/i.test(p.split(/<\/p>/i)[0])).length;
  const perParagraph = (ended - started) / Math.max(1, done);
  console.log(`statistics Stop: ended ${ended - clicked} ms after the click; ${done} paragraphs in ${ended - started} ms ` +
    `(${perParagraph.toFixed(0)} ms a paragraph); ${atStop} sentences counted at the Stop, ${atEnd} at the end`);
  assert.ok(done > 0 && done < 80, `${done} paragraphs translated`);
  // Each paragraph of the story holds the same number of sentences.
  const source = await (await fetch(stopped.panes[0])).text();
  const perStoryParagraph = source.split(/<p[ >]/i)[1].split(/<\/p>/i)[0].split('. ').length;
  assert.ok(perStoryParagraph > 10, `${perStoryParagraph} sentences a paragraph`);
  assert.ok(atStop > 0 && atEnd >= atStop && atEnd - atStop <= perStoryParagraph,
    `${atEnd - atStop} sentences translated after the Stop landed (${atStop} then, ${atEnd} at the end)`);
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

// The words a user reads in a part of the page: captions, labels, buttons,
// tabs, menus and messages, not what a field or a value holds.
const shownWords = (page, selector) => page.evaluate((sel) => {
  const keep = 'input, textarea, output, datalist, select';
  const out = [];
  for (const root of document.querySelectorAll(sel)) {
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode())
      if (!n.parentElement.closest(keep) && n.parentElement.checkVisibility?.() !== false && n.data.trim()) out.push(n.data.trim());
    for (const e of root.querySelectorAll('[title], [aria-label]')) out.push(e.title, e.getAttribute('aria-label'));
  }
  return out.filter(Boolean);
}, selector);
const cyrillic = (words) => words.filter((w) => /[а-яё]/i.test(w) && w !== 'Русский');

test('the English interface: chosen in the view settings, at once and after a restart, menus, dialogs and manual', async () => {
  let { page } = await openWindow();
  // The dialog that sets it speaks the interface's language (the language
  // names each in its own).
  await menu(page, 'menu-view', 'menu-viewsettings');
  await dialog(page, 'view').waitFor();
  const latin = (await shownWords(page, 'dialog.zq-dialog[data-name="view"]'))
    .filter((w) => /[a-z]{2}/i.test(w) && !['English', 'Deutsch', 'OK'].includes(w));
  assert.deepEqual(latin, [], 'English words in the Russian view settings');
  await control(page, 'view', 1006).check();
  await control(page, 'view', 1).click();
  await dialog(page, 'view').waitFor({ state: 'detached' });
  // At once, in the window that chose it...
  await waitFor('the bars in English', async () => (await page.textContent('#translate')) === 'Translate', 10000);
  await page.close();

  // ...and after a restart, from the first draw on.
  await e2e.stopProgram(program);
  program = await startProgram();
  ({ page } = await openWindow());
  await waitFor('the bars in English', async () => (await page.textContent('#translate')) === 'Translate', 10000);
  await page.click('#menu-translate');
  assert.deepEqual(cyrillic(await shownWords(page, '#bars, #statusbar')), []);
  await page.keyboard.press('Escape');
  assert.equal(await page.locator('#direction option[value="1"]').textContent(), 'English-Russian');
  await api('/api/command', { window: Number(await page.getAttribute('body', 'data-window')), command: 'link',
    address: `${siteOrigin}/fx/frame-c.html` });
  await waitFor('the page loaded', async () => (await page.textContent('#message')) === 'Done', 60000);
  // The library's dialogs from the English catalogue, the program's own in
  // English too.
  for (const [head, item, name] of [['menu-tools', 'menu-options', 'options'], ['menu-translate', 'menu-statistics', 'statistics'],
    ['menu-file', 'menu-pagesetup', 'pagesetup'], ['menu-view', 'menu-viewsettings', 'view'],
    ['menu-wordsmenu', 'menu-wordbuilder', 'wordbuilder']]) {
    await menu(page, head, item);
    await dialog(page, name).waitFor();
    await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
    assert.deepEqual(cyrillic(await shownWords(page, `dialog.zq-dialog[data-name="${name}"]`)), [], name);
    await shot(page, `english-${name}`);
    await control(page, name, 2).click();
    await dialog(page, name).waitFor({ state: 'detached' });
  }
  // The manual in English.
  const [manual] = await Promise.all([page.context().waitForEvent('page'), menu(page, 'menu-help', 'menu-manual')]);
  await manual.waitForLoadState();
  assert.equal(await manual.evaluate(() => document.documentElement.lang), 'en');
  assert.deepEqual(cyrillic((await manual.evaluate(() => document.body.innerText)).split(/\s+/)), []);
  await manual.close();
  await shot(page, 'english');

  // Russian again, at once.
  await menu(page, 'menu-view', 'menu-viewsettings');
  await dialog(page, 'view').waitFor();
  await control(page, 'view', 1005).check();
  await control(page, 'view', 1).click();
  await dialog(page, 'view').waitFor({ state: 'detached' });
  await waitFor('the bars in Russian', async () => (await page.textContent('#translate')) === 'Перевод', 10000);
  assert.equal(await page.locator('#direction option[value="1"]').textContent(), 'Англо-русский');
  await page.close();
});
