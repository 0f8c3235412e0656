// The offline copy: every file of the game is kept on the first visit, so the next one starts with
// the network gone. The remote values are asked of the server first (an operator may change them
// at any time) and come from the copy only when it does not answer. site-finish writes the
// build's stamp and file list below; a new build replaces the old copy whole.
var STAMP = '@STAMP@';
var FILES = [@FILES@];
var CACHE = 'strongbox-' + STAMP;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('strongbox-') === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (url.pathname.endsWith('/remote-config.json')) {
    event.respondWith(fetch(request).catch(function () {
      return caches.match(request, {ignoreSearch: true});
    }));
    return;
  }
  event.respondWith(caches.match(request, {ignoreSearch: true}).then(function (hit) {
    return hit || fetch(request);
  }));
});
