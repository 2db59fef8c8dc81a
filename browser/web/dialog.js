// The dialogs of the browser, drawn from their models. A dialog lives in the
// server (a model of the interface library); this renderer draws whatever
// control list the server sends, posts each user event (control id, kind,
// value in UTF-8) back and draws the answer again. It knows no dialog by
// name: a new model opens here with no change to this file.
//
// Layout files. Without one, the controls follow each other from the top,
// one a row (buttons next to each other), the tabs as a strip above them,
// OK and Cancel at the foot. A dialog may have /layouts/<name>.json (in
// browser/web/layouts, built into the program):
//
//   {
//     "width": 420,                      the dialog's width in pixels
//     "rows": [                          rows from the top, each row's controls side by side
//       [1000, 3],                         controls by id; an id the model lacks is passed over
//       {"group": "Окна", "rows": [[1001, 1002]]}   a framed group with rows of its own
//     ],
//     "labels": {"1000": "Адрес:"},      captions for controls the model leaves without one
//     "radio": [[1001, 1002]],           checks drawn as one group of radio buttons
//     "progress": [203],                 labels whose value (0 to 100) is drawn as a bar
//     "editable": [1019],                lists with an editor under them (its text goes as a change)
//     "wide": [1007],                    controls that take the whole width of their row
//     "checkColumns": 3,                 check boxes no row names laid out in that many columns
//     "images": [1007],                  controls whose value names a picture of the program (/pictures/*.svg)
//     "buttons": false                   no OK and Cancel added for a model that lists neither
//   }
//
// Controls that no row names follow in the model's order. A dialog whose
// model lists neither OK (id 1) nor Cancel (id 2) gets both, unless its
// layout says "buttons": false. Every dialog has a Help button that opens
// the manual at the section the server names for it.
//
// A state with "panel" ({x, y, onTop}) is a panel beside the window rather
// than a dialog over it: drawn where it stood last, moved by its caption,
// and kept above the other dialogs when it is on top. Controls with a
// "font" ("latin" or "cyrillic") show dictionary text in that one of the
// state's two "fonts".
//
// Text being typed is the user's until it has been sent: a state that comes
// in the meantime (the answer to an earlier event, a live dialog's figures)
// redraws the dialog around it without taking it away.

import { call } from './session.js';

const api = (path, params = {}) => (Object.keys(params).length ? `${path}?${new URLSearchParams(params)}` : path);
const layouts = new Map();

async function layoutOf(name) {
  if (!layouts.has(name)) {
    layouts.set(name, fetch(api(`/layouts/${name}.json`))
      .then((r) => (r.ok ? r.json() : {}))
      .catch(() => ({})));
  }
  return layouts.get(name);
}

