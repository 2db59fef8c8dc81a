// Teaching webket98 new words, end to end in headless Chromium: an unknown
// English verb sent from the translated pane to the word builder, given its
// Russian translation and written into the user's dictionary (in the test's
// own configuration folder), then translated in the right Russian form; an
// interactive translation stopping at each of three sentences for the
// sentence editor; the new-word wizard's steps and its class derivation;
// the grammar sheet opened from the word builder, Cancel undoing it and OK
// bringing its grammar into the entry. Screenshots go to OUT_DIR.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import * as e2e from './helpers.mjs';

const { OUT_DIR } = process.env;
const ROOT = path.join(OUT_DIR, 'words');
const CONFIG = path.join(ROOT, 'config');
const FILES = path.join(ROOT, 'files');

const PAGES = {
  '/glorp.html': '<html><head><title>Glorp</title></head><body><p>The man glorps the book.</p></body></html>',
  '/three.html': '<html><head></head><body><p>The cat sleeps. The dog runs. The bird sings.</p></body></html>',
};

let site;
let siteOrigin;
async function serveSite() {
  ({ server: site, origin: siteOrigin } = await e2e.serveOnLoopback((req, res) => {
    const body = PAGES[new URL(req.url, 'http://x').pathname];
    if (!body) { res.writeHead(404); return res.end('not here'); }
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    res.end(body);
  }));
}

const api = (pathAndQuery, body) => e2e.api(program, pathAndQuery, body);
// The command-line programs of the same build, run with the same settings.
const BUILD = path.join(path.dirname(process.env.WEBKET98), '..');
function run(program, args, input) {
  const r = spawnSync(path.join(BUILD, 'cli', program), args, {
    input, encoding: 'utf8', timeout: 120000, cwd: ROOT, env: { ...process.env, XDG_CONFIG_HOME: CONFIG, HOME: FILES },
  });
  assert.equal(r.status, 0, `${program}: ${r.stderr}`);
  return r.stdout;
}
const cliTranslation = (text) => run('ketrel', ['-Q', '-FI:utf8', '-FO:utf8', '--from', 'en', '--to', 'ru'], `${text}\n`);
const pageTranslation = (text) => run('ketrel-page', ['--quiet', '--selection', text]);
const state = (id) => e2e.windowState(program, id);
const { waitFor, dialog, control, menu } = e2e;

let browser;
let program;
before(async () => {
  fs.rmSync(ROOT, { recursive: true, force: true });
  fs.mkdirSync(FILES, { recursive: true });
  fs.mkdirSync(CONFIG, { recursive: true });
  await serveSite();
  // Files the engine names without a folder land in ROOT, not in the sources.
  program = await e2e.startProgram({ env: { XDG_CONFIG_HOME: CONFIG, HOME: FILES }, cwd: ROOT });
  browser = await e2e.launchChromium();
});
after(() => e2e.shutDown({ browser, program, site }));

const openWindow = () => e2e.openWindow(browser, program, { width: 1280, height: 900 });

const shot = (page, name) => page.screenshot({ path: path.join(OUT_DIR, `webket98-words-${name}.png`) });
// The pane's frame of the newest page (an older one may linger a moment).
const paneFrame = (page, which) => {
  const side = which === 'source' ? 0 : 1;
  const generation = (f) => Number((f.url().match(new RegExp(`/pane/\\d+/${side}/(\\d+)/0/`)) || [])[1] ?? -1);
  return page.frames().filter((f) => generation(f) >= 0).sort((a, b) => generation(b) - generation(a))[0] ?? null;
};
const paneText = async (page) => {
  const f = paneFrame(page, 'translated');
  return f ? f.evaluate(() => document.body.innerText) : '';
};
async function fill(page, name, id, text) {
  await control(page, name, id).fill(text);
  await control(page, name, id).press('Tab');
}
// The value of a control as the server's model holds it.
async function serverValue(page, name, id) {
  const d = Number(await dialog(page, name).getAttribute('data-dialog'));
  const s = (await api(`/api/dialog/state?d=${d}`)).body;
  return s?.controls?.find((c) => c.id === id)?.value;
}
const serverHas = (page, name, id, value) =>
  waitFor(`${value} in control ${id} of ${name}`, async () => (await serverValue(page, name, id)) === value, 20000);
// The value of a control once the page has drawn the server's answer.
const valueIs = (page, name, id, check) => waitFor(`control ${id} of ${name}`, async () => {
  const v = await control(page, name, id).inputValue();
  return check(v) ? v : null;
}, 20000);

