// `node tools/web/targets.mjs [WEBDIR] [--runs N] [--seconds S] [--only PART,...]
// [--cpu 1,4,6] [--levels 1,20] [--slow-threads]`: the browser build's figures in headless Chromium on this
// machine, as a phone sees the game (844 x 390 CSS pixels, pixel ratio 3, touch). Each
// figure is the median of N runs (default 3); `--cpu` and `--levels` pick the slowdowns
// and levels that `frames` and `play` run (`trace`: the levels). PARTs, in order:
//   size    what a first visit downloads, raw, gzip and brotli, and what the first frame needs
//   first   navigation to the first drawn frame, cold, at 1x and 4x CPU and on slow 4G
//   frames  frames on a frozen clock (logic, canvas commands, the canvas finishing) on
//           levels 1 and 20 at 1x, 4x and 6x CPU, with taps between stretches of frames
//   play    S seconds (default 60) of scripted play on levels 1 and 20, live, at 1x, 4x
//           and 6x: the game's frames put on the canvas a second while the picture moves,
//           and the share of them within 16.7 ms of the last (a frame and a half)
//   still   CPU of the renderer hosting the game's page (and its busiest threads), of the
//           browser's other renderers and of the GPU process on still screens at 1x, over
//           10 s from 9 s after the first frame and over the 10 s after them
//   profile where the page's main thread spends 15 s of play on levels 1 and 20 at 4x CPU
//           (a V8 sampling profile): the game in WebAssembly, canvas.js, the rest of the
//           page's code, and the browser's own work (style, the canvas finishing, GC)
//   trace   a Chromium trace of 6 s of play on levels 1 and 20 at 4x CPU: each thread's
//           busy time a frame (the page's main thread, the compositor, the GPU process's
//           display compositor), what the main thread's tasks spend it on, and for its
//           frames, and those that came late (over a 16.7 ms frame and a half after the
//           last), the stages: the animation frame, the lifecycle, `Commit` and in it the
//           canvas's hand-over
//   waterfall  one cold load on slow 4G at 4x CPU (not in the default list): when each
//           request started and ended, and the main thread's tasks of 10 ms or more up to
//           the first frame, each with what it spent most of its time on
// CPU slowdown and network emulation are Chromium's (DevTools protocol): Chromium only.
// The slowdown holds the page's main thread alone: its workers, the compositor and the
// GPU process run at full speed (DevTools cannot slow a worker), so work moved off the
// main thread looks free here whatever it would cost on a phone. `--slow-threads` slows
// the page renderer's workers and compositor threads by the same factor for live play
// (`play`, `profile`, `trace`; cgroups, as root: see slow-threads.mjs).
import {readdirSync, readFileSync, statSync} from 'node:fs';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';
import {join, relative, sep} from 'node:path';
import {serve} from './serve.mjs';
import {launch} from './chromium.mjs';
import {slowThreads} from './slow-threads.mjs';

const argv = process.argv.slice(2);
const option = (name, fallback) => {
    const i = argv.indexOf(name);
    return i >= 0 ? argv.splice(i, 2)[1] : fallback;
};
const runs = Number(option('--runs', 3));
const seconds = Number(option('--seconds', 60));
const only = option('--only', 'size,first,frames,play,still,profile,trace').split(',');
const slowdowns = option('--cpu', '1,4,6').split(',').map(Number);
const levels = option('--levels', '1,20').split(',').map(Number);
const slowOthers = argv.includes('--slow-threads') && argv.splice(argv.indexOf('--slow-threads'), 1);
const webDir = argv[0] || 'build/web';

const PHONE = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true};
// Lighthouse's slow 4G: 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up.
const SLOW_4G = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8};
// What the game needs for its first frame (the rest comes after it).
const FIRST_FRAME = /^(index\.html|sipshop\.(js|wasm|data)|page\/.*|fonts\/.*|icons\/icon-192\.png|manifest\.webmanifest)$/;

const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const quantile = (xs, q) => {
    const s = [...xs].sort((a, b) => a - b);
    return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};
const ms = x => `${x.toFixed(1)} ms`;
const mb = x => `${(x / 1e6).toFixed(2)} MB`;

