// Starts Debian's Firefox ESR, headless, through puppeteer-core over WebDriver BiDi:
// $SIPSHOP_FIREFOX, else firefox-esr or firefox on PATH. Each launch gets a new empty
// profile, removed on close.
import {mkdtemp, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';
import {programPath} from './program.mjs';

export async function launchFirefox() {
    const home = await mkdtemp(join(tmpdir(), 'sipshop-firefox-'));
    const profile = join(home, 'profile');
    // With no sound card Firefox fails every media element's output ("OnMediaSinkAudioError");
    // ALSA's null device stands in for one, as Chromium's headless mode has its own.
    await writeFile(join(home, '.asoundrc'), 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n');
    const browser = await puppeteer.launch({
        browser: 'firefox', protocol: 'webDriverBiDi', headless: true,
        executablePath: programPath('SIPSHOP_FIREFOX', ['firefox-esr', 'firefox'], 'no firefox: install firefox-esr'),
        userDataDir: profile, env: {...process.env, HOME: home},
        extraPrefsFirefox: {'media.cubeb.backend': 'alsa'},
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close().catch(() => {});
        await rm(home, {recursive: true, force: true});
    };
    return browser;
}
