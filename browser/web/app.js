// The browser window in a tab: its bars, the two panes and the status bar.
// The window itself lives in the server; this page sends it commands and
// shows the state it pushes (server-sent events). The panes are documents
// of another origin; they talk to this page by messages only.

// The start address carries the program's token in its fragment, which no
// request sends: this origin keeps it, and it leaves the address at once.
const { keepStartToken, sessionToken, call, readEvents } = await import('./session.js');
keepStartToken();

const paneOrigin = document.body.dataset.paneOrigin;
const { AddressBox } = await import('./address.js');
const { openDialog, showDialog } = await import('./dialog.js');
const { installMenus } = await import('./menus.js');
const { setLanguage } = await import('./texts.js');

const $ = (id) => document.getElementById(id);
const panes = { source: $('source'), translated: $('translated') };
const zoomFactors = [1.5, 1.2, 1, 0.85, 0.7];

const api = (path, params = {}) => (Object.keys(params).length ? `${path}?${new URLSearchParams(params)}` : path);
let windowId = Number(new URLSearchParams(location.search).get('w')) || 0;
let state = null;
let shownGeneration = -1;
let shownVersion = -1;
let shownFollow = -1;
let shownSerials = [];
// The pane the user was last in (Print and Page setup act on it).
let activePane = 'translated';
// Where the user last put a pane, for the other to be put in step again
// once the translated one has taken new text.
let lastScroll = null;
// Where the reader is on the page (the panes go where the translation is
// while it runs, and come back here once it is all shown), and whether a
// translation has ended whose text the translated pane has yet to show.
let readerPlace = null;
let wasTranslating = false;
let backToReader = false;
// The frame runs the window had started by the last state shown.
let shownStarts = 0;
// The version of the translation the translated pane shows.
let paneVersion = -1;

async function command(name, extra = {}) {
  const r = await call(api('/api/command'), {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ window: windowId, command: name, ...extra }),
  });
  const answer = await r.json();
  if (answer.state) render(answer.state);
  return answer;
}

async function loadHistory() {
  const r = await call(api('/api/history'));
  addressBox.setItems((await r.json()).items);
}

function paneUrl(side, s) {
  return s.panes?.[side] ?? `${paneOrigin}/start`;
}

function post(pane, message) {
  pane.contentWindow?.postMessage(message, paneOrigin);
}

