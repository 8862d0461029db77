// Starts the page: the compiled game (sipshop.js), then the game on the canvas. The
// query can ask for a scene, a seed or no network as the desktop's options do
// (?scene=DemoScene&seed=5&offline). ?headless only readies scripted runs; ?frozen
// moves the game only when a test calls sipAdvance, frame by frame as --screenshot does.
import {Streams} from './console.js';
import {headlessRunner} from './headless.js';
import {Painter} from './canvas.js';
import {Sounds} from './audio.js';
import {connectControls} from './controls.js';
import {Shell} from './shell.js';

const query = new URLSearchParams(location.search);
const streams = new Streams();
const canvas = document.getElementById('game');
const painter = new Painter(canvas);
const shell = new Shell();
let sounds = null;

const page = {
    defineString: (id, text) => painter.defineString(id, text),
    openLink: url => window.open(url, '_blank', 'noopener'),
    audio: {play: (...a) => sounds?.play(...a), stop: v => sounds?.stop(v), playing: v => sounds?.playing(v) ?? false},
};

const game = await SipShop({page, preRun: [m => m.FS.init(() => null, streams.writer('out'), streams.writer('err'))]});

if (query.has('headless')) {
    window.sipHeadless = headlessRunner(game, streams);
    window.sipReady = true;
} else {
    await play();
}

async function play() {
    shell.registerWorker();
    // Frames drawn on demand (tests) find every picture decoded; a player's page decodes
    // those of the first frame first, and the rest once it is shown.
    const frozen = query.has('frozen');
    const [clips] = await Promise.all([
        fetch('sounds.json').then(r => r.json()).catch(() => ({})),
        frozen ? painter.loadPictures(game.FS) : painter.usePictures(game.FS),
        document.fonts.load('16px Comfortaa'),
        document.fonts.load('bold 16px Comfortaa'),
    ]);
    sounds = new Sounds(clips);
    const args = [];
    if (query.get('scene')) args.push('--scene', query.get('scene'));
    if (query.get('seed')) args.push('--seed', query.get('seed'));
    if (query.has('offline') || !navigator.onLine) args.push('--offline');
    if (game.ccall('sip_start', 'number', ['string'], [args.join('\n')]) !== 0) {
        shell.end(false);
        return;
    }

    // The canvas at the device's pixels, and the safe-area insets (a notch, rounded
    // corners), which move as the phone turns, even end over end at the same size.
    const safe = getComputedStyle(document.getElementById('safe'));
    let insets = '';
    const fit = () => {
        const dpr = window.devicePixelRatio || 1;
        const w = Math.round(canvas.clientWidth * dpr), h = Math.round(canvas.clientHeight * dpr);
        if (canvas.width !== w || canvas.height !== h) {
            canvas.width = w;
            canvas.height = h;
        }
        const inset = side => Math.round((parseFloat(safe[`padding${side}`]) || 0) * dpr);
        const now = [inset('Left'), inset('Top'), inset('Right'), inset('Bottom')];
        if (now.join() !== insets) {
            insets = now.join();
            game._sip_safe_area(...now);
        }
    };
    // One frame: answers false once the game has ended.
    const frame = seconds => {
        fit();
        const at = game._sip_frame(seconds, canvas.width, canvas.height);
        if (!at) {
            sounds.pause();
            shell.end(game._sip_state() === 1);
            return false;
        }
        if (painter.run(game.HEAPF32, at >> 2, game._sip_command_count()))
            window.sipFrames = (window.sipFrames || 0) + 1;
        return true;
    };

    // For tests: where to touch an object, in page (CSS) pixels, whether it is shown and
    // whether a touch would work it now.
    window.sipLocate = name => {
        const out = game._malloc(16);
        const found = game.ccall('sip_locate', 'number', ['string', 'number'], [name, out]);
        const [x, y, active, ready] = game.HEAPF32.subarray(out >> 2, (out >> 2) + 4);
        game._free(out);
        const dpr = canvas.width / canvas.clientWidth;
        const r = canvas.getBoundingClientRect();
        return found ? {x: r.left + x / dpr, y: r.top + y / dpr, active: active === 1, ready: ready === 1} : null;
    };
    window.sipScene = () => game.UTF8ToString(game._sip_scene());
    window.sipSounds = () => sounds.report();

    connectControls(canvas, game, e => {
        sounds.unlock();
        shell.firstTouch(e);
    });
    shell.onAway(away => {
        game._sip_focus(away ? 0 : 1);
        if (away) sounds.pause();
        else sounds.resume();
    });

    if (frozen) {
        frame(-1);
        window.sipAdvance = seconds => {
            const n = Math.round(seconds * 60);
            for (let i = 0; i < n; ++i) game._sip_frame(1 / 60, canvas.width, canvas.height);
            return frame(-1);
        };
        // Draws the frame again, whole, with nothing kept from the frames before.
        window.sipRedrawAll = () => {
            painter.redrawAll();
            return frame(-1);
        };
        window.sipKeptCommands = () => painter.layerCount;  // how many the last frame took from its layer
        // Times `n` frames of 1/60 s, the game's logic and the canvas's drawing each.
        window.sipTimeFrames = n => {
            const times = [];
            for (let i = 0; i < n; ++i) {
                const t0 = performance.now();
                frame(1 / 60);
                painter.ctx.getImageData(0, 0, 1, 1);  // wait for the canvas to finish drawing
                times.push(performance.now() - t0);
            }
            return times;
        };
        window.sipReady = true;
        return;
    }
    let last = null;
    const loop = now => {
        const seconds = last === null || shell.away ? 0 : (now - last) / 1000;
        last = now;
        if (!shell.away && !frame(seconds)) return;
        if (window.sipFrames === 1 && window.sipFirstFrame === undefined) {
            window.sipFirstFrame = performance.now();
            painter.decodeTheRest();
        }
        requestAnimationFrame(loop);
    };
    requestAnimationFrame(loop);
    window.sipReady = true;
}
