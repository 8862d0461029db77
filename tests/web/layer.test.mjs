// The page keeps the commands a frame shares with the last drawn on a layer and paints
// again only where the frame changed. Through a stretch of play, every frame drawn so
// must be the very frame drawn whole with nothing kept.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {servedBuild, gameReady} from './served-build.mjs';

const build = servedBuild();

const pixels = () => {
    const c = document.getElementById('game');
    return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
};

for (const level of [1, 20]) test(`every frame of level ${level} drawn over the kept layer is the frame drawn whole`, async () => {
    const context = await build.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 900, height: 500});
    await page.evaluateOnNewDocument(n => localStorage.setItem('sipshop/ActiveLevel', `int:${n}`), level);
    await page.goto(`${build.site.url}index.html?frozen&seed=5&scene=DemoScene`);
    await gameReady(page);
    // The start popup, the customer walking in, the order waiting, a glass picked and the
    // juice poured: what changes lies low and high in the picture.
    const moments = [{wait: 0.2}, {wait: 1}, {wait: 1.5}, {wait: 0.1}, {tap: 'Glass1Btn', wait: 0.5}, {wait: 1 / 60},
                     {tap: 'MangoJuiceBtn', wait: 0.3}, {wait: 1 / 60}, {tap: 'StrawberryJuiceBtn', wait: 0.2}, {wait: 1},
                     {wait: 1 / 60}];
    let compared = 0, fromLayers = 0, inPart = 0;
    for (const m of moments) {
        if (m.tap) {
            const at = await page.evaluate(name => window.sipLocate(name), m.tap);
            assert.ok(at?.active, `${m.tap} is on screen`);
            await page.mouse.click(at.x, at.y);
        }
        await page.evaluate(s => window.sipAdvance(s), m.wait);
        fromLayers += await page.evaluate(() => window.sipKeptCommands());
        inPart += await page.evaluate(() => window.sipRedrawnShare() < 1);
        const kept = await page.evaluate(pixels);
        await page.evaluate(() => window.sipRedrawAll());
        const whole = await page.evaluate(pixels);
        let differ = 0;
        for (let i = 0; i < kept.length; ++i) differ += kept[i] !== whole[i];
        assert.equal(differ, 0, `after moment ${compared}: ${differ} channel values differ`);
        ++compared;
    }
    assert.ok(fromLayers > 0, 'the layer was in use');
    assert.ok(inPart > 0, 'some frames painted only where they changed');
    await context.close();
});
