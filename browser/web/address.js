// The address box: typed addresses offered as the user types, the rest of
// the first one that begins with the typed text put in the box and selected
// so that more typing replaces it. Backspace and Delete turn completion off
// until the next key. What the user typed stays as typed: without a listed
// address to complete it the box is left alone (the server puts a scheme in
// front of an address without one when it is confirmed).

// A local page typed in: a path from the root or the home folder, or a
// file: address; it gets no scheme and is completed from nothing.
export function isLocal(text) {
  return /^(\/|~\/|file:)/i.test(text);
}

// A scheme being typed: the text so far is the start of "http://" or
// "https://" (a lone "h" among them), which no address completes into a
// second scheme.
function schemeSoFar(text) {
  const t = text.toLowerCase();
  return 'http://'.startsWith(t) || 'https://'.startsWith(t);
}

export function withScheme(text) {
  return /^https?:\/\//i.test(text) || isLocal(text) ? text : `http://${text}`;
}

// The first item that completes the typed text, or -1: one that begins with
// it as typed (a scheme typed or being typed), else, for a text without a
// scheme, one that begins with it after "http://".
export function complete(items, typed) {
  if (!typed) return -1;
  const t = typed.toLowerCase();
  const literal = items.findIndex((item) => item.toLowerCase().startsWith(t));
  if (literal >= 0 || schemeSoFar(typed) || /^[a-z][a-z0-9+.-]*:\/\//i.test(typed)) return literal;
  const prefixed = `http://${t}`;
  return items.findIndex((item) => item.toLowerCase().startsWith(prefixed));
}

// The box's text once `typed` is completed from `items`: {value, from} with
// the completed part from `from` on, or null when nothing completes it.
export function completion(items, typed) {
  const i = complete(items, typed);
  if (i < 0) return null;
  const item = items[i];
  // Completed as typed, or with the scheme the item has put in front.
  const from = item.toLowerCase().startsWith(typed.toLowerCase()) ? typed.length : typed.length + 'http://'.length;
  return { value: item.slice(0, from - typed.length) + typed + item.slice(from), from };
}

export class AddressBox {
  constructor(input, list) {
    this.input = input;
    this.list = list;
    this.items = [];
    this.completing = true;
    input.addEventListener('keydown', (e) => {
      this.completing = !(e.key === 'Backspace' || e.key === 'Delete');
    });
    input.addEventListener('input', () => this.onInput());
  }

  setItems(items) {
    this.items = items;
    this.list.replaceChildren(...items.map((i) => Object.assign(document.createElement('option'), { value: i })));
  }

  onInput() {
    const typed = this.input.value;
    if (!this.completing || !typed || isLocal(typed) || this.input.selectionStart !== typed.length) return;
    const done = completion(this.items, typed);
    if (!done) return;
    this.input.value = done.value;
    this.input.setSelectionRange(done.from, done.value.length);
  }
}
