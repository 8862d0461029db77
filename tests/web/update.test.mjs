// A new build reaches players of a plain static host: one that sends no Cache-Control,
// so the browser's HTTP cache guesses from Last-Modified that the old files stay fresh.
// Build 1 is served and played, then build 2 takes its place: the second visit after it
// shows build 2, with the player's progress kept, and a page of build 1 still open is
// served build 1's files until it reloads.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readdirSync, rmSync, utimesSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {webDir} from './paths.mjs';
import {serve} from '../../tools/web/serve.mjs';
import {launch} from '../../tools/web/chromium.mjs';
import {gameReady, rewrite} from './served-build.mjs';

const scratch = mkdtempSync(join(tmpdir(), 'sipshop-update-'));
after(() => rmSync(scratch, {recursive: true, force: true}));

// Lays build `n` out in `dir`: build/web with its number in the page, a page script
// and the worker's version, every file dated `when`.
function layOut(dir, n, when) {
    rmSync(dir, {recursive: true, force: true});
    cpSync(webDir, dir, {recursive: true});
    rewrite(dir, 'index.html', s => s.replace('<head>', `<head>\n<meta name="build" content="${n}">`));
    rewrite(dir, 'page/shell.js', s => `${s}\n// build ${n}\n`);
    rewrite(dir, 'service-worker.js', s => s.replace(/const version = '([0-9a-f]+)'/, `const version = '$1b${n}'`));
    for (const f of readdirSync(dir, {recursive: true})) utimesSync(join(dir, f), when, when);
}

const DAY = 24 * 3600 * 1000;
const shown = page => page.evaluate(() => document.querySelector('meta[name=build]')?.content);
const pageScript = page => page.evaluate(() => fetch('page/shell.js').then(r => r.text()));
const buildCaches = page => page.evaluate(async () => (await caches.keys()).filter(n => n !== 'sipshop-pages'));

async function visit(context, url) {
    const page = await context.newPage();
    await page.setViewport({width: 900, height: 500});
    await page.goto(url);
    await gameReady(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000});
    return page;
}

async function tap(page, name) {
    await page.waitForFunction(n => window.sipLocate(n)?.active, {timeout: 15000}, name);
    const at = await page.evaluate(n => window.sipLocate(n), name);
    await page.mouse.click(at.x, at.y);
}

test('the second visit after a new build shows it, progress kept; an open page keeps its own build', async () => {
    const site = join(scratch, 'site');
    layOut(site, 1, new Date(Date.now() - 30 * DAY));
    const host = await serve(site, 0, {cacheControl: false});
    const browser = await launch();
    try {
        const context = await browser.createBrowserContext();
        const url = `${host.url}index.html?seed=5`;
        const first = await visit(context, url);
        assert.equal(await shown(first), '1');
        // Progress: the privacy notice read and the consent given, which the game keeps.
        await tap(first, 'PrivacyOkBtn');
        await tap(first, 'ConsentAcceptBtn');
        await first.waitForFunction(() => localStorage.getItem('sipshop/Privacy') === 'int:1', {timeout: 10000});
        await first.waitForFunction(async () => (await caches.keys()).some(n => n.endsWith('b1')), {timeout: 30000});
        await first.close();

        layOut(site, 2, new Date());
        const second = await visit(context, url);
        assert.equal(await shown(second), '1', 'the first visit after the new build is still served the old one');
        // Build 2's worker installed and in charge.
        await second.waitForFunction(async () => {
            const r = await navigator.serviceWorker.getRegistration();
            return (await caches.keys()).some(n => n.endsWith('b2')) && r.active && !r.installing && !r.waiting;
        }, {timeout: 60000});
        assert.match(await pageScript(second), /build 1/, 'a page of build 1 is served build 1\'s files');

        const third = await visit(context, url);
        assert.equal(await shown(third), '2', 'the second visit after the new build shows it');
        assert.match(await pageScript(third), /build 2/);
        assert.match(await pageScript(second), /build 1/, 'the page still open keeps its own build');
        assert.equal(await third.evaluate(() => localStorage.getItem('sipshop/Privacy')), 'int:1');
        await third.waitForFunction(() => window.sipScene() === 'MainMenu' && window.sipLocate('PrivacyPanel')?.active === false,
                                    {timeout: 10000});

        // Once no page of build 1 is open, its files go.
        await second.close();
        const fourth = await visit(context, url);
        await fourth.waitForFunction(async () => {
            const names = (await caches.keys()).filter(n => n !== 'sipshop-pages');
            return names.length === 1 && names[0].endsWith('b2');
        }, {timeout: 30000});
        assert.deepEqual((await buildCaches(fourth)).map(n => n.slice(-2)), ['b2']);
    } finally {
        await browser.close();
        host.server.close();
    }
});
