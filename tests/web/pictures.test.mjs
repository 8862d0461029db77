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
// As drawing programs save it: a declaration and a comment before the root, a quote of
// the other kind, and a '>' inside an attribute.
const saved = '<?xml version="1.0" encoding="UTF-8"?>\n<!-- <svg> drawn by hand -->\n' +
              '<svg xmlns="http://www.w3.org/2000/svg" data-note="a > b" width=\'10\' height="10" viewBox=\'0 0 10 10\' ' +
              'preserveAspectRatio=\'xMinYMin meet\'><rect width="10" height="10" fill="#f00"/></svg>';

const cases = [
    {name: 'a square picture in a wide box', svg: square, w: 200, h: 50},
    {name: 'a square picture in a tall box', svg: square, w: 40, h: 160},
    {name: 'a wide picture in a square box', svg: wide, w: 120, h: 120},
    {name: 'a picture that asks to keep its shape, in a wide box', svg: keepsShape, w: 200, h: 50},
    {name: 'a picture with only a width and height, in a wide box', svg: sizeOnly, w: 200, h: 50},
    {name: 'a picture as a drawing program saves it, in a tall box', svg: saved, w: 40, h: 160},
];

// A backdrop larger than the canvas is rasterised only where the canvas shows it: the
// canvas must show what the whole raster would, where the backdrop stays, after it moves
// (to a place in between pixels too), and back where it was. A shape that crosses the cut
// is smoothed a few levels apart by Chromium (as close as the eye can tell); a raster put
// a pixel off, or cut short, is far more.
const backdrop = '<svg xmlns="http://www.w3.org/2000/svg" width="300" height="240" viewBox="0 0 300 240">' +
                 '<defs><linearGradient id="g" x2="1" y2="1"><stop offset="0" stop-color="#f80"/>' +
                 '<stop offset="1" stop-color="#08f"/></linearGradient></defs><rect width="300" height="240" fill="url(#g)"/>' +
                 '<circle cx="70" cy="60" r="25" fill="#fff"/><circle cx="245" cy="195" r="30" fill="#222"/></svg>';
