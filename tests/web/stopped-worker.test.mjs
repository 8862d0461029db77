// A painting worker that stops answering (its thread gone, its canvas stalled by the
// browser) must not freeze the game: the page gives up on it, says so once on the
// console, and paints on a fresh canvas in the old one's place, where the picture is
// the frame drawn whole, frames keep coming and taps still work. WebKit paints on the
// page's main thread (no worker): there the test's hook does nothing and nothing changes.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {inEachEngine, started, complaints, logged} from './engines.mjs';

const sleep = ms => new Promise(r => setTimeout(r, ms));
const GAVE_UP = 'painting: the worker has not answered for 3 s, so the page paints';

// In the page: the canvas on the page, what it shows against the last frame drawn whole,
// and what the page's probe says it shows.
const canvasOnPage = async () => {
    const canvases = document.querySelectorAll('canvas');
    const c = document.getElementById('game');
    const shown = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const whole = await window.sipWholePixels(), probed = await window.sipPixels();
    let differ = 0, lit = 0, unlike = 0;
    for (let i = 0; i < shown.length; ++i) {
        differ += shown[i] !== whole.data[i];
        unlike += shown[i] !== probed.data[i];
        lit += i % 4 !== 3 && shown[i] > 16;
    }
    return {count: canvases.length, parent: c.parentElement.id, label: c.getAttribute('aria-label'),
            size: [c.width, c.height], wholeSize: [whole.width, whole.height], differ, unlike, lit};
};

inEachEngine(build => {
    // In WebKit the page paints itself: no worker to stop.
    const worker = () => build.engine.name !== 'webkit';

    async function touch(tab, name) {
        await tab.waitFor(n => window.sipLocate(n)?.ready, name, 10000).catch(e => { throw new Error(`${name}: ${e.message}`); });
        const at = await tab.evaluate(n => window.sipLocate(n), name);
        await tab.tap(at.x, at.y, 100);
    }
    const painted = tab => tab.evaluate(() => window.sipFrames || 0);
    // The page says once that it gave up on the worker (never where it paints itself).
    async function saidOnce(tab) {
        const said = await complaints(tab);
        assert.equal(said.filter(line => line === `error: ${GAVE_UP}`).length, worker() ? 1 : 0,
                     `the page's give-up line: ${JSON.stringify(said)}`);
        return said.filter(line => line !== `error: ${GAVE_UP}`);
    }

    test('a frame the worker never answers is painted by the page on a fresh canvas', async () => {
        const tab = await build.engine.open({width: 900, height: 500});
        await tab.goto(`${build.site.url}index.html?frozen&seed=5`);
        await tab.waitFor(() => window.sipReady === true);
        const frames = await painted(tab);
        await tab.evaluate(() => window.sipEndWorker());
        // The frame is sent to a worker that is gone: the page waits for it no longer than
        // its watchdog allows, and then has it on the canvas.
        const advanced = await tab.evaluate(() => Promise.race([window.sipAdvance(0.2),
                                                                new Promise(done => setTimeout(done, 10000, 'frozen'))]));
        assert.notEqual(advanced, 'frozen', 'the page still waits for the worker after 10 s');
        if (worker()) await logged(tab, GAVE_UP, 1000);
        let seen = await tab.evaluate(canvasOnPage);
        assert.deepEqual([seen.count, seen.parent, seen.label], [1, 'stage', 'Sip Shop'],
                         'one canvas on the page, in the old one\'s place and with its attributes');
        assert.deepEqual(seen.size, [900, 500]);
        assert.deepEqual(seen.wholeSize, seen.size);
        assert.equal(seen.differ, 0, 'the canvas shows the last frame as drawn whole');
        assert.equal(seen.unlike, 0, 'the probes read the canvas on the page');
        assert.ok(seen.lit > 900 * 500, `the menu is drawn (${seen.lit} lit channel values)`);
        assert.ok(await painted(tab) > frames, 'the frame counts as shown');

        // A tap on the fresh canvas works its button, and the frame after it is painted
        // there over the one before.
        assert.ok(await tab.evaluate(() => window.sipLocate('PrivacyPanel').active));
        await touch(tab, 'PrivacyOkBtn');
        for (let i = 0; i < 30; ++i) await tab.evaluate(() => window.sipAdvance(1 / 60));
        assert.equal(await tab.evaluate(() => window.sipLocate('PrivacyPanel').active), false, 'the tap was lost');
        seen = await tab.evaluate(canvasOnPage);
        assert.equal(seen.differ, 0, 'the canvas shows the frame after the tap as drawn whole');
        await saidOnce(tab);
        await tab.close();
    });

    test('a worker gone mid-play leaves the frames going and the taps working', async () => {
        const tab = await build.engine.open({width: 844, height: 390, scale: 3, phone: true});
        await tab.goto(`${build.site.url}index.html?seed=5`);
        await started(tab, 3);
        await tab.evaluate(() => window.sipEndWorker());
        // The touch sets frames going that the worker never answers.
        await touch(tab, 'PrivacyOkBtn');
        if (worker()) await logged(tab, GAVE_UP, 10000);
        await tab.waitFor(() => !window.sipLocate('PrivacyPanel').active, null, 5000)
            .catch(() => assert.fail('the touch on the privacy notice\'s button was lost'));
        const frames = await painted(tab);
        await touch(tab, 'ConsentAcceptBtn');
        await touch(tab, 'PlayBtn');
        await tab.waitFor(() => window.sipScene() === 'Selection', null, 10000)
            .catch(async () => assert.fail(`the play button opened ${await tab.evaluate(() => window.sipScene())}`));
        await sleep(300);
        assert.ok(await painted(tab) > frames, 'frames keep coming');
        // The first touch asked for full screen where the driver's touch counts as a
        // player's: the fresh canvas follows the page's size too.
        const [size, page, middle] = await tab.evaluate(async () => {
            const c = document.getElementById('game'), dpr = window.devicePixelRatio;
            return [[c.width, c.height], [Math.round(innerWidth * dpr), Math.round(innerHeight * dpr)], await window.sipPixel()];
        });
        assert.deepEqual(size, page, 'the fresh canvas covers the page at the device pixel ratio');
        assert.ok(middle[0] + middle[1] + middle[2] > 60, `the selection's middle is ${middle}`);
        assert.deepEqual(await saidOnce(tab), [], 'nothing else wrong on the console');
        await tab.close();
    });
});
