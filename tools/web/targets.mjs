// `node tools/web/targets.mjs [WEBDIR]`: the browser build's figures in headless
// Chromium on this machine: what a first visit downloads (gzip-compressed), the time
// from navigation to the first frame from a local server, and the time of a gameplay
// frame (logic and drawing) at 1275 x 720.
import {readdirSync, readFileSync, statSync} from 'node:fs';
import {gzipSync} from 'node:zlib';
import {join} from 'node:path';
import {serve} from './serve.mjs';
import {launch} from './chromium.mjs';

const webDir = process.argv[2] || 'build/web';
const files = readdirSync(webDir, {recursive: true}).map(f => join(webDir, f)).filter(f => statSync(f).isFile());
const raw = files.reduce((n, f) => n + statSync(f).size, 0);
const gz = files.reduce((n, f) => n + gzipSync(readFileSync(f), {level: 9}).length, 0);
console.log(`first visit: ${files.length} files, ${(raw / 1e6).toFixed(2)} MB, ${(gz / 1e6).toFixed(2)} MB gzip-compressed`);

const site = await serve(webDir);
const browser = await launch();
const firstFrames = [];
for (let i = 0; i < 5; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 1275, height: 720});
    await page.goto(`${site.url}index.html?seed=1`);
    await page.waitForFunction('window.sipFirstFrame !== undefined', {timeout: 30000});
    firstFrames.push(await page.evaluate('window.sipFirstFrame'));
    await context.close();
}
firstFrames.sort((a, b) => a - b);
console.log(`first frame after navigation: median ${firstFrames[2].toFixed(0)} ms, worst ${firstFrames[4].toFixed(0)} ms (5 loads)`);

const page = await browser.newPage();
await page.setViewport({width: 1275, height: 720});
await page.goto(`${site.url}index.html?frozen&seed=5&scene=DemoScene`);
await page.waitForFunction('window.sipReady === true', {timeout: 30000});
await page.evaluate(() => window.sipAdvance(2.6));
// An order on the counter, a glass chosen and juice pouring while the frames are timed.
await page.evaluate(() => window.sipTimeFrames(60));
const times = await page.evaluate(() => window.sipTimeFrames(600));
times.sort((a, b) => a - b);
const at = q => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(2);
console.log(`gameplay frame (DemoScene, 600 frames): median ${at(0.5)} ms, 95th percentile ${at(0.95)} ms, worst ${at(1)} ms`);
await browser.close();
site.server.close();
