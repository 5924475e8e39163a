// Keeps the game's files in the browser, so a second visit starts (and plays)
// without the network. Each build has its own cache: a new build's worker
// fills a new one and takes over only once no page of the old one is open,
// so a page never mixes the files of two builds.
'use strict';
const build = 'BUILD';            // written in by the build
const files = ['busyhouse.html']; // written in by the build
const cacheName = 'busyhouse-' + build;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('busyhouse-') && n !== cacheName)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
