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
// layout says "buttons": false.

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
  const r = await fetch(api(path), {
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

class DialogView {
  constructor(state, layout, resolve) {
    this.id = state.dialog;
    this.layout = layout || {};
    this.resolve = resolve;
    this.queue = Promise.resolve();
    this.closed = false;
    this.root = el('dialog', { className: 'zq-dialog' });
    this.root.dataset.name = state.name;
    this.root.dataset.dialog = String(state.dialog);
    if (this.layout.width) this.root.style.width = `${this.layout.width}px`;
    // Escape is Cancel, which the model may refuse (a dialog that waits
    // for what it stopped).
    this.root.addEventListener('cancel', (e) => { e.preventDefault(); this.send(2, 'click', ''); });
    document.body.append(this.root);
    this.draw(state);
    this.root.showModal();
    if (state.live) this.poll();
  }

  // Events go one after another, in the order the user made them.
  send(control, kind, value) {
    this.sent = (this.sent || 0) + 1;
    this.queue = this.queue.then(async () => {
      if (this.closed) return;
      const r = await postJson('/api/dialog/event', { dialog: this.id, control, kind, value });
      if (r.status !== 200) return this.finish(null);
      this.draw(r.body);
      if (r.body.child) {
        const child = await fetch(api('/api/dialog/state', { d: r.body.child })).then((x) => x.json());
        await showState(child);
        await this.refresh();
      }
    }).catch(() => {});
    return this.queue;
  }

  async refresh() {
    if (this.closed) return;
    const r = await fetch(api('/api/dialog/state', { d: this.id }));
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
        const r = await fetch(api('/api/dialog/state', { d: this.id }));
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
    this.root.close();
    this.root.remove();
    this.resolve(state);
  }

  draw(s) {
    this.state = s;
    if (s.state !== 'open') return this.finish(s);
    const L = this.layout;
    const focused = document.activeElement?.closest?.('[data-id]');
    const focusId = this.root.contains(focused) ? focused.dataset.id : null;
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
    const footer = el('div', { className: 'zq-foot' }, ...foot.map((c) => this.control(c)));
    this.root.replaceChildren(...[head, strip, error, body, footer].filter(Boolean));
    this.root.dataset.template = String(s.template);
    if (focusId) this.root.querySelector(`[data-id="${focusId}"]`)?.focus();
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
        const input = tag(c.kind === 'edit'
          ? el('input', { type: c.secret ? 'password' : 'text', value: c.value, spellcheck: false })
          : el('textarea', { value: c.value, rows: 8 }));
        if (c.maxLength) input.maxLength = c.maxLength;
        input.autocomplete = 'off';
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
        if (c.kind === 'list') select.size = Math.max(4, Math.min(10, (c.items || []).length));
        for (const item of c.items || []) select.append(el('option', { value: item, textContent: item, selected: item === c.value }));
        if (c.kind === 'combo' && !(c.items || []).includes(c.value)) select.value = '';
        select.addEventListener('change', () => this.send(c.id, 'select', select.value));
        if (c.kind === 'list') select.addEventListener('dblclick', () => select.value && this.send(c.id, 'dblclick', select.value));
        const parts = [caption ? el('span', { className: 'zq-label', textContent: caption }) : null, select];
        if (c.kind === 'list' && (L.editable || []).includes(c.id)) {
          const editor = el('input', { value: c.value, spellcheck: false, disabled: !c.enabled });
          editor.dataset.editor = id;
          if (c.maxLength) editor.maxLength = c.maxLength;
          const set = el('button', { type: 'button', textContent: 'Изменить', disabled: !c.enabled });
          set.dataset.editorSet = id;
          set.onclick = () => editor.value && this.send(c.id, 'change', editor.value);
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
    const r = await fetch(api('/api/dialog/state', { d: id }));
    return r.ok ? r.json() : null;
  });
}
