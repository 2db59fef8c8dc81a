// The extension's background: it starts the page control in the user's tab
// (the toolbar popup and the context menu ask for it) and carries messages
// between that tab and the native host program, ketrel-page-host, which
// translates. It runs no code from anywhere else, asks for no site
// permission (the tab the user acts on is granted for that action alone),
// and talks to no one but its host.
const api = globalThis.browser ?? globalThis.chrome;
const HOST = 'org.ketrel.page_translator';

// Puts the page control into the tab (once) and tells it what to do:
// 'page' translates the page in place, 'selection' the selected text.
async function runCommand(tabId, what) {
  await api.scripting.executeScript({ target: { tabId }, files: ['content.js'] });
  await api.tabs.sendMessage(tabId, { cmd: 'run', what });
}
globalThis.runCommand = runCommand;

// One request of a tab: the tab's port to us, our port to a host started
// for it. Either side going ends the other.
api.runtime.onConnect.addListener((tab) => {
  if (tab.name !== 'ketrel-page' || !tab.sender?.tab) return;
  let host;
  try {
    host = api.runtime.connectNative(HOST);
  } catch (e) {
    tab.postMessage({ type: 'error', text: String(e?.message ?? e) });
    tab.disconnect();
    return;
  }
  let ended = false;
  host.onMessage.addListener((m) => {
    if (m?.type === 'done') ended = true;
    tab.postMessage(m);
  });
  host.onDisconnect.addListener(() => {
    if (!ended) tab.postMessage({ type: 'error', text: api.runtime.lastError?.message ?? 'the translator ended' });
    tab.disconnect();
  });
  tab.onMessage.addListener((m) => host.postMessage(m));
  tab.onDisconnect.addListener(() => host.disconnect());
});

// The popup: the two commands on the active tab, and the direction.
api.runtime.onMessage.addListener((m, sender, reply) => {
  if (sender.id !== api.runtime.id || sender.tab) return false;
  (async () => {
    if (m?.cmd === 'translate') {
      const [tab] = await api.tabs.query({ active: true, currentWindow: true });
      if (tab?.id === undefined) throw new Error('no tab');
      await runCommand(tab.id, m.what === 'selection' ? 'selection' : 'page');
      return { ok: true };
    }
    if (m?.cmd === 'settings' || m?.cmd === 'direction') {
      const ask = m.cmd === 'settings' ? { type: 'settings' } : { type: 'direction', toRussian: m.toRussian, fromRussian: m.fromRussian };
      return await api.runtime.sendNativeMessage(HOST, ask);
    }
    return { error: 'unknown command' };
  })().then(reply, (e) => reply({ error: String(e?.message ?? e) }));
  return true;
});

// The context menu of a page and of a selection.
api.runtime.onInstalled.addListener(() => {
  api.contextMenus.create({ id: 'page', title: 'Перевести страницу', contexts: ['page'] });
  api.contextMenus.create({ id: 'selection', title: 'Перевести выделенное', contexts: ['selection'] });
});
api.contextMenus.onClicked.addListener((info, tab) => {
  if (tab?.id !== undefined) runCommand(tab.id, info.menuItemId === 'selection' ? 'selection' : 'page').catch(() => {});
});
