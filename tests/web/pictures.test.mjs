// A picture fills exactly the box the game draws it in, whatever its own shape, in every
// engine, as the desktop stretches it: a sprite sized off its picture's shape is
// stretched, never letterboxed inside its box. The page's own painter draws a picture of
// one solid colour into boxes of other shapes, and every edge of the box must be covered.
import {test, before} from 'node:test';
import assert from 'node:assert/strict';
import {inEachEngine} from './engines.mjs';

const square = '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">' +
               '<rect width="10" height="10" fill="#f00"/></svg>';
const wide = '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="10" viewBox="0 0 40 10">' +
             '<rect width="40" height="10" fill="#f00"/></svg>';
// Its own rule would keep its shape; a box still gets it whole.
const keepsShape = '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10" ' +
                   'preserveAspectRatio="xMidYMid meet"><rect width="10" height="10" fill="#f00"/></svg>';
// No viewBox: a width and height alone.
const sizeOnly = '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#f00"/></svg>';

const cases = [
    {name: 'a square picture in a wide box', svg: square, w: 200, h: 50},
    {name: 'a square picture in a tall box', svg: square, w: 40, h: 160},
    {name: 'a wide picture in a square box', svg: wide, w: 120, h: 120},
    {name: 'a picture that asks to keep its shape, in a wide box', svg: keepsShape, w: 200, h: 50},
    {name: 'a picture with only a width and height, in a wide box', svg: sizeOnly, w: 200, h: 50},
];

inEachEngine(build => {
    let tab;
    // A page of the build, to load the painter from.
    before(async () => {
        tab = await build.engine.open({width: 400, height: 300});
        await tab.goto(`${build.site.url}index.html?headless`);
        await tab.waitFor(() => window.sipReady === true);
    });

    for (const c of cases) {
        test(`${c.name} fills the box`, async () => {
            // The alpha at the middle of each edge of the box, a pixel in, and at its centre.
            const alphas = await tab.evaluate(async (svg, w, h) => {
                const {Painter} = await import('./page/canvas.js');
                const painter = new Painter(document.createElement('canvas'));
                painter.usePictures({readFile: () => new TextEncoder().encode(svg)}, '/pictures');
                await painter.decode('picture');
                const raster = painter.picture('picture', w, h, 1, 1, 1);
                const px = raster.getContext('2d').getImageData(0, 0, raster.width, raster.height).data;
                const at = (x, y) => px[(y * raster.width + x) * 4 + 3];
                const [mx, my] = [Math.floor(w / 2), Math.floor(h / 2)];
                return {left: at(1, my), right: at(w - 2, my), top: at(mx, 1), bottom: at(mx, h - 2), centre: at(mx, my)};
            }, c.svg, c.w, c.h);
            for (const [where, alpha] of Object.entries(alphas)) assert.ok(alpha > 250, `${where} is ${alpha}/255 covered`);
        });
    }

    // The pictures no frame has needed yet are decoded in the background, but not while
    // the picture moves (their decoding would take frames from play): none while it
    // moves, every one once it is still, and none again while it moves once more.
    test('the rest of the pictures are decoded only while the screen is still', async () => {
        const asked = await tab.evaluate(async svg => {
            const {Painter} = await import('./page/canvas.js');
            const painter = new Painter(document.createElement('canvas'));
            const names = ['a', 'b', 'c', 'd', 'e', 'f'];
            painter.usePictures({readdir: () => ['.', '..', ...names.map(n => `${n}.svg`)], stat: () => ({mode: 0}),
                                 isDir: () => false, readFile: () => new TextEncoder().encode(svg)}, '/pictures');
            const wait = ms => new Promise(done => setTimeout(done, ms));
            const until = async (ok, ms) => {
                for (const end = performance.now() + ms; !ok() && performance.now() < end;) await wait(20);
            };
            let still = false;
            const counts = [];
            painter.decodeTheRest(() => still);
            await wait(600);
            counts.push(painter.decoding.size);  // moving
            still = true;
            await until(() => painter.decoding.size > 1, 5000);
            still = false;  // a decoding under way goes on to its end; no other starts
            const stopped = painter.decoding.size;
            await wait(600);
            counts.push(painter.decoding.size - stopped);  // moving again
            still = true;
            await until(() => painter.images.size === names.length, 5000);
            counts.push(painter.images.size, [...painter.images.values()].filter(img => img).length);
            return counts;
        }, square);
        assert.deepEqual(asked, [0, 0, 6, 6], 'decoded while moving, then once still: all of them, each readable');
    });
});
