// SPDX-License-Identifier: GPL-3.0-or-later
// The service worker: keeps the page's files so that, once visited,
// Numbrook starts with no network. Each build has a cache of its own
// (its name changes with any of the files), and a new build's replaces
// the old ones as soon as it is installed.
'use strict';

const cacheName = 'numbrook-@NUMBROOK_BUILD@';
const files = [@NUMBROOK_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('numbrook-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept files first (a group's address, ?group=NAME, is the same page),
// the network for anything else.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