// The engine's message boxes, shown in the page: the first button that
// goes on (Yes, else OK) is pressed, until `done` says so.
async function answering(page, what, done, ms = 30000) {
  return waitFor(what, async () => {
    const box = dialog(page, 'message');
    if (await box.count()) {
      const yes = box.locator('[data-id="6"]');
      await ((await yes.count()) ? yes : box.locator('[data-id="1"]')).first().click().catch(() => {});
    }
    return done();
  }, ms);
}
// Closes the word builder with OK (1) or Cancel (2), saying Yes to the
// question about words that are in no dictionary when it comes.
async function closeWordBuilder(page, button) {
  await control(page, 'wordbuilder', button).click();
  await answering(page, 'the word builder closed', async () => (await dialog(page, 'wordbuilder').count()) === 0);
}

async function translatePage(page, id, address) {
  const generation = (await state(id)).generation;
  await page.fill('#address', address);
  await page.press('#address', 'Enter');
  await waitFor('the page loaded', async () => {
    const s = await state(id);
    return s.generation !== generation && s.ready;
  });
  // The translated pane shows the new page before it is translated, so that
  // it takes the translation when it comes.
  const now = (await state(id)).generation;
  await waitFor('the translated pane on the page', async () => {
    const f = page.frame({ url: new RegExp(`/pane/\\d+/1/${now}/0/`) });
    return f && (await f.evaluate(() => document.readyState === 'complete').catch(() => false));
  }, 30000);
  const before = (await state(id)).version;
  await api('/api/command', { window: id, command: 'translate' });
  await waitFor('the page translated', async () => {
    const s = await state(id);
    return !s.translating && !s.waiting && s.version !== before && s.frames[0]?.translated === 1;
  });
}

test('a new verb sent from the translated pane to the word builder is used in the next translation', async () => {
  const { page, id } = await openWindow();
  await translatePage(page, id, `${siteOrigin}/glorp.html`);
  await waitFor('the unknown word in the translated pane', async () => /glorp/.test(await paneText(page)));

  // The word selected in the translated pane goes to the word builder (the
  // pane tells the window of a selection a moment after it was made).
  await waitFor('the word builder on the selected word', async () => {
    await paneFrame(page, 'translated').evaluate(() => {
      const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
      for (let n = walker.nextNode(); n; n = walker.nextNode()) {
        const at = n.textContent.indexOf('glorp');
        if (at < 0) continue;
        const range = document.createRange();
        range.setStart(n, at);
        range.setEnd(n, at + 'glorps'.length);
        getSelection().removeAllRanges();
        getSelection().addRange(range);
        return;
      }
    });
    await page.waitForTimeout(500);
    await menu(page, 'menu-wordsmenu', 'menu-selectedword');
    return dialog(page, 'wordbuilder').waitFor({ timeout: 3000 }).then(() => true, () => false);
  }, 60000);
  assert.equal(await control(page, 'wordbuilder', 1164).inputValue(), 'glorps');
  const dictionary = path.join(CONFIG, 'ketrel', 'userenru.dic');
  assert.equal(await control(page, 'wordbuilder', 1181).inputValue(), dictionary,
    'the user dictionary is in the configuration folder');
  // Each text waits for the server's answer: a redraw replaces the fields.
  await fill(page, 'wordbuilder', 1164, 'glorp');
  await serverHas(page, 'wordbuilder', 1164, 'glorp');
  const verb = await control(page, 'wordbuilder', 1161).evaluate((s) => [...s.options].map((o) => o.value).find((v) => v.startsWith('V')));
  await control(page, 'wordbuilder', 1161).selectOption(verb);
  await serverHas(page, 'wordbuilder', 1161, verb);
  await valueIs(page, 'wordbuilder', 1161, (v) => v === verb);
  await fill(page, 'wordbuilder', 1167, 'читать');
  await serverHas(page, 'wordbuilder', 1167, 'читать');
  await waitFor('the add button enabled', async () => control(page, 'wordbuilder', 1183).isEnabled(), 20000);
  await shot(page, 'wordbuilder');
  await control(page, 'wordbuilder', 1183).click();
  // The dictionary operation asks to make the dictionary and to add the
  // words, and tells how many it took: the user is asked, as everywhere.
  await answering(page, 'the dictionary written', async () => fs.existsSync(dictionary));
  await page.waitForTimeout(1000);
  await answering(page, 'the last message answered', async () => (await dialog(page, 'message').count()) === 0);
  await closeWordBuilder(page, 1);
  assert.equal(fs.existsSync(path.join(ROOT, 'userenru.dic')), false, 'nothing in the working folder');
  assert.equal(fs.existsSync(path.join(FILES, 'userenru.dic')), false, 'nothing in the home folder');

  await translatePage(page, id, `${siteOrigin}/glorp.html`);
  let last = '';
  const text = await waitFor('the new word translated', async () => {
    last = await paneText(page);
    return /читает/.test(last) && last;
  }, 60000).catch(async (e) => { throw new Error(`${e.message}: ${last} ${JSON.stringify(await state(id))}`); });
  assert.doesNotMatch(text, /glorp/);
  await shot(page, 'glorp-translated');
  // The other programs with the same settings use the word too.
  assert.match(cliTranslation('The man glorps the book.'), /читает/);
  assert.match(pageTranslation('The man glorps the book.'), /читает/);
  const shared = fs.readFileSync(path.join(CONFIG, 'ketrel', 'ZARORIZA.INI'), 'utf8');
  assert.ok(shared.includes('[UserDictionaries]') && shared.includes(`ENRU=${dictionary}`), shared);
  await page.close();
});

