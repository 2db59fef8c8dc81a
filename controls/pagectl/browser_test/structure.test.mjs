// Translated pages compared with their originals in headless Chromium:
// every page of Debian's FAQ and of the Debian Reference, in English,
// German and French, and of Python's tutorial in English. The element
// list, tag for tag with its attributes, is the same except for the elements the control reports as moved (and the
// values of the attributes it translates: alt, title, value, face); the
// text of pre, code, kbd, samp, tt and var and of what is marked
// translate="no" is identical; no id is repeated; and the text blocks with
// words outside code in them come out translated (all but a few). The
// pages are loaded with JavaScript off: page scripts never run. The figures of the whole set are printed at
// the end and written to OUT_DIR/structure.json; a page that fails leaves
// its screenshot in OUT_DIR.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const { KETREL_PAGE, FAQ_DIR, REFERENCE_DIR, PYDOC_DIR, OUT_DIR } = process.env;
const LANGUAGES = ['en', 'de', 'fr'];
const JOBS = Number(process.env.KETREL_PAGE_JOBS || 4);
// The least share of a page's prose blocks that must come out translated:
// the French Reference leaves whole passages in English, which a French
// engine rightly leaves too (chapter 7 keeps about a tenth).
const MIN_TRANSLATED = 0.85;
// The test command checks a sample of each language (a FAQ chapter rich
// in pre, and two Reference chapters); the long run (ZQ_LONG_RUN) checks
// every page. KETREL_PAGE_ONLY: a pattern of the pages to check instead.
const SAMPLE = /(FAQ\/(..\/)?pkg-basics|debian-reference\/ch0[37]|debian-reference\/ch10)\.(en|de|fr)\.html$|tutorial\/(controlflow|errors)\.html$/;
const ONLY = process.env.KETREL_PAGE_ONLY ? new RegExp(process.env.KETREL_PAGE_ONLY)
  : process.env.ZQ_LONG_RUN ? /./ : SAMPLE;
// Pages the HTML parser reads otherwise than Chromium does: chapter 10 of
// the Reference opens <a id=x/> (XHTML) before a list whose items hold
// links, and gumbo's adoption of the misnested <a> elements differs from
// Chromium's, so the page as read (and so as written) has its copies of
// <a> elsewhere. The translation keeps what was read; the element list is
// expected to differ there, and the test says so when it no longer does.
const PARSER_DIFFERS = /debian-reference\/ch10\.(en|de|fr)\.html$/;

// [language, set, file]: every HTML page of the two documents.
const PAGES = [];
for (const lang of LANGUAGES) {
  const faq = lang === 'en' ? FAQ_DIR : path.join(FAQ_DIR, lang);
  for (const f of fs.readdirSync(faq).filter((f) => f.endsWith(`.${lang}.html`)).sort()) PAGES.push([lang, 'faq', path.join(faq, f)]);
  for (const f of fs.readdirSync(REFERENCE_DIR).filter((f) => f.endsWith(`.${lang}.html`)).sort())
    PAGES.push([lang, 'reference', path.join(REFERENCE_DIR, f)]);
}
// Python's tutorial, in the shape Sphinx writes: code between words and in
// links, numbered headings.
if (PYDOC_DIR) {
  for (const f of fs.readdirSync(PYDOC_DIR).filter((f) => f.endsWith('.html')).sort())
    PAGES.push(['en', 'tutorial', path.join(PYDOC_DIR, f)]);
}

// The pages translated by ketrel-page, JOBS at a time, each as a promise
// of its output, status, report and seconds.
const translations = new Map();
{
  let running = 0;
  const waiting = [];
  const translate = (lang, set, source) => new Promise((resolve) => {
    const out = path.join(OUT_DIR, `${set}-${path.basename(source)}`);
    const start = () => {
      ++running;
      const began = Date.now();
      const child = spawn(KETREL_PAGE, ['--from', lang, '--to', 'ru', '--quiet', '--report', source, out]);
      let stderr = '';
      child.stderr.on('data', (d) => { stderr += d; });
      child.on('close', (status) => {
        --running;
        if (waiting.length > 0) waiting.shift()();
        resolve({ out, status, stderr, seconds: (Date.now() - began) / 1000 });
      });
    };
    if (running < JOBS) start();
    else waiting.push(start);
  });
  for (const [lang, set, source] of PAGES.filter(([, , p]) => ONLY.test(p))) translations.set(source, translate(lang, set, source));
}