async function postJson(path, body) {
  const r = await call(api(path), {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  return { status: r.status, body: await r.json() };
}

const el = (tag, props = {}, ...children) => {
  const e = Object.assign(document.createElement(tag), props);
  for (const c of children) if (c !== null && c !== undefined) e.append(c);
  return e;
};

// The panels kept on top: a dialog opened after them goes into the top
// layer above them, so they enter it again.
const onTop = new Set();
// The order things entered the top layer (the later, the higher), as
// data-layer on each.
let layers = 0;
function raisePanels() {
  for (const view of onTop) {
    if (!view.root.matches(':popover-open')) continue;
    view.root.hidePopover();
    view.root.showPopover();
    view.root.dataset.layer = String(++layers);
  }
}

class DialogView {
  constructor(state, layout, resolve) {
    this.id = state.dialog;
    this.layout = layout || {};
    this.resolve = resolve;
    this.queue = Promise.resolve();
    this.closed = false;
    // Typed text not yet sent, by control id.
    this.typed = new Map();
    this.root = el('dialog', { className: 'zq-dialog' });
    this.root.dataset.name = state.name;
    this.root.dataset.dialog = String(state.dialog);
    if (this.layout.width) this.root.style.width = `${this.layout.width}px`;
    // Escape is Cancel, which the model may refuse (a dialog that waits
    // for what it stopped).
    this.root.addEventListener('cancel', (e) => { e.preventDefault(); this.send(2, 'click', ''); });
    document.body.append(this.root);
    this.draw(state);
    this.dragFromCaption();
    if (state.panel) {
      this.showPanel(state.panel);
    } else {
      this.root.showModal();
      this.root.dataset.layer = String(++layers);
      raisePanels();
    }
    if (state.live) this.poll();
  }

  // A panel: at its place, over the window; on top of the dialogs (the top
  // layer, entered again whenever a dialog opens after it) or among them.
  showPanel(panel) {
    const r = this.root;
    r.classList.add('zq-panel');
    r.style.left = `${Math.max(0, Math.min(Number(panel.x) || 0, innerWidth - 80))}px`;
    r.style.top = `${Math.max(0, Math.min(Number(panel.y) || 0, innerHeight - 40))}px`;
    this.setOnTop(Boolean(panel.onTop));
    this.keepClear();
  }

  // A panel opens where it covers none of the window's controls: at a place
  // over a bar or the status bar it goes to the lower right corner of the
  // panes instead (where it was moved by hand stays its place).
  keepClear() {
    const r = this.root;
    const box = r.getBoundingClientRect();
    const bars = ['bars', 'statusbar'].map((id) => document.getElementById(id)).filter(Boolean);
    const meets = (b) => box.left < b.right && box.right > b.left && box.top < b.bottom && box.bottom > b.top;
    if (!bars.some((e) => meets(e.getBoundingClientRect()))) return;
    const panes = document.getElementById('panes')?.getBoundingClientRect();
    if (!panes) return;
    r.style.left = `${Math.max(panes.left, panes.right - box.width - 16)}px`;
    r.style.top = `${Math.max(panes.top, panes.bottom - box.height - 16)}px`;
  }

  setOnTop(on) {
    const r = this.root;
    if (this.onTop === on && (r.open || r.matches(':popover-open'))) return;
    this.onTop = on;
    if (r.open) r.close();
    if (r.matches(':popover-open')) r.hidePopover();
    r.classList.toggle('zq-ontop', on);
    if (on) {
      r.popover = 'manual';
      r.showPopover();
      r.dataset.layer = String(++layers);
      onTop.add(this);
    } else {
      onTop.delete(this);
      r.removeAttribute('popover');
      delete r.dataset.layer;
      r.show();
    }
  }

  // The caption moves a panel; where it is let go is sent as its place.
  // (Listened for on the dialog and the window: a redraw replaces the
  // caption in the middle of a drag.)
  dragFromCaption() {
    this.root.addEventListener('pointerdown', (down) => {
      if (!this.state?.panel || down.button !== 0 || !down.target.closest?.('.zq-caption')) return;
      down.preventDefault();
      const r = this.root;
      // The pointer stays the panel's while it is dragged, over the panes'
      // documents too (which would take its moves and its release).
      try { r.setPointerCapture(down.pointerId); } catch { /* a pointer already gone */ }
      document.body.classList.add('zq-dragging');
      const start = { x: down.clientX, y: down.clientY, left: r.offsetLeft, top: r.offsetTop };
      const place = (e) => {
        r.style.left = `${Math.max(0, Math.min(start.left + e.clientX - start.x, innerWidth - 80))}px`;
        r.style.top = `${Math.max(0, Math.min(start.top + e.clientY - start.y, innerHeight - 40))}px`;
      };
      const up = (e) => {
        window.removeEventListener('pointermove', place);
        window.removeEventListener('pointerup', up);
        document.body.classList.remove('zq-dragging');
        place(e);
        this.send(0, 'move', `${r.offsetLeft},${r.offsetTop}`);
      };
      window.addEventListener('pointermove', place);
      window.addEventListener('pointerup', up);
    });
  }

  // Events go one after another, in the order the user made them.
  send(control, kind, value) {
    this.sent = (this.sent || 0) + 1;
    this.queue = this.queue.then(async () => {
      if (this.closed) return;
      const r = await postJson('/api/dialog/event', { dialog: this.id, control, kind, value });
      if (r.status !== 200) return this.finish(null);
      // What was typed is the model's now, unless more was typed since.
      if (kind === 'change' && this.typed.get(control) === value) this.typed.delete(control);
      this.draw(r.body);
      if (r.body.child) {
        const child = await call(api('/api/dialog/state', { d: r.body.child })).then((x) => x.json());
        await showState(child);
        await this.refresh();
      }
    }).catch(() => {});
    return this.queue;
  }

  async refresh() {
    if (this.closed) return;
    const r = await call(api('/api/dialog/state', { d: this.id }));
    if (!r.ok) return this.finish(null);
    this.draw(await r.json());
  }

  // A live dialog is read again now and then. The reading waits for the
  // engine's next check point, so it must never hold up an event (a Stop):
  // it runs beside the events, and an answer that an event overtook is
  // dropped.
  async poll() {
    while (!this.closed) {
      await new Promise((ok) => setTimeout(ok, 400));
      if (this.closed) return;
      const sent = this.sent;
      try {
        const r = await call(api('/api/dialog/state', { d: this.id }));
        if (!r.ok) { this.finish(null); return; }
        const s = await r.json();
        if (sent === this.sent && !this.closed) this.draw(s);
      } catch {
        // The next round tries again.
      }
    }
  }

  finish(state) {
    if (this.closed) return;
    this.closed = true;
    onTop.delete(this);
    if (this.root.matches(':popover-open')) this.root.hidePopover();
    if (this.root.open) this.root.close();
    this.root.remove();
    this.resolve(state);
  }

  draw(s) {
    this.state = s;
    if (s.state !== 'open') return this.finish(s);
    const L = this.layout;
    const focused = document.activeElement?.closest?.('[data-id]');
    const focusId = this.root.contains(focused) ? focused.dataset.id : null;
    const caret = focusId && typeof focused.selectionStart === 'number'
      ? [focused.selectionStart, focused.selectionEnd] : null;
    if (s.panel && this.onTop !== undefined) this.setOnTop(Boolean(s.panel.onTop));
    const byId = new Map(s.controls.filter((c) => c.visible).map((c) => [c.id, c]));
    const placed = new Set();
    const radioOf = new Map();
    (L.radio || []).forEach((group, i) => group.forEach((id) => radioOf.set(id, `r${this.id}-${i}`)));

    const tabs = s.controls.filter((c) => c.kind === 'tab' && c.visible);
    for (const t of tabs) placed.add(t.id);
    const listsOk = byId.has(1) || byId.has(2);
    const foot = [];
    for (const id of [1, 2]) if (byId.has(id)) { foot.push(byId.get(id)); placed.add(id); }

    const drawRow = (ids) => {
      const row = el('div', { className: 'zq-row' });
      for (const id of ids) {
        const c = byId.get(id);
        if (!c || placed.has(id)) continue;
        placed.add(id);
        row.append(this.control(c, radioOf.get(id)));
      }
      return row.childElementCount ? row : null;
    };
    const drawRows = (rows) => rows.map((r) => {
      if (Array.isArray(r)) return drawRow(r);
      const inner = drawRows(r.rows || []).filter(Boolean);
      return inner.length ? el('fieldset', { className: 'zq-group' }, el('legend', { textContent: r.group || '' }), ...inner) : null;
    }).filter(Boolean);

    const body = el('div', { className: 'zq-body' }, ...drawRows(L.rows || []));
    // The rest in the model's order; buttons side by side.
    let buttons = null;
    for (const c of s.controls) {
      if (!c.visible || placed.has(c.id)) continue;
      placed.add(c.id);
      if (c.kind === 'button') {
        if (!buttons) { buttons = el('div', { className: 'zq-row' }); body.append(buttons); }
        buttons.append(this.control(c));
      } else if (c.kind === 'check' && L.checkColumns) {
        // Runs of check boxes fill a grid of that many columns.
        const last = body.lastElementChild;
        let grid = last?.classList.contains('zq-checks') ? last : null;
        if (!grid) {
          grid = body.appendChild(el('div', { className: 'zq-checks' }));
          grid.style.gridTemplateColumns = `repeat(${Number(L.checkColumns)}, 1fr)`;
        }
        buttons = null;
        grid.append(this.control(c, radioOf.get(c.id)));
      } else {
        buttons = null;
        body.append(el('div', { className: 'zq-row' }, this.control(c, radioOf.get(c.id))));
      }
    }

    const head = el('h2', { className: 'zq-caption', textContent: s.caption });
    const strip = tabs.length ? el('div', { className: 'zq-tabs', role: 'tablist' }, ...tabs.map((t) => {
      const b = el('button', { type: 'button', role: 'tab', textContent: t.caption, disabled: !t.enabled });
      b.dataset.id = String(t.id);
      b.setAttribute('aria-selected', String(t.value === '1'));
      b.onclick = () => this.send(t.id, 'click', '');
      return b;
    })) : null;
    const error = el('div', { className: 'zq-error', role: 'alert', textContent: s.error || '' });
    error.hidden = !s.error;
    if (!listsOk && L.buttons !== false) {
      foot.push({ id: 1, kind: 'button', caption: 'OK', enabled: true }, { id: 2, kind: 'button', caption: 'Отмена', enabled: true });
    }
    let help = null;
    if (s.help) {
      help = el('button', { type: 'button', className: 'zq-help', textContent: 'Справка' });
      help.dataset.help = s.help;
      help.onclick = () => window.open(api('/help') + `#${encodeURIComponent(s.help)}`, '_blank', 'noopener');
    }
    const footer = el('div', { className: 'zq-foot' }, help, ...foot.map((c) => this.control(c)));
    this.root.replaceChildren(...[head, strip, error, body, footer].filter(Boolean));
    this.root.dataset.template = String(s.template);
    if (focusId) {
      const again = this.root.querySelector(`[data-id="${focusId}"]`);
      again?.focus();
      if (caret && again && typeof again.setSelectionRange === 'function') again.setSelectionRange(...caret);
    }
  }

  // The style of one of the two fonts for dictionary text, as the state
  // describes it (face, height in pixels, weight, italic, underline).
  applyFont(e, role) {
    const f = this.state?.fonts?.[role];
    if (!f) return;
    e.classList.add(`zq-font-${role}`);
    e.style.fontFamily = `"${String(f.face).replace(/["\\]/g, '')}", "Courier New", monospace`;
    if (f.height) e.style.fontSize = `${Math.abs(Number(f.height))}px`;
    if (f.weight) e.style.fontWeight = String(f.weight);
    e.style.fontStyle = f.italic ? 'italic' : 'normal';
    e.style.textDecoration = f.underline ? 'underline' : 'none';
  }

  control(c, radioName) {
    const L = this.layout;
    // A caption's '&' marks its access key, which the page does not show.
    const caption = (c.caption || L.labels?.[String(c.id)] || '').replace(/&(.)/, '$1');
    const id = String(c.id);
    if ((L.images || []).includes(c.id) && /^[a-z-]+\.svg$/.test(c.value || '')) {
      const img = el('img', { src: api(`/pictures/${c.value}`), alt: caption });
      img.dataset.id = id;
      img.dataset.picture = c.value;
      return el('div', { className: 'zq-picture' }, img);
    }
    const tag = (e) => { e.dataset.id = id; e.disabled = !c.enabled; return e; };
    const wide = (L.wide || []).includes(c.id) ? ' zq-wide' : '';
    switch (c.kind) {
      case 'label': {
        if ((L.progress || []).includes(c.id)) {
          const bar = el('progress', { max: 100, value: Number(c.value) || 0 });
          bar.dataset.id = id;
          return el('div', { className: `zq-field${wide}` }, caption ? el('span', { textContent: caption }) : null, bar);
        }
        const v = el('output', { textContent: c.value });
        v.dataset.id = id;
        return el('div', { className: `zq-field${wide}` }, caption ? el('span', { className: 'zq-label', textContent: caption }) : null, v);
      }
      case 'edit':
      case 'multiline': {
        const value = this.typed.has(c.id) && c.enabled ? this.typed.get(c.id) : c.value;
        const input = tag(c.kind === 'edit'
          ? el('input', { type: c.secret ? 'password' : 'text', value, spellcheck: false })
          : el('textarea', { value, rows: 8 }));
        if (c.maxLength) input.maxLength = c.maxLength;
        input.autocomplete = 'off';
        if (c.font) this.applyFont(input, c.font);
        input.addEventListener('input', () => this.typed.set(c.id, input.value));
        input.addEventListener('change', () => this.send(c.id, 'change', input.value));
        return el('label', { className: `zq-field${wide || (c.kind === 'multiline' ? ' zq-wide' : '')}` },
          caption ? el('span', { className: 'zq-label', textContent: caption }) : null, input);
      }
      case 'check': {
        const box = tag(el('input', { type: radioName ? 'radio' : 'checkbox', checked: c.value === '1' }));
        if (radioName) box.name = radioName;
        box.addEventListener('change', () => this.send(c.id, 'change', box.checked ? '1' : '0'));
        return el('label', { className: 'zq-check' }, box, ` ${caption}`);
      }
      case 'combo':
      case 'list': {
        const select = tag(el('select'));
        if (c.font) this.applyFont(select, c.font);
        if (c.kind === 'list') select.size = Math.max(4, Math.min(10, (c.items || []).length));
        for (const item of c.items || []) select.append(el('option', { value: item, textContent: item, selected: item === c.value }));
        if (c.kind === 'combo' && !(c.items || []).includes(c.value)) select.value = '';
        select.addEventListener('change', () => this.send(c.id, 'select', select.value));
        if (c.kind === 'list') select.addEventListener('dblclick', () => select.value && this.send(c.id, 'dblclick', select.value));
        const parts = [caption ? el('span', { className: 'zq-label', textContent: caption }) : null, select];
        if (c.kind === 'list' && (L.editable || []).includes(c.id)) {
          const key = `editor${c.id}`;
          const editor = el('input', { value: this.typed.get(key) ?? c.value, spellcheck: false, disabled: !c.enabled });
          editor.dataset.editor = id;
          if (c.maxLength) editor.maxLength = c.maxLength;
          editor.addEventListener('input', () => this.typed.set(key, editor.value));
          const set = el('button', { type: 'button', textContent: 'Изменить', disabled: !c.enabled });
          set.dataset.editorSet = id;
          set.onclick = () => {
            this.typed.delete(key);
            if (editor.value) this.send(c.id, 'change', editor.value);
          };
          parts.push(el('div', { className: 'zq-row' }, editor, set));
        }
        return el('label', { className: `zq-field zq-list${wide}` }, ...parts);
      }
      case 'button':
      default: {
        const b = tag(el('button', { type: 'button', textContent: caption.replace('&', '') || id }));
        b.onclick = () => this.send(c.id, 'click', '');
        return b;
      }
    }
  }
}

// The dialogs being shown or about to be, by number: the engine's list comes
// with every state, and a second arrival must not draw a dialog twice.
const coming = new Map();

// Shows a dialog from its state; resolves with its final state (null when
// it went away) once it has closed.
export function showState(state) {
  return show(state.dialog, async () => state);
}

function show(id, getState) {
  if (coming.has(id)) return coming.get(id);
  const done = (async () => {
    const state = await getState();
    if (!state) return null;
    const layout = await layoutOf(state.name);
    return new Promise((resolve) => { new DialogView(state, layout, resolve); });
  })().finally(() => coming.delete(id));
  coming.set(id, done);
  return done;
}

// Opens a dialog by name for the window; resolves with its final state, or
// {error} when it could not be opened.
export async function openDialog(name, windowId, args = {}) {
  const r = await postJson('/api/dialog/open', { ...args, name, window: windowId });
  if (r.status !== 200) return { error: r.body.error || 'error' };
  return showState(r.body);
}

// Shows a dialog the engine opened for the window (by number).
export function showDialog(id) {
  return show(id, async () => {
    const r = await call(api('/api/dialog/state', { d: id }));
    return r.ok ? r.json() : null;
  });
}
