// Keeps every file of the game on the first visit, so that it starts and plays with no
// network afterwards. The build fills in its version and file list.
const version = '__VERSION__';
const files = __FILES__;
const cacheName = `sipshop-${version}`;

self.addEventListener('install', event => {
    event.waitUntil(caches.open(cacheName).then(c => c.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
        .then(names => Promise.all(names.filter(n => n.startsWith('sipshop-') && n !== cacheName).map(n => caches.delete(n))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
    if (event.request.method !== 'GET') return;
    event.respondWith(caches.open(cacheName).then(async cache => {
        const kept = await cache.match(event.request, {ignoreSearch: true});
        return kept || fetch(event.request);
    }));
});
