// The web game's service worker: keeps the game itself (the page, its code, the WebAssembly,
// the packaged data, the manifest and the icons), so the game starts with the network off.
// The songs are not kept here: the game keeps what it downloaded or imported in its data
// folder (IndexedDB) and asks the content server for the rest, which then fails as it does
// on a phone in a tunnel.
//
// The build writes the version below: a hash of the files kept, so any change to the game
// is a new version. The browser fetches a new version in the background (its update check
// at each start) and keeps it waiting: it never takes over a running game (no skipWaiting,
// no claim) and is started by the browser once no page of the game is open, so the next
// start plays it. The player's data is not the worker's: an update leaves it as it was.
'use strict';
const VERSION = '@TRILANE_SITE_VERSION@';
const KEPT = [@TRILANE_KEPT_FILES@];
const CACHE_PREFIX = 'trilane-game-';
const CACHE = CACHE_PREFIX + VERSION;

// As the server has them now, never the version before from the browser's HTTP cache: each is
// checked with the server, and one the page has just downloaded comes back "not modified"
// and is taken from that download (a first visit no longer downloads the game twice).
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(KEPT.map((file) => new Request(file, { cache: 'no-cache' })))));
});

// The versions before are dropped once this one has taken over.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
    .map((name) => caches.delete(name)))));
});

// The kept file a request asks for (the page under any query, or the folder itself), or null.
function keptFile(url) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const file = url.pathname.slice(scope.pathname.length) || 'index.html';
  return KEPT.includes(file) ? file : null;
}

// A kept file is answered from this version's copy, with the headers the server sent (the
// cross-origin isolation the game's threads need among them); anything else is left to the
// network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const file = keptFile(new URL(event.request.url));
  if (file === null) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(file))
    .then((kept) => kept || fetch(event.request)));
});
