// The menu bar (File, View, Translation, Words, Tools, Favorites, Help) and
// the Non-translatable-words button. Each item opens a dialog of the server by
// its name; the Favorites menu is read from the server each time it opens
// and its items are sent back by command number, never by address.

const api = (path, params = {}) => (Object.keys(params).length ? `${path}?${new URLSearchParams(params)}` : path);
const { openDialog } = await import('./dialog.js');
const { call } = await import('./session.js');

const el = (tag, props = {}, ...children) => {
  const e = Object.assign(document.createElement(tag), props);
  for (const c of children) if (c) e.append(c);
  return e;
};

let hooks = null;

async function open(name, args = {}) {
  const r = await openDialog(name, hooks.windowId(), args);
  if (r?.error) hooks.message(r.error);
  return r;
}

function closeMenus() {
  for (const m of document.querySelectorAll('#menubar .menu-items')) m.hidden = true;
}

function item(text, action, id) {
  const b = el('button', { type: 'button', role: 'menuitem', textContent: text });
  if (id) b.id = id;
  b.onclick = () => { closeMenus(); action(); };
  return b;
}

function menu(title, id, items, onOpen) {
  const list = el('div', { className: 'menu-items', role: 'menu', hidden: true }, ...items);
  const head = el('button', { type: 'button', textContent: title, id });
  head.setAttribute('aria-haspopup', 'menu');
  head.onclick = async (e) => {
    e.stopPropagation();
    const wasHidden = list.hidden;
    closeMenus();
    if (!wasHidden) return;
    if (onOpen) await onOpen(list);
    list.hidden = false;
  };
  return el('div', { className: 'menu' }, head, list);
}

// The favorites: folders as sub-menus above the items, as the server sorted them.
function favoriteItems(folder) {
  const out = [];
  for (const sub of folder.folders) {
    out.push(el('div', { className: 'submenu' }, el('span', { textContent: `${sub.name} ▸` }),
      el('div', { className: 'menu-items sub' }, ...favoriteItems(sub))));
  }
  for (const i of folder.items) {
    const b = item(i.name, async () => {
      const r = await call(api('/api/favorite'), {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify({ window: hooks.windowId(), command: i.command }),
      });
      if (!r.ok) hooks.message('Адрес избранного не открыт');
    });
    b.dataset.command = String(i.command);
    out.push(b);
  }
  return out;
}

async function fillFavorites(list) {
  const r = await call(api('/api/favorites'));
  const top = r.ok ? await r.json() : { folders: [], items: [] };
  const items = favoriteItems(top);
  list.replaceChildren(...(items.length ? items : [el('span', { className: 'empty', textContent: '(пусто)' })]));
}

function firstWord(text) {
  return (String(text || '').match(/[\p{L}\p{N}'-]+/u) || [''])[0];
}

// The switch of interactive translation: the engine then stops at each
// sentence and the sentence editor opens over the window.
function interactiveItem() {
  const b = item('Интерактивный перевод', () => hooks.command('interactive'), 'menu-interactive');
  b.setAttribute('role', 'menuitemcheckbox');
  b.setAttribute('aria-checked', 'false');
  return b;
}

export function installMenus(h) {
  hooks = h;
  const bar = document.getElementById('menubar');
  bar.append(
    menu('Файл', 'menu-file', [
      item('Открыть...', () => open('open'), 'menu-open'),
      item('Новое окно', () => window.open('/', '_blank', 'noopener'), 'menu-newwindow'),
      item('Параметры страницы...', () => open('pagesetup'), 'menu-pagesetup'),
      item('Печать...', () => hooks.print(), 'menu-print'),
    ]),
    menu('Вид', 'menu-view', [item('Настройки вида...', () => open('view'), 'menu-viewsettings')]),
    menu('Перевод', 'menu-translate', [
      item('Перевести страницу с окном хода', () => open('progress'), 'menu-progress'),
      item('Непереводимые слова...', () => open('words'), 'menu-words'),
      item('Статистика', () => open('statistics'), 'menu-statistics'),
      interactiveItem(),
    ]),
    menu('Слова', 'menu-wordsmenu', [
      item('Конструктор слов...', () => open('wordbuilder'), 'menu-wordbuilder'),
      // A word selected in a pane (an untranslated one in the translated
      // pane, usually) goes to the word builder as a new word.
      item('Выделенное слово в конструктор...', async () => {
        const sel = await hooks.selection();
        const word = firstWord(sel.translated) || firstWord(sel.source);
        if (!word) return hooks.message('Выделите слово в окне перевода');
        return open('wordbuilder', { word });
      }, 'menu-selectedword'),
    ]),
    menu('Сервис', 'menu-tools', [
      item('Параметры...', () => open('options'), 'menu-options'),
      item('Идентификаторы...', () => open('identifiers'), 'menu-identifiers'),
      item('Проекты...', () => open('projects'), 'menu-projects'),
      item('Свойства словаря...', () => open('dicproperties'), 'menu-dicproperties'),
    ]),
    menu('Избранное', 'menu-favorites', [], fillFavorites),
    // The manual, served by the program itself, opens beside the window.
    menu('Справка', 'menu-help', [
      item('Руководство', () => window.open(api('/help'), '_blank', 'noopener'), 'menu-manual'),
      item('Окно браузера', () => window.open(`${api('/help')}#window`, '_blank', 'noopener'), 'menu-helpwindow'),
      item('Перевод страниц', () => window.open(`${api('/help')}#translation`, '_blank', 'noopener'), 'menu-helptranslation'),
    ]),
  );
  document.addEventListener('click', closeMenus);

  // The Non-translatable-words button, and a word dropped on it.
  const words = document.getElementById('words');
  words.onclick = () => open('words');
  words.addEventListener('dragover', (e) => e.preventDefault());
  words.addEventListener('drop', (e) => {
    e.preventDefault();
    const text = e.dataTransfer.getData('text/plain').trim();
    if (text) open('words', { word: text });
  });
}