function size() {
    const files = readdirSync(webDir, {recursive: true}).map(f => join(webDir, f))
        .filter(f => statSync(f).isFile() && !/\.(br|gz)$/.test(f));
    const sum = (list, pack) => list.reduce((n, f) => n + pack(readFileSync(f)).length, 0);
    const gz = b => gzipSync(b, {level: 9});
    const br = b => brotliCompressSync(b, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}});
    const first = files.filter(f => FIRST_FRAME.test(relative(webDir, f).split(sep).join('/')));
    for (const [what, list] of [['every file', files], ['the first frame\'s files', first]])
        console.log(`size: ${what}: ${list.length} files, ${mb(sum(list, b => b))} raw, ${mb(sum(list, gz))} gzip, ` +
                    `${mb(sum(list, br))} brotli`);
}

// A page of its own (fresh storage and HTTP cache) emulating the phone, its CPU slowed
// `cpu` times and its network as `network` (or not at all). `stored` is saved progress
// to put in place before the game starts.
async function phonePage(browser, {cpu = 1, network = null, stored = {}} = {}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(PHONE);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: cpu});
    await cdp.send('Network.enable');
    if (network) await cdp.send('Network.emulateNetworkConditions', network);
    await page.evaluateOnNewDocument(values => {
        for (const [k, v] of Object.entries(values)) localStorage.setItem(`sipshop/${k}`, `int:${v}`);
    }, stored);
    let bytes = 0;
    cdp.on('Network.loadingFinished', e => { bytes += e.encodedDataLength; });
    page.bytes = () => bytes;
    page.cdp = cdp;
    page.done = () => context.close();
    return page;
}

const level = n => ({Privacy: 1, level: 20, ActiveLevel: n});

async function firstFrame(site) {
    const cases = [['1x CPU, no throttling', {cpu: 1}], ['4x CPU', {cpu: 4}], ['slow 4G, 1x CPU', {cpu: 1, network: SLOW_4G}],
                   ['slow 4G, 4x CPU', {cpu: 4, network: SLOW_4G}]];
    for (const [what, how] of cases) {
        const times = [], sent = [];
        for (let i = 0; i < runs; ++i) {
            const browser = await launch();  // a browser of its own: nothing kept from before
            try {
                const page = await phonePage(browser, how);
                await page.goto(`${site.url}index.html?seed=1`);
                await page.waitForFunction('window.sipFirstFrame !== undefined', {timeout: 120000, polling: 50});
                times.push(await page.evaluate('window.sipFirstFrame'));
                sent.push(page.bytes());
            } finally {
                await browser.close();
            }
        }
        console.log(`first frame, cold, ${what}: median ${ms(median(times))} (${times.map(t => t.toFixed(0)).join(', ')}), ` +
                    `${mb(median(sent))} on the wire by then`);
    }
}

// Where the page would touch `name`, or null when it is not on screen.
const locate = (page, name) => page.evaluate(n => window.sipLocate(n), name);

// The taps of a player building drinks: a glass, juices, a topping, extras, and the bin
// now and then, each button only when it is on screen.
const PLAYER_TAPS = ['Glass1Btn', 'MangoJuiceBtn', 'StrawberryJuiceBtn', 'OrangeToppingBtn', 'IceBtn', 'StrawBtn',
                     'BaskitBtn', 'Glass2Btn', 'CarrotJuiceBtn', 'OrangeJuiceBtn', 'LemonToppingBtn', 'CreamBtn',
                     'BaskitBtn'];
async function playerTap(page, i) {
    for (let k = 0; k < PLAYER_TAPS.length; ++k) {
        const at = await locate(page, PLAYER_TAPS[(i + k) % PLAYER_TAPS.length]);
        if (at?.active) {
            await page.touchscreen.tap(at.x, at.y);
            return i + k + 1;
        }
    }
    return i + 1;
}

// A page on level `n` at `cpu` times slowdown, live, once its start popup has gone.
async function livePage(browser, site, n, cpu) {
    const page = await phonePage(browser, {cpu, stored: level(n)});
    await page.goto(`${site.url}index.html?seed=5&scene=DemoScene`);
    await page.waitForFunction('window.sipFirstFrame !== undefined', {timeout: 120000});
    await new Promise(done => setTimeout(done, 3500));
    if (slowOthers && cpu > 1) {
        const [undo, names] = slowThreads(await rendererOf(page, browser), cpu);
        if (!names.some(name => /^Compositor$/.test(name))) console.log(`  (slowed only: ${names.join(', ') || 'nothing'})`);
        const done = page.done;
        page.done = () => done().finally(undo);
    }
    return page;
}