function render(s) {
  // A state older than the one shown (a command's answer that the stream
  // overtook: a load that failed at once) is not shown over it.
  if (state && s.window === state.window && Number(s.stamp) < Number(state.stamp)) return;
  state = s;
  // The interface's language, as the settings have it now.
  setLanguage(s.language);
  document.title = s.title ? `${s.title} - Webket98` : 'Webket98';
  // Without its data the program cannot translate: the window says so, and
  // what to run.
  $('engineerror').hidden = !s.engineError;
  $('engineerror').textContent = s.engineError || '';
  $('busy').classList.toggle('busy', Boolean(s.loading));
  $('busy').setAttribute('aria-busy', String(Boolean(s.loading)));
  if (document.activeElement !== $('address')) $('address').value = s.address;
  $('back').disabled = !s.canBack;
  $('forward').disabled = !s.canForward;
  const t = $('translate');
  t.textContent = s.translating || s.waiting ? 'Остановить перевод' : 'Перевод';
  t.classList.toggle('translating', s.translating || s.waiting);
  t.disabled = !(s.translating || s.waiting) && s.autoTranslate;
  $('auto').setAttribute('aria-pressed', String(s.autoTranslate));
  document.getElementById('menu-interactive')?.setAttribute('aria-checked', String(Boolean(s.interactive)));
  $('direction').value = String(s.direction);
  $('zoom').value = String(s.zoom);
  $('layout').value = String(s.layout);
  $('panes').classList.remove('layout0', 'layout1', 'layout2');
  $('panes').classList.add(`layout${s.layout}`);
  $('onewindow').hidden = s.layout === 2;
  $('progressbar').style.width = `${Math.max(0, Math.min(100, s.progress))}%`;
  $('progresstext').textContent = s.loading ? 'Загрузка страницы...' : s.progressText;
  $('directionname').textContent = s.directionName;
  if (s.ready && s.generation !== shownGeneration) {
    shownGeneration = s.generation;
    shownVersion = s.version;
    shownSerials = s.frames.map((f) => f.serial);
    lastScroll = null;
    readerPlace = null;
    backToReader = false;
    paneVersion = -1;
    panes.source.src = paneUrl(0, s);
    panes.translated.src = paneUrl(1, s);
  } else if (s.ready) {
    // A frame that a link in it navigated shows its new document in both
    // panes; the translated pane takes what was translated since.
    s.frames.forEach((f, i) => {
      if (f.serial > 0 && f.serial !== shownSerials[i]) {
        for (const p of Object.values(panes)) post(p, { kind: 'reloadFrame', frame: i });
      }
    });
    shownSerials = s.frames.map((f) => f.serial);
    if (s.version !== shownVersion) {
      shownVersion = s.version;
      post(panes.translated, { kind: 'reload' });
    }
  }
  // The panes show where the translation is at in the top document: one of
  // them goes there, and the other keeps in step with it as with the user's
  // scrolling (both moving on their own, they would cross).
  if (s.translating && s.currentFrame === 0 && s.follow.seq >= 0 && s.follow.seq !== shownFollow) {
    shownFollow = s.follow.seq;
    if (s.follow.translated) post(panes.translated, { kind: 'follow', seq: s.follow.seq });
    else if (s.follow.original) post(panes.source, { kind: 'follow', seq: s.follow.seq });
  }
  document.body.dataset.translating = String(s.translating);
  document.body.dataset.version = String(s.version);
  // A translation ran since the last state shown (it may have begun and
  // ended in between): once the translated pane shows all of it, the panes
  // go back to the reader's place.
  const ran = Number(s.framesStarted) !== shownStarts;
  shownStarts = Number(s.framesStarted);
  if (s.translating && !wasTranslating) {
    // Where the reader is as the translation starts: the place the panes
    // were last put in.
    backToReader = false;
    readerPlace = lastScroll?.at ?? readerPlace;
  }
  if (!s.translating && (wasTranslating || ran)) backToReader = true;
  wasTranslating = Boolean(s.translating);
  showStatus();
  if (backToReader && paneVersion >= s.version) paneShows(paneVersion);
  showEngineDialogs(s);
}

// The status bar's message: done only once the translated pane shows the
// whole translation, not when the server has finished it.
function showStatus() {
  const s = state;
  if (!s) return;
  const shown = !backToReader;
  $('message').textContent = s.message || (s.loading ? 'Загрузка страницы...'
    : s.waiting ? 'Ожидание перевода другого окна' : s.translating || (s.ready && !shown) ? 'Перевод...'
    : s.engineError ? 'Перевод невозможен' : s.ready ? 'Готово' : '');
  document.body.dataset.shown = String(shown);
}

// The translated pane shows `version`: the status may say done, and after a
// translation both panes go back to where the reader was.
function paneShows(version) {
  paneVersion = version;
  if (backToReader && state && !state.translating && version >= state.version) {
    backToReader = false;
    const at = readerPlace || { kind: 'scrollTo', x: 0, y: 0, seq: -1, frac: 0 };
    post(panes.source, at);
    post(panes.translated, at);
  }
  showStatus();
}

// The dialogs the engine opened over this window (progress, a modal sheet).
function showEngineDialogs(s) {
  for (const d of s.dialogs || []) showDialog(d.id);
}

// A selected text is translated into the selection dialog, a dropped one
// into the result dialog.
async function translateText(text, pane, dialog = 'selection') {
  const r = await openDialog(dialog, windowId, { text, pane });
  if (r?.error) $('message').textContent = r.error;
}

// The text selected in each pane now, as the panes answer (a pane that
// does not answer at once has none): never one remembered from a page
// shown before.
let asked = 0;
const answers = new Map();
function selectionsNow() {
  const id = ++asked;
  const got = { source: '', translated: '' };
  answers.set(id, got);
  for (const p of Object.values(panes)) post(p, { kind: 'getSelection', id });
  return new Promise((resolve) => {
    let waited = 0;
    const check = () => {
      if ((got.sourceDone && got.translatedDone) || waited >= 500) {
        answers.delete(id);
        resolve({ source: got.source, translated: got.translated });
        return;
      }
      waited += 25;
      setTimeout(check, 25);
    };
    check();
  });
}

