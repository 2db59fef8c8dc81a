// The page file menu: saving the page (as loaded or as translated) where the
// user chooses in the server's file chooser, and showing the translated
// page's HTML in the user's editor. The page never names a path: it names
// folders and files by the base names the server listed.

import { call as callWithSession } from './session.js';

const windowId = () => Number(document.body.dataset.window) || 0;

function element(tag, props = {}, children = []) {
  const e = document.createElement(tag);
  Object.assign(e, props);
  for (const c of children) e.append(c);
  return e;
}

async function call(path, body) {
  const r = await callWithSession(path, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ window: windowId(), ...body }),
  });
  let answer = {};
  try { answer = await r.json(); } catch { answer = { error: `${r.status}` }; }
  return answer;
}

function say(text) {
  const m = document.getElementById('message');
  if (m) m.textContent = text;
}

// The save dialog.
const folderLine = element('div', { id: 'pagefiles-folder' });
const list = element('ul', { id: 'pagefiles-list' });
const nameInput = element('input', { id: 'pagefiles-name', spellcheck: false, autocomplete: 'off' });
const note = element('div', { id: 'pagefiles-note' });
const upButton = element('button', { type: 'button', id: 'pagefiles-up', textContent: '↑ Вверх' });
const okButton = element('button', { type: 'submit', id: 'pagefiles-ok', textContent: 'Сохранить' });
const cancelButton = element('button', { type: 'button', id: 'pagefiles-cancel', textContent: 'Отмена' });
const title = element('h2', { id: 'pagefiles-title' });
const form = element('form', {}, [
  title,
  element('div', { className: 'pagefiles-row' }, [upButton, folderLine]),
  list,
  element('label', { className: 'pagefiles-row' }, ['Имя файла: ', nameInput]),
  note,
  element('p', {}, [okButton, ' ', cancelButton]),
]);
const dialog = element('dialog', { id: 'pagefiles-save' }, [form]);
document.body.append(dialog);
let saveTranslated = true;
let replaceAsked = '';

function show(answer) {
  if (answer.error) { note.textContent = answer.error; return; }
  folderLine.textContent = answer.folder;
  upButton.disabled = answer.atRoot;
  list.replaceChildren(...answer.entries.map((e) => {
    const item = element('li', { textContent: e.folder ? `📁 ${e.name}` : e.name, tabIndex: 0 });
    item.dataset.name = e.name;
    item.className = e.folder ? 'folder' : 'file';
    item.onclick = () => (e.folder ? browse({ enter: e.name }) : (nameInput.value = e.name));
    item.onkeydown = (k) => { if (k.key === 'Enter') { k.preventDefault(); item.click(); } };
    return item;
  }));
  if (!answer.entries.length) list.append(element('li', { className: 'empty', textContent: 'Папка пуста' }));
  note.textContent = answer.refused ? `Папка недоступна: ${answer.refused}` : '';
  replaceAsked = '';
}

async function browse(request) { show(await call('/api/pagefiles/folder', request)); }

async function openSave(translated) {
  saveTranslated = translated;
  title.textContent = translated ? 'Сохранить перевод страницы' : 'Сохранить исходную страницу';
  const answer = await call('/api/pagefiles/folder', { translated });
  show(answer);
  if (answer.error) { say(answer.error); return; }
  nameInput.value = answer.name;
  dialog.showModal();
  nameInput.focus();
}

upButton.onclick = () => browse({ up: true });
cancelButton.onclick = () => dialog.close();
nameInput.oninput = () => { replaceAsked = ''; };
form.addEventListener('submit', async (e) => {
  e.preventDefault();
  const name = nameInput.value;
  const answer = await call('/api/pagefiles/save',
    { name, translated: saveTranslated, replace: replaceAsked === name });
  if (answer.exists) {
    replaceAsked = name;
    note.textContent = `Файл ${answer.file} уже есть. Нажмите «Сохранить» ещё раз, чтобы заменить его.`;
    return;
  }
  if (answer.error) { note.textContent = answer.error; return; }
  dialog.close();
  say(`Сохранено: ${answer.file}`);
});

async function showHtml() {
  const answer = await call('/api/pagefiles/edit', {});
  say(answer.ok ? `HTML-текст открыт: ${answer.program}` : `HTML-текст не открыт: ${answer.error}`);
}

// The items, in the program's File menu when the page has a menu bar (its
// items are put in once the bar is built), else in a File menu of their
// own, first on the navigation bar.
const items = [
  ['pagefiles-save-translated', 'Сохранить перевод…', () => openSave(true)],
  ['pagefiles-save-source', 'Сохранить исходную страницу…', () => openSave(false)],
  ['pagefiles-html', 'HTML-текст перевода', showHtml],
];
function itemButtons(close) {
  return items.map(([id, text, act]) => {
    const b = element('button', { id, type: 'button', textContent: text });
    b.setAttribute('role', 'menuitem');
    b.onclick = () => { close(); act(); };
    return b;
  });
}

function ownMenu() {
  const menuButton = element('button', { id: 'filemenu', type: 'button', textContent: 'Файл ▾', title: 'Файл' });
  menuButton.setAttribute('aria-haspopup', 'menu');
  menuButton.setAttribute('aria-expanded', 'false');
  const menu = element('div', { id: 'filemenu-items', role: 'menu', hidden: true });
  const closeMenu = () => { menu.hidden = true; menuButton.setAttribute('aria-expanded', 'false'); };
  menu.append(...itemButtons(closeMenu));
  menuButton.onclick = (e) => {
    e.stopPropagation();
    menu.hidden = !menu.hidden;
    menuButton.setAttribute('aria-expanded', String(!menu.hidden));
  };
  document.addEventListener('click', (e) => { if (!menu.contains(e.target)) closeMenu(); });
  document.getElementById('navbar')?.prepend(element('span', { className: 'filemenu' }, [menuButton, menu]));
}

function intoMenuBar(bar) {
  const place = () => {
    const list = document.getElementById('menu-file')?.parentElement?.querySelector('.menu-items');
    if (!list) return false;
    list.append(...itemButtons(() => { list.hidden = true; }));
    return true;
  };
  if (place()) return;
  const watch = new MutationObserver(() => { if (place()) watch.disconnect(); });
  watch.observe(bar, { childList: true, subtree: true });
}

const bar = document.getElementById('menubar');
if (bar) intoMenuBar(bar);
else ownMenu();
