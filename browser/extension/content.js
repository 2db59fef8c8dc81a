// The page control in the user's tab, put there when the user asks for a
// translation. It reads the page into a tree (elements with their
// attributes, texts, comments; every node that is not text gets a number),
// sends it through the background to the host program, which translates it
// with the same passes and markup rules as ketrel-page, and applies what
// comes back: for each element whose content changed, its new list of
// children (the page's own nodes by number, moved and never copied, and new
// texts), and the attributes translated (alt, title, value). So the page is
// translated in place: its elements, their listeners and their state stay.
//
// "Translate selection" sends the selected text instead; the host applies
// the selection limit and answers with an alert or the translation, which
// is shown in a small dialog. While a page is translated the progress
// dialog shows how far the host got, and its Stop button stops it.
(() => {
  const api = globalThis.browser ?? globalThis.chrome;
  if (globalThis.__ketrelPageControl) return;
  globalThis.__ketrelPageControl = true;

  const NS = { 'http://www.w3.org/2000/svg': 's', 'http://www.w3.org/1998/Math/MathML': 'm' };
  // Elements whose content is no text of the page: read as they are, never
  // sent.
  const OPAQUE = new Set(['script', 'style', 'template', 'iframe', 'object', 'noscript']);

  // The page as a tree of arrays: [number, tag, namespace, attributes,
  // children] for an element ('h' HTML, 's' SVG, 'm' MathML; attributes as
  // name, value, name, value ...), [number] for a comment or another node
  // that is not text, and a string for a text. Walked without recursion:
  // a deep page must not exhaust the stack.
  function readPage() {
    const nodes = [];
    const root = [];
    const stack = [{ node: document.documentElement, into: root }];
    while (stack.length > 0) {
      const { node, into } = stack.pop();
      if (node.nodeType === Node.TEXT_NODE || node.nodeType === Node.CDATA_SECTION_NODE) {
        into.push(node.data);
        continue;
      }
      const id = nodes.push(node) - 1;
      if (node.nodeType !== Node.ELEMENT_NODE) {
        into.push([id]);
        continue;
      }
      const attributes = [];
      for (const a of node.attributes) attributes.push(a.name, a.value);
      const children = [];
      into.push([id, node.localName, NS[node.namespaceURI] ?? 'h', attributes, children]);
      if (OPAQUE.has(node.localName)) continue;
      for (let c = node.lastChild; c !== null; c = c.previousSibling) stack.push({ node: c, into: children });
    }
    return { tree: root[0], nodes };
  }

  // What is selected: nothing ('none'), a caret or a selection without
  // text ('empty'), or a text.
  function readSelection() {
    const s = window.getSelection();
    if (s === null || s.type === 'None' || s.rangeCount === 0) return { kind: 'none' };
    if (s.type !== 'Range') return { kind: 'empty' };
    return { kind: 'text', text: s.toString() };
  }

  // Applies the host's edits to the page read before.
  function applyEdits(edits, nodes) {
    const make = (c) => {
      if (typeof c === 'string') return document.createTextNode(c);
      if (typeof c === 'number') return nodes[c] ?? null;
      // An element the host made (it copies none of the page's).
      const ns = { s: 'http://www.w3.org/2000/svg', m: 'http://www.w3.org/1998/Math/MathML' }[c.ns] ?? 'http://www.w3.org/1999/xhtml';
      const e = document.createElementNS(ns, c.tag);
      for (let i = 0; i + 1 < (c.attributes ?? []).length; i += 2) e.setAttribute(c.attributes[i], c.attributes[i + 1]);
      e.replaceChildren(...(c.children ?? []).map(make).filter((n) => n !== null));
      return e;
    };
    for (const edit of edits) {
      const target = nodes[edit.id];
      if (!(target instanceof Element)) continue;
      for (const [name, value] of Object.entries(edit.attributes ?? {})) {
        try {
          if (value === null) target.removeAttribute(name);
          else target.setAttribute(name, value);
        } catch {
          // A name the page's document does not take stays as it was.
        }
      }
      if (Array.isArray(edit.children)) target.replaceChildren(...edit.children.map(make).filter((n) => n !== null));
    }
  }

  // The two dialogs, drawn in a shadow root of their own so that the
  // page's style sheets leave them alone.
  let dialogHost = null;
  function dialogRoot() {
    if (dialogHost === null) {
      dialogHost = document.createElement('ketrel-dialog');
      dialogHost.attachShadow({ mode: 'open' });
    }
    if (!dialogHost.isConnected) document.documentElement.append(dialogHost);
    return dialogHost.shadowRoot;
  }
  function closeDialog() {
    dialogHost?.remove();
  }
  function frame(caption) {
    const root = dialogRoot();
    root.replaceChildren();
    const style = document.createElement('style');
    style.textContent = `
      .box { position: fixed; top: 16px; right: 16px; z-index: 2147483647; width: 360px; padding: 12px;
             background: #f4f4f4; color: #000; border: 1px solid #777; box-shadow: 0 2px 10px rgba(0,0,0,.3);
             font: 13px sans-serif; text-align: left; }
      .caption { font-weight: bold; margin-bottom: 8px; }
      progress { width: 100%; }
      textarea { width: 100%; height: 140px; box-sizing: border-box; font: 13px sans-serif; }
      .buttons { text-align: right; margin-top: 8px; }`;
    const box = document.createElement('div');
    box.className = 'box';
    box.setAttribute('role', 'dialog');
    const title = document.createElement('div');
    title.className = 'caption';
    title.textContent = caption;
    box.append(title);
    root.append(style, box);
    return box;
  }
  function showProgress(d, stop) {
    if (!d.open) {
      closeDialog();
      return;
    }
    const box = frame(d.caption);
    const status = document.createElement('div');
    status.className = 'status';
    status.textContent = d.status;
    const bar = document.createElement('progress');
    bar.max = 100;
    bar.value = d.progress;
    const buttons = document.createElement('div');
    buttons.className = 'buttons';
    const button = document.createElement('button');
    button.textContent = d.stopButton;
    button.disabled = d.stopAsked === true;
    button.addEventListener('click', () => {
      button.disabled = true;
      d.stopAsked = true;
      stop();
    });
    buttons.append(button);
    box.append(status, bar, buttons);
  }
  function showResult(caption, text) {
    const box = frame(caption);
    const result = document.createElement('textarea');
    result.readOnly = true;
    result.value = text;
    const buttons = document.createElement('div');
    buttons.className = 'buttons';
    const ok = document.createElement('button');
    ok.textContent = 'OK';
    ok.addEventListener('click', closeDialog);
    buttons.append(ok);
    box.append(result, buttons);
  }

  let busy = false;
  function run(what) {
    if (busy) return;
    busy = true;
    const request = { type: what === 'selection' ? 'translateSelection' : 'translatePage' };
    let page = null;
    if (what === 'selection') request.selection = readSelection();
    // The page goes with a request that may translate it: the page command,
    // and a selection command with nothing selected.
    if (what !== 'selection' || request.selection.kind === 'none') {
      page = readPage();
      request.page = page.tree;
    }
    const port = api.runtime.connect({ name: 'ketrel-page' });
    let parts = '';
    let dialog = null;
    const stop = () => port.postMessage({ type: 'stop' });
    port.onMessage.addListener((m) => {
      switch (m?.type) {
        case 'dialog':
          dialog = { ...m, stopAsked: dialog?.stopAsked };
          showProgress(dialog, stop);
          break;
        case 'edits':
          parts += m.part;
          if (m.last === true && page !== null) {
            applyEdits(JSON.parse(parts), page.nodes);
            parts = '';
          }
          break;
        case 'alert':
          window.alert(m.text);
          break;
        case 'selection':
          showResult(m.caption, m.text);
          break;
        case 'error':
          closeDialog();
          window.alert(`Ketrel: ${m.text}`);
          break;
        default:
          break;
      }
    });
    port.onDisconnect.addListener(() => {
      busy = false;
      if (dialog?.open) closeDialog();
    });
    port.postMessage(request);
  }

  api.runtime.onMessage.addListener((m) => {
    if (m?.cmd === 'run') run(m.what);
  });
})();
