// The interface in English. The page, its scripts and the program's own
// dialogs are written in Russian, the interface's own language; with the
// English interface every text the window shows (and every text the
// program sends it: captions, labels, messages) is put into English here,
// as it is drawn. Texts are matched whole; a message made of a known text,
// a colon and a detail ("Страница не загружена: ...") has its known part
// put into English and keeps the detail. What the user typed or the pages
// hold (input fields, the values a dialog shows, the panes) is never
// touched.

const english = new Map(Object.entries({
  // Bars and status.
  'Меню': 'Menu',
  'Навигация': 'Navigation',
  'Назад': 'Back',
  '◀ Назад': '◀ Back',
  'Вперед': 'Forward',
  'Вперед ▶': 'Forward ▶',
  'Стоп': 'Stop',
  '✖ Стоп': '✖ Stop',
  'Обновить': 'Refresh',
  '⟳ Обновить': '⟳ Refresh',
  'Домой': 'Home',
  '⌂ Домой': '⌂ Home',
  'Поиск': 'Search',
  'Поиск в Интернете': 'Web search',
  'Печать': 'Print',
  'Шрифт': 'Font',
  'Самый крупный': 'Largest',
  'Крупный': 'Large',
  'Средний': 'Medium',
  'Мелкий': 'Small',
  'Самый мелкий': 'Smallest',
  'Загрузка': 'Loading',
  'Адрес:': 'Address:',
  'Переход': 'Go',
  'Перевод': 'Translation',
  'Остановить перевод': 'Stop translation',
  'Направление перевода': 'Translation direction',
  'Англо-русский': 'English-Russian',
  'Русско-английский': 'Russian-English',
  'Немецко-русский': 'German-Russian',
  'Русско-немецкий': 'Russian-German',
  'Французско-русский': 'French-Russian',
  'Русско-французский': 'Russian-French',
  'Непереводимые слова': 'Non-translatable words',
  'Автоперевод': 'Auto-translate',
  'Одно окно': 'One pane',
  'Расположение': 'Layout',
  'Одна над другой': 'One above the other',
  'Рядом': 'Side by side',
  'Только перевод': 'Translation only',
  'Новое окно': 'New window',
  'Найти': 'Find',
  'Найти на странице': 'Find on the page',
  'Далее': 'Next',
  'Не найдено': 'Not found',
  'Исходная страница': 'Source page',
  'Загрузка страницы...': 'Loading page...',
  'Ожидание перевода другого окна': 'Waiting for another window\'s translation',
  'Перевод...': 'Translating...',
  'Перевод невозможен': 'Translation is not possible',
  'Готово': 'Done',
  'Перевод остановлен': 'Translation stopped',
  'Неверный адрес': 'Invalid address',
  'Страница не загружена': 'Page not loaded',
  'Нет доступа: откройте адрес, который напечатал webket98': 'No access: open the address webket98 printed',
  // Menus.
  'Файл': 'File',
  'Открыть...': 'Open...',
  'Параметры страницы...': 'Page setup...',
  'Печать...': 'Print...',
  'Вид': 'View',
  'Настройки вида...': 'View settings...',
  'Перевести страницу с окном хода': 'Translate the page with progress',
  'Непереводимые слова...': 'Non-translatable words...',
  'Статистика': 'Statistics',
  'Интерактивный перевод': 'Interactive translation',
  'Слова': 'Words',
  'Конструктор слов...': 'Word Builder...',
  'Конструктор слов': 'Word Builder',
  'Выделенное слово в конструктор...': 'Selected word to the Word Builder...',
  'Выделите слово в окне перевода': 'Select a word in the translation pane',
  'Сервис': 'Tools',
  'Параметры...': 'Options...',
  'Идентификаторы...': 'Identifiers...',
  'Проекты...': 'Projects...',
  'Свойства словаря...': 'Dictionary properties...',
  'Избранное': 'Favorites',
  '(пусто)': '(empty)',
  'Адрес избранного не открыт': 'The favorite\'s address was not opened',
  'Справка': 'Help',
  'Руководство': 'Manual',
  'Окно браузера': 'The browser window',
  'Перевод страниц': 'Translating pages',
  // Page files.
  'Файл ▾': 'File ▾',
  'Сохранить перевод…': 'Save translation…',
  'Сохранить исходную страницу…': 'Save source page…',
  'Сохранить перевод страницы': 'Save the page\'s translation',
  'Сохранить исходную страницу': 'Save the source page',
  'HTML-текст перевода': 'Translation HTML',
  'HTML-текст открыт': 'HTML opened',
  'HTML-текст не открыт': 'HTML not opened',
  'Сохранено': 'Saved',
  'Сохранить': 'Save',
  'Имя файла': 'File name',
  'Имя файла:': 'File name:',
  'Папка пуста': 'The folder is empty',
  'Папка недоступна': 'The folder cannot be read',
  '↑ Вверх': '↑ Up',
  'Вверх': 'Up',
  'Недопустимое имя файла': 'Not an allowed file name',
  'Файл не записан': 'The file was not written',
  'Временная папка не создана': 'The temporary folder was not made',
  'Временный файл не записан': 'The temporary file was not written',
  'Домашняя папка недоступна': 'The home folder cannot be reached',
  // Dialogs.
  'Отмена': 'Cancel',
  'Отменить': 'Cancel',
  'Изменить': 'Change',
  'Открыть': 'Open',
  'Да': 'Yes',
  'Нет': 'No',
  'Повторить': 'Retry',
  'Прервать': 'Abort',
  'Пропустить': 'Ignore',
  'Кетрель': 'Ketrel',
  'Выбор файла': 'Choose a file',
  'Сохранить файл': 'Save a file',
  'Папка:': 'Folder:',
  'Тип файлов:': 'Files of type:',
  'Выберите файл.': 'Choose a file.',
  'Этот файл выбрать нельзя.': 'This file cannot be chosen.',
  'Нет окна': 'No window',
  'Переводчик не запущен': 'The translator is not running',
  'Окно статистики уже открыто': 'The statistics window is already open',
  'Текст не переведён': 'The text was not translated',
  'Перевод выделенного текста': 'Translation of the selected text',
  'Перевод страницы': 'Translating the page',
  'Перевод:': 'Translation:',
  'Настройки вида': 'View settings',
  'Окна': 'Panes',
  'Две панели': 'Two panes',
  'Одна панель': 'One pane',
  'Язык': 'Language',
  'Исключения:': 'Exceptions:',
  'Параметры страницы': 'Page setup',
  'Бумага:': 'Paper:',
  'Ориентация': 'Orientation',
  'Книжная': 'Portrait',
  'Альбомная': 'Landscape',
  'Поля, мм': 'Margins, mm',
  'Сверху:': 'Top:',
  'Справа:': 'Right:',
  'Снизу:': 'Bottom:',
  'Слева:': 'Left:',
  'Поля задаются в миллиметрах, от 0 до 100.': 'Margins are in millimetres, from 0 to 100.',
  'Искать:': 'Search for:',
  'Страница поиска:': 'Search page:',
  'Введите слова для поиска.': 'Type the words to search for.',
  'Адрес страницы поиска неверен.': 'The address of the search page is not valid.',
  'В адресе страницы поиска должно быть %s: на его место встанут слова.':
    'The address of the search page must hold %s, where the words go.',
  'Дата сессии:': 'Session date:',
  'Ввод:': 'Input:',
  'Вывод:': 'Output:',
  'Символов': 'Characters',
  'Слов': 'Words',
  'Предложений': 'Sentences',
  'Введено:': 'Read:',
  'Переведено:': 'Translated:',
  'Процент:': 'Share:',
  'Скорость/мин:': 'Speed per minute:',
  'Скорость/мин (символов):': 'Characters a minute:',
  'Скорость/мин (слов):': 'Words a minute:',
  'Скорость/мин (предложений):': 'Sentences a minute:',
  'Время сессии:': 'Session time:',
  'Сумма платежа:': 'Amount to pay:',
  'Окно статистики': 'Statistics window',
  'Показывать': 'Show',
  'Грамматические словари:': 'Grammar dictionaries:',
  'Двуязычные словари:': 'Bilingual dictionaries:',
  'Словарь проекта:': 'Project dictionary:',
  'Папка словарей:': 'Dictionary folder:',
  'Файл префиксов:': 'Prefix file:',
  'Файл проекта:': 'Project file:',
  'Название (англ.):': 'Name (English):',
  'Название (рус.):': 'Name (Russian):',
  'Стиль перевода:': 'Translation style:',
  'С языка:': 'From:',
  'На язык:': 'Into:',
  'Кодировка ввода:': 'Input coding:',
  'Кодировка вывода:': 'Output coding:',
  'Идентификатор:': 'Identifier:',
  'Идентификаторы:': 'Identifiers:',
  'Файл:': 'File:',
  'Слово:': 'Word:',
  'Код:': 'Code:',
  'Словарь:': 'Dictionary:',
  'Начальная форма:': 'Initial form:',
  'Парадигма:': 'Paradigm:',
  'Признаки:': 'Features:',
  'Создан:': 'Created:',
  'Модифицирован:': 'Modified:',
  'Статей:': 'Entries:',
  'Размер данных:': 'Data size:',
  'Нет словарей': 'No dictionaries',
  'Недопустимый символ в имени файла': 'A character not allowed in a file name',
  // Pages the program writes into the panes.
  'Введите адрес страницы.': 'Type the address of a page.',
  'Страница закрыта': 'Page closed',
  'Кадр не загружен': 'Frame not loaded',
}));

