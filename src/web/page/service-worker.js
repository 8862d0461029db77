// Keeps every file of the game on the first visit, so that it starts and plays with no
// network afterwards. The build fills in its version and file list. A new build's
// worker fetches its files past the browser's HTTP cache (which may hold the old ones
// as fresh) and takes over at once, but a page goes on being served the files of the
// build it was loaded from until it reloads: old and new files never mix.
const version = '__VERSION__';
const files = __FILES__;
const cacheName = `sipshop-${version}`;
const PAGES = 'sipshop-pages';  // which build's cache each open page was loaded from
const REPLACED_MS = 2000;

self.addEventListener('install', event => {
    event.waitUntil(caches.open(cacheName)
        .then(c => c.addAll(files.map(f => new Request(f, {cache: 'no-cache'}))))
        .then(() => self.skipWaiting()));
});

const pageBuilds = new Map();  // page (client id) -> cache name, as kept in PAGES
const pageKey = id => new Request(`./sipshop-page/${encodeURIComponent(id)}`);

async function remember(id, name) {
    const page = {build: name};
    pageBuilds.set(id, page);
    await (await caches.open(PAGES)).put(pageKey(id), new Response(JSON.stringify(page)));
}

async function pageOf(id) {
    if (!pageBuilds.has(id)) {
        const kept = await caches.match(pageKey(id), {cacheName: PAGES});
        if (!kept) return null;
        pageBuilds.set(id, await kept.json());
    }
    return pageBuilds.get(id);
}

const buildOf = async id => (id && (await pageOf(id))?.build) || cacheName;

// Drops the caches of builds no open page was loaded from, and what is remembered of
// pages that are gone; `opening` is a page being opened, not among the open ones yet.
// Only a worker taking over (`all`) drops the caches of builds no page ever came from:
// otherwise such a cache may be a newer build's, still installing.
async function dropUnused(opening = null, all = false) {
    const open = new Set((await self.clients.matchAll({type: 'window', includeUncontrolled: true})).map(c => c.id));
    const pages = await caches.open(PAGES);
    const used = new Set([cacheName]), known = new Set();
    for (const request of await pages.keys()) {
        const id = decodeURIComponent(new URL(request.url).pathname.split('/').pop());
        const page = await pageOf(id);
        if (page) known.add(page.build);
        if (page && (open.has(id) || id === opening)) used.add(page.build);
        else {
            pageBuilds.delete(id);
            await pages.delete(request);
        }
    }
    const names = await caches.keys();
    const dropped = names.filter(n => n.startsWith('sipshop-') && n !== PAGES && !used.has(n) && (all || known.has(n)));
    await Promise.all(dropped.map(n => caches.delete(n)));
}

self.addEventListener('activate', event => {
    event.waitUntil((async () => {
        // Pages open now that no worker served (the first visit) came from this build.
        for (const c of await self.clients.matchAll({type: 'window', includeUncontrolled: true}))
            if (!(await caches.match(pageKey(c.id), {cacheName: PAGES}))) await remember(c.id, cacheName);
        await self.clients.claim();
        await dropUnused(null, true);
    })());
});

self.addEventListener('fetch', event => {
    const request = event.request;
    if (request.method !== 'GET') return;
    const opening = request.mode === 'navigate';
    // The page this one replaces (a reload) is still open while it opens: looked at
    // again a little later.
    const id = event.resultingClientId;
    if (opening && id) event.waitUntil(remember(id, cacheName).then(() => dropUnused(id))
        .then(() => new Promise(done => setTimeout(done, REPLACED_MS))).then(() => dropUnused(id)));
    event.respondWith((async () => {
        const name = opening ? cacheName : await buildOf(event.clientId);
        const kept = await caches.match(request, {cacheName: name, ignoreSearch: true});
        return kept || fetch(request);
    })());
});