// Print and Page setup of the pane the user was last in.
function printPane() {
  const pane = state?.layout === 2 || $('panes').classList.contains('onewindow') ? 'translated' : activePane;
  post(panes[pane], { kind: 'print', setup: state?.pageSetup });
}
window.addEventListener('blur', () => setTimeout(() => {
  if (document.activeElement === panes.source) activePane = 'source';
  if (document.activeElement === panes.translated) activePane = 'translated';
}, 0));

// Bars.
const addressBox = new AddressBox($('address'), $('history'));
$('addressbar').addEventListener('submit', async (e) => {
  e.preventDefault();
  const r = await command('navigate', { address: $('address').value });
  if (r.error) $('message').textContent = r.error;
  $('address').blur();
  loadHistory();
});
$('back').onclick = () => command('back');
$('forward').onclick = () => command('forward');
$('stop').onclick = () => command('stop');
$('refresh').onclick = () => command('refresh');
$('home').onclick = () => { if (state?.address) command('link', { address: state.address.replace(/^(https?:\/\/[^/]+).*$/, '$1/') }); };
$('zoom').onchange = () => command('zoom', { value: Number($('zoom').value) });
$('direction').onchange = () => command('direction', { value: Number($('direction').value) });
$('layout').onchange = () => command('layout', { value: Number($('layout').value) });
$('auto').onclick = () => command('autoTranslate');
$('onewindow').onclick = () => {
  const on = $('panes').classList.toggle('onewindow');
  $('onewindow').setAttribute('aria-pressed', String(on));
};
$('newwindow').onclick = () => window.open('/', '_blank', 'noopener');
$('translate').onclick = async () => {
  if (state?.translating || state?.waiting) return command('stopTranslate');
  const selection = await selectionsNow();
  if (selection.translated.trim()) return translateText(selection.translated, 'translated');
  if (selection.source.trim()) return translateText(selection.source, 'source');
  return command('translate');
};
$('print').onclick = printPane;
$('search').onclick = () => openDialog('search', windowId);
// Text dropped on the Translate button is translated and shown.
$('translate').addEventListener('dragover', (e) => e.preventDefault());
$('translate').addEventListener('drop', (e) => {
  e.preventDefault();
  const text = e.dataTransfer.getData('text/plain');
  if (text) translateText(text, 'source', 'result');
});

// Find on the page, in the translated pane.
function find(backwards) {
  const text = $('findtext').value;
  if (text) post(panes.translated, { kind: 'find', text, backwards });
}
$('findbutton').onclick = () => { $('findbar').hidden = false; $('findtext').focus(); };
$('findbar').addEventListener('submit', (e) => { e.preventDefault(); find(false); });
$('findprev').onclick = () => find(true);
$('findclose').onclick = () => { $('findbar').hidden = true; };
document.addEventListener('keydown', (e) => {
  if ((e.ctrlKey || e.metaKey) && e.key === 'f') { e.preventDefault(); $('findbutton').click(); }
  if (e.key === 'F5') { e.preventDefault(); command('refresh'); }
  // Escape in a dialog is that dialog's Cancel.
  if (e.key === 'Escape' && state?.translating && !document.querySelector('dialog[open]')) command('stopTranslate');
});

