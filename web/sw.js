// The service worker of Wegu served from a web server: it keeps the folder's
// files, so that the pages open with the network gone. The build writes the
// list of files and a version that changes with any of them: a new folder
// makes a new worker, which takes the new files whole and drops the old ones
// (the page that is open keeps its own; the next visit has the new ones).
'use strict';

const VERSION = '@VERSION@';
const FILES = [@FILES@];
// Caches are shared by every folder of the server: each is named by its folder.
const PREFIX = `wegu ${self.registration.scope} `;
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((name) => new Request(name, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The folder's own address stands for its index.html.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  url.search = '';
  if (url.pathname.endsWith('/')) url.pathname += 'index.html';
  event.respondWith((async () =>
    (await (await caches.open(CACHE)).match(url.href)) || fetch(event.request))());
});
