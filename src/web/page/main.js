// Starts the page: the compiled game (sipshop.js), then the game on the canvas. The
// query can ask for a scene, a seed or no network as the desktop's options do
// (?scene=DemoScene&seed=5&offline). ?headless only readies scripted runs; ?frozen
// moves the game only when a test calls sipAdvance, frame by frame as --screenshot does.
import {Streams} from './console.js';
import {headlessRunner} from './headless.js';
import {Painter, WAITING, MORE, SAME, PAINTED, probe} from './canvas.js';
import {RemotePainter} from './remote-painter.js';
import {Sounds} from './audio.js';
import {connectControls} from './controls.js';
import {Shell} from './shell.js';

const query = new URLSearchParams(location.search);
const streams = new Streams();
// The canvas the game is painted on: a fresh one takes its place should the painting
// worker stop answering (remote-painter.js).
let canvas = document.getElementById('game');
// A worker paints the frames where the browser lets it (?paint=main keeps the painting
// here, to compare).
const remote = !query.has('headless') && query.get('paint') !== 'main' &&
    RemotePainter.available(canvas);
const painter = remote ? new RemotePainter(canvas) : new Painter(canvas);
const shell = new Shell();
let sounds = null;

const page = {
    defineString: (id, text) => painter.defineString(id, text),
    openLink: url => window.open(url, '_blank', 'noopener'),
    audio: {play: (...a) => sounds?.play(...a), stop: v => sounds?.stop(v), playing: v => sounds?.playing(v) ?? false},
};

// The list of sound clips is asked for while the game downloads, so that its round trip
// is not added after it (slow 4G: 150 ms before the first frame).
const clipList = query.has('headless') ? null : fetch('sounds.json').then(r => r.json()).catch(() => ({}));

// The game's files (sipshop.data) are taken here rather than by the game's loader, so
// that the first scene's pictures (the build lists them in the index) are decoded
// while the game itself still downloads: the CPU has nothing else to do then.
const data = await fetch('sipshop.data').then(r => (r.ok ? r.arrayBuffer() : null)).catch(() => null);
const firstPictures = JSON.parse(document.getElementById('first-pictures')?.textContent || '{}').pictures ?? [];
if (data && !query.has('headless') && !query.has('scene')) painter.decodeAhead(firstPictures, data);

// The game's instance and its files come in one task, its start (static constructors)
// in the next, so that neither holds the page long.
const game = await SipShop({
    page,
    getPreloadedPackage: () => data,
    preRun: [m => {
        m.FS.init(() => null, streams.writer('out'), streams.writer('err'));
        m.addRunDependency('next task');
        setTimeout(() => m.removeRunDependency('next task'));
    }],
});

if (query.has('headless')) {
    window.sipHeadless = headlessRunner(game, streams);
    window.sipReady = true;
} else {
    await play();
}