const places = [['where it first shows', -50, -40], ['moved', -61, -37], ['in between pixels', -55.5, -38.25],
                ['back where it was', -50, -40]];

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

    test('a backdrop larger than the canvas shows as its whole raster would, where it stays and as it moves', async () => {
        const differ = await tab.evaluate(async (svg, places, NEAR) => {
            const {Painter} = await import('./page/canvas.js');
            const W = 200, H = 160, w = 300, h = 240;
            const canvas = document.createElement('canvas');
            canvas.width = W;
            canvas.height = H;
            const painter = new Painter(canvas);
            painter.usePictures({readFile: () => new TextEncoder().encode(svg)}, '/pictures');
            painter.defineString(0, 'backdrop');
            await painter.decode('backdrop');
            const whole = painter.picture('backdrop', w, h, 1, 1, 1);
            const out = [];
            for (const [where, x, y] of places) {
                const frame = new Float32Array(32);
                frame.set([0, 0, W, H, 0.2, 0.3, 0.4, 1, 0, 0, W, H]);
                frame.set([1, 0, w, h, 1, 1, 1, 1, 1, 0, 0, 1, x, y], 16);
                painter.run(frame, 0, 2);
                const expected = document.createElement('canvas');
                expected.width = W;
                expected.height = H;
                const e = expected.getContext('2d', {alpha: false});
                e.setTransform(1, 0, 0, 1, x, y);
                e.drawImage(whole, 0, 0);
                const a = canvas.getContext('2d').getImageData(0, 0, W, H).data;
                const b = e.getImageData(0, 0, W, H).data;
                let n = 0;
                for (let i = 0; i < a.length; ++i) n += Math.abs(a[i] - b[i]) > NEAR;
                out.push([where, n]);
            }
            return out;
        }, backdrop, places, 8);
        for (const [where, n] of differ) assert.equal(n, 0, `${where}: ${n} channel values differ`);
    });

    // Pictures decoded together share one image: each must still show as it does decoded
    // alone, its own gradients and shapes used again (named alike in another picture) its
    // own, at any box's shape; an unreadable or missing file among them shows as such and
    // leaves the others as they are. Firefox smooths the edges of a picture lower in the
    // shared image a few pixels differently (0.3% of the values here); a picture drawn with
    // another's names, or from the wrong place, differs in far more.
    const together = {
        warm: '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="40" height="20" ' +
              'viewBox="0 0 40 20"><defs><linearGradient id="g"><stop offset="0" stop-color="#f00"/><stop offset="1" ' +
              'stop-color="#ff0"/></linearGradient><circle id="d" r="6" fill="#00f"/></defs><rect width="40" height="20" ' +
              'fill="url(#g)"/><use xlink:href="#d" x="10" y="10"/></svg>',
        cold: '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="20" height="30" ' +
              'viewBox="0 0 20 30"><defs><linearGradient id="g" x2="0" y2="1"><stop offset="0" stop-color="#0f0"/>' +
              '<stop offset="1" stop-color="#0ff"/></linearGradient><rect id="d" width="8" height="8" fill="#f0f"/></defs>' +
              '<rect width="20" height="30" fill="url(\'#g\')"/><use href="#d" x="12" y="22"/></svg>',
        sized: sizeOnly.replace('#f00', '#80f'),
        saved: saved.replace('#f00', '#fa0'),
        broken: '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"></svg>',
        // Its rules, in a shared image, would reach the other pictures' shapes.
        styled: '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">' +
                '<style>rect { fill: #00f }</style><rect width="10" height="10"/></svg>',
    };
    const groups = [
        {name: 'readable pictures', keys: ['warm', 'cold', 'sized', 'saved'], shared: true},
        {name: 'an unreadable and a missing file among them', keys: ['warm', 'broken', 'cold', 'gone', 'saved'], shared: false},
        {name: 'a picture with a style sheet among them', keys: ['warm', 'styled', 'cold'], shared: true, alone: ['styled']},
    ];
    for (const group of groups) {
        test(`${group.name}, decoded together, show as each does alone`, async () => {
            const found = await tab.evaluate(async (files, keys, NEAR) => {
                const {Painter} = await import('./page/canvas.js');
                const fs = {readFile: path => {
                    const name = path.slice('/pictures/'.length, -'.svg'.length);
                    if (!(name in files)) throw new Error(`no ${path}`);
                    return new TextEncoder().encode(files[name]);
                }};
                const [sheet, alone] = [new Painter(document.createElement('canvas')), new Painter(document.createElement('canvas'))];
                sheet.usePictures(fs, '/pictures');
                alone.usePictures(fs, '/pictures');
                await sheet.decodeTogether(keys);
                const out = {};
                for (const key of keys) {
                    await alone.decode(key);
                    const got = sheet.images.get(key);
                    out[key] = {readable: !!got, shared: !!got?.cell, differ: 0, values: 0};
                    for (const [w, h] of [[120, 60], [50, 140]]) {
                        const pixels = p => {
                            const r = p.picture(key, w, h, 1, 1, 1);
                            return r.getContext('2d').getImageData(0, 0, r.width, r.height).data;
                        };
                        const [a, b] = [pixels(sheet), pixels(alone)];
                        for (let i = 0; i < a.length; ++i) out[key].differ += Math.abs(a[i] - b[i]) > NEAR;
                        out[key].values += a.length;
                    }
                }
                return out;
            }, together, group.keys, 8);
            for (const key of group.keys) {
                const readable = key in together && key !== 'broken';
                assert.equal(found[key].readable, readable, `${key} readable`);
                const shared = group.shared && !group.alone?.includes(key);
                if (readable) assert.equal(found[key].shared, shared, `${key} drawn from the shared image`);
                const {differ, values} = found[key];
                assert.ok(differ <= 0.01 * values, `${key}: ${differ} channel values of ${values} differ from it alone`);
            }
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
