// The painter of the page's main thread when a worker paints (painting-worker.js): it
// decodes the pictures and makes the rasters a frame needs, as the page's own painter
// does, but hands them to the worker as bitmaps with the frame's commands, copied out of
// the game's memory. At most IN_FLIGHT frames are with the worker: `busy` until it has
// answered for the oldest, then `onFree` is called once, and `onPainted` for every frame
// it painted. The canvas goes to the worker once the worker says it has started; a worker
// that cannot start leaves the canvas to a painter of the page's own; one that stops
// answering leaves it a fresh canvas in the old one's place (see giveUp).
import {Painter, WAITING, MORE, SAME, PAINTED, KEEP_FRAMES, probe} from './canvas.js';

const FLOATS = 16;
// Two, so that the page steps the game's next frame while the worker paints the last:
// one at a time, each frame waited for the game's step and the worker's painting, one
// after the other. No more, so that frames never pile up behind a slow painter.
const IN_FLIGHT = 2;
// A worker that has had a frame or a probe this long without answering anything is taken
// for stopped (its thread gone, or its canvas stalled by the browser). A healthy one
// answers a heavy scene's first frame on a slow phone in a quarter of a second.
const WATCHDOG_MS = 3000;

export class RemotePainter extends Painter {
    // Whether this browser can paint a page's canvas from a worker. WebKit (Safari, and
    // WebKitGTK 2.50 in the tests) can, but its worker's canvas now and then stopped
    // painting under load, the page waiting on it for good: there the page paints.
    static available(canvas) {
        const webkit = /AppleWebKit/.test(navigator.userAgent) && !/Chrome|Chromium/.test(navigator.userAgent);
        return !webkit && typeof canvas.transferControlToOffscreen === 'function' && typeof OffscreenCanvas === 'function' &&
            typeof OffscreenCanvas.prototype.transferToImageBitmap === 'function';
    }

    constructor(canvas) {
        super(new OffscreenCanvas(1, 1));  // its context measures texts
        this.worker = new Worker(new URL('./painting-worker.js', import.meta.url), {type: 'module'});
        this.local = null;  // the page's own painter, when the worker could not start or stopped
        this.going = false;  // the worker has the canvas
        this.element = canvas;
        this.started = new Promise(started => {
            this.begun = started;  // also once the page paints (paintHere)
            this.worker.onmessage = () => {
                const offscreen = canvas.transferControlToOffscreen();
                this.worker.postMessage({canvas: offscreen}, [offscreen]);
                this.worker.onmessage = e => this.answered(e.data);
                this.worker.onerror = e => console.error(`painting: ${e.message}`);
                this.going = true;
                this.heard();
                started();
            };
            this.worker.onerror = e => {
                console.error(`painting: the worker did not start (${e.message || 'no reason given'}), so the page paints`);
                this.paintHere(canvas);
            };
        });
        this.sent = new Map();  // the rasters the worker holds: key -> the last frame that needed it
        this.dropped = [];      // those it no longer needs
        this.made = [];         // those made for the next frame, [key, bitmap]
        this.newStrings = [];
        this.buffers = [];  // for the frames' copies, back from the worker
        this.inFlight = 0;
        this.onFree = null;
        this.onIdle = [];  // called once the worker has answered for every frame sent
        this.onPainted = () => {};
        this.finish = false;      // the worker waits for the canvas to finish drawing each frame
        this.answers = new Map();  // a probe's id -> [its answer, name, args]
        this.watchdog = null;      // the timer running while the worker owes an answer
        this.owedSince = 0;        // since when, unless it answered since
        this.heardAt = 0;          // when it last answered
        this.due = 0;              // when the watchdog looks
        this.lastSize = [0, 0];    // the last frame's width and height
        this.onCanvas = () => {};  // told of the fresh canvas that takes the worker's place
    }

    // Something is sent that the worker must answer (called once it counts as owed). The
    // quiet counts from the first thing owed while nothing else was: what is sent after it
    // does not put it off.
    owed() {
        if (this.inFlight + this.answers.size <= 1) this.owedSince = performance.now();
        if (this.watchdog === null) this.watch(WATCHDOG_MS);
    }

    watch(ms) {
        this.due = performance.now() + ms;
        this.watchdog = setTimeout(() => this.check(), ms);
    }

    // The worker answered: it is alive. The watchdog, one timer, is not set again for every
    // answer: it looks, when due, at how long the worker has been quiet.
    heard() {
        this.heardAt = performance.now();
    }

    // Owing nothing, the watchdog stops; quiet for less than WATCHDOG_MS, it looks again
    // when that is up. A hidden page, or a phone that slept, holds its timers back and may
    // run this one before the answers that came meanwhile: the worker gets another go then.
    check() {
        this.watchdog = null;
        if (this.local || (this.going && !this.inFlight && !this.answers.size)) return;
        const now = performance.now(), quiet = now - Math.max(this.heardAt, this.owedSince);
        if (quiet < WATCHDOG_MS) {
            this.watch(WATCHDOG_MS - quiet);
        } else if (document.hidden || now - this.due > WATCHDOG_MS) {
            this.owedSince = now;
            this.watch(WATCHDOG_MS);
        } else {
            this.giveUp();
        }
    }

    // The worker stopped answering. The canvas it holds cannot be taken back: a fresh one
    // (the same id, classes and style; no listeners) takes its place on the page.
    giveUp() {
        console.error(`painting: the worker has not answered for ${WATCHDOG_MS / 1000} s, so the page paints`);
        this.paintHere(this.going ? this.element.cloneNode(false) : this.element);
    }

