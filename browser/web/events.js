// The one stream of window states that every tab of this browser shares.
// A browser opens at most six connections to a site; with a stream of its
// own in each tab, the sixth tab would leave none for the calls. Each tab
// tells this worker its window and gets that window's states.

const tabs = new Set();
let stream = null;

function connect() {
  stream = new EventSource('/api/events');
  stream.onmessage = (e) => {
    const m = JSON.parse(e.data);
    for (const tab of tabs) if (tab.window === m.window) tab.port.postMessage(m.state);
  };
  // A refused stream (too many of the user's browsers at once, or the
  // program restarted) is tried again a little later.
  stream.onerror = () => {
    if (stream.readyState !== EventSource.CLOSED) return;
    stream = null;
    setTimeout(() => { if (!stream && tabs.size > 0) connect(); }, 2000);
  };
}

onconnect = (e) => {
  const tab = { port: e.ports[0], window: 0 };
  tabs.add(tab);
  tab.port.onmessage = (m) => {
    if (m.data?.leave) tabs.delete(tab);
    else if (Number.isInteger(m.data?.window)) tab.window = m.data.window;
  };
  tab.port.start();
  if (!stream) connect();
};
