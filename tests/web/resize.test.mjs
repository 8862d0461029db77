// A page that grows (full screen coming in, a phone's browser hiding its bars) keeps its
// picture, in each engine: the canvas goes on showing the last frame until the first
// frame at the new size is painted, never a blank canvas while that frame's pictures are
// being made, however many goes that takes.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {inEachEngine, started} from './engines.mjs';

inEachEngine(build => {
    test('the canvas shows a picture all the while the page grows', async () => {
        const tab = await build.engine.open({width: 844, height: 390, scale: 3, phone: true});
        await tab.goto(`${build.site.url}index.html?seed=5`);
        await started(tab, 3);
        // The middle of the canvas, read again as soon as the last read is answered (between
        // every two tasks of whatever paints it: the page, or its worker) from before the
        // page grows until a while after the canvas has taken the new size.
        await tab.evaluate(() => {
            const seen = window.sipSeen = {blank: 0, reads: 0, done: false, width: 0};
            const read = async () => {
                const [r, g, b, width] = await window.sipPixel();
                ++seen.reads;
                seen.width = width;
                if (r + g + b < 30) ++seen.blank;
                if (!seen.done) setTimeout(read, 1);
            };
            read();
            Object.assign(document.getElementById('stage').style, {inset: '0 auto auto 0', width: '1366px', height: '768px'});
        });
        await tab.waitFor(() => window.sipSeen.width === 1366 * devicePixelRatio, null, 20000);
        await new Promise(r => setTimeout(r, 300));
        const seen = await tab.evaluate(() => Object.assign(window.sipSeen, {done: true}));
        assert.ok(seen.reads >= 3, `the canvas was read ${seen.reads} times`);
        assert.equal(seen.blank, 0, `the canvas was blank in ${seen.blank} of ${seen.reads} reads`);
    });
});