// A player's taps, a little under every half second, for `ms`.
async function playFor(page, ms) {
    const end = Date.now() + ms;
    for (let tap = 0; Date.now() < end;) {
        tap = await playerTap(page, tap);
        await new Promise(done => setTimeout(done, 450));
    }
}

async function frozenFrames(browser, site) {
    for (const n of levels)
        for (const cpu of slowdowns) {
            const medians = [], p95s = [];
            for (let r = 0; r < runs; ++r) {
                const page = await phonePage(browser, {cpu, stored: level(n)});
                await page.goto(`${site.url}index.html?frozen&seed=5&scene=DemoScene`);
                await page.waitForFunction('window.sipReady === true', {timeout: 120000});
                await page.evaluate(() => window.sipAdvance(3.5));  // the start popup gone, an order up
                const times = [];
                for (let i = 0, tap = 0; i < 20; ++i) {
                    tap = await playerTap(page, tap);
                    times.push(...await page.evaluate(() => window.sipTimeFrames(30)));
                }
                medians.push(median(times));
                p95s.push(quantile(times, 0.95));
                await page.done();
            }
            console.log(`frames, frozen clock, level ${n}, ${cpu}x CPU: median ${ms(median(medians))}, ` +
                        `95th percentile ${ms(median(p95s))} (600 frames, ${runs} runs)`);
        }
}

// Times the game's frames as they reach the canvas (a worker's: when it says so), and
// how many times the page had gone still by each. Not the page's animation frames: a page
// whose worker paints asks for none, and asking for them here would make the browser
// update the page's own frame each time, which it then would not otherwise do.
const FRAME_PROBE = () => {
    window.sipShown = [];
    window.sipOnShown = () => window.sipShown.push(performance.now(), window.sipStills());
};

async function livePlay(browser, site) {
    for (const n of levels)
        for (const cpu of slowdowns) {
            const rates = [], within = [], movingShare = [];
            for (let r = 0; r < runs; ++r) {
                const page = await livePage(browser, site, n, cpu);
                await page.evaluate(FRAME_PROBE);
                const began = await page.evaluate(() => performance.now());
                await playFor(page, seconds * 1000);
                const [shown, ended] = await page.evaluate(() => [window.sipShown, performance.now()]);
                await page.done();
                // Counted only while the picture moves, between two frames with no still
                // moment between them: a still screen rightly paints nothing.
                const gaps = [];
                for (let i = 2; i < shown.length; i += 2)
                    if (shown[i + 1] === shown[i - 1]) gaps.push(shown[i] - shown[i - 2]);
                const moving = gaps.reduce((a, b) => a + b, 0);
                rates.push(gaps.length / (moving / 1000));
                within.push(100 * gaps.filter(g => g <= 16.7 * 1.5).length / gaps.length);
                movingShare.push(100 * moving / (ended - began));
            }
            console.log(`play, live, level ${n}, ${cpu}x CPU${slowOthers && cpu > 1 ? ' (other threads too)' : ''}, ${seconds} s: ` +
                        `the game's frames on the canvas while the picture moves (${median(movingShare).toFixed(0)}% of the time): ` +
                        `${median(rates).toFixed(1)} a second, ${median(within).toFixed(1)}% within 16.7 ms ` +
                        `(${rates.map(x => x.toFixed(0)).join(', ')})`);
        }
}

// The share of the main thread's busy time of each part of the page, from a sampling
// profile of `ms` of play.
const PARTS = [['the game (WebAssembly: its step and the canvas commands)', f => /\.wasm$/.test(f.url) || /wasm/.test(f.functionName)],
               ['canvas.js (painting the commands, the canvas calls it makes included)', f => f.url.endsWith('/canvas.js')],
               ['the rest of the page\'s code', f => f.url !== ''],
               ['garbage collection', f => f.functionName === '(garbage collector)'],
               ['the browser outside scripts (style, the canvas finishing, compositing)', f => f.functionName === '(program)']];