// Messages of the panes.
window.addEventListener('message', (e) => {
  if (e.origin !== paneOrigin) return;
  const from = e.source === panes.source.contentWindow ? 'source'
    : e.source === panes.translated.contentWindow ? 'translated' : 'frame';
  const m = e.data || {};
  switch (m.kind) {
    case 'ready':
      if (from !== 'frame') post(panes[from], { kind: 'zoom', factor: zoomFactors[state?.zoom ?? 2] });
      if (from === 'translated' && Number.isFinite(m.version)) paneShows(m.version);
      break;
    case 'shown':
      if (from === 'translated' && Number.isFinite(m.version) && !m.pending) paneShows(m.version);
      break;
    case 'scroll': {
      // The panes follow each other's scrolling, element by element.
      const at = { kind: 'scrollTo', x: m.x, y: m.y, seq: m.seq, frac: m.frac };
      if (from === 'source') post(panes.translated, at);
      if (from === 'translated') post(panes.source, at);
      if (from !== 'frame') lastScroll = { from, at };
      // While a translation runs the panes move with it; only the reader's
      // own scrolling moves the place they come back to.
      if (from !== 'frame' && !m.auto && (m.user || (!state?.translating && !backToReader))) readerPlace = at;
      break;
    }
    case 'updated':
      // The translated pane took new text: back in step with the source
      // where the user left it, or, when it leads (it followed the
      // translation), the source goes where it now stands.
      if (from !== 'translated') break;
      if (lastScroll?.from === 'source') post(panes.translated, lastScroll.at);
      else post(panes.source, { kind: 'scrollTo', x: m.x, y: m.y, seq: m.seq, frac: m.frac });
      break;
    case 'selectionNow': {
      const got = answers.get(m.id);
      if (got && from !== 'frame') {
        got[from] = String(m.text || '');
        got[`${from}Done`] = true;
      }
      break;
    }
    case 'navigate': {
      const frame = Number(m.frame) || 0;
      if (frame > 0) command('navigateFrame', { address: String(m.href || ''), value: frame });
      else command('link', { address: String(m.href || '') });
      break;
    }
    case 'newWindow':
      // A page asked for a new window: one of ours, with that page.
      window.open(`/?open=${encodeURIComponent(String(m.href || ''))}`, '_blank', 'noopener');
      break;
    case 'found':
      $('findresult').textContent = m.found ? '' : 'Не найдено';
      break;
    default:
  }
});

// The zoom follows the state.
let shownZoom = -1;
function applyZoom() {
  if (!state || state.zoom === shownZoom) return;
  shownZoom = state.zoom;
  for (const p of Object.values(panes)) post(p, { kind: 'zoom', factor: zoomFactors[state.zoom] });
}

// The states of the windows come over one stream that every tab of this
// browser shares (a shared worker holds it): a browser opens at most six
// connections to a site, and a stream for each tab would take them all
// from the sixth tab on.
function followState(onState) {
  if (typeof SharedWorker === 'function') {
    const worker = new SharedWorker('/events.js', { name: 'webket98-events', type: 'module' });
    worker.port.onmessage = (e) => onState(e.data);
    worker.port.start();
    worker.port.postMessage({ window: windowId, token: sessionToken() });
    window.addEventListener('pagehide', () => worker.port.postMessage({ leave: true }));
    return;
  }
  (async () => {
    for (;;) {
      const r = await readEvents(api('/api/events', { w: windowId }), sessionToken(),
        (data) => onState(JSON.parse(data))).catch(() => ({}));
      await new Promise((later) => setTimeout(later, r.retry ?? 2000));
    }
  })();
}

function noSession() {
  $('message').textContent = 'Нет доступа: откройте адрес, который напечатал webket98';
}

// The window: the one this tab had, or a new one.
async function start() {
  if (windowId) {
    const r = await call(api('/api/state', { w: windowId }));
    if (r.ok) render(await r.json());
    else windowId = 0;
  }
  let startAddress = '';
  if (!windowId) {
    const answer = await call(api('/api/window'), { method: 'POST' });
    if (answer.status === 403) return noSession();
    const r = await answer.json();
    windowId = r.window;
    // A window a page asked for opens that page; another, the start address.
    startAddress = new URLSearchParams(location.search).get('open') || r.start;
    history.replaceState(null, '', `/?w=${windowId}`);
    if (r.state) render(r.state);
  }
  followState((s) => { render(s); applyZoom(); });
  await loadHistory();
  if (startAddress) command('link', { address: startAddress });
  // A closed tab closes its window (after a running frame has stopped);
  // the call outlives the page (keepalive), as a beacon would, with the
  // session's header that a beacon cannot send.
  window.addEventListener('pagehide', () => {
    call(api('/api/command'), {
      method: 'POST',
      keepalive: true,
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ window: windowId, command: 'close' }),
    }).catch(() => {});
  });
  installMenus({
    windowId: () => windowId,
    command,
    message: (t) => { $('message').textContent = t; },
    selection: selectionsNow,
    print: printPane,
  });
  document.body.dataset.window = String(windowId);
}
start();