// The user dictionary taken out of the chain in the options stays out: the
// word builder closing on it without a word saved does not bring it back,
// and neither do the other programs.
test('a user dictionary removed in the options stays out of every program', async () => {
  const { page } = await openWindow();
  const dictionary = path.join(CONFIG, 'ketrel', 'userenru.dic');
  const dictionariesPage = async () => {
    await menu(page, 'menu-tools', 'menu-options');
    await dialog(page, 'options').locator('[role="tab"][data-id="113"]').click();
    await control(page, 'options', 1124).waitFor();
    return control(page, 'options', 1124).evaluate((s) => [...s.options].map((o) => o.value));
  };
  assert.ok((await dictionariesPage()).includes(dictionary), 'the user dictionary is in the chain');
  await control(page, 'options', 1124).selectOption(dictionary);
  await control(page, 'options', 1137).click();
  await waitFor('removed', async () => !(await control(page, 'options', 1124).evaluate((s) => [...s.options].map((o) => o.value))).includes(dictionary), 10000);
  await control(page, 'options', 1).click();
  await dialog(page, 'options').waitFor({ state: 'detached' });
  // The word builder opens on it (the user dictionary) and closes, nothing written.
  await menu(page, 'menu-wordsmenu', 'menu-wordbuilder');
  await dialog(page, 'wordbuilder').waitFor();
  assert.equal(await control(page, 'wordbuilder', 1181).inputValue(), dictionary);
  await closeWordBuilder(page, 1);
  assert.ok(!(await dictionariesPage()).includes(dictionary), 'still out of the chain');
  await control(page, 'options', 2).click();
  await dialog(page, 'options').waitFor({ state: 'detached' });
  assert.doesNotMatch(fs.readFileSync(path.join(CONFIG, 'ketrel', 'ZARORIZA.INI'), 'utf8'), /ENRU=/);
  assert.doesNotMatch(cliTranslation('The man glorps the book.'), /читает/);
  await page.close();
});

// OK on the word builder with an entry typed but not saved asks first: "No"
// keeps the builder open, "Yes" closes it.
test('the word builder asks before OK leaves a typed entry unsaved', async () => {
  const { page } = await openWindow();
  await menu(page, 'menu-wordsmenu', 'menu-wordbuilder');
  await dialog(page, 'wordbuilder').waitFor();
  await fill(page, 'wordbuilder', 1164, 'florp');
  await serverHas(page, 'wordbuilder', 1164, 'florp');
  const noun = await control(page, 'wordbuilder', 1161).evaluate((s) => [...s.options].map((o) => o.value).find((v) => v.startsWith('N')));
  await control(page, 'wordbuilder', 1161).selectOption(noun);
  await serverHas(page, 'wordbuilder', 1161, noun);
  await fill(page, 'wordbuilder', 1167, 'стол');
  await serverHas(page, 'wordbuilder', 1167, 'стол');
  await control(page, 'wordbuilder', 1).click();
  const question = dialog(page, 'message');
  await question.waitFor();
  assert.match(await question.textContent(), /несохраненные слова|unsaved words/i);
  await shot(page, 'unsaved-question');
  await question.locator('[data-id="7"]').click();
  await question.waitFor({ state: 'detached' });
  await page.waitForTimeout(500);
  assert.equal(await dialog(page, 'wordbuilder').count(), 1, '"No" keeps the word builder open');
  await control(page, 'wordbuilder', 1).click();
  await question.waitFor();
  await question.locator('[data-id="6"]').click();
  await dialog(page, 'wordbuilder').waitFor({ state: 'detached' });
  await page.close();
});