async function profilePlay(browser, site) {
    for (const n of [1, 20]) {
        const page = await livePage(browser, site, n, 4);
        await page.cdp.send('Profiler.enable');
        await page.cdp.send('Profiler.start');
        await playFor(page, 15000);
        const {profile} = await page.cdp.send('Profiler.stop');
        const frames = await page.evaluate(() => window.sipFrames);
        await page.done();
        const nodes = new Map(profile.nodes.map(node => [node.id, node.callFrame]));
        const spent = new Map(PARTS.map(([name]) => [name, 0]));
        let busy = 0;
        // A call into the browser (drawImage, getContext...) counts for the code calling it.
        const parents = new Map();
        for (const node of profile.nodes) for (const child of node.children || []) parents.set(child, node.id);
        const BROWSER = ['(program)', '(idle)', '(garbage collector)', '(root)'];
        const caller = id => {
            while (nodes.get(id).url === '' && !BROWSER.includes(nodes.get(id).functionName) && parents.has(id))
                id = parents.get(id);
            return nodes.get(id);
        };
        profile.samples.forEach((id, i) => {
            const frame = caller(id), part = PARTS.find(([, is]) => is(frame));
            if (!part) return;  // idle, or the profiler itself
            spent.set(part[0], spent.get(part[0]) + profile.timeDeltas[i] / 1000);
            busy += profile.timeDeltas[i] / 1000;
        });
        const wall = (profile.endTime - profile.startTime) / 1000;
        console.log(`profile, level ${n}, 4x CPU, 15 s of play: main thread busy ${(100 * busy / wall).toFixed(0)}% of the time` +
                    ` (${frames} frames painted since the start)`);
        for (const [name, t] of spent) console.log(`  ${(100 * t / busy).toFixed(1)}% ${name}`);
    }
}

// Each thread's busy time from a trace, as "pid tid" -> {name, busy (µs), all (its
// complete events, in order), tops (those nested in no other)}.
function threadTimes(traceEvents) {
    const names = new Map(traceEvents.filter(e => e.name === 'thread_name').map(e => [`${e.pid} ${e.tid}`, e.args.name]));
    const threads = new Map();
    for (const e of traceEvents) {
        if (e.ph !== 'X') continue;
        const key = `${e.pid} ${e.tid}`;
        if (!threads.has(key)) threads.set(key, {name: names.get(key), busy: 0, all: []});
        threads.get(key).all.push(e);
    }
    for (const t of threads.values()) {
        t.all.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
        let end = -Infinity;
        t.tops = [];
        for (const e of t.all)
            if (e.ts >= end) {
                t.tops.push(e);
                t.busy += e.dur;
                end = e.ts + e.dur;
            }
    }
    return threads;
}

