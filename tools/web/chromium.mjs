// Starts Debian's Chromium, headless, through puppeteer-core: $SIPSHOP_CHROMIUM, else
// chromium on PATH. Each launch gets a new empty profile, removed on close.
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join, delimiter} from 'node:path';
import {existsSync} from 'node:fs';
import puppeteer from 'puppeteer-core';

export function chromiumPath() {
    if (process.env.SIPSHOP_CHROMIUM) return process.env.SIPSHOP_CHROMIUM;
    for (const dir of (process.env.PATH || '').split(delimiter))
        for (const name of ['chromium', 'chromium-browser'])
            if (existsSync(join(dir, name))) return join(dir, name);
    throw new Error('no chromium: install it (scripts/install-deps) or set SIPSHOP_CHROMIUM');
}

export async function launch(extraArgs = []) {
    const profile = await mkdtemp(join(tmpdir(), 'sipshop-chromium-'));
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, ...extraArgs];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, args,
                                            pipe: true});
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close().catch(() => {});
        await rm(profile, {recursive: true, force: true});
    };
    return browser;
}