const totals = { pages: 0, elements: 0, elementsSame: 0, moved: 0, pre: 0, preSame: 0, code: 0, codeSame: 0, prose: 0, proseTranslated: 0 };
let largest = null;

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
// the elements, the text of the blocks and the text kept as it is.
// In the original, the parser's copies of an element left open (an
// <a id=x/> of XHTML, copied into every paragraph after it) repeat its id:
// the translation keeps the id on the first only, since a page names each
// once, so the original is listed so too (`once`). An id the page's own
// source writes twice (Python's pages name their top and bottom bars alike)
// is the page's: it stays on both (`ownRepeats`).
function describe([moves, once, ownRepeats]) {
  const own = new Set(ownRepeats);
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
  const named = new Set();
  const ids = [];
  const elements = [...document.getElementsByTagName('*')].map((e) => {
    const kept = [...e.attributes].filter((a) => {
      if (a.name !== 'id' && !(a.name === 'name' && e.tagName === 'A')) return true;
      if (own.has(a.value)) return true;
      ids.push(`${a.name}=${a.value}`);
      if (named.has(`${a.name}=${a.value}`)) return !once;
      named.add(`${a.name}=${a.value}`);
      return true;
    });
    return e.tagName + kept.map((a) => ` ${a.name}` + (translated.has(a.name) ? '' : `="${a.value}"`)).join('');
  });
  const found = [...document.querySelectorAll('title,p,li,dt,dd,h1,h2,h3,h4,h5,h6,td,th,caption')];
  const blocks = found.map((e) => (e.tagName === 'TITLE' ? e.textContent : e.innerText).replace(/\s+/g, ' ').trim());
  // The block's words outside code: names of commands and files are not
  // translated.
  const prose = found.map((e) => {
    const c = e.cloneNode(true);
    for (const code of c.querySelectorAll('code,tt,kbd,samp,var,pre,[translate=no],.notranslate')) code.remove();
    return c.textContent.replace(/\s+/g, ' ').trim();
  });
  const pre = [...document.querySelectorAll('pre')].map((e) => e.textContent);
  const code = [...document.querySelectorAll('code,kbd,samp,tt,var,[translate=no],.notranslate')]
    .filter((e) => !e.closest('pre')).map((e) => e.textContent);
  // The numbers that open Sphinx's headings ("4.1. "), each first in its
  // heading or link.
  const numbers = [...document.querySelectorAll('.section-number')]
    .map((e) => (e.previousSibling && e.previousSibling.textContent.trim() !== '' ? 'after text: ' : '') + e.textContent);
  return { elements, blocks, prose, pre, code, numbers, repeatedIds: ids.length - named.size };
}

// Where two lists first differ (-1: nowhere), and how many places agree.
function compare(a, b) {
  let same = 0;
  let first = -1;
  for (let i = 0; i < Math.max(a.length, b.length); ++i) {
    if (a[i] === b[i]) ++same;
    else if (first < 0) first = i;
  }
  return { same, first };
}