async function play() {
    // Frames drawn on demand (tests) find every picture decoded; a player's page decodes
    // those of the first frame first, and the rest once it is shown, on still screens.
    const frozen = query.has('frozen');
    const [clips] = await Promise.all([
        clipList,
        frozen ? painter.loadPictures(game.FS) : painter.usePictures(game.FS),
        document.fonts.load('16px "Sip Shop Rounded"'),
        document.fonts.load('bold 16px "Sip Shop Rounded"'),
    ]);
    sounds = new Sounds(clips);
    // The game's instantiation, its session, the first scene's file and the scene itself
    // each take a task of their own, so that none holds the page long.
    const nextTask = () => new Promise(next => setTimeout(next));
    await nextTask();
    const args = [];
    if (query.get('scene')) args.push('--scene', query.get('scene'));
    if (query.get('seed')) args.push('--seed', query.get('seed'));
    if (query.has('offline') || !navigator.onLine) args.push('--offline');
    if (game.ccall('sip_start', 'number', ['string'], [args.join('\n')]) !== 0) {
        shell.end(false);
        return;
    }
    await nextTask();
    if (game._sip_read() !== 0) {
        shell.end(false);
        return;
    }
    await nextTask();
    if (game._sip_open() !== 0) {
        shell.end(false);
        return;
    }

    // Wakes a still screen at once (the frame loop's, below).
    let wake = () => {};
    // The device's pixels the game draws in, looked up again only when the canvas's size
    // may have changed, not on every frame (that would ask the page for its layout); the
    // canvas itself takes the new size only with the first frame painted at it, as a
    // resized canvas is blank until something is drawn on it. And the safe-area insets (a
    // notch, rounded corners), read again only when they may have moved: #safe's inner
    // box changes with them, and a phone turned end over end keeps its size but changes
    // its orientation. (Reading the computed style every frame cost a slow phone a third
    // of a millisecond a frame.)
    const size = {width: canvas.width, height: canvas.height};
    let sized = false, insetsMoved = true;
    const resized = new ResizeObserver(() => {
        sized = false;
        wake();
    });
    resized.observe(canvas);
    painter.onCanvas = fresh => {
        resized.unobserve(canvas);
        canvas = fresh;
        resized.observe(canvas);
    };
    const insetsMayMove = () => {
        insetsMoved = true;
        wake();
    };
    const safeBox = document.getElementById('safe');
    new ResizeObserver(insetsMayMove).observe(safeBox);
    screen.orientation?.addEventListener('change', insetsMayMove);
    window.addEventListener('orientationchange', insetsMayMove);
    const safe = getComputedStyle(safeBox);
    let insets = '';
    const fit = () => {
        const dpr = window.devicePixelRatio || 1;
        if (!sized) {
            sized = true;
            size.width = Math.round(canvas.clientWidth * dpr);
            size.height = Math.round(canvas.clientHeight * dpr);
        }
        if (!insetsMoved) return;
        insetsMoved = false;
        const inset = side => Math.round((parseFloat(safe[`padding${side}`]) || 0) * dpr);
        const now = [inset('Left'), inset('Top'), inset('Right'), inset('Bottom')];
        if (now.join() !== insets) {
            insets = now.join();
            game._sip_safe_area(...now);
        }
    };
    // One frame: answers what the painter did with it (canvas.js), or null once the game
    // has ended. With `seconds` null it goes on painting the last frame's commands (their
    // rasters took more than one go), with no game time. The game's step counts in the
    // painter's budget for new rasters, so a long step (the first frame's) leaves them to
    // the next task.
    let commands = 0;
    const frame = seconds => {
        const began = performance.now();
        if (seconds !== null) {
            fit();
            commands = game._sip_frame(seconds, size.width, size.height);
        }
        if (!commands) {
            sounds.pause();
            shell.end(game._sip_state() === 1);
            return null;
        }
        const painted = painter.run(game.HEAPF32, commands >> 2, game._sip_command_count(), size.width, size.height, began);
        if ((painted === PAINTED && !remote) || painted === SAME) shown();
        return painted;
    };
    // A frame is on the canvas (a worker's, once it says so).
    const shown = () => {
        window.sipFrames = (window.sipFrames || 0) + 1;
        window.sipOnShown?.();  // the figures' tool's
        if (window.sipFrames > 1) return;
        shell.shown();
        if (frozen) return;
        // What the first frame did not need comes now: the service worker, which fetches
        // every file of the build, and a little later (or on the first touch) the other
        // pictures, while the screen is still, so that play stays free for the player.
        window.sipFirstFrame = performance.now();
        shell.registerWorker();
        setTimeout(decodeTheRest, REST_AFTER_MS);
    };
    painter.onPainted = shown;

    // For tests: where to touch an object, in page (CSS) pixels, whether it is shown and
    // whether a touch would work it now.
    window.sipLocate = name => {
        const out = game._malloc(16);
        const found = game.ccall('sip_locate', 'number', ['string', 'number'], [name, out]);
        const [x, y, active, ready] = game.HEAPF32.subarray(out >> 2, (out >> 2) + 4);
        game._free(out);
        const dpr = size.width / canvas.clientWidth;
        const r = canvas.getBoundingClientRect();
        return found ? {x: r.left + x / dpr, y: r.top + y / dpr, active: active === 1, ready: ready === 1} : null;
    };
    window.sipScene = () => game.UTF8ToString(game._sip_scene());
    // What the canvas holds (canvas.js's probes), asked of the worker when it paints.
    const canvasSays = remote ? (...a) => painter.ask(...a) : async (...a) => probe(painter, ...a);
    window.sipPixel = (x, y) => canvasSays('pixel', x, y);  // [r, g, b, width, height]
    window.sipSounds = () => sounds.report();
    // For tests: the painting worker's thread ends, as a fault would end it (nothing where
    // the page paints itself).
    window.sipEndWorker = () => painter.worker?.postMessage({end: true});

    // The rest of the pictures are decoded on a screen that has stayed still for
    // SETTLED_MS: a menu, a popup, a pause. A level's quiet moments between taps and its
    // clock's ticks are shorter, and a picture's decoding (tens of ms on a slow phone, in
    // tasks of their own) there would hold the next frames once play moves again.
    const REST_AFTER_MS = 5000, SETTLED_MS = 1000;
    let restAsked = false, stillSince = null;
    window.sipRestDecoded = false;  // for the figures' tool: a still screen is measured after it
    const decodeTheRest = () => {
        if (restAsked || window.sipFirstFrame === undefined) return;
        restAsked = true;
        painter.decodeTheRest(() => next !== 'frame' && stillSince !== null && performance.now() - stillSince >= SETTLED_MS)
            .then(() => { window.sipRestDecoded = true; });
    };
    // Input wakes a still screen at once.
    const input = {
        _sip_pointer: (...a) => { game._sip_pointer(...a); wake(); },
        _sip_back: down => { game._sip_back(down); wake(); },
    };
    connectControls(document.getElementById('stage'), size, input, e => {
        sounds.unlock();
        shell.firstTouch(e);
        decodeTheRest();
    });
    shell.onAway(away => {
        game._sip_focus(away ? 0 : 1);
        if (away) sounds.pause();
        else sounds.resume();
        wake();
    });
    window.addEventListener('resize', () => {
        sized = false;
        insetsMayMove();
    });

    if (frozen) {
        shell.registerWorker();
        await painter.started;  // a worker's, when one paints
        frame(-1);
        await painter.painted?.();  // shown: the loading screen gone
        // Each answers once the frame is on the canvas, a worker's too.
        window.sipAdvance = async seconds => {
            const n = Math.round(seconds * 60);
            for (let i = 0; i < n; ++i) game._sip_frame(1 / 60, size.width, size.height);
            const painted = frame(-1);
            await painter.painted?.();
            return painted;
        };
        // The canvas's pixels, and those of the same frame drawn whole with nothing kept.
        window.sipPixels = () => canvasSays('pixels');  // {width, height, data}
        window.sipWholePixels = () => canvasSays('whole');
        window.sipKeptCommands = () => canvasSays('kept');
        window.sipRedrawnShare = () => canvasSays('redrawn');
        // Times `n` frames of 1/60 s, the game's logic and the canvas's drawing each.
        painter.finish = true;
        window.sipTimeFrames = async n => {
            const times = [];
            for (let i = 0; i < n; ++i) {
                const t0 = performance.now();
                frame(1 / 60);
                if (remote) await painter.painted();
                else painter.ctx.getImageData(0, 0, 1, 1);  // wait for the canvas to finish drawing
                times.push(performance.now() - t0);
            }
            return times;
        };
        window.sipReady = true;
        return;
    }
    // Frames follow the display while the picture moves. A few frames in a row like the
    // last mean a still screen: no animation frames, and the game runs again when its
    // next change is due (its clock's next second, a wait running out, an advert's
    // countdown; at most a second later), or at once on input, a resize or the tab coming
    // back. Where the game works every frame and the picture still holds (a finger held
    // on nothing), it looks again 20 times a second.
    // Away (hidden, upright) it does nothing until it is back. A frame with rasters still to
    // make goes straight on in a task of its own, one waiting for pictures as soon as
    // they are decoded, and the game runs again only once that frame is on the canvas:
    // running it meanwhile could ask for new rasters as fast as they are made (a picture
    // growing and shrinking), and the canvas would never show a frame.
    const STILL_LOOK_MS = 50, STILL_AFTER = 4;
    painter.rasterBudget = 6;
    let last = null, next = 'none', still = null, unchanged = 0;  // next: 'frame', 'look', 'none' or 'ended'
    // For the figures' tool: how many times the page has stopped following the display
    // (a still screen needs no frames, so its time does not count against the frame rate).
    let stills = 0;
    window.sipStills = () => stills;
    const soon = new MessageChannel();
    const step = (_, goOn = false) => {
        // The worker still paints the last frame: this one waits for it, so that frames
        // never pile up behind a slow painter.
        if (painter.busy) {
            painter.onFree = () => step(null, goOn);
            return;
        }
        next = 'none';
        // The time is the page's own clock: animation frames' times run a little behind
        // it, and differently in each engine.
        const now = performance.now();
        if (shell.away) {
            last = null;
            ++stills;
            return;
        }
        // Timers and animation frames tell the time a little differently: never below 0.
        const seconds = goOn ? null : last === null ? 0 : Math.max(0, now - last) / 1000;
        if (!goOn) last = now;
        const painted = frame(seconds);
        if (painted === null) {
            next = 'ended';
            ++stills;
            stillSince ??= now;
            return;
        }
        unchanged = painted === SAME ? unchanged + 1 : 0;
        if (painted === MORE) {
            next = 'frame';
            soon.port2.postMessage(null);
        } else if (painted === WAITING) {
            next = 'frame';
            painter.decoded.then(() => soon.port2.postMessage(null));
        } else if (unchanged >= STILL_AFTER) {
            next = 'look';
            ++stills;
            stillSince ??= now;
            const due = game._sip_next_change();
            still = setTimeout(step, due > 0 ? due * 1000 : STILL_LOOK_MS);
        } else {
            ask();
        }
    };
    soon.port1.onmessage = () => step(null, true);
    const ask = () => {
        next = 'frame';
        stillSince = null;
        requestAnimationFrame(step);
    };
    wake = () => {
        if (next === 'look') clearTimeout(still);
        if (next === 'look' || next === 'none') ask();
    };
    ask();
    window.sipReady = true;
}
