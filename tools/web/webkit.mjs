// Starts WebKitGTK's MiniBrowser through Debian's WebKitWebDriver on a virtual display of
// its own (Xvfb picks a free display and tells it with -displayfd), for the browser
// tests. `launchWebKit({scale})` answers {driver (a selenium-webdriver session), close};
// `scale` is the device pixel ratio (GTK's window scale). Each launch is a fresh browser
// with its own empty, throwaway storage.
import {spawn} from 'node:child_process';
import {createServer} from 'node:net';
import {existsSync, readdirSync} from 'node:fs';
import {join} from 'node:path';
import {Builder, Capabilities} from 'selenium-webdriver';

// Debian keeps MiniBrowser in the library folder of the machine's architecture.
export function miniBrowserPath() {
    if (process.env.SIPSHOP_MINIBROWSER) return process.env.SIPSHOP_MINIBROWSER;
    const found = readdirSync('/usr/lib').map(d => join('/usr/lib', d, 'webkit2gtk-4.1/MiniBrowser')).find(p => existsSync(p));
    if (!found) throw new Error('no MiniBrowser: install webkit2gtk-driver (scripts/install-deps) or set SIPSHOP_MINIBROWSER');
    return found;
}

// A display wide and tall enough for a phone's screen at a pixel ratio of 3.
async function startDisplay() {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '2800x1400x24', '-nolisten', 'tcp'],
                       {stdio: ['ignore', 'ignore', 'pipe', 'pipe']});
    let errors = '';
    xvfb.stderr.on('data', b => { errors += b; });
    const display = await new Promise((done, fail) => {
        let said = '';
        xvfb.stdio[3].on('data', b => {
            said += b;
            if (said.includes('\n')) done(`:${said.trim()}`);
        });
        xvfb.once('exit', code => fail(new Error(`Xvfb ended (${code}): ${errors.trim()}`)));
        xvfb.once('error', fail);
    });
    return {display, stop: () => xvfb.kill()};
}

// A port nothing listens on now (WebKitWebDriver takes no port 0).
function freePort() {
    return new Promise((done, fail) => {
        const s = createServer();
        s.once('error', fail);
        s.listen(0, '127.0.0.1', () => {
            const {port} = s.address();
            s.close(() => done(port));
        });
    });
}

async function untilListening(port, driver, timeout = 10000) {
    const until = Date.now() + timeout;
    for (;;) {
        try {
            const r = await fetch(`http://127.0.0.1:${port}/status`);
            if (r.ok) return;
        } catch { /* not yet */ }
        if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended (${driver.exitCode})`);
        if (Date.now() > until) throw new Error('WebKitWebDriver did not start');
        await new Promise(r => setTimeout(r, 50));
    }
}

export async function launchWebKit({scale = 1} = {}) {
    const screen = await startDisplay();
    const stops = [screen.stop];
    try {
        const port = await freePort();
        // The web process's complaints of no session bus and of GStreamer parts the game
        // does not use go nowhere; the page's own console is read through the page.
        const env = {...process.env, DISPLAY: screen.display, GDK_SCALE: String(scale), GDK_DPI_SCALE: '1',
                     NO_AT_BRIDGE: '1'};
        const service = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {env, stdio: 'ignore'});
        stops.unshift(() => service.kill());
        await untilListening(port, service);
        const caps = new Capabilities();
        caps.set('browserName', 'MiniBrowser');
        caps.set('webkitgtk:browserOptions', {binary: miniBrowserPath(), args: ['--automation']});
        const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities(caps).build();
        stops.unshift(() => driver.quit());
        return {driver, close: async () => { for (const s of stops) await Promise.resolve().then(s).catch(() => {}); }};
    } catch (e) {
        for (const s of stops) await Promise.resolve().then(s).catch(() => {});
        throw e;
    }
}
