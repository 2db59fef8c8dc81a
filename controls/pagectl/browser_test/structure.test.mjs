// Translated pages compared with their originals in headless Chromium: the
// element list, tag for tag with its attributes, is the same except for
// the elements the control reports as moved (and the values of the
// attributes it translates: alt, title, value, face), and every text block
// with words in it comes out translated. The pages are loaded with
// JavaScript off: page scripts never run. Screenshots go to OUT_DIR.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const { KETREL_PAGE, FAQ_DIR, OUT_DIR } = process.env;
// A few pages, the largest of each language, to keep the check short.
const PAGES = [
  ['en', 'pkg-basics.en.html'],
  ['de', 'de/pkg-basics.de.html'],
  ['fr', 'fr/pkg-basics.fr.html'],
];

let browser;
before(async () => {
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
    timeout: 120000,
  });
});
after(async () => { await browser?.close(); });

// Runs in the page: applies the reported moves to the original, then lists
// the elements and the text of the blocks.
function describe(moves) {
  const all = [...document.getElementsByTagName('*')];
  const holders = new Map();
  for (const [from] of moves) {
    if (!all[from]) continue;
    const c = document.createComment('');
    all[from].replaceWith(c);
    holders.set(from, c);
  }
  for (const [from, to] of moves) if (holders.has(from) && all[to]) holders.get(from).replaceWith(all[to]);
  const translated = new Set(['alt', 'title', 'value', 'face']);
  const elements = [...document.getElementsByTagName('*')].map((e) =>
    e.tagName + [...e.attributes].map((a) => ` ${a.name}` + (translated.has(a.name) ? '' : `="${a.value}"`)).join(''));
  const found = [...document.querySelectorAll('title,p,li,dt,dd,h1,h2,h3,h4,h5,h6,td,th,caption')];
  const blocks = found.map((e) => (e.tagName === 'TITLE' ? e.textContent : e.innerText).replace(/\s+/g, ' ').trim());
  // The block's words outside code: names of commands and files are not
  // translated.
  const prose = found.map((e) => {
    const c = e.cloneNode(true);
    for (const code of c.querySelectorAll('code,tt,kbd,samp,var,pre')) code.remove();
    return c.textContent.replace(/\s+/g, ' ').trim();
  });
  return { elements, blocks, prose };
}

for (const [lang, name] of PAGES) {
  test(`${lang} into Russian: ${name}`, async () => {
    const source = path.join(FAQ_DIR, name);
    const out = path.join(OUT_DIR, `${lang}-${path.basename(name)}`);
    const run = spawnSync(KETREL_PAGE, ['--from', lang, '--to', 'ru', '--quiet', '--report', source, out],
      { encoding: 'utf8', timeout: 600000 });
    assert.equal(run.status, 0, run.stderr);
    const moves = [...run.stderr.matchAll(/^moved (-?\d+) (-?\d+)$/gm)].map((m) => [Number(m[1]), Number(m[2])]);
    const context = await browser.newContext({ javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(pathToFileURL(source).href);
    const original = await page.evaluate(describe, moves);
    await page.goto(pathToFileURL(out).href);
    const translated = await page.evaluate(describe, []);
    await page.screenshot({ path: `${out}.png` });
    await context.close();

    const first = original.elements.findIndex((e, i) => e !== translated.elements[i]);
    assert.equal(first === -1 && original.elements.length === translated.elements.length, true,
      `element lists differ at ${first}: ${original.elements[first]} / ${translated.elements[first]}` +
      ` (${original.elements.length} / ${translated.elements.length} elements)`);
    assert.equal(translated.blocks.length, original.blocks.length);
    // A block with words of letters outside code must change. (A block of
    // one word alone, a term such as "preinst", may be a name the engine
    // rightly keeps.)
    const untranslated = original.blocks.filter((b, i) =>
      /\p{L}{2,}[^\p{L}]+\p{L}{2,}/u.test(original.prose[i]) && b === translated.blocks[i]);
    assert.deepEqual(untranslated, [], `${untranslated.length} blocks left untranslated`);
    console.log(`${name}: ${original.elements.length} elements, ${original.blocks.length} blocks, ${moves.length} moved; ` +
      run.stderr.trim().split('\n').filter((l) => !l.startsWith('moved ')).join('; '));
  });
}