// Messages with a detail in the middle.
const patterns = [
  [/^Файл (.+) уже есть\. Нажмите «Сохранить» ещё раз, чтобы заменить его\.$/s,
    'The file $1 is already there. Press "Save" again to replace it.'],
  [/^Перевод невозможен: папка данных (.+) не подготовлена \((.+)\)\. Выполните \.\/setup\.sh .*$/s,
    'Translation is not possible: the data folder $1 is not set up. Run ./setup.sh in the source folder (or name a folder with ready data in ZQLIB) and start webket98 again.'],
];

let on = false;

// The English of a Russian text (blanks around it kept), or the text itself.
function inEnglish(text) {
  const bare = text.trim();
  if (!bare) return text;
  const whole = english.get(bare);
  if (whole !== undefined) return text.replace(bare, whole);
  for (const [re, to] of patterns) if (re.test(bare)) return text.replace(bare, bare.replace(re, to));
  const colon = bare.indexOf(': ');
  if (colon > 0) {
    const head = english.get(bare.slice(0, colon)) ?? english.get(bare.slice(0, colon + 1))?.replace(/:$/, '');
    if (head !== undefined) return text.replace(bare, `${head}: ${bare.slice(colon + 2)}`);
  }
  return text;
}

// A text whose English depends on where it stands: the Translate button
// against the Translation menu.
const byPlace = { translate: { 'Перевод': 'Translate' } };

