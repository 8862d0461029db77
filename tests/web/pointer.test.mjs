// A tap counts where it was made, in each engine, even when the page grows between the
// release and the next frame (a phone's browser hiding its bars, full screen coming in):
// the release is read in the view the player touched, not in the grown one. And a tap
// that comes before a scene's first game frame (the page still making that frame's
// pictures) works what it touched.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {inEachEngine, started} from './engines.mjs';

inEachEngine(build => {
    test('a release followed at once by a bigger page still taps what was pressed', async () => {
        const tab = await build.engine.open({width: 844, height: 390});
        await tab.goto(`${build.site.url}index.html?seed=5`);
        await started(tab, 3);
        await tab.waitFor(() => window.sipLocate('PrivacyOkBtn')?.ready);
        const at = await tab.evaluate(() => window.sipLocate('PrivacyOkBtn'));
        // In the very task of the release, once the page has handed it to the game and
        // before any frame can see it, the page grows to 1366 x 768, the game's picture
        // scaled and moved in it.
        await tab.evaluate(() => {
            const stage = document.getElementById('stage');
            addEventListener('pointerup', () => Object.assign(stage.style, {inset: '0 auto auto 0', width: '1366px', height: '768px'}),
                          {once: true});
        });
        await tab.tap(at.x, at.y, 100);
        await tab.waitFor(() => document.getElementById('game').width === 1366 * devicePixelRatio);
        await tab.waitFor(() => !window.sipLocate('PrivacyPanel').active, null, 3000)
            .catch(() => assert.fail('the tap on the privacy notice\'s button was lost'));
    });

    test('a tap before the selection\'s first game frame opens level 1', async () => {
        const tab = await build.engine.open({width: 844, height: 390});
        // Frozen: no game frame runs until sipAdvance, so the press and the release both
        // wait for the scene's first.
        await tab.goto(`${build.site.url}index.html?frozen&seed=5&scene=Selection`);
        await tab.waitFor(() => window.sipReady === true);
        const at = await tab.evaluate(() => window.sipLocate('Level1Btn'));
        await tab.tap(at.x, at.y, 100);
        await tab.evaluate(() => window.sipAdvance(1 / 60));
        assert.equal(await tab.evaluate(() => localStorage.getItem('sipshop/ActiveLevel')), 'int:1',
                     'the tap on level 1 was lost');
        assert.equal(await tab.evaluate(() => window.sipScene()), 'LoadingScene');
        await tab.close();
    });
});
