// The three browser engines a phone may play in, behind one small interface for the tests
// that run in each: Chromium (puppeteer-core over the DevTools protocol), Firefox ESR
// (puppeteer-core over WebDriver BiDi) and WebKitGTK (selenium-webdriver talking to
// WebKitWebDriver, under a virtual display). SIPSHOP_WEB_ENGINES=chromium,webkit picks
// some of them; all three by default.
//
// A test file calls `inEachEngine(body)`: for every engine, a suite named after it whose
// `body(build)` finds `build.site` (the build served on 127.0.0.1) and `build.engine`
// (the engine, started) filled in before its first case. `build.engine.open(view)` opens
// a tab with fresh storage on a view of {width, height, scale, phone}; a tab offers:
//   goto(url), reload(), evaluate(fn, ...args), waitFor(fn, arg, timeout),
//   tap(x, y, holdMs)   a touch where the engine's driver can send one, else a mouse click
//   offline(on)         the network cut off (and back)
//   messages()          every console message so far, [{type, text}]
//   close()
import {describe, before, after} from 'node:test';
import {cpSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {webDir} from './paths.mjs';
import {rewrite} from './served-build.mjs';
import {serve} from '../../tools/web/serve.mjs';
import {launch as launchChromium} from '../../tools/web/chromium.mjs';
import {launchFirefox} from '../../tools/web/firefox.mjs';
import {launchWebKit} from '../../tools/web/webkit.mjs';

export const engines = (process.env.SIPSHOP_WEB_ENGINES || 'chromium,firefox,webkit').split(',').filter(Boolean);

const sleep = ms => new Promise(r => setTimeout(r, ms));
const PHONE_AGENT = 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 Chrome/120 Mobile Safari/537.36';

// A puppeteer page (Chromium or Firefox).
class PuppeteerTab {
    constructor(engine, context, page, site) {
        Object.assign(this, {engine, context, page, site, kept: []});
        page.on('console', m => this.kept.push({type: m.type() === 'warn' ? 'warning' : m.type(), text: m.text()}));
        page.on('pageerror', e => this.kept.push({type: 'error', text: `uncaught: ${e.message ?? e}`}));
    }

    static async open(engine, browser, site, {width, height, scale = 1, phone = false}) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        const tab = new PuppeteerTab(engine, context, page, site);
        if (phone && engine === 'chromium')
            await page.emulate({viewport: {width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true,
                                           isLandscape: true}, userAgent: PHONE_AGENT});
        else
            await page.setViewport({width, height, deviceScaleFactor: scale});
        return tab;
    }

    // Every test waits for the game itself after these; the load event is not awaited, as a
    // Firefox run now and then never reported it.
    goto(url) { return this.page.goto(url, {waitUntil: 'domcontentloaded'}); }
    reload() { return this.page.reload({waitUntil: 'domcontentloaded'}); }
    evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }
    waitFor(fn, arg, timeout = 30000) { return this.page.waitForFunction(fn, {timeout, polling: 100}, arg); }
    async messages() { return this.kept; }

    async tap(x, y, hold = 0) {
        if (this.engine === 'chromium') {
            await this.page.touchscreen.touchStart(x, y);
            if (hold) await sleep(hold);
            return this.page.touchscreen.touchEnd();
        }
        // Firefox takes a touch at whole pixels, and none with the pressure and angle that
        // puppeteer's touchscreen adds (an illegal value), so the finger is sent as is.
        await this.bidi('input.performActions', {context: this.page.mainFrame()._id, actions: [{
            type: 'pointer', id: 'finger', parameters: {pointerType: 'touch'}, actions: [
                {type: 'pointerMove', x: Math.round(x), y: Math.round(y)}, {type: 'pointerDown', button: 0},
                {type: 'pause', duration: hold}, {type: 'pointerUp', button: 0}]}]});
    }

    async offline(on) {
        this.site.dark = on;
        if (this.engine === 'chromium') return this.page.setOfflineMode(on);
        // Firefox's BiDi has the network conditions that this puppeteer-core leaves to CDP.
        await this.bidi('emulation.setNetworkConditions', {networkConditions: on ? {type: 'offline'} : null,
                                                           contexts: [this.page.mainFrame()._id]});
    }

    // A WebDriver BiDi command of this Firefox.
    bidi(method, params) { return this.page.browser().connection.send(method, params); }

    close() { return this.context.close(); }
}

// What the page says on its console, kept by the page itself: WebKitWebDriver has no
// log of it. The test server puts this first in the page's head (see `servedIn`), so it
// is there before anything else runs; what the browser says for itself (none of the
// page's code) only reaches it when an element's load fails.
const CONSOLE_HOOK = `<script>(() => {
  const kept = window.sipConsole = [];
  for (const [name, type] of [['log', 'log'], ['info', 'info'], ['debug', 'debug'], ['warn', 'warning'], ['error', 'error']]) {
    const pass = console[name].bind(console);
    console[name] = (...args) => { kept.push({type, text: args.map(String).join(' ')}); pass(...args); };
  }
  addEventListener('error', e => kept.push({type: 'error', text: e.message ? 'uncaught: ' + e.message :
    'could not load ' + (e.target && (e.target.src || e.target.href || e.target.tagName))}), true);
  addEventListener('unhandledrejection', e => kept.push({type: 'error', text: 'unhandled rejection: ' + e.reason}));
})();</script>`;

