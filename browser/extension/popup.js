// The toolbar popup: the two commands on the active tab, and the direction
// of translation, which is the user's setting shared with webket98 (read
// and written by the host program): into Russian from a language, or out of
// Russian into one. Its texts follow the interface language of those
// settings.
const api = globalThis.browser ?? globalThis.chrome;

const TEXTS = {
  1049: { page: 'Перевести страницу', selection: 'Перевести выделенное', to: 'На русский с языка:', from: 'С русского на язык:',
          now: 'Сейчас: ', names: { 1033: 'английский', 1031: 'немецкий', 1036: 'французский', 1049: 'русский' } },
  1031: { page: 'Seite übersetzen', selection: 'Auswahl übersetzen', to: 'Ins Russische aus:', from: 'Aus dem Russischen ins:',
          now: 'Jetzt: ', names: { 1033: 'Englisch', 1031: 'Deutsch', 1036: 'Französisch', 1049: 'Russisch' } },
  1033: { page: 'Translate page', selection: 'Translate selection', to: 'Into Russian from:', from: 'Out of Russian into:',
          now: 'Now: ', names: { 1033: 'English', 1031: 'German', 1036: 'French', 1049: 'Russian' } },
};
const $ = (id) => document.getElementById(id);

function show(settings) {
  if (settings?.error !== undefined) {
    $('problem').textContent = settings.error;
    return;
  }
  const t = TEXTS[settings.language] ?? TEXTS[1033];
  $('page').textContent = t.page;
  $('selection').textContent = t.selection;
  $('to-label').textContent = t.to;
  $('from-label').textContent = t.from;
  const other = settings.in === 1049 ? settings.out : settings.in;
  $('to-russian').value = String(other);
  $('from-russian').value = String(other);
  $('direction').textContent = `${t.now}${t.names[settings.in] ?? settings.in} → ${t.names[settings.out] ?? settings.out}`;
}

const ask = (m) => api.runtime.sendMessage(m).catch((e) => ({ error: String(e?.message ?? e) }));

async function command(what) {
  const r = await ask({ cmd: 'translate', what });
  if (r?.error !== undefined) $('problem').textContent = r.error;
  else window.close();
}

$('page').addEventListener('click', () => command('page'));
$('selection').addEventListener('click', () => command('selection'));
$('to-russian').addEventListener('change', async (e) => show(await ask({ cmd: 'direction', toRussian: Number(e.target.value) })));
$('from-russian').addEventListener('change', async (e) => show(await ask({ cmd: 'direction', fromRussian: Number(e.target.value) })));
show(TEXTS[1033] && { language: 1033, in: 1033, out: 1049 });
ask({ cmd: 'settings' }).then(show);
