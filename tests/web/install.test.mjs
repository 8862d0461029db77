// The page is an installable web app as a browser sees it: a manifest it reads without
// complaint, with icons at 192 and 512 px, and a service worker that keeps every file
// of the build on the first visit and replaces them when a new build is served and the
// page reloads.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readdirSync, rmSync, statSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, relative} from 'node:path';
import {webDir} from './paths.mjs';
import {servedBuild, gameReady, rewrite} from './served-build.mjs';

// A copy, so that a "new build" can be served from it.
const copy = mkdtempSync(join(tmpdir(), 'sipshop-install-'));
cpSync(webDir, copy, {recursive: true});
const build = servedBuild(copy);
after(() => rmSync(copy, {recursive: true, force: true}));

const filesOf = dir => readdirSync(dir, {recursive: true}).filter(f => statSync(join(dir, f)).isFile())
    .map(f => relative(dir, join(dir, f)).split('\\').join('/'));

const keptFiles = page => page.evaluate(async () => {
    const names = await caches.keys();
    const out = {};
    for (const n of names.filter(n => n !== 'sipshop-pages'))
        out[n] = (await (await caches.open(n)).keys()).map(r => new URL(r.url).pathname);
    return out;
});

test('the manifest reads cleanly and names the icons, full screen and landscape', async () => {
    const page = await build.browser.newPage();
    await page.goto(`${build.site.url}index.html`);
    await gameReady(page);
    const cdp = await page.createCDPSession();
    const m = await cdp.send('Page.getAppManifest');
    assert.deepEqual(m.errors, []);
    const manifest = JSON.parse(m.data);
    assert.equal(manifest.name, 'Sip Shop');
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    const sizes = await page.evaluate(async icons => Promise.all(icons.map(async i => {
        const img = new Image();
        img.src = new URL(i.src, document.baseURI).href;
        await img.decode();
        return `${img.naturalWidth}x${img.naturalHeight}`;
    })), manifest.icons);
    assert.deepEqual(sizes, ['192x192', '512x512']);
    assert.deepEqual(manifest.icons.map(i => i.sizes), sizes);
    await page.close();
});

test('the first visit keeps every file, and a new build replaces them once the page reloads', async () => {
    const page = await build.browser.newPage();
    await page.goto(`${build.site.url}index.html`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000});
    const first = await keptFiles(page);
    assert.equal(Object.keys(first).length, 1);
    const kept = Object.values(first)[0];
    // The compressed copies are the same files, sent to a browser that takes them.
    for (const f of filesOf(copy).filter(f => f !== 'service-worker.js' && !/\.(br|gz)$/.test(f)))
        assert.ok(kept.includes(`/${f}`), `${f} is kept`);

    // A new build: another page text and so another worker version.
    rewrite(copy, 'page/shell.js', s => s + '\n// new\n');
    rewrite(copy, 'service-worker.js', s => s.replace(/const version = '([0-9a-f]+)'/, "const version = '$1new'"));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => r.update()));
    await page.waitForFunction(async () => {
        const r = await navigator.serviceWorker.getRegistration();
        return (await caches.keys()).some(n => n.endsWith('new')) && r.active && !r.installing && !r.waiting;
    }, {timeout: 30000});
    // The page goes on with its own build's files until it reloads; then the old ones go.
    await page.reload();
    await page.waitForFunction(async () => {
        const names = (await caches.keys()).filter(n => n !== 'sipshop-pages');
        return names.length === 1 && names[0].endsWith('new');
    }, {timeout: 30000});
    const script = await page.evaluate(() => fetch('page/shell.js').then(r => r.text()));
    assert.ok(script.includes('// new'), 'the new build\'s files are what the worker serves');
    await page.close();
});

test('the served font goes with its licence, and the game with its own', async () => {
    const fetched = async path => {
        const r = await fetch(`${build.site.url}${path}`);
        assert.equal(r.status, 200, `${path} is served`);
        return r.text();
    };
    const fonts = filesOf(join(copy, 'fonts'));
    assert.ok(fonts.some(f => f.endsWith('.woff2')), 'the build carries the font');
    const ofl = await fetched('fonts/OFL.txt');
    assert.match(ofl, /Reserved Font Name "Comfortaa"/);
    assert.match(ofl, /SIL OPEN FONT LICENSE Version 1\.1/);
    assert.match(await fetched('LICENSE.txt'), /^MIT License/);
});
