// The program's one script in a pane document (the page's own scripts do
// not run there). It hands the window what the pane's user does (a link
// followed, scrolling, a selection) and does what the window asks (scroll,
// zoom, find, show the latest translation). Links and forms are never
// followed by the pane itself: the window loads the page and both panes
// show our copies.
(() => {
  const params = new URL(document.currentScript.src).searchParams;
  const side = params.get('s');
  const frame = params.get('f');
  const ui = params.get('ui');
  const uiOrigins = [`http://127.0.0.1:${ui}`, `http://localhost:${ui}`];
  const isPane = window.parent === window.top;
  const toUi = (message) => {
    for (const origin of uiOrigins) window.top.postMessage(message, origin);
  };
  const childFrames = () => [...document.querySelectorAll('iframe,frame')].map((f) => f.contentWindow).filter(Boolean);

  document.addEventListener('click', (e) => {
    const a = e.target instanceof Element ? e.target.closest('a[href],area[href]') : null;
    if (!a) return;
    e.preventDefault();
    const target = new URL(a.href, document.baseURI);
    const here = new URL(document.baseURI);
    if (target.hash && target.href.split('#')[0] === here.href.split('#')[0]) {
      const name = decodeURIComponent(target.hash.slice(1));
      (document.getElementById(name) || document.getElementsByName(name)[0])?.scrollIntoView();
      return;
    }
    if (target.protocol === 'http:' || target.protocol === 'https:') toUi({ kind: 'navigate', href: target.href });
  }, true);
  document.addEventListener('submit', (e) => e.preventDefault(), true);

  let following = false;
  let scheduled = false;
  window.addEventListener('scroll', () => {
    if (!isPane || scheduled) return;
    scheduled = true;
    requestAnimationFrame(() => {
      scheduled = false;
      if (following) { following = false; return; }
      const el = document.scrollingElement || document.documentElement;
      toUi({
        kind: 'scroll', side,
        x: el.scrollLeft / Math.max(1, el.scrollWidth - el.clientWidth),
        y: el.scrollTop / Math.max(1, el.scrollHeight - el.clientHeight),
      });
    });
  });

  let selectionTimer = 0;
  document.addEventListener('selectionchange', () => {
    clearTimeout(selectionTimer);
    selectionTimer = setTimeout(() => toUi({ kind: 'selection', side, text: String(getSelection()).slice(0, 20000) }), 150);
  });

  let reloading = false;
  let again = false;
  async function reload() {
    if (reloading) { again = true; return; }
    reloading = true;
    try {
      const r = await fetch(location.href, { cache: 'no-store' });
      if (r.ok) {
        const fresh = new DOMParser().parseFromString(await r.text(), 'text/html');
        const el = document.scrollingElement || document.documentElement;
        const [x, y] = [el.scrollLeft, el.scrollTop];
        document.title = fresh.title;
        document.body.replaceWith(document.adoptNode(fresh.body));
        el.scrollTo(x, y);
        applyZoom();
      }
    } finally {
      reloading = false;
      if (again) { again = false; setTimeout(reload, 200); }
    }
  }

  let zoom = 1;
  function applyZoom() {
    document.documentElement.style.zoom = String(zoom);
  }

  window.addEventListener('message', (e) => {
    if (!uiOrigins.includes(e.origin) && e.origin !== location.origin) return;
    const m = e.data || {};
    if (m.kind === 'scrollTo' && isPane) {
      const el = document.scrollingElement || document.documentElement;
      following = true;
      el.scrollTo(m.x * (el.scrollWidth - el.clientWidth), m.y * (el.scrollHeight - el.clientHeight));
    } else if (m.kind === 'follow' && isPane) {
      // Elements are numbered as the server's copy numbers them; our own
      // three come right after <head> (html 0, head 1).
      const seq = Number(m.seq);
      const el = document.getElementsByTagName('*')[seq < 2 ? seq : seq + 3];
      if (el && el !== document.body) el.scrollIntoView({ block: 'nearest' });
    } else if (m.kind === 'zoom') {
      zoom = Number(m.factor) || 1;
      applyZoom();
      for (const w of childFrames()) w.postMessage(m, location.origin);
    } else if (m.kind === 'find') {
      const found = window.find(String(m.text), false, Boolean(m.backwards), true);
      toUi({ kind: 'found', found });
    } else if (m.kind === 'reload') {
      reload();
      for (const w of childFrames()) w.postMessage(m, location.origin);
    }
  });

  document.addEventListener('DOMContentLoaded', () => toUi({ kind: 'ready', side, frame }));
})();
