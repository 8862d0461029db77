// Every scene looks in each browser engine as the desktop's --screenshot draws it at the same
// moment: the same seed, the same number of 1/60 s frames, the same size. Fonts and
// anti-aliasing differ a little between cairo and the browser, so a picture passes
// when at most 3% of its pixels differ by more than 48 (of 255) in some channel. The
// console stays quiet the while.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, readdirSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {root, desktopBinary} from './paths.mjs';
import {inEachEngine, complaints} from './engines.mjs';

const WIDTH = 1275, HEIGHT = 720, WAIT = 1.5, SEED = 3;
const LIMIT = 0.03, THRESHOLD = 48;

const scenes = readdirSync(join(root, 'assets/scenes')).filter(f => f.endsWith('.json')).map(f => f.slice(0, -5)).sort();

// The desktop's picture of each scene, as PNG bytes in base64, made once for every engine.
const desktop = {};
let scratch;
before(() => {
    scratch = mkdtempSync(join(tmpdir(), 'sipshop-screens-'));
    for (const scene of scenes) {
        const file = join(scratch, `${scene}.png`);
        const data = mkdtempSync(join(scratch, 'data-'));
        const r = spawnSync(desktopBinary, ['--screenshot', file, '--scene', scene, '--wait', String(WAIT), '--seed',
                                            String(SEED), '--size', `${WIDTH}x${HEIGHT}`, '--data-dir', data]);
        assert.equal(r.status, 0, String(r.stderr));
        desktop[scene] = readFileSync(file).toString('base64');
    }
});
after(() => rmSync(scratch, {recursive: true, force: true}));

inEachEngine(build => {
    for (const scene of scenes) {
        test(`${scene} looks as on the desktop`, async t => {
            const tab = await build.engine.open({width: WIDTH, height: HEIGHT, scale: 1});
            try {
                await tab.goto(`${build.site.url}index.html?frozen&seed=${SEED}&scene=${scene}`);
                await tab.waitFor(() => window.sipReady === true);
                await tab.evaluate(s => window.sipAdvance(s), WAIT);
                const share = await tab.evaluate(async (png, threshold) => {
                    const img = new Image();
                    img.src = `data:image/png;base64,${png}`;
                    await img.decode();
                    const canvas = await window.sipPixels(), mine = canvas.data;
                    const other = new OffscreenCanvas(img.width, img.height);
                    const g = other.getContext('2d');
                    g.drawImage(img, 0, 0);
                    const theirs = g.getImageData(0, 0, img.width, img.height).data;
                    if (img.width !== canvas.width || img.height !== canvas.height) return 1;
                    let differ = 0;
                    for (let i = 0; i < mine.length; i += 4)
                        if (Math.abs(mine[i] - theirs[i]) > threshold || Math.abs(mine[i + 1] - theirs[i + 1]) > threshold ||
                            Math.abs(mine[i + 2] - theirs[i + 2]) > threshold)
                            ++differ;
                    return differ / (mine.length / 4);
                }, desktop[scene], THRESHOLD);
                t.diagnostic(`${(share * 100).toFixed(2)}% of the pixels differ`);
                assert.ok(share <= LIMIT, `${(share * 100).toFixed(2)}% of the pixels differ`);
                assert.deepEqual(await complaints(tab), [], 'the console says nothing wrong');
            } finally {
                await tab.close();
            }
        });
    }
});
