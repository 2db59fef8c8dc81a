// The one stream of window states that every tab of this browser shares.
// A browser opens at most six connections to a site; with a stream of its
// own in each tab, the sixth tab would leave none for the calls. Each tab
// tells this worker its window and the session's token (a worker has no
// storage of the page's to read it from), and gets that window's states.

import { readEvents } from './session.js';

const tabs = new Set();
let token = '';
let reading = null;  // the stream's AbortController while one is open

function dispatch(data) {
  const m = JSON.parse(data);
  for (const tab of tabs) if (tab.window === m.window) tab.port.postMessage(m.state);
}

// Reads the stream while any tab is there; a refused or ended one (too
// many of the user's browsers at once, the program restarted) is tried
// again a little later. Another token, or no tab left, ends it at once.
async function follow(stop) {
  while (reading === stop && tabs.size > 0) {
    let answer = {};
    try {
      answer = await readEvents('/api/events', token, dispatch, stop.signal);
    } catch {
      // A failed or aborted stream: as an ended one.
    }
    if (reading !== stop) return;
    await new Promise((r) => setTimeout(r, answer.retry ?? 2000));
  }
  if (reading === stop) reading = null;
}

function restart() {
  reading?.abort();
  reading = null;
  if (tabs.size === 0 || !token) return;
  const stop = new AbortController();
  reading = stop;
  follow(stop);
}

onconnect = (e) => {
  const tab = { port: e.ports[0], window: 0 };
  tabs.add(tab);
  tab.port.onmessage = (m) => {
    if (m.data?.leave) tabs.delete(tab);
    if (Number.isInteger(m.data?.window)) tab.window = m.data.window;
    const fresh = typeof m.data?.token === 'string' && m.data.token !== token;
    if (fresh) token = m.data.token;
    const idle = tabs.size > 0 && reading === null;
    const orphaned = tabs.size === 0 && reading !== null;
    if (fresh || idle || orphaned) restart();
  };
  tab.port.start();
};