// A WebDriver session of MiniBrowser (WebKitGTK).
class WebDriverTab {
    static async open(site, {width, height, scale = 1}) {
        const tab = new WebDriverTab();
        Object.assign(tab, {site, kept: []});
        tab.browser = await launchWebKit({scale});
        tab.driver = tab.browser.driver;
        // The window's size, less its frame, is the page's.
        const window = tab.driver.manage().window();
        await window.setRect({x: 0, y: 0, width, height});
        const [w, h] = await tab.driver.executeScript('return [innerWidth, innerHeight]');
        await window.setRect({x: 0, y: 0, width: 2 * width - w, height: 2 * height - h});
        return tab;
    }

    async goto(url) {
        await this.messages();
        await this.driver.get(url);
    }

    async reload() {
        await this.messages();
        await this.driver.navigate().refresh();
    }

    async evaluate(fn, ...args) {
        const r = await this.driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
            Promise.resolve().then(() => (${fn})(...Array.from(arguments).slice(0, -1)))
                .then(v => done({value: v === undefined ? null : v}), e => done({error: String(e && e.stack || e)}));`,
                                                     ...args);
        if (r.error) throw new Error(r.error);
        return r.value;
    }

    async waitFor(fn, arg, timeout = 30000) {
        const until = Date.now() + timeout;
        while (!(await this.evaluate(fn, arg).catch(() => false))) {
            if (Date.now() > until) throw new Error(`waited ${timeout} ms for ${fn}`);
            await sleep(100);
        }
    }

    async messages() {
        const fresh = await this.driver.executeScript('return window.sipConsole ? window.sipConsole.splice(0) : []')
            .catch(() => []);
        this.kept.push(...fresh);
        return this.kept;
    }

    // WebKitWebDriver takes a touch pointer but sends it on as a mouse: the page sees
    // pointerType "mouse". So a tap in WebKit is a click, held as long as asked.
    async tap(x, y, hold = 0) {
        await this.driver.actions({async: true}).move({x: Math.round(x), y: Math.round(y), origin: 'viewport'}).press()
            .pause(hold).release().perform();
    }

    // Its driver cannot take the page offline, so the server goes dark: every request is
    // dropped unanswered, as on a phone that has lost its network (though the page's
    // navigator.onLine still says it is online).
    async offline(on) { this.site.dark = on; }

    async close() {
        await this.messages();
        await this.browser.close();
    }
}

// An engine, started; what it opens is closed with it.
async function startEngine(name) {
    const browser = name === 'webkit' ? null : name === 'firefox' ? await launchFirefox() : await launchChromium();
    const tabs = new Set();
    return {
        name,
        async open(site, view) {
            const tab = browser ? await PuppeteerTab.open(name, browser, site, view) : await WebDriverTab.open(site, view);
            const close = tab.close.bind(tab);
            tab.close = () => {
                tabs.delete(tab);
                return close();
            };
            tabs.add(tab);
            return tab;
        },
        async close() {
            for (const tab of [...tabs]) await tab.close().catch(() => {});
            await browser?.close();
        },
    };
}

// Serves `dir` on 127.0.0.1 for `engine`; `site.dark = true` drops every request.
async function servedFor(engine, dir) {
    let served = dir, scratch = null;
    if (engine === 'webkit') {
        scratch = mkdtempSync(join(tmpdir(), 'sipshop-webkit-site-'));
        cpSync(dir, scratch, {recursive: true});
        rewrite(scratch, 'index.html', page => {
            if (!/<head[^>]*>/.test(page)) throw new Error(`${scratch}/index.html has no <head> for the console's keeper`);
            return page.replace(/<head[^>]*>/, head => `${head}\n${CONSOLE_HOOK}`);
        });
        served = scratch;
    }
    const site = await serve(served);
    site.dark = false;
    site.server.prependListener('request', req => {
        if (site.dark) req.socket.destroy();
    });
    site.stop = () => {
        site.server.close();
        site.server.closeAllConnections?.();
        if (scratch) rmSync(scratch, {recursive: true, force: true});
    };
    return site;
}

export function inEachEngine(body, dir = webDir) {
    for (const name of engines)
        describe(name, () => {
            const build = {site: null, engine: null};
            before(async () => {
                build.site = await servedFor(name, dir);
                const engine = await startEngine(name);
                build.engine = {...engine, open: view => engine.open(build.site, view)};
            });
            after(async () => {
                await build.engine?.close();
                build.site?.stop();
            });
            body(build);
        });
}

// Waits until the page has started the game.
export const started = (tab, minFrames = 1) =>
    tab.waitFor(n => window.sipReady === true && (window.sipFrames || 0) >= n, minFrames, 30000);

// The console's errors and warnings, as lines.
export const complaints = async tab => (await tab.messages()).filter(m => m.type === 'error' || m.type === 'warning')
    .map(m => `${m.type}: ${m.text}`);

// Waits until the console has said `line` (a message's whole text).
export async function logged(tab, line, timeout = 15000) {
    const until = Date.now() + timeout;
    for (;;) {
        const texts = (await tab.messages()).map(m => m.text);
        if (texts.includes(line)) return;
        if (Date.now() > until) throw new Error(`never logged "${line}"; last: ${texts.slice(-30).join(' | ')}`);
        await sleep(100);
    }
}
