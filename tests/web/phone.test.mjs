// A player on a phone held sideways (844 x 390 at a pixel ratio of 3, touch): the page
// loads, the menu draws, touches go through the privacy notice and the consent, a
// level-1 drink is made and served, a reload keeps the progress, the sound and music
// switches quiet the page and stay as they were left, with the network cut off a reload
// still starts and plays, a level pauses while the page is hidden, and the game fills a
// notched screen with its controls clear of the notch.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {webDir} from './paths.mjs';
import {servedBuild, gameReady} from './served-build.mjs';

let page;
const logs = [];
const build = servedBuild(webDir, async ({browser}) => {
    page = await browser.newPage();
    await page.emulate({viewport: {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                                   isLandscape: true},
                        userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 Chrome/120 Mobile Safari/537.36'});
    page.on('console', m => logs.push(m.text()));
    page.on('pageerror', e => logs.push(`pageerror: ${e}`));
});

async function started(minFrames = 3) {
    await gameReady(page);
    await page.waitForFunction(n => (window.sipFrames || 0) >= n, {timeout: 30000}, minFrames);
}

// Touches `name` where a player would, once it is on screen.
async function touch(name, timeout = 10000) {
    await page.waitForFunction(n => window.sipLocate(n)?.active, {timeout}, name);
    const at = await page.evaluate(n => window.sipLocate(n), name);
    await page.touchscreen.tap(at.x, at.y);
    await new Promise(r => setTimeout(r, 150));
}

const inScene = (name, timeout = 15000) => page.waitForFunction(n => window.sipScene() === n, {timeout}, name);
async function logged(line, timeout = 15000) {
    const until = Date.now() + timeout;
    while (!logs.includes(line)) {
        if (Date.now() > until) throw new Error(`never logged "${line}"; last: ${logs.slice(-5).join(' | ')}`);
        await new Promise(r => setTimeout(r, 100));
    }
}
const sleep = ms => new Promise(r => setTimeout(r, ms));

test('a first visit on a phone plays a level-1 drink by touch', async () => {
    await page.goto(`${build.site.url}index.html?seed=5`);
    await started();
    assert.equal(await page.evaluate(() => window.sipScene()), 'MainMenu');
    const size = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
    assert.deepEqual(size, [844 * 3, 390 * 3], 'the canvas draws at the device pixel ratio');
    // The menu draws: the middle of the canvas is not the bars' black.
    const middle = await page.evaluate(() => {
        const c = document.getElementById('game');
        return Array.from(c.getContext('2d').getImageData(c.width / 2, c.height / 2, 1, 1).data);
    });
    assert.ok(middle[0] + middle[1] + middle[2] > 60, `the menu's middle is ${middle}`);
    assert.ok(await page.evaluate(() => window.sipLocate('PrivacyPanel').active));

    await touch('PrivacyOkBtn');
    await touch('ConsentAcceptBtn');
    await touch('PlayBtn');
    await inScene('Selection');
    await touch('Level1Btn');
    await inScene('LoadingScene');
    // Leaving the selection shows an interstitial; the player closes it.
    await touch('AdCloseBtn', 20000);
    await inScene('DemoScene');
    await sleep(2700);
    await touch('Glass1Btn');
    await touch('MangoJuiceBtn');
    await sleep(2600);
    await touch('MangoJuiceBtn');
    await sleep(2600);
    await touch('OrangeToppingBtn');
    await sleep(1100);
    await touch('StrawBtn');
    await logged('All is done');
    await logged('My Coins is 250', 8000);
    assert.equal(logs.filter(l => l.startsWith('pageerror')).length, 0, logs.join('\n'));
});

test('a reload keeps the progress', async () => {
    await page.reload();
    await started();
    assert.equal(await page.evaluate(() => window.sipScene()), 'MainMenu');
    assert.equal(await page.evaluate(() => window.sipLocate('PrivacyPanel').active), false,
                 'the privacy notice was acknowledged before the reload');
    assert.equal(await page.evaluate(() => localStorage.getItem('sipshop/Privacy')), 'int:1');
});

// The knob rests right of the track's middle while its switch is on.
const switchedOn = name => page.evaluate(n => window.sipLocate(`${n}Knob`).x > window.sipLocate(`${n}Switch`).x, name);

test('the sound and music switches quiet the page and hold across a reload', async () => {
    await inScene('MainMenu');
    await touch('Logo');  // the page's audio starts on a first touch
    assert.equal((await page.evaluate(() => window.sipSounds())).tune, 'music/menu');
    await touch('MusicSwitch');
    await sleep(300);
    assert.equal((await page.evaluate(() => window.sipSounds())).tune, null, 'the tune stops at once');
    assert.equal(await page.evaluate(() => localStorage.getItem('sipshop/Music')), 'int:0');
    assert.equal(await switchedOn('Music'), false);
    await touch('SoundSwitch');
    assert.equal(await page.evaluate(() => localStorage.getItem('sipshop/Sound')), 'int:0');
    const asked = (await page.evaluate(() => window.sipSounds())).sounds;
    await touch('PlayBtn');
    await inScene('Selection');
    await touch('Level1Btn');
    await inScene('LoadingScene');
    assert.equal((await page.evaluate(() => window.sipSounds())).sounds, asked, 'no click reaches the page');

    await page.reload();
    await started();
    await touch('Logo');
    assert.equal((await page.evaluate(() => window.sipSounds())).tune, null, 'the menu\'s tune never starts');
    assert.equal(await switchedOn('Music'), false);
    assert.equal(await switchedOn('Sound'), false);
    await touch('MusicSwitch');
    await touch('SoundSwitch');
    assert.equal((await page.evaluate(() => window.sipSounds())).tune, 'music/menu');
    assert.equal(await page.evaluate(() => localStorage.getItem('sipshop/Sound')), 'int:1');
});

test('with the network cut off a reload still starts and plays', async () => {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
    await page.setOfflineMode(true);
    try {
        await page.reload();
        await started();
        await touch('PlayBtn');
        await inScene('Selection');
        await touch('Level1Btn');
        await inScene('DemoScene', 20000);
    } finally {
        await page.setOfflineMode(false);
    }
});

// The page hidden (another tab, the phone locked) and shown again: the level waits under
// the pause overlay, which the player closes.
test('a level pauses while the page is hidden', async () => {
    await page.evaluate(() => {
        localStorage.setItem('sipshop/level', 'int:2');
        localStorage.setItem('sipshop/ActiveLevel', 'int:2');
        localStorage.setItem('sipshop/Introduced', 'int:2');  // the new things' cards were seen
    });
    await page.goto(`${build.site.url}index.html?scene=DemoScene&seed=5`);
    await started();
    await sleep(3000);  // the first customer's glass is in, the clock runs
    assert.equal(await page.evaluate(() => window.sipLocate('PauseBG').active), false);
    const seen = state => page.evaluate(s => {
        Object.defineProperty(document, 'visibilityState', {value: s, configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    await seen('hidden');
    await sleep(300);
    await seen('visible');
    await page.waitForFunction(() => window.sipLocate('PauseBG').active, {timeout: 5000});
    await touch('PauseBGResumeBtn');
    assert.equal(await page.evaluate(() => window.sipLocate('PauseBG').active), false);
});

// A phone with a notch: the picture runs on under it, the controls keep clear of it.
test('the game fills the screen and keeps its controls inside the safe area', async () => {
    await page.addStyleTag({content: '#safe { padding: 0 47px 21px 47px !important; }'});
    // The next frames move the pause button clear of the notch.
    const clear = () => window.sipLocate('PauseBtn').x + 22 <= 844 - 47;
    await page.waitForFunction(clear, {timeout: 10000}).catch(() => {});
    const size = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
    assert.deepEqual(size, [844 * 3, 390 * 3], 'the canvas covers the whole screen');
    const pause = await page.evaluate(() => window.sipLocate('PauseBtn'));
    assert.ok(await page.evaluate(clear), `the pause button at ${pause.x} is under the notch`);
    assert.ok(pause.y > 22, `the pause button at ${pause.y} leaves the screen`);
    const underNotch = await page.evaluate(() => {
        const c = document.getElementById('game');
        return Array.from(c.getContext('2d').getImageData(c.width - 20, c.height / 2, 1, 1).data);
    });
    assert.ok(underNotch[0] + underNotch[1] + underNotch[2] > 30, `under the notch the canvas is ${underNotch}`);
});