for (const [lang, set, source] of PAGES.filter(([, , p]) => ONLY.test(p))) {
  const name = `${set}/${path.basename(source)}`;
  test(`${lang} into Russian: ${name}`, async () => {
    const run = await translations.get(source);
    assert.equal(run.status, 0, run.stderr);
    const moves = [...run.stderr.matchAll(/^moved (-?\d+) (-?\d+)$/gm)].map((m) => [Number(m[1]), Number(m[2])]);
    const context = await browser.newContext({ javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(pathToFileURL(source).href);
    const written = new Map();
    for (const m of fs.readFileSync(source, 'latin1').matchAll(/\s(?:id|name)="([^"]+)"/g)) written.set(m[1], (written.get(m[1]) ?? 0) + 1);
    const ownRepeats = [...written].filter(([, n]) => n > 1).map(([id]) => id);
    const original = await page.evaluate(describe, [moves, true, ownRepeats]);
    await page.goto(pathToFileURL(run.out).href);
    const translated = await page.evaluate(describe, [[], false, ownRepeats]);

    const elements = compare(original.elements, translated.elements);
    const pre = compare(original.pre, translated.pre);
    const code = compare(original.code, translated.code);
    const numbers = compare(original.numbers, translated.numbers);
    // A prose block must change. Prose: two words of letters with a blank
    // between them, outside code and addresses (a block of one word alone,
    // a term such as "preinst" or a package such as ibus-mozc, may be a
    // name the engine rightly keeps).
    const prose = original.blocks.map((b, i) =>
      /\p{L}{2,}\s+\p{L}{2,}/u.test(original.prose[i].replace(/\b[a-z]+:\/\/\S*/g, '')));
    const untranslated = original.blocks.filter((b, i) => prose[i] && b === translated.blocks[i]);
    totals.pages += 1;
    totals.elements += original.elements.length;
    totals.elementsSame += original.elements.length === translated.elements.length ? elements.same : 0;
    totals.moved += moves.length;
    totals.pre += original.pre.length;
    totals.preSame += pre.same;
    totals.code += original.code.length;
    totals.codeSame += code.same;
    totals.prose += prose.filter(Boolean).length;
    totals.proseTranslated += prose.filter(Boolean).length - untranslated.length;
    const bytes = fs.statSync(source).size;
    if (largest === null || bytes > largest.bytes) largest = { name, bytes, seconds: run.seconds };
    console.log(`${name}: ${original.elements.length} elements, ${original.pre.length} pre, ${original.blocks.length} blocks, ` +
      `${moves.length} moved, ${untranslated.length} untranslated, ${run.seconds.toFixed(2)} s; ` +
      run.stderr.trim().split('\n').filter((l) => !l.startsWith('moved ')).join('; '));

    const failed = elements.first !== -1 || pre.first !== -1 || code.first !== -1 || numbers.first !== -1 || untranslated.length > 0;
    if (failed) await page.screenshot({ path: `${run.out}.png` });
    await context.close();
    if (PARSER_DIFFERS.test(source)) {
      assert.notEqual(elements.first, -1, 'the parser now reads this page as Chromium does: take it out of PARSER_DIFFERS');
      totals.parserDiffers = (totals.parserDiffers ?? 0) + 1;
    } else assert.equal(elements.first, -1,
      `element lists differ at ${elements.first}: ${original.elements[elements.first]} / ${translated.elements[elements.first]}` +
      ` (${original.elements.length} / ${translated.elements.length} elements)`);
    assert.equal(translated.repeatedIds, 0, 'an id or anchor name is repeated');
    assert.equal(translated.blocks.length, original.blocks.length);
    assert.equal(pre.first, -1, `pre ${pre.first} differs: ${JSON.stringify(original.pre[pre.first])} / ${JSON.stringify(translated.pre[pre.first])}`);
    assert.equal(code.first, -1, `code ${code.first} differs: ${JSON.stringify(original.code[code.first])} / ${JSON.stringify(translated.code[code.first])}`);
    assert.equal(numbers.first, -1,
      `heading number ${numbers.first} differs: ${JSON.stringify(original.numbers[numbers.first])} / ${JSON.stringify(translated.numbers[numbers.first])}`);
    // Blocks may rightly stay as they are (a heading of command names, a
    // French page's paragraph left in English by its translators), so
    // what is asked is a share; they are listed for a reader.
    if (untranslated.length > 0) console.log(`  left as they were: ${JSON.stringify(untranslated)}`);
    const share = prose.filter(Boolean).length === 0 ? 1 : 1 - untranslated.length / prose.filter(Boolean).length;
    assert.ok(share >= MIN_TRANSLATED, `${untranslated.length} of ${prose.filter(Boolean).length} blocks left untranslated`);
  });
}

after(() => {
  const share = (a, b) => (b === 0 ? 100 : (100 * a) / b).toFixed(2);
  const figures = {
    ...totals,
    elementsSameShare: share(totals.elementsSame, totals.elements),
    preSameShare: share(totals.preSame, totals.pre),
    codeSameShare: share(totals.codeSame, totals.code),
    proseTranslatedShare: share(totals.proseTranslated, totals.prose),
    largest,
  };
  fs.writeFileSync(path.join(OUT_DIR, 'structure.json'), `${JSON.stringify(figures, null, 2)}\n`);
  console.log(`structure: ${JSON.stringify(figures)}`);
});