// The page's threads, from a trace of 6 s of play at 4x: their busy time a painted frame,
// the main thread's tasks by what each spends most of it on, the two steps of handing the
// canvas to the compositor (inside the tasks above), and the main thread's frames: the
// median of each stage, over all of them and over those that came more than 16.7 ms
// after the last (a display frame missed).
async function tracePlay(browser, site) {
    for (const n of levels) {
        const page = await livePage(browser, site, n, 4);
        await page.tracing.start({categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline',
                                               'disabled-by-default-devtools.timeline.frame', 'cc', 'viz', 'gpu',
                                               'benchmark', 'blink', 'toplevel']});
        const before = await page.evaluate(() => window.sipFrames);
        await playFor(page, 6000);
        const frames = await page.evaluate(() => window.sipFrames) - before;
        const {traceEvents} = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
        await page.done();
        const threads = threadTimes(traceEvents);
        const main = [...threads.values()].filter(t => t.name === 'CrRendererMain').sort((a, b) => b.busy - a.busy)[0];
        const events = main.all;
        // Tasks are the events nested in none; each counts for its longest direct part,
        // looked for below the scheduler's own wrapper.
        const open = [], spent = new Map(), named = new Map();
        for (const e of events) {
            while (open.length && open.at(-1).ts + open.at(-1).dur <= e.ts) open.pop();
            e.parts = [];
            open.at(-1)?.parts.push(e);
            open.push(e);
            named.set(e.name, (named.get(e.name) || 0) + e.dur / 1000);
        }
        const longest = e => e.parts.reduce((a, b) => (b.dur > (a?.dur ?? -1) ? b : a), null);
        for (const e of main.tops) {
            let part = longest(e);
            while (part?.name === 'ThreadControllerImpl::RunTask' && part.parts.length) part = longest(part);
            const name = part?.name ?? e.name;
            spent.set(name, (spent.get(name) || 0) + e.dur / 1000);
        }
        const wall = (events.at(-1).ts + events.at(-1).dur - events[0].ts) / 1000;
        const perFrame = t => ms(t / frames);
        console.log(`trace, level ${n}, 4x CPU, 6 s of play: ${frames} frames painted, main thread busy ` +
                    `${perFrame(main.busy / 1000)} a frame (${(100 * main.busy / 1000 / wall).toFixed(0)}% of the time)`);
        for (const [name, t] of [...spent].sort((a, b) => b[1] - a[1]).slice(0, 6)) console.log(`  ${perFrame(t)} ${name}`);
        for (const name of ['Commit', 'Canvas2DResourceProvider::ProduceCanvasResource'])
            console.log(`  of which ${name}: ${perFrame(named.get(name) || 0)}`);
        const others = [['the painting worker', 'DedicatedWorker thread'], ['the compositor', 'Compositor'], ['the display compositor (GPU process)', 'VizCompositorThread'],
                        ['the GPU process\'s main thread', 'CrGpuMain']];
        console.log(`  other threads busy a frame: ${others.map(([what, name]) => {
            const busy = [...threads.values()].filter(t => t.name === name).reduce((s, t) => s + t.busy, 0);
            return `${what} ${perFrame(busy / 1000)}`;
        }).join(', ')}`);
        // The main thread's frames and their stages.
        const STAGES = [['the animation frame', 'FireAnimationFrame'], ['the lifecycle', 'WebFrameWidgetImpl::UpdateLifecycle'],
                        ['Commit', 'Commit'], ['the canvas hand-over', 'Canvas2DResourceProvider::ProduceCanvasResource']];
        const mainFrames = events.filter(e => e.name === 'ProxyMain::BeginMainFrame');
        let first = 0;
        const staged = mainFrames.map((f, i) => {
            while (events[first].ts < f.ts) ++first;
            const stage = {whole: f.dur / 1000, late: i > 0 && (f.ts - mainFrames[i - 1].ts) / 1000 > 16.7 * 1.5};
            for (const [what] of STAGES) stage[what] = 0;
            for (let k = first; k < events.length && events[k].ts < f.ts + f.dur; ++k) {
                const stageOf = STAGES.find(([, name]) => name === events[k].name);
                if (stageOf) stage[stageOf[0]] += events[k].dur / 1000;
            }
            return stage;
        });
        const late = staged.filter(f => f.late);
        const stages = list => ['whole', ...STAGES.map(([what]) => what)]
            .map(k => `${k} ${ms(median(list.map(f => f[k])))}`).join(', ');
        console.log(`  main-thread frames: ${staged.length}, medians: ${stages(staged)}`);
        if (late.length) console.log(`  the ${late.length} that came over 16.7 ms late: ${stages(late)}`);
    }
}

