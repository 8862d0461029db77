// Starts Debian's Chromium, headless, through puppeteer-core: $SIPSHOP_CHROMIUM, else
// chromium on PATH. Each launch gets a new empty profile, removed on close.
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';
import {programPath} from './program.mjs';

export async function launch(extraArgs = []) {
    const profile = await mkdtemp(join(tmpdir(), 'sipshop-chromium-'));
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, ...extraArgs];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const executablePath = programPath('SIPSHOP_CHROMIUM', ['chromium', 'chromium-browser'], 'no chromium: install it');
    const browser = await puppeteer.launch({executablePath, headless: true, args, pipe: true});
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close().catch(() => {});
        await rm(profile, {recursive: true, force: true});
    };
    return browser;
}