test('an interactive translation opens the sentence editor at each of three sentences', async () => {
  const { page, id } = await openWindow();
  await menu(page, 'menu-translate', 'menu-interactive');
  await waitFor('interactive on', async () => (await state(id)).interactive === true, 10000);
  assert.equal(await page.locator('#menu-interactive').getAttribute('aria-checked'), 'true');
  await page.fill('#address', `${siteOrigin}/three.html`);
  await page.press('#address', 'Enter');
  await waitFor('the page loaded', async () => (await state(id)).ready);
  await api('/api/command', { window: id, command: 'translate' });
  let opened = 0;
  for (;;) {
    const shown = await waitFor('the editor or the end', async () => {
      // Words an earlier test left unsaved are asked about as the editor
      // empties the lists: they may go.
      const box = dialog(page, 'message');
      if (await box.count()) await box.locator('[data-id="6"]').click().catch(() => {});
      if (await dialog(page, 'wordeditor').count()) return 'editor';
      const s = await state(id);
      return !s.translating && !s.waiting && s.frames[0]?.translated === 1 ? 'end' : null;
    }, 120000);
    if (shown === 'end') break;
    opened += 1;
    if (opened === 1) await shot(page, 'wordeditor');
    const number = await dialog(page, 'wordeditor').getAttribute('data-dialog');
    await control(page, 'wordeditor', 1).click();
    await answering(page, 'the editor closed', async () =>
      (await page.locator(`dialog.zq-dialog[data-dialog="${number}"]`).count()) === 0);
  }
  assert.equal(opened, 3);
  await menu(page, 'menu-translate', 'menu-interactive');
  await waitFor('interactive off', async () => (await state(id)).interactive === false, 10000);
  await page.close();
});

test('the wizard: its steps and the entry class derived from the part codes', async () => {
  const { page } = await openWindow();
  await menu(page, 'menu-wordsmenu', 'menu-wordbuilder');
  await dialog(page, 'wordbuilder').waitFor();
  await control(page, 'wordbuilder', 1921).click();
  await dialog(page, 'wizard').waitFor();
  // Each step shows its picture, served by the program.
  assert.equal(await control(page, 'wizard', 1007).getAttribute('data-picture'), 'wizard-word.svg');
  await waitFor('the picture drawn', async () => control(page, 'wizard', 1007).evaluate((i) => i.complete && i.naturalWidth > 0), 10000);
  await fill(page, 'wizard', 1164, 'table');
  await serverHas(page, 'wizard', 1164, 'table');
  await fill(page, 'wizard', 1167, 'стол\nA столовый');
  await waitFor('the translations sent', async () => /столовый/.test(await serverValue(page, 'wizard', 1167)), 20000);
  await shot(page, 'wizard-1');
  await control(page, 'wizard', 1009).click();
  await control(page, 'wizard', 1470).waitFor();
  // The entry is a noun: its first line is the noun's.
  const noun = await control(page, 'wizard', 1161).evaluate((s) => [...s.options].map((o) => o.value).find((v) => v.startsWith('N')));
  await control(page, 'wizard', 1161).selectOption(noun);
  const partsNow = () => control(page, 'wizard', 1470).evaluate((s) => [...s.options].map((o) => o.value));
  await waitFor('the first line a noun', async () => (await partsNow())[0] === 'N стол', 20000);
  const parts = await partsNow();
  assert.deepEqual(parts, ['N стол', 'A столовый']);
  // The entry's grammar button waits for the grammar sheet, shown over the
  // window; its OK brings the grammar into the step.
  await control(page, 'wizard', 1165).click();
  await dialog(page, 'gramsheet').waitFor();
  await fill(page, 'gramsheet', 1872, '-S');
  await serverHas(page, 'gramsheet', 1872, '-S');
  await shot(page, 'wizard-grammar');
  await control(page, 'gramsheet', 1).click();
  await dialog(page, 'gramsheet').waitFor({ state: 'detached' });
  await valueIs(page, 'wizard', 1168, (v) => v === '-S');
  await control(page, 'wizard', 1470).selectOption(parts[1]);
  await valueIs(page, 'wizard', 1923, (v) => v === 'A');
  // N and V make a noun-and-verb entry.
  await control(page, 'wizard', 1923).selectOption('V');
  await waitFor('the entry class derived', async () => {
    const d = Number(await dialog(page, 'wizard').getAttribute('data-dialog'));
    const s = (await api(`/api/dialog/state?d=${d}`)).body;
    const cls = s.controls.find((c) => c.id === 1161)?.value;
    return cls?.startsWith('Z');
  }, 20000);
  assert.equal(await control(page, 'wizard', 1007).getAttribute('data-picture'), 'wizard-parts.svg');
  await shot(page, 'wizard-2');
  await control(page, 'wizard', 1009).click();
  await control(page, 'wizard', 1181).waitFor();
  await shot(page, 'wizard-3');
  await control(page, 'wizard', 1009).click();
  await dialog(page, 'wizard').waitFor({ state: 'detached' });
  // The wizard left its entry on the word builder.
  await valueIs(page, 'wordbuilder', 1164, (v) => v === 'table');
  await closeWordBuilder(page, 2);
  await page.close();
});

