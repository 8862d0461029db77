// `node tools/web/lighthouse.mjs [WEBDIR] [--runs N] [--keep DIR]`: audits the served build with
// Lighthouse (pinned in package.json) in Debian's Chromium, as a phone held on its side
// sees it (Lighthouse's mobile phone, pixel ratio 1.75, held on its side at 844 x 390,
// with its simulated slow 4G and 4x CPU),
// and fails below performance 95 or accessibility, best practices and SEO 100 in any
// run. Chromium only: Lighthouse drives the DevTools protocol. `--keep DIR` writes each
// run's report and trace there (run-N.json, run-N.trace.json) and lists the tasks that
// counted in its total blocking time: when each began at 1x after navigation, how long it
// took at 1x, what it blocked in the simulation, and the scripts it ran.
//
// The simulated phone is the same on any host: Lighthouse's 4x CPU slowdown stands for a
// desktop whose benchmark index (Lighthouse's own measure, taken just before each run)
// is 1500 or more; a slower or busier host is already slower than that desktop, so it is
// slowed down less, in proportion (as Lighthouse's notes on throttling advise).
import {mkdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import lighthouse from 'lighthouse';
import {pageFunctions} from 'lighthouse/core/lib/page-functions.js';
import * as constants from 'lighthouse/core/config/constants.js';
import {TBTImpactTasks} from 'lighthouse/core/computed/tbt-impact-tasks.js';
import {serve} from './serve.mjs';
import {launch} from './chromium.mjs';

const argv = process.argv.slice(2);
const option = (name, fallback) => {
    const i = argv.indexOf(name);
    return i >= 0 ? argv.splice(i, 2)[1] : fallback;
};
const runs = Number(option('--runs', 1));
const keep = option('--keep', null);
const webDir = argv[0] || 'build/web';
const least = {performance: 95, accessibility: 100, 'best-practices': 100, seo: 100};

const MOBILE_SLOWDOWN = 4, FULL_SPEED_INDEX = 1500;
const configFor = slowdown => ({
    extends: 'lighthouse:default',
    settings: {
        formFactor: 'mobile',
        // Lighthouse's own phone, turned on its side.
        screenEmulation: {mobile: true, width: 844, height: 390, deviceScaleFactor: 1.75, disabled: false},
        throttling: {...constants.throttling.mobileSlow4G, cpuSlowdownMultiplier: slowdown},
        onlyCategories: Object.keys(least),
    },
});

// The top-level tasks with a share of the simulated total blocking time.
async function blockingTasks(artifacts, settings) {
    const data = {trace: artifacts.Trace, devtoolsLog: artifacts.DevtoolsLog, gatherContext: artifacts.GatherContext,
                  settings, URL: artifacts.URL};
    const tasks = await TBTImpactTasks.request(data, {computedCache: new Map(), settings});
    return tasks.filter(t => !t.parent && t.tbtImpact > 0).map(t => {
        const urls = [...new Set(t.attributableURLs.map(u => u.replace(/.*\//, '')))].join(' ') || t.group.label;
        return `${t.startTime.toFixed(0)} ms +${t.duration.toFixed(0)} ms: ${t.tbtImpact.toFixed(0)} ms (${urls})`;
    });
}

const site = await serve(webDir);
let failed = false;
try {
    for (let run = 1; run <= runs; ++run) {
        const browser = await launch();
        try {
            // The benchmark runs in a tab of its own: in the audited one, what it leaves in
            // that renderer lengthened the tasks before the page's commit, which Lighthouse
            // counts as the page's blocking time.
            const bench = await browser.newPage();
            const index = Math.round(await bench.evaluate(pageFunctions.computeBenchmarkIndex));
            await bench.close();
            const page = await browser.newPage();
            const slowdown = Math.round(MOBILE_SLOWDOWN * Math.min(1, index / FULL_SPEED_INDEX) * 100) / 100;
            const {lhr, artifacts} = await lighthouse(`${site.url}index.html`, {logLevel: 'error'}, configFor(slowdown), page);
            if (keep) {
                mkdirSync(keep, {recursive: true});
                writeFileSync(join(keep, `run-${run}.json`), JSON.stringify(lhr));
                writeFileSync(join(keep, `run-${run}.trace.json`), JSON.stringify(artifacts.Trace));
                console.log(`  blocking: ${(await blockingTasks(artifacts, lhr.configSettings)).join(', ') || 'none'}`);
            }
            if (lhr.runtimeError) throw new Error(`lighthouse: ${lhr.runtimeError.message}`);
            const scores = Object.keys(least).map(c => [c, Math.round(100 * (lhr.categories[c].score ?? 0))]);
            console.log(`lighthouse run ${run}: ${scores.map(([c, s]) => `${c} ${s}`).join(', ')} ` +
                        `(host benchmark index ${index}, CPU slowed ${slowdown}x)`);
            const m = id => lhr.audits[id]?.displayValue ?? '-';
            console.log(`  first contentful paint ${m('first-contentful-paint')}, largest ${m('largest-contentful-paint')}, ` +
                        `total blocking time ${m('total-blocking-time')}, speed index ${m('speed-index')}`);
            for (const [c, s] of scores) {
                if (s >= least[c]) continue;
                failed = true;
                const below = lhr.categories[c].auditRefs.map(r => lhr.audits[r.id])
                    .filter(a => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative' &&
                                 a.scoreDisplayMode !== 'manual' && a.scoreDisplayMode !== 'notApplicable');
                console.log(`  ${c} ${s} is below ${least[c]}: ${below.map(a => `${a.id} (${a.displayValue ?? a.score})`).join(', ')}`);
            }
        } finally {
            await browser.close();
        }
    }
} finally {
    site.server.close();
}
if (failed) {
    console.error('lighthouse: the browser build scores below what it must');
    process.exitCode = 1;
}
