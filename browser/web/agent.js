// The program's one script in a pane document (the page's own scripts do
// not run there). It hands the window what the pane's user does (a link
// followed, scrolling, what is selected) and does what the window asks (scroll,
// zoom, find, print, take the latest translation). Links and forms are
// never followed by the pane itself: the window loads the page (or, for a
// link inside a frame, that frame) and both panes show our copies.
//
// Elements are numbered as the server's copy numbers them (its `all`
// collection): html 0, head 1, then the page's own, after the three of
// ours that the server puts first in the head. The panes keep in step by
// those numbers: the element at the top of one pane is put at the top of
// the other, whatever the lengths of the two texts. The translated pane
// takes the translation as it comes by the elements the server says were
// rewritten since the copy it has, and loads its frame whole only when it
// is told to (a frame done, another page) or when what it has no longer
// matches.
(() => {
  const params = new URL(document.currentScript.src).searchParams;
  const side = params.get('s');
  const frame = Number(params.get('f')) || 0;
  const windowId = params.get('w');
  const generation = params.get('g');
  let version = Number(params.get('v')) || 0;
  const ui = params.get('ui');
  const uiOrigins = [`http://127.0.0.1:${ui}`, `http://localhost:${ui}`];
  const isPane = window.parent === window.top;
  // The program's page is the outermost of our ancestors; where the browser
  // says which name it was opened by, only that one is written to.
  const top = location.ancestorOrigins?.[location.ancestorOrigins.length - 1];
  const toOrigins = uiOrigins.includes(top) ? [top] : uiOrigins;
  // Where the other agents of the pane find this frame's number.
  window.ketrelFrame = frame;
  const toUi = (message) => {
    for (const origin of toOrigins) window.top.postMessage(message, origin);
  };
  const childFrames = () => [...document.querySelectorAll('iframe,frame')].map((f) => f.contentWindow).filter(Boolean);
  const scroller = () => document.scrollingElement || document.documentElement;
  const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

  const ours = 3;  // base, meta and this script, first in the head
  const elements = () => document.getElementsByTagName('*');
  const elementAt = (seq) => elements()[seq < 2 ? seq : seq + ours];
  const seqOf = (el) => {
    const i = Array.prototype.indexOf.call(elements(), el);
    return i < 2 ? i : i < 2 + ours ? -1 : i - ours;
  };

  // ---- Links ----
  // The pane of this document: the frame whose parent is the program's page.
  function paneRoot() {
    let w = window;
    while (w.parent !== w.top) w = w.parent;
    return w;
  }
  const frameOf = (w) => {
    try {
      const f = Number(w.ketrelFrame);
      return Number.isInteger(f) ? f : 0;
    } catch {
      return 0;
    }
  };
  function findNamed(w, name) {
    for (let i = 0; i < w.frames.length; i++) {
      const child = w.frames[i];
      try {
        if (child.name === name) return child;
      } catch {
        continue;
      }
      const inner = findNamed(child, name);
      if (inner) return inner;
    }
    return null;
  }
  // Where a link goes: a frame's number (0 the whole window), or 'new' for
  // a window of its own (a target no frame has, as browsers take it).
  function targetOf(name) {
    const t = String(name || '').trim();
    const lower = t.toLowerCase();
    if (!t || lower === '_self') return frame;
    if (lower === '_top') return 0;
    if (lower === '_parent') return window.parent === window.top ? 0 : frameOf(window.parent);
    if (lower === '_blank') return 'new';
    const named = findNamed(paneRoot(), t);
    return named ? frameOf(named) : 'new';
  }

  document.addEventListener('click', (e) => {
    const a = e.target instanceof Element ? e.target.closest('a[href],area[href]') : null;
    if (!a) return;
    e.preventDefault();
    const target = new URL(a.href, document.baseURI);
    // A local page's links name files beside it through this server: a
    // page never opens a local file.
    if (target.origin === location.origin) return;
    const here = new URL(document.baseURI);
    if (target.hash && target.href.split('#')[0] === here.href.split('#')[0]) {
      const name = decodeURIComponent(target.hash.slice(1));
      (document.getElementById(name) || document.getElementsByName(name)[0])?.scrollIntoView();
      return;
    }
    if (target.protocol !== 'http:' && target.protocol !== 'https:') return;
    const where = targetOf(a.target);
    if (where === 'new') toUi({ kind: 'newWindow', href: target.href });
    else toUi({ kind: 'navigate', href: target.href, frame: where });
  }, true);
  document.addEventListener('submit', (e) => e.preventDefault(), true);

  // ---- Keeping the panes in step ----
  // Where the pane is: the element at the top of the view and how far into
  // it the view starts, with the scroll as shares of the whole for a pane
  // whose elements are not the same.
  function position() {
    const el = scroller();
    const at = {
      x: el.scrollLeft / Math.max(1, el.scrollWidth - el.clientWidth),
      y: el.scrollTop / Math.max(1, el.scrollHeight - el.clientHeight),
      seq: -1,
      frac: 0,
    };
    const top = document.elementFromPoint(Math.max(1, Math.min(innerWidth / 2, innerWidth - 1)), 1);
    if (top && top !== document.body && top !== document.documentElement) {
      const r = top.getBoundingClientRect();
      at.seq = seqOf(top);
      at.frac = r.height > 0 ? Math.max(0, Math.min(1, -r.top / r.height)) : 0;
    }
    return at;
  }
  let following = null;
  function follow(m) {
    const el = scroller();
    const was = [el.scrollLeft, el.scrollTop];
    const target = Number.isInteger(m.seq) && m.seq >= 0 ? elementAt(m.seq) : null;
    if (target && target !== document.body && target !== document.documentElement && m.y > 0) {
      const r = target.getBoundingClientRect();
      el.scrollTop += r.top + (Number(m.frac) || 0) * r.height;
      el.scrollLeft = (Number(m.x) || 0) * (el.scrollWidth - el.clientWidth);
    } else {
      el.scrollTo((Number(m.x) || 0) * (el.scrollWidth - el.clientWidth), (Number(m.y) || 0) * (el.scrollHeight - el.clientHeight));
    }
    // The scroll this makes is not the user's, and is not sent back; one
    // that did not move sends no event to pass over. Only the place it made
    // is passed over: a scroll of another kind in the same frame (the pane
    // following the translation) still goes to the other pane.
    following = el.scrollLeft !== was[0] || el.scrollTop !== was[1] ? [el.scrollLeft, el.scrollTop] : null;
  }
  let scheduled = false;
  // Set while the pane goes where the translation is: that scroll is not
  // the reader's, and the window does not take it for the reader's place.
  let tracking = false;
  // When the reader last used the wheel, a key or the pointer in the pane:
  // a scroll soon after is the reader's (one the page's layout makes while
  // the translation comes in is not).
  let lastInput = -Infinity;
  for (const kind of ['wheel', 'keydown', 'pointerdown', 'touchmove']) {
    window.addEventListener(kind, () => { lastInput = performance.now(); }, { capture: true, passive: true });
  }
  window.addEventListener('scroll', () => {
    if (!isPane || scheduled) return;
    scheduled = true;
    requestAnimationFrame(() => {
      scheduled = false;
      const made = following;
      following = null;
      const auto = tracking;
      tracking = false;
      const el = scroller();
      if (made && made[0] === el.scrollLeft && made[1] === el.scrollTop) return;
      toUi({ kind: 'scroll', side, auto, user: performance.now() - lastInput < 1000, ...position() });
    });
  });

  // ---- Selection ----
  // The text selected now in the pane or any frame of it, asked for when
  // the user translates: never remembered from an earlier page.
  function selectedText(w) {
    let text = '';
    try {
      text = String(w.getSelection());
    } catch {
      return '';
    }
    if (text.trim()) return text;
    for (let i = 0; i < w.frames.length; i++) {
      const inner = selectedText(w.frames[i]);
      if (inner) return inner;
    }
    return '';
  }

  // ---- The translation as it comes ----
  // The frame whole, as the server has it now; false when it is not there.
  async function loadWhole() {
    const r = await fetch(location.href, { cache: 'no-store' });
    if (!r.ok) return false;
    const fresh = new DOMParser().parseFromString(await r.text(), 'text/html');
    const script = fresh.querySelector('script[src*="/agent.js"]');
    const v = script ? Number(new URL(script.getAttribute('src'), location.href).searchParams.get('v')) : NaN;
    const at = isPane ? position() : null;
    document.title = fresh.title;
    document.body.replaceWith(document.adoptNode(fresh.body));
    if (at) follow(at);
    applyZoom();
    if (Number.isFinite(v)) version = v;
    return true;
  }
  // The elements rewritten since our version, each in its place; false when
  // what is here no longer matches the server's copy.
  function apply(answer) {
    for (const c of answer.changes) {
      const here = elementAt(c.seq);
      if (!here || here.localName !== c.tag || ['html', 'head', 'body', 'frameset'].includes(c.tag)) return false;
      const t = document.createElement('template');
      t.innerHTML = c.html;
      const fresh = t.content.firstElementChild;
      if (!fresh || t.content.childElementCount !== 1 || fresh.localName !== c.tag) return false;
      here.replaceWith(document.importNode(fresh, true));
    }
    return elements().length - ours === answer.count;
  }
  let updating = false;
  let again = false;
  async function update() {
    if (side !== '1') return;
    if (updating) { again = true; return; }
    updating = true;
    let changed = false;
    try {
      for (let tries = 0; tries < 50; tries++) {
        // Whole: the document's base is the page's own address.
        const r = await fetch(`${location.origin}${location.pathname}/changes?since=${version}`,
          { cache: 'no-store' });
        if (!r.ok) break;
        const answer = await r.json();
        if (answer.again) { await sleep(300); continue; }
        if (answer.gone) break;
        const at = isPane ? position() : null;
        if (answer.full || !apply(answer)) {
          changed = await loadWhole();
        } else {
          changed = answer.changes.length > 0;
          version = answer.version;
          if (at && changed) follow(at);
        }
        break;
      }
    } catch {
      // The next change asks again.
    } finally {
      updating = false;
      if (changed && isPane) toUi({ kind: 'updated', side, ...position() });
      // The version the pane shows now, for the window to say when the
      // translation is all there.
      if (isPane) toUi({ kind: 'shown', side, version, pending: again });
      if (again) { again = false; setTimeout(update, 100); }
    }
  }

  // ---- Zoom, print ----
  let zoom = 1;
  function applyZoom() {
    document.documentElement.style.zoom = String(zoom);
  }
  // The page setup as the print's page rule.
  function printPage(setup) {
    const s = setup || {};
    const papers = { A4: 'A4', A5: 'A5', Letter: 'letter', Legal: 'legal' };
    const m = (Array.isArray(s.margins) ? s.margins : [15, 15, 15, 15]).map((v) => `${Math.max(0, Math.min(100, Number(v) || 0))}mm`);
    let style = document.getElementById('ketrel-page-setup');
    if (!style) {
      style = document.createElement('style');
      style.id = 'ketrel-page-setup';
      document.head.append(style);
    }
    style.textContent = `@page { size: ${papers[s.paper] || 'A4'} ${s.landscape ? 'landscape' : 'portrait'}; margin: ${m.join(' ')}; }`;
    window.print();
  }

  window.addEventListener('message', (e) => {
    if (!uiOrigins.includes(e.origin) && e.origin !== location.origin) return;
    const m = e.data || {};
    if (m.kind === 'scrollTo' && isPane) {
      follow(m);
    } else if (m.kind === 'follow' && isPane) {
      const seq = Number(m.seq);
      const el = elementAt(seq);
      if (el && el !== document.body) {
        tracking = true;
        el.scrollIntoView({ block: 'nearest' });
      }
    } else if (m.kind === 'zoom') {
      zoom = Number(m.factor) || 1;
      applyZoom();
      for (const w of childFrames()) w.postMessage(m, location.origin);
    } else if (m.kind === 'find') {
      const found = window.find(String(m.text), false, Boolean(m.backwards), true);
      toUi({ kind: 'found', found });
    } else if (m.kind === 'reload') {
      update();
      for (const w of childFrames()) w.postMessage(m, location.origin);
    } else if (m.kind === 'reloadFrame') {
      if (Number(m.frame) === frame) location.reload();
      else for (const w of childFrames()) w.postMessage(m, location.origin);
    } else if (m.kind === 'print' && isPane) {
      printPage(m.setup);
    } else if (m.kind === 'getSelection' && isPane) {
      toUi({ kind: 'selectionNow', id: m.id, side, text: selectedText(window).slice(0, 65000) });
    }
  });

  document.addEventListener('DOMContentLoaded', () => {
    toUi({ kind: 'ready', side, frame, version });
    // What was translated while this copy was on its way.
    update();
  });
})();