    // From now on the page paints, on `canvas`, with the pictures decoded and the texts
    // defined so far: the worker goes, the last frame sent is painted (a fresh canvas goes
    // on the page only then, so the picture never blanks), what waited on the worker is
    // answered from this canvas, and the frames go on.
    paintHere(canvas) {
        clearTimeout(this.watchdog);
        this.watchdog = null;
        this.worker.onmessage = this.worker.onerror = null;
        this.worker.terminate();
        this.local = Object.assign(new Painter(canvas), {images: this.images, decoding: this.decoding,
                                                         strings: this.strings, fs: this.fs, dir: this.dir});
        if (this.local.run(this.last, 0, this.lastCount, ...this.lastSize) === PAINTED) this.onPainted();
        if (canvas !== this.element) {
            this.element.replaceWith(canvas);
            this.element = canvas;
            this.onCanvas(canvas);
        }
        this.begun();
        for (const [answer, name, args] of this.answers.values()) answer(probe(this.local, name, ...args));
        this.answers.clear();
        this.inFlight = 0;
        this.freed();
    }

    // What waited for the worker to take another frame, or to have painted them all, goes on.
    freed() {
        if (!this.inFlight) for (const idle of this.onIdle.splice(0)) idle();
        if (this.busy) return;
        const free = this.onFree;
        this.onFree = null;
        free?.();
    }

    answered(data) {
        if (data.error) console.error(`painting: ${data.error}`);
        if (data.probe) {
            this.answers.get(data.probe)[0](data.value);
            this.answers.delete(data.probe);
            this.heard();
            return;
        }
        --this.inFlight;
        if (data.buffer && this.buffers.length < IN_FLIGHT) this.buffers.push(new Float32Array(data.buffer));
        this.heard();
        if (data.result === PAINTED) this.onPainted();
        this.freed();
    }

    // What the worker says of its canvas to a probe (painting-worker.js's PROBES), once it
    // has painted every frame sent before.
    ask(name, ...args) {
        if (this.local) return Promise.resolve(probe(this.local, name, ...args));
        return new Promise(answer => {
            const id = this.asked = (this.asked || 0) + 1;
            this.answers.set(id, [answer, name, args]);
            this.worker.postMessage({probe: name, id, args});
            this.owed();
        });
    }

    // Settled once the worker has answered for the last frame sent.
    painted() {
        return new Promise(done => {
            if (!this.inFlight) done();
            else this.onIdle.push(done);
        });
    }

    get busy() { return this.inFlight >= IN_FLIGHT; }

    defineString(id, text) {
        super.defineString(id, text);
        this.newStrings.push([id, text]);
    }

    blank(w, h) {
        return new OffscreenCanvas(Math.max(1, Math.ceil(w)), Math.max(1, Math.ceil(h)));
    }

    // A raster the worker does not hold yet is made, untinted (the worker tints), and sent
    // with the next frame.
    tinted(key, r, g, b, make) {
        if (key === 'dot') return null;
        if (!this.sent.has(key)) {
            this.mayMake();
            this.made.push([key, make().transferToImageBitmap()]);
        }
        this.sent.set(key, this.frame);
        return null;
    }

    // As Painter.run, the painting left to the worker: PAINTED means handed to it.
    run(heap, at, count, width, height, start = performance.now()) {
        if (this.local) {
            Object.assign(this.local, {fs: this.fs, dir: this.dir, rasterBudget: this.rasterBudget});
            const painted = this.local.run(heap, at, count, width, height, start);
            this.decoded = this.local.decoded;
            if (painted === PAINTED) this.onPainted();
            return painted;
        }
        if (!this.going) {
            this.decoded = this.started;
            this.owed();  // a worker that never says it started is given up on too
            return WAITING;
        }
        if (this.waitsForPictures(heap, at, count, start)) return WAITING;
        // Only the commands between those both frames share at the bottom and at the top
        // can need a raster the worker has not: but once a second, when the rasters no
        // frame has needed for a while go, every command marks its own as needed.
        if (!this.findSharedEnds(heap, at, count)) return SAME;
        const sweep = (this.frame + 1) % 60 === 0;
        if (!this.rasterise(heap, at, sweep ? 0 : this.sharedBelow, count - (sweep ? 0 : this.sharedAbove), width, height, start))
            return MORE;
        // The frame's copy goes to the worker in a buffer it hands back with its answer.
        const floats = count * FLOATS;
        let buffer = this.buffers.pop();
        if (!buffer || buffer.length < floats) buffer = new Float32Array(floats * 2);
        const frame = buffer.subarray(0, floats);
        frame.set(heap.subarray(at, at + floats));
        this.keepAsLast(heap, at, count);
        this.lastSize[0] = width;
        this.lastSize[1] = height;
        ++this.frame;
        if (sweep)
            for (const [key, at] of this.sent)
                if (this.frame - at > KEEP_FRAMES) {
                    this.sent.delete(key);
                    this.dropped.push(key);
                }
        const rasters = this.made.splice(0), strings = this.newStrings.splice(0), dropped = this.dropped.splice(0);
        ++this.inFlight;
        this.worker.postMessage({frame, count, width, height, strings, rasters, dropped, finish: this.finish},
                                [frame.buffer, ...rasters.map(([, bitmap]) => bitmap)]);
        this.owed();
        return PAINTED;
    }
}
