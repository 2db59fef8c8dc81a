// Letters the engine's code page lacks, through webket98's translate call:
// every sentence of cli/testdata/kept_letters.tsv sent as a selection of
// each pane (the source pane's goes through the page control, the
// translated pane's straight to the translator) in its own direction; each
// word the table names comes back exactly as written, and no seal or other
// marker of the engine's edge reaches the answer. No browser is needed: the
// calls are the ones the program's page makes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as e2e from './helpers.mjs';

const { OUT_DIR, KEPT_LETTERS } = process.env;
const ROOT = path.join(OUT_DIR, 'kept-letters');

// The window's directions, by the pair's letters.
const DIRECTIONS = { RUEN: 0, ENRU: 1, RUDE: 2, DERU: 3, RUFR: 4, FRRU: 5 };

const cases = fs.readFileSync(KEPT_LETTERS, 'utf8').split('\n')
  .filter((line) => line !== '' && !line.startsWith('#'))
  .map((line) => {
    const [pair, source, words] = line.split('\t');
    return { pair, source, words: words.split(' | ') };
  });

const marker = (text) => /qzjv|xqzj|[\uE000-\uF8FF]/i.test(text);

let program;
before(async () => {
  fs.rmSync(ROOT, { recursive: true, force: true });
  fs.mkdirSync(path.join(ROOT, 'config'), { recursive: true });
  program = await e2e.startProgram({ env: { XDG_CONFIG_HOME: path.join(ROOT, 'config'), HOME: ROOT }, cwd: ROOT });
});
after(() => e2e.shutDown({ program }));

test('the letters a code page lacks come back as written from both panes, in every direction', async () => {
  assert.deepEqual(new Set(cases.map((c) => c.pair)), new Set(Object.keys(DIRECTIONS)), 'every direction has a sentence');
  const window = (await e2e.api(program, '/api/window', {})).body.window;
  assert.equal(typeof window, 'number');
  const failures = [];
  for (const c of cases) {
    const set = await e2e.api(program, '/api/command', { window, command: 'direction', value: DIRECTIONS[c.pair] });
    assert.equal(set.body.ok, true, `direction ${c.pair}`);
    for (const pane of ['source', 'translated']) {
      const r = await e2e.api(program, '/api/command', { window, command: 'translateText', text: c.source, pane });
      assert.equal(r.status, 200);
      assert.equal(r.body.ok, true, `${c.pair} ${pane}: ${c.source}`);
      const text = r.body.text;
      const lost = c.words.filter((w) => !text.includes(w));
      if (lost.length > 0 || marker(text)) failures.push(`${c.pair} ${pane}: ${c.source} -> ${text}`);
    }
  }
  assert.deepEqual(failures, []);
});
