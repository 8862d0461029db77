// The page keeps the commands a frame shares with the last drawn on a layer and paints
// again only where the frame changed. Through a stretch of play, every frame drawn so
// must be the very frame drawn whole with nothing kept.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {servedBuild, gameReady} from './served-build.mjs';

const build = servedBuild();

// Channel values on the canvas that differ from the same frame drawn whole.
const differing = async () => {
    const kept = (await window.sipPixels()).data, whole = (await window.sipWholePixels()).data;
    let differ = 0;
    for (let i = 0; i < kept.length; ++i) differ += kept[i] !== whole[i];
    return differ;
};
const frames = n => Array(n).fill({wait: 1 / 60});

// Painted in a worker, as a player's browser does, and on the page's main thread, as one
// without a worker's canvas does.
const PAINTERS = [['in a worker', ''], ['on the main thread', '&paint=main']];

for (const level of [1, 20]) for (const [where, paint] of PAINTERS)
test(`every frame of level ${level} drawn over the kept layer ${where} is the frame drawn whole`, async () => {
    const context = await build.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 900, height: 500});
    await page.evaluateOnNewDocument(n => localStorage.setItem('sipshop/ActiveLevel', `int:${n}`), level);
    await page.goto(`${build.site.url}index.html?frozen&seed=5&scene=DemoScene${paint}`);
    await gameReady(page);
    // The start popup, the customer walking in, the order waiting, a glass picked and the
    // juice poured, frame by frame and in jumps: what changes lies low and high in the
    // picture, and the layer forms under what keeps changing.
    const moments = [{wait: 0.2}, {wait: 1}, {wait: 1.5}, {wait: 0.1}, ...frames(40), {tap: 'Glass1Btn', wait: 0.5},
                     ...frames(40), {tap: 'MangoJuiceBtn', wait: 0.3}, ...frames(10), {tap: 'StrawberryJuiceBtn', wait: 0.2},
                     {wait: 1}, ...frames(40)];
    let compared = 0, fromLayers = 0, inPart = 0;
    for (const m of moments) {
        if (m.tap) {
            const at = await page.evaluate(name => window.sipLocate(name), m.tap);
            assert.ok(at?.active, `${m.tap} is on screen`);
            await page.mouse.click(at.x, at.y);
        }
        await page.evaluate(s => window.sipAdvance(s), m.wait);
        fromLayers += await page.evaluate(() => window.sipKeptCommands());
        inPart += await page.evaluate(async () => await window.sipRedrawnShare() < 1);
        const differ = await page.evaluate(differing);
        assert.equal(differ, 0, `after moment ${compared}: ${differ} channel values differ`);
        ++compared;
    }
    assert.ok(fromLayers > 0, 'the layer was in use');
    assert.ok(inPart > 0, 'some frames painted only where they changed');
    await context.close();
});

// The painter on its own, fed made-up frames of coloured panels: each case paints a
// frame, then the next, which must come out as that frame drawn whole.
const PANEL_CASES = [
    ['one panel moved', [[10, 10, 40, 30], [60, 20, 30, 30], [100, 50, 20, 20]], [[10, 10, 40, 30], [64, 22, 30, 30], [100, 50, 20, 20]]],
    ['a panel added between others', [[10, 10, 40, 30], [100, 50, 20, 20], [150, 80, 20, 20]],
     [[10, 10, 40, 30], [40, 90, 30, 30], [100, 50, 20, 20], [150, 80, 20, 20]]],
    ['panels removed between others', [[10, 10, 40, 30], [40, 90, 30, 30], [70, 90, 30, 30], [100, 50, 20, 20], [150, 80, 20, 20]],
     [[10, 10, 40, 30], [100, 50, 20, 20], [150, 80, 20, 20]]],
    ['one removed and another moved', [[10, 10, 40, 30], [40, 90, 30, 30], [100, 50, 20, 20], [150, 80, 20, 20], [20, 120, 20, 20]],
     [[10, 10, 40, 30], [100, 50, 20, 20], [150, 80, 20, 20], [24, 120, 20, 20]]],
    ['one added and another removed', [[10, 10, 40, 30], [100, 50, 20, 20], [150, 80, 20, 20], [20, 120, 20, 20]],
     [[10, 10, 40, 30], [5, 60, 20, 20], [100, 50, 20, 20], [150, 80, 20, 20]]],
    ['many far-apart changes', Array.from({length: 12}, (_, i) => [i * 16, (i * 37) % 140, 10, 10]),
     Array.from({length: 12}, (_, i) => [i * 16 + 3, (i * 37) % 140 + 2, 10, 10])],
    ['a change under a panel that stays', [[20, 20, 60, 60], [30, 30, 40, 40]], [[22, 20, 60, 60], [30, 30, 40, 40]]],
];

test('the painter paints only what changed, and the frame is the frame drawn whole', async () => {
    const page = await build.browser.newPage();
    await page.goto(`${build.site.url}index.html?headless`);
    await gameReady(page);
    const results = await page.evaluate(async cases => {
        const {Painter} = await import('./page/canvas.js');
        const FLOATS = 16;
        // A frame: the background, then half-clear panels at [x, y, w, h], each of a
        // shade of its own size.
        const commands = panels => {
            const out = new Float32Array((panels.length + 1) * FLOATS);
            out.set([0, 0, 200, 160, 0.2, 0.3, 0.4, 1, 0, 0, 200, 160]);
            panels.forEach(([x, y, w, h], i) =>
                out.set([2, 0, 0, 0, (w * 7 % 256) / 255, (h * 13 % 256) / 255, 0.5, 0.8, w, 0, 0, h, x + 0.5, y + 0.25],
                        (i + 1) * FLOATS));
            return out;
        };
        return cases.map(([name, before, after]) => {
            const canvas = document.createElement('canvas');
            canvas.width = 200;
            canvas.height = 160;
            const painter = new Painter(canvas);
            const first = commands(before), next = commands(after);
            painter.run(first, 0, first.length / FLOATS);
            painter.run(next, 0, next.length / FLOATS);
            const kept = canvas.getContext('2d').getImageData(0, 0, 200, 160).data;
            const whole = painter.drawnWhole().ctx.getImageData(0, 0, 200, 160).data;
            let differ = 0;
            for (let i = 0; i < kept.length; ++i) differ += kept[i] !== whole[i];
            return {name, differ, redrawn: painter.redrawn / (200 * 160)};
        });
    }, PANEL_CASES);
    for (const r of results) {
        assert.equal(r.differ, 0, `${r.name}: ${r.differ} channel values differ`);
        assert.ok(r.redrawn < 0.6, `${r.name}: ${(100 * r.redrawn).toFixed(0)}% of the canvas painted again`);
    }
    await page.close();
});