test('the grammar sheet from the word builder: Cancel undoes, OK brings the grammar in', async () => {
  const { page } = await openWindow();
  await menu(page, 'menu-wordsmenu', 'menu-wordbuilder');
  await dialog(page, 'wordbuilder').waitFor();
  await fill(page, 'wordbuilder', 1164, 'people');
  await serverHas(page, 'wordbuilder', 1164, 'people');
  await fill(page, 'wordbuilder', 1167, 'люди');
  await serverHas(page, 'wordbuilder', 1167, 'люди');
  const noun = await control(page, 'wordbuilder', 1161).evaluate((s) => [...s.options].map((o) => o.value).find((v) => v.startsWith('N')));
  await control(page, 'wordbuilder', 1161).selectOption(noun);
  await serverHas(page, 'wordbuilder', 1161, noun);
  await waitFor('the grammar button enabled', async () => control(page, 'wordbuilder', 1165).isEnabled(), 20000);
  const grammar = await control(page, 'wordbuilder', 1168).inputValue();

  await control(page, 'wordbuilder', 1165).click();
  await dialog(page, 'gramsheet').waitFor();
  await fill(page, 'gramsheet', 1872, '-S');
  await shot(page, 'gramsheet');
  await control(page, 'gramsheet', 2).click();
  await dialog(page, 'gramsheet').waitFor({ state: 'detached' });
  assert.equal(await control(page, 'wordbuilder', 1168).inputValue(), grammar, 'Cancel restores');

  await control(page, 'wordbuilder', 1165).click();
  await dialog(page, 'gramsheet').waitFor();
  await fill(page, 'gramsheet', 1872, '-S');
  await control(page, 'gramsheet', 1).click();
  await dialog(page, 'gramsheet').waitFor({ state: 'detached' });
  await valueIs(page, 'wordbuilder', 1168, (v) => v.includes('-S'));
  await closeWordBuilder(page, 2);
  await page.close();
});

test('a Russian translation word gets its paradigm page on the grammar sheet', async () => {
  const { page } = await openWindow();
  await menu(page, 'menu-wordsmenu', 'menu-wordbuilder');
  await dialog(page, 'wordbuilder').waitFor();
  await control(page, 'wordbuilder', 1255).check();
  await serverHas(page, 'wordbuilder', 1255, '1');
  await fill(page, 'wordbuilder', 1164, 'стол');
  await serverHas(page, 'wordbuilder', 1164, 'стол');
  const noun = await control(page, 'wordbuilder', 1161).evaluate((s) => [...s.options].map((o) => o.value).find((v) => v.startsWith('N')));
  await control(page, 'wordbuilder', 1161).selectOption(noun);
  await serverHas(page, 'wordbuilder', 1161, noun);
  await waitFor('the grammar button enabled', async () => control(page, 'wordbuilder', 1165).isEnabled(), 20000);
  await control(page, 'wordbuilder', 1165).click();
  await dialog(page, 'gramsheet').waitFor();
  const tabs = dialog(page, 'gramsheet').locator('[role="tab"]');
  const captions = await tabs.allTextContents();
  const at = captions.findIndex((c) => /Парадигма существительного/.test(c));
  assert.ok(at >= 0, captions.join('|'));
  await tabs.nth(at).click();
  // The kernel's forms of the lemma fill the rows.
  await waitFor('the forms of стол', async () => {
    const d = Number(await dialog(page, 'gramsheet').getAttribute('data-dialog'));
    const s = (await api(`/api/dialog/state?d=${d}`)).body;
    return s.controls.some((c) => c.value === 'столом');
  }, 20000);
  await shot(page, 'paradigm');
  await control(page, 'gramsheet', 2).click();
  await dialog(page, 'gramsheet').waitFor({ state: 'detached' });
  await closeWordBuilder(page, 2);
  await page.close();
});
