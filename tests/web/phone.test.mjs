// A player on a phone held sideways (844 x 390 at a pixel ratio of 3, touch), in each
// engine: the page loads, the menu draws, touches go through the privacy notice and the
// consent, the menu's tune plays, a level-1 drink is made and served, a reload keeps the
// progress, the sound and music switches quiet the page and stay as they were left, and
// with the network cut off a reload still starts, plays its tune and plays a level, a
// level pauses while the page is hidden, and the game fills a notched screen with its
// controls clear of the notch. The console says nothing wrong throughout. WebKit's driver sends no touch (see engines.mjs):
// there the player uses a mouse.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {inEachEngine, started, complaints, logged as loggedOn} from './engines.mjs';

const sleep = ms => new Promise(r => setTimeout(r, ms));
// A finger rests on the glass a moment before it lifts.
const FINGER_MS = 120;

inEachEngine(build => {
    let tab;

    // Touches `name` where a player would, once it is on screen and a touch would work it
    // (a button waits until it opens: engines differ in speed, the game's clock does not).
    async function touch(name, {timeout = 10000, hold = FINGER_MS} = {}) {
        await tab.waitFor(n => window.sipLocate(n)?.ready, name, timeout).catch(e => { throw new Error(`${name}: ${e.message}`); });
        const at = await tab.evaluate(n => window.sipLocate(n), name);
        await tab.tap(at.x, at.y, hold);
        await sleep(150);
    }
    const inScene = (name, timeout = 15000) => tab.waitFor(n => window.sipScene() === n, name, timeout);
    const logged = (line, timeout) => loggedOn(tab, line, timeout);
    const sounds = () => tab.evaluate(() => window.sipSounds());
    // The tune `clip` is heard: its element has played a while past its start.
    async function tunePlays(clip) {
        await tab.waitFor(c => window.sipSounds().tune === c && window.sipSounds().tuneTime > 0.25, clip, 10000)
            .catch(async e => assert.fail(`the tune ${clip} does not play: ${JSON.stringify(await sounds())} (${e.message})`));
    }

    test('a first visit on a phone plays a level-1 drink by touch', async () => {
        tab = await build.engine.open({width: 844, height: 390, scale: 3, phone: true});
        await tab.goto(`${build.site.url}index.html?seed=5`);
        await started(tab, 3);
        assert.equal(await tab.evaluate(() => window.sipScene()), 'MainMenu');
        // The pictures decoded while the game downloads are the build's guess at its first scene.
        const listed = await tab.evaluate(() => [JSON.parse(document.getElementById('first-pictures').textContent).scene, window.sipScene()]);
        assert.equal(listed[0], listed[1], 'the index lists the pictures of the scene the game opens first');
        // A worker's canvas tells the page its new size a moment after it says it painted.
        const size = () => tab.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
        await tab.waitFor(() => document.getElementById('game').width === 844 * 3, null, 5000).catch(() => {});
        assert.deepEqual(await size(), [844 * 3, 390 * 3], 'the canvas draws at the device pixel ratio');
        // The menu draws: the middle of the canvas is not the bars' black.
        const middle = await tab.evaluate(() => window.sipPixel());
        assert.ok(middle[0] + middle[1] + middle[2] > 60, `the menu's middle is ${middle}`);
        assert.ok(await tab.evaluate(() => window.sipLocate('PrivacyPanel').active));

        // The first touch of a fresh visit also asks for full screen, which grows the
        // page; a finger held a while must still press what it touched.
        await touch('PrivacyOkBtn', {hold: 400});
        await tab.waitFor(() => !window.sipLocate('PrivacyPanel').active, null, 3000)
            .catch(() => assert.fail('the first touch, on the privacy notice\'s button, was lost'));
        await tunePlays('music/menu');
        await touch('ConsentAcceptBtn');
        await touch('PlayBtn');
        await inScene('Selection');
        await touch('Level1Btn');
        await inScene('LoadingScene');
        // Leaving the selection shows an interstitial; the player closes it.
        await touch('AdCloseBtn', {timeout: 20000});
        await inScene('DemoScene');
        for (const button of ['Glass1Btn', 'MangoJuiceBtn', 'MangoJuiceBtn', 'OrangeToppingBtn', 'StrawBtn'])
            await touch(button);
        await logged('All is done');
        await logged('My Coins is 250', 8000);
    });

    test('a reload keeps the progress', async () => {
        await tab.reload();
        await started(tab, 3);
        assert.equal(await tab.evaluate(() => window.sipScene()), 'MainMenu');
        assert.equal(await tab.evaluate(() => window.sipLocate('PrivacyPanel').active), false,
                     'the privacy notice was acknowledged before the reload');
        assert.equal(await tab.evaluate(() => localStorage.getItem('sipshop/Privacy')), 'int:1');
    });

    test('a quiet screen suspends the sound context, and the next sound wakes it', async () => {
        await touch('Logo');  // the first touch since the reload makes the context
        // In Firefox under its driver the context stays suspended from the start (its
        // made-up touches seem not to count as a player's); elsewhere it runs from the first.
        const ran = (await sounds()).context === 'running';
        // A context left running renders silence, at a cost, for as long as the page is open.
        await tab.waitFor(() => window.sipSounds().context === 'suspended', null, 8000)
            .catch(async () => assert.fail(`the sound context still runs on a quiet screen: ${JSON.stringify(await sounds())}`));
        const before = (await sounds()).started;
        await touch('PlayBtn');  // its click
        await tab.waitFor(([n, ran]) => window.sipSounds().started > n && (!ran || window.sipSounds().context === 'running'),
                          [before, ran], 5000)
            .catch(async () => assert.fail(`the button's click after a quiet spell is not played: ${JSON.stringify(await sounds())}`));
        await tab.reload();
        await started(tab, 3);
    });

    // The game saves a switch's setting on the frame after the touch, which a loaded
    // machine may hold back (a worker painting the frame before it): wait for it.
    const stored = (key, value) => tab.waitFor(([k, v]) => localStorage.getItem(k) === v, [key, value], 5000)
        .catch(async () => assert.fail(`${key} is ${await tab.evaluate(k => localStorage.getItem(k), key)}, not ${value}`));

    // The knob rests right of the track's middle while its switch is on.
    const switchedOn = name => tab.evaluate(n => window.sipLocate(`${n}Knob`).x > window.sipLocate(`${n}Switch`).x, name);

    test('the sound and music switches quiet the page and hold across a reload', async () => {
        await inScene('MainMenu');
        await touch('Logo');  // the page's audio starts on a first touch
        await tunePlays('music/menu');
        await touch('MusicSwitch');
        await sleep(300);
        assert.equal((await sounds()).tune, null, 'the tune stops at once');
        await stored('sipshop/Music', 'int:0');
        assert.equal(await switchedOn('Music'), false);
        await touch('SoundSwitch');
        await stored('sipshop/Sound', 'int:0');
        const asked = (await sounds()).sounds;
        await touch('PlayBtn');
        await inScene('Selection');
        await touch('Level1Btn');
        await inScene('LoadingScene');
        assert.equal((await sounds()).sounds, asked, 'no click reaches the page');

        await tab.reload();
        await started(tab, 3);
        await touch('Logo');
        assert.equal((await sounds()).tune, null, 'the menu\'s tune never starts');
        assert.equal(await switchedOn('Music'), false);
        assert.equal(await switchedOn('Sound'), false);
        await touch('MusicSwitch');
        await touch('SoundSwitch');
        await tunePlays('music/menu');
        await stored('sipshop/Sound', 'int:1');
    });

    test('with the network cut off a reload still starts, plays its tune and plays', async () => {
        await tab.waitFor(() => navigator.serviceWorker.controller !== null, null, 20000);
        await tab.offline(true);
        try {
            await tab.reload();
            await started(tab, 3);
            await touch('Logo');
            await tunePlays('music/menu');
            await touch('PlayBtn');
            await inScene('Selection');
            await touch('Level1Btn');
            // A page that still believes it is online (WebKit's, see engines.mjs) shows
            // the loading screen's interstitial; the player closes it.
            await tab.waitFor(() => window.sipScene() === 'DemoScene' || window.sipLocate('AdCloseBtn')?.ready, null, 20000)
                .catch(async () => assert.fail(`no level and no advert after the level's button; the scene is ${
                    await tab.evaluate(() => window.sipScene())}`));
            if (await tab.evaluate(() => window.sipScene() !== 'DemoScene')) await touch('AdCloseBtn');
            await inScene('DemoScene', 20000);
        } finally {
            await tab.offline(false);
        }
    });

    // The page hidden (another tab, the phone locked) and shown again: the level waits
    // under the pause overlay, which the player closes.
    test('a level pauses while the page is hidden', async () => {
        await tab.evaluate(() => {
            localStorage.setItem('sipshop/level', 'int:2');
            localStorage.setItem('sipshop/ActiveLevel', 'int:2');
            localStorage.setItem('sipshop/Introduced', 'int:2');  // the new things' cards were seen
        });
        await tab.goto(`${build.site.url}index.html?scene=DemoScene&seed=5`);
        await started(tab, 3);
        // The start popup gone, the clock runs. Waited for, not slept: on a busy machine the
        // game's clock falls behind the wall's, and a page hidden under the popup pauses nothing.
        await tab.waitFor(() => window.sipLocate('StartPopup')?.active === false, null, 30000);
        await sleep(500);
        assert.equal(await tab.evaluate(() => window.sipLocate('PauseBG').active), false);
        const seen = state => tab.evaluate(s => {
            Object.defineProperty(document, 'visibilityState', {value: s, configurable: true});
            document.dispatchEvent(new Event('visibilitychange'));
        }, state);
        await seen('hidden');
        await sleep(300);
        await seen('visible');
        await tab.waitFor(() => window.sipLocate('PauseBG').active, null, 5000)
            .catch(() => assert.fail('the level did not pause'));
        // This is the visit's first touch: as it lifts, the page starts its sound, and
        // WebKit's audio takes the page for a tenth of a second or more before the next
        // frame can show the level going on.
        await touch('PauseBGResumeBtn');
        await tab.waitFor(() => !window.sipLocate('PauseBG').active, null, 3000)
            .catch(() => assert.fail('the level did not go on'));
    });

    // A phone with a notch: the picture runs on under it, the controls keep clear of it.
    test('the game fills the screen and keeps its controls inside the safe area', async () => {
        await tab.evaluate(() => document.head.appendChild(Object.assign(document.createElement('style'),
            {textContent: '#safe { padding: 0 47px 21px 47px !important; }'})));
        // The next frames move the pause button clear of the notch; the first touch of
        // this visit asked for full screen, and the canvas takes the page's new size once
        // the first frame at that size is painted.
        const clear = () => window.sipLocate('PauseBtn').x + 22 <= window.innerWidth - 47;
        const shown = () => window.sipLocate('PauseBtn').x + 22 <= window.innerWidth - 47 &&
            document.getElementById('game').width === Math.round(window.innerWidth * (window.devicePixelRatio || 1));
        await tab.waitFor(shown, null, 10000).catch(() => {});
        const [canvas, page] = await tab.evaluate(() => {
            const c = document.getElementById('game'), dpr = window.devicePixelRatio || 1;
            return [[c.width, c.height], [Math.round(window.innerWidth * dpr), Math.round(window.innerHeight * dpr)]];
        });
        assert.deepEqual(canvas, page, 'the canvas covers the whole page');
        const pause = await tab.evaluate(() => window.sipLocate('PauseBtn'));
        assert.ok(await tab.evaluate(clear), `the pause button at ${pause.x} is under the notch`);
        assert.ok(pause.y > 22, `the pause button at ${pause.y} leaves the screen`);
        const underNotch = await tab.evaluate(() => {
            const c = document.getElementById('game');
            return window.sipPixel(c.width - 20, c.height >> 1);
        });
        assert.ok(underNotch[0] + underNotch[1] + underNotch[2] > 30, `under the notch the canvas is ${underNotch}`);
    });

    test('the console says nothing wrong', async () => {
        // A warning of the test's own first shows that the console is read at all.
        const own = 'warning: the test reads the console';
        await tab.evaluate(() => console.warn('the test reads the console'));
        const said = await complaints(tab);
        assert.ok(said.includes(own), `the test's own warning is not among ${JSON.stringify(said)}`);
        assert.deepEqual(said.filter(line => line !== own), []);
    });
});
