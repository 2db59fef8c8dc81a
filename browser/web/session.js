// The program's session in this browser. The start address carries the
// token in its fragment, which no request sends; the page keeps it in the
// storage of its own origin (this host and this port: no page of another
// port reads it) and sends it in the Authorization header of every call.
// It is never a cookie: a browser sends a host's cookies to every port of
// that host, where any user of the machine may listen.
//
// Nothing here runs on import: the shared worker of the event stream takes
// readEvents alone, and has no storage of its own (its tabs hand it the
// token).

const KEY = 'webket98-session';
// This tab's own copy, for a browser that keeps no storage for the page.
let kept = '';

// Keeps the token of the start address, and takes it out of the address.
export function keepStartToken() {
  if (location.hash.length <= 1) return;
  kept = location.hash.slice(1);
  history.replaceState(null, '', location.pathname + location.search);
  try {
    localStorage.setItem(KEY, kept);
  } catch {
    // Storage refused: this tab works with its own copy.
  }
}

export function sessionToken() {
  try {
    return localStorage.getItem(KEY) || kept;
  } catch {
    return kept;
  }
}

// fetch with the session.
export function call(path, init = {}) {
  const headers = new Headers(init.headers);
  headers.set('Authorization', `Bearer ${sessionToken()}`);
  return fetch(path, { ...init, headers });
}

// Reads a stream of server-sent events at `path` with the session `token`,
// giving each message's data to onData, until the stream ends, fails or
// `signal` aborts it. (EventSource cannot send the header.) Gives the
// answer's status and the wait the server asked for before coming back.
export async function readEvents(path, token, onData, signal) {
  let retry;
  const r = await fetch(path, { headers: { Authorization: `Bearer ${token}` }, cache: 'no-store', signal });
  if (!r.ok || !r.body) return { status: r.status, retry };
  const reader = r.body.pipeThrough(new TextDecoderStream()).getReader();
  let buffer = '';
  for (;;) {
    const { value, done } = await reader.read();
    if (done) break;
    buffer += value;
    for (let end = buffer.indexOf('\n\n'); end >= 0; end = buffer.indexOf('\n\n')) {
      const lines = buffer.slice(0, end).split('\n');
      buffer = buffer.slice(end + 2);
      const data = lines.filter((l) => l.startsWith('data:')).map((l) => l.slice(l.startsWith('data: ') ? 6 : 5));
      const wait = lines.find((l) => /^retry: *\d+$/.test(l));
      if (wait) retry = Number(wait.split(':')[1]);
      if (data.length) onData(data.join('\n'));
    }
  }
  return { status: r.status, retry };
}
