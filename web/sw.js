// SPDX-License-Identifier: MIT
// The site's service worker: every file of the site kept in one cache per
// edition, so that after one visit the game starts without the network.
// The build writes the edition and the file list in place of the two
// markers below.
"use strict";

const EDITION = "@KUVELA_EDITION@";
const FILES = [@KUVELA_FILES@];
const CACHE = "kuvela-" + EDITION;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(
        keys.filter((k) => k.startsWith("kuvela-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
