// The address box: typed addresses offered as the user types, the rest of
// the first one that begins with the typed text put in the box and selected
// so that more typing replaces it. Backspace and Delete turn completion off
// until the next key.

// A local page typed in: a path from the root or the home folder, or a
// file: address; it gets no scheme and is completed from nothing.
export function isLocal(text) {
  return /^(\/|~\/|file:)/i.test(text);
}

export function withScheme(text) {
  return /^https?:\/\//i.test(text) || isLocal(text) ? text : `http://${text}`;
}

// The first item that begins with the typed text (scheme put in front), or -1.
export function complete(items, typed) {
  if (!typed) return -1;
  const prefix = withScheme(typed).toLowerCase();
  return items.findIndex((item) => item.toLowerCase().startsWith(prefix));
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
    const prefixed = withScheme(typed);
    const i = complete(this.items, typed);
    const text = i >= 0 ? this.items[i] : prefixed;
    this.input.value = text;
    this.input.setSelectionRange(prefixed.length, text.length);
  }
}