function englishOf(text, place) {
  const own = byPlace[place]?.[text.trim()];
  return own !== undefined ? text.replace(text.trim(), own) : inEnglish(text);
}

// The text as the interface shows it now.
export function t(text, place) {
  return on && typeof text === 'string' ? englishOf(text, place) : text;
}

// Where the user's text or a page's is: never put into English.
const KEEP = 'input, textarea, output, datalist, #history, [data-keep-text]';
const ATTRIBUTES = ['title', 'aria-label', 'placeholder', 'alt'];
// The Russian of each text put into English, to go back to.
const russian = new WeakMap();

function translateNode(node) {
  if (node.nodeType === Node.TEXT_NODE) {
    const parent = node.parentElement;
    if (!parent || parent.closest(KEEP)) return;
    const now = node.data;
    const was = russian.get(node);
    // The Russian this text was put into English from, while it still
    // shows that English; else the text as it is now.
    const source = was !== undefined && now === englishOf(was, parent.id) ? was : now;
    const shown = on ? englishOf(source, parent.id) : source;
    if (shown !== now) node.data = shown;
    if (shown !== source) russian.set(node, source);
    else russian.delete(node);
    return;
  }
  if (node.nodeType !== Node.ELEMENT_NODE || node.closest(KEEP)) return;
  const saved = russian.get(node) || {};
  for (const name of ATTRIBUTES) {
    if (!node.hasAttribute(name)) continue;
    const now = node.getAttribute(name);
    const was = saved[name];
    const source = was !== undefined && now === englishOf(was) ? was : now;
    const shown = on ? englishOf(source) : source;
    if (shown !== now) node.setAttribute(name, shown);
    if (shown !== source) saved[name] = source;
    else delete saved[name];
  }
  russian.set(node, saved);
  for (const child of node.childNodes) translateNode(child);
}

let observer = null;

// Shows the page in `language` (a Windows language id: 1049 Russian, any
// other English) from now on, and every text added to it afterwards.
export function setLanguage(language) {
  const want = Number(language) !== 1049;
  if (want === on && observer) return;
  on = want;
  document.documentElement.lang = on ? 'en' : 'ru';
  if (!observer) {
    observer = new MutationObserver((records) => {
      for (const r of records) {
        if (r.type === 'characterData') translateNode(r.target);
        else if (r.type === 'attributes') translateNode(r.target);
        else for (const n of r.addedNodes) translateNode(n);
      }
    });
    observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true,
      attributeFilter: ATTRIBUTES });
  }
  translateNode(document.body);
}