// Where one cold slow-4G load at 4x goes, from the navigation to the first frame.
async function waterfall(site) {
    const browser = await launch();
    try {
        const page = await phonePage(browser, {cpu: 4, network: SLOW_4G});
        const sent = new Map(), requests = [];
        page.cdp.on('Network.requestWillBeSent', e => sent.set(e.requestId, {url: e.request.url, start: e.timestamp}));
        page.cdp.on('Network.loadingFinished', e => {
            const r = sent.get(e.requestId);
            if (r) requests.push({...r, end: e.timestamp, bytes: e.encodedDataLength});
        });
        await page.tracing.start({categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8', 'blink']});
        await page.goto(`${site.url}index.html?seed=1`);
        await page.waitForFunction('window.sipFirstFrame !== undefined', {timeout: 120000, polling: 50});
        const first = await page.evaluate('window.sipFirstFrame');
        // Marks a build made for the measuring (performance.mark), if any.
        const marks = await page.evaluate(() => performance.getEntriesByType('mark').map(m => [m.name, m.startTime]));
        const {traceEvents} = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
        const t0 = Math.min(...requests.map(r => r.start));
        console.log(`waterfall, slow 4G, 4x CPU: first frame at ${ms(first)} after the navigation started`);
        for (const r of requests.sort((a, b) => a.start - b.start))
            console.log(`  ${((r.start - t0) * 1000).toFixed(0).padStart(5)} to ${((r.end - t0) * 1000).toFixed(0).padStart(5)} ms ` +
                        `${(r.bytes / 1000).toFixed(1).padStart(6)} KB ${r.url.replace(site.url, '')}`);
        const main = new Set(traceEvents.filter(e => e.name === 'thread_name' && e.args.name === 'CrRendererMain')
            .map(e => `${e.pid} ${e.tid}`));
        const events = traceEvents.filter(e => e.ph === 'X' && main.has(`${e.pid} ${e.tid}`))
            .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
        const start = traceEvents.find(e => e.name === 'navigationStart' || e.name === 'NavigationStart')?.ts ?? events[0].ts;
        const open = [];
        for (const e of events) {
            while (open.length && open.at(-1).ts + open.at(-1).dur <= e.ts) open.pop();
            if (open.length === 0) e.parts = [];
            else open[0].parts.push(e);
            open.push(e);
        }
        let busy = 0;
        for (const e of events.filter(e => e.parts && (e.ts - start) / 1000 <= first + 50)) {
            busy += e.dur / 1000;
            if (e.dur < 10000) continue;
            // The longest events inside it that are not the task's own wrappers.
            const inner = e.parts.filter(p => p.dur < e.dur * 0.98 || p.name !== e.parts[0].name);
            const names = new Map();
            for (const p of inner) names.set(p.name, (names.get(p.name) || 0) + p.dur / 1000);
            const top = [...names].sort((a, b) => b[1] - a[1]).slice(0, 3).map(([n, t]) => `${n} ${t.toFixed(0)}`).join(', ');
            console.log(`  task at ${((e.ts - start) / 1000).toFixed(0).padStart(5)} ms: ${(e.dur / 1000).toFixed(1).padStart(6)} ms (${top})`);
        }
        console.log(`  main thread busy ${ms(busy)} by the first frame`);
        for (const [name, t] of marks) console.log(`  mark ${t.toFixed(0).padStart(5)} ms ${name}`);
    } finally {
        await browser.close();
    }
}

// CPU seconds of each renderer process and of the GPU process, from the browser, and the
// CPU time of each renderer's threads (from /proc: the browser runs unsandboxed here, so its
// process ids are this machine's).
async function cpuTimes(browser) {
    const cdp = await browser.target().createCDPSession();
    const {processInfo} = await cdp.send('SystemInfo.getProcessInfo');
    await cdp.detach();
    const renderers = new Map(processInfo.filter(p => p.type === 'renderer').map(p => [p.id, {cpu: p.cpuTime, threads: threadCpu(p.id)}]));
    return {renderers, gpu: processInfo.filter(p => p.type === 'GPU').reduce((s, p) => s + p.cpuTime, 0)};
}

// Process `pid`'s threads, name -> ms of CPU (from the scheduler's own count, to the
// nanosecond; threads of one name summed, the main thread as "main").
function threadCpu(pid) {
    const times = new Map();
    let tids = [];
    try {
        tids = readdirSync(`/proc/${pid}/task`);
    } catch {
        return times;
    }
    for (const tid of tids) {
        try {
            const stat = readFileSync(`/proc/${pid}/task/${tid}/stat`, 'utf8');
            const name = Number(tid) === pid ? 'main' : stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
            const ns = Number(readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0]);
            times.set(name, (times.get(name) || 0) + ns / 1e6);
        } catch {
            // the thread ended meanwhile
        }
    }
    return times;
}

// The id of the renderer process hosting `page`'s main frame, from the frames a trace
// names as it starts, checked against the browser's list of renderers.
async function rendererOf(page, browser) {
    await page.tracing.start({categories: ['disabled-by-default-devtools.timeline']});
    await new Promise(done => setTimeout(done, 100));
    const {traceEvents} = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
    const started = traceEvents.find(e => e.name === 'TracingStartedInBrowser');
    const frame = started?.args?.data?.frames?.find(f => !f.parent && f.url === page.url());
    const {renderers} = await cpuTimes(browser);
    if (!frame || !renderers.has(frame.processId)) throw new Error(`no renderer found for ${page.url()}`);
    return frame.processId;
}

// Each still screen is measured over two stretches of 10 s, one after the other: from 9 s
// after the first frame (or, if later, once every picture is decoded) when the service
// worker has kept every file, and the next 10 s. The first holds the browser's one-off work that follows
// the pictures decoded while idle (Blink clears each parsed SVG document's element data
// cache 10 s after its parsing, a task of its own each); the second is the screen as it
// stays. The figure is the renderer hosting the game's page, with its busiest threads
// (ms of CPU, medians over the runs); the browser's other renderers (its first blank
// tab's) and the GPU process beside it.
async function stillScreens(site) {
    const screens = [['main menu', 'MainMenu', null], ['level selection', 'Selection', null],
                     ['a paused level', 'DemoScene', 'PauseBtn']];
    for (const [what, scene, tap] of screens) {
        const stretches = [[], []];
        for (let r = 0; r < runs; ++r) {
            const browser = await launch();  // a browser of its own: no other page's work counts
            let times, walls, own;
            try {
                const page = await phonePage(browser, {stored: level(1)});
                await page.goto(`${site.url}index.html?seed=5&scene=${scene}`);
                await page.waitForFunction('window.sipFirstFrame !== undefined', {timeout: 120000});
                // Every picture decoded and every file kept by the service worker first.
                await new Promise(done => setTimeout(done, 9000));
                if (tap) {
                    const at = await locate(page, tap);
                    await page.touchscreen.tap(at.x, at.y);
                    await new Promise(done => setTimeout(done, 1500));
                }
                // The rest of the pictures are decoded only on a screen still for a second:
                // a level opened straight decodes them once paused (a page before that
                // probe has none, and decoded them in 9 s of play).
                await page.waitForFunction('window.sipRestDecoded !== false', {timeout: 60000});
                times = [await cpuTimes(browser)];
                walls = [Date.now()];
                for (let i = 0; i < stretches.length; ++i) {
                    await new Promise(done => setTimeout(done, 10000));
                    times.push(await cpuTimes(browser));
                    walls.push(Date.now());
                }
                own = await rendererOf(page, browser);
            } finally {
                await browser.close();
            }
            stretches.forEach((stretch, i) => {
                const [a, b] = [times[i], times[i + 1]], wall = (walls[i + 1] - walls[i]) / 1000;
                const mine = b.renderers.get(own), before = a.renderers.get(own);
                let others = 0;
                for (const [id, p] of b.renderers) if (id !== own) others += p.cpu - (a.renderers.get(id)?.cpu ?? 0);
                const threads = new Map();
                for (const [name, t] of mine.threads) threads.set(name, t - (before.threads.get(name) || 0));
                stretch.push({page: 100 * (mine.cpu - before.cpu) / wall, others: 100 * others / wall,
                              gpu: 100 * (b.gpu - a.gpu) / wall, threads});
            });
        }
        stretches.forEach((stretch, i) => {
            const pct = key => `${median(stretch.map(s => s[key])).toFixed(2)}%`;
            const names = new Set(stretch.flatMap(s => [...s.threads.keys()]));
            const threads = [...names].map(name => [name, median(stretch.map(s => s.threads.get(name) || 0))]);
            const busiest = threads.filter(([, t]) => t >= 0.5).sort((a, b) => b[1] - a[1]).slice(0, 5)
                .map(([name, t]) => `${name} ${t.toFixed(0)} ms`).join(', ');
            console.log(`still, ${what}, 1x CPU, ${i ? 'the next 10 s' : 'from 9 s after the first frame'}: the page's renderer ` +
                        `${pct('page')} of a core (${stretch.map(s => s.page.toFixed(2)).join(', ')}; its threads: ` +
                        `${busiest || 'none'}), other renderers ${pct('others')}, GPU process ${pct('gpu')}`);
        });
    }
}

const site = await serve(webDir);
try {
    console.log(`load average ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
    if (only.includes('size')) size();
    if (only.includes('first')) await firstFrame(site);
    if (only.includes('waterfall')) await waterfall(site);
    const browser = await launch();
    try {
        if (only.includes('frames')) await frozenFrames(browser, site);
        if (only.includes('play')) await livePlay(browser, site);
        if (only.includes('profile')) await profilePlay(browser, site);
        if (only.includes('trace')) await tracePlay(browser, site);
    } finally {
        await browser.close();
    }
    if (only.includes('still')) await stillScreens(site);
    console.log(`load average ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
} finally {
    site.server.close();
}
