// Runs the game's drawing commands (web/canvas_renderer.h) on the 2D canvas. Pictures
// are the game's SVG files, which the browser rasterises at the size they are drawn,
// kept a while, and tinted on a copy when the game colours them. The commands a frame
// shares with the last, from the bottom up, are kept drawn on a canvas of their own (the
// layer). A frame paints again only the rectangles where its commands differ from the
// last frame's (where they are and where they were): in each, the layer and the commands
// above it that reach into it; the canvas keeps the rest. A frame like the last draws
// nothing.
const FLOATS = 16;
const OP = {frame: 0, picture: 1, panel: 2, text: 3, dot: 4};
const LINE_HEIGHT = 1.115;  // Comfortaa's line spacing, in font sizes
export const KEEP_FRAMES = 240;  // a raster not drawn for this long goes
const DOT = 64;             // a particle dot's raster side
// Changed rectangles closer than NEAR pixels are painted as one, and at most MOST_RECTS
// of them; past WHOLE_SHARE of the canvas the frame is painted whole.
const NEAR = 16, MOST_RECTS = 8, WHOLE_SHARE = 0.6;
const LOOK_AHEAD = 4;       // commands added or removed in one place that are told apart
const LAYER_STRETCH = 10;   // frames a command must stay as it was before it joins the layer
// A picture's raster is cut to the part the canvas shows, with MARGIN pixels around it,
// when that is less than SHOWN_PART of it.
const SHOWN_PART = 0.9, MARGIN = 8;
const STILL_CHECK_MS = 250; // how often the rest of the pictures look again for a still moment
const DECODE_TOGETHER = 16; // the rest of the pictures decoded at a time
// What Painter.run did with a frame: not painted, waiting for pictures to decode or with
// rasters still to make (MORE: call again at once), or painted, or already on the canvas.
export const WAITING = 0, MORE = 1, SAME = 2, PAINTED = 3;
const OUT_OF_TIME = Symbol('the raster budget is spent');

// What tests ask of a painter's canvas (the page's probes, main.js).
const pixelsOf = p => p.ctx.getImageData(0, 0, p.canvas.width, p.canvas.height);
const PROBES = {
    pixels: p => pixelsOf(p),
    whole: p => pixelsOf(p.drawnWhole()),  // the last frame drawn whole, nothing kept
    kept: p => p.layerCount,  // how many commands the last frame took from its layer
    redrawn: p => p.redrawn / (p.canvas.width * p.canvas.height),  // the share of the last frame painted
    // The red, green and blue at canvas pixel (x, y), the middle unless given, and the
    // canvas's size.
    pixel: (p, x = p.canvas.width >> 1, y = p.canvas.height >> 1) =>
        [...p.ctx.getImageData(x, y, 1, 1).data.slice(0, 3), p.canvas.width, p.canvas.height],
};
export const probe = (painter, name, ...args) => PROBES[name](painter, ...args);

// The SVG text `bytes` made to fill whatever box it is drawn in, as the desktop draws
// it: drawn into a box of another shape, Firefox keeps a picture's own proportions
// (its preserveAspectRatio) where the other engines stretch it. Only the root element's
// start tag is rewritten, as text: a document parsed for it would cost Blink a task of
// its own ten seconds later (it clears each parsed document's cache then), one a picture,
// and each task on the page costs more for every picture kept decoded.
const ROOT = /^((?:\s+|<\?[^]*?\?>|<!--[^]*?-->|<!DOCTYPE[^>\[]*(?:\[[^]*?\])?\s*>)*)<svg((?:\s+[^\s=/>]+\s*=\s*(?:"[^"]*"|'[^']*'))*)(\s*\/?>)/;
const ATTRIBUTE = /\s+([^\s=/>]+)\s*=\s*("([^"]*)"|'([^']*)')/g;
// The root tag of the SVG text `text`, read: its attributes but the shape rule and those
// in `dropped`, a viewBox made from its width and height when it has none, and the text
// around it; null when it has no readable root tag.
function rootOf(text, dropped = []) {
    const root = ROOT.exec(text);
    if (!root) return null;
    const all = [...root[2].matchAll(ATTRIBUTE)];
    const attributes = new Map(all.map(a => [a[1], a[3] ?? a[4]]));
    const w = parseFloat(attributes.get('width')), h = parseFloat(attributes.get('height'));
    let kept = all.filter(a => a[1] !== 'preserveAspectRatio' && !dropped.includes(a[1])).map(a => a[0]).join('');
    if (!attributes.has('viewBox') && w > 0 && h > 0) kept += ` viewBox="0 0 ${w} ${h}"`;
    return {before: root[1], kept, end: root[3], after: text.slice(root[0].length), w, h, viewBox: attributes.get('viewBox')};
}
function stretched(bytes) {
    const root = rootOf(new TextDecoder().decode(bytes));
    // Anything else goes on as it is, to fail to decode.
    if (!root) return bytes;
    return `${root.before}<svg${root.kept} preserveAspectRatio="none"${root.end}${root.after}`;
}

// Pictures decoded together share one SVG image, a sheet with each of them in a cell of
// its own, stretched to fill it, one under the other: in Blink each SVG image is a page
// of its own that every task on the page then visits once more after it runs (its
// microtask checkpoint), so a hundred and fifty pictures, one to an image, made every
// task cost some 0.15 ms more, still screens' too. `pictures` are [key, SVG text]; answers
// the sheet's text and each picture's cell [x, y, w, h] in it, keys whose text cannot go
// in a sheet left out (they are decoded alone): one with no size, or with a style sheet,
// whose rules would reach the other pictures.
const SHEET_GAP = 8;  // between cells, so that no cell's smoothing reaches the next
function sheetOf(pictures) {
    const cells = new Map(), parts = [];
    let y = 0, width = 1;
    pictures.forEach(([key, text], n) => {
        const root = rootOf(text, ['width', 'height', 'x', 'y']);
        const [vw, vh] = (root?.viewBox ?? '').trim().split(/[\s,]+/).slice(2).map(Number);
        const w = root?.w > 0 ? root.w : vw, h = root?.h > 0 ? root.h : vh;
        if (!root || !(w > 0 && h > 0) || !/viewBox/.test(root.kept) || /<style[\s>]/.test(text)) return;
        // Each picture's own names (a gradient's, a shape used again) made its own.
        const own = `s${n}-`;
        const element = `<svg${root.kept} x="0" y="${y}" width="${w}" height="${h}" preserveAspectRatio="none"${root.end}${root.after}`
            .replace(/(\sid\s*=\s*)(["'])/g, `$1$2${own}`)
            .replace(/(url\(\s*["']?)#/g, `$1#${own}`)
            .replace(/(href\s*=\s*["'])#/g, `$1#${own}`);
        parts.push(element);
        cells.set(key, [0, y, w, h]);
        y += h + SHEET_GAP;
        width = Math.max(width, w);
    });
    const height = Math.max(1, y - SHEET_GAP);
    const text = '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" ' +
                 `width="${width}" height="${height}" viewBox="0 0 ${width} ${height}" preserveAspectRatio="none">${parts.join('')}</svg>`;
    return {text, cells};
}

// The SVG text `svg` as an image, decoded.
async function svgImage(svg) {
    const image = new Image();
    // Chromium holds back pictures' loads, which are of low priority, while the page still
    // loads (the wasm): these come from memory, not the link.
    image.fetchPriority = 'high';
    image.src = URL.createObjectURL(new Blob([svg], {type: 'image/svg+xml'}));
    try {
        await image.decode();
    } finally {
        URL.revokeObjectURL(image.src);  // the image keeps its picture; the text can go
    }
    return image;
}

export class Painter {
    constructor(canvas) {
        this.canvas = canvas;
        this.ctx = canvas.getContext('2d', {alpha: false});
        this.strings = [];
        this.images = new Map();    // sprite path -> {image, cell: its part of the image or null}, null when unreadable
        this.decoding = new Map();  // sprite path -> its decoding
        this.rasters = new Map();   // key -> {canvas, used}
        this.shownParts = new Map();  // a picture at a size larger than the canvas -> the part shown, null once it moved
        this.placedAt = [0, 0];
        this.frame = 0;
        this.last = new Float32Array(0);  // the last painted frame's commands
        this.lastCount = 0;
        this.sharedBelow = 0;       // see findSharedEnds()
        this.sharedAbove = 0;
        this.layer = null;          // a canvas holding the first `layerCount` of them
        this.layerCount = 0;
        this.layered = new Set();   // the rasters drawn on the layer, kept while it is
        this.drawingLayer = false;
        this.boxes = new Float32Array(0);      // this frame's commands' boxes (see box())
        this.lastBoxes = new Float32Array(0);  // the last painted frame's
        this.dirty = [];                       // the rectangles painted again, x0, y0, x1, y1
        this.redrawn = 0;                      // the pixels the last frame painted
        this.steady = 0;                       // the fewest commands shared with the last frame in this stretch
        this.stretch = 0;                      // frames painted in this stretch
        // A frame's new rasters are made for this many ms at most in one go; one that needs
        // more is painted on a later call, so no single task holds the page for long.
        this.rasterBudget = Infinity;
        this.budgetFrom = null;  // while rasterise() runs, when its budget started
        this.decoded = Promise.resolve();
    }

    defineString(id, text) { this.strings[id] = text; }

    // Pictures come from the game's SVG files under `dir` in its file system, each decoded
    // when a frame first needs it.
    usePictures(fs, dir = '/assets/sprites') {
        this.fs = fs;
        this.dir = dir;
    }

    // Every picture's sprite path.
    pictures() {
        const keys = [];
        const walk = d => {
            for (const name of this.fs.readdir(d)) {
                if (name === '.' || name === '..') continue;
                const p = `${d}/${name}`;
                if (this.fs.isDir(this.fs.stat(p).mode)) walk(p);
                else if (name.endsWith('.svg')) keys.push(p.slice(this.dir.length + 1, -4));
            }
        };
        walk(this.dir);
        return keys;
    }

    // Decodes the picture of sprite path `key`, once, from its file or from `bytes`; a
    // missing or unreadable one is null.
    decode(key, bytes = null) {
        let done = this.decoding.get(key);
        if (!done) {
            done = this.decodeAlone(key, bytes);
            this.decoding.set(key, done);
        }
        return done;
    }

    // Decodes one picture in an image of its own.
    async decodeAlone(key, bytes = null) {
        let image = null;
        try {
            image = await svgImage(stretched(bytes ?? this.fs.readFile(`${this.dir}/${key}.svg`)));
        } catch {
            // a missing file
        }
        this.images.set(key, image && {image, cell: null});
    }

    // Decodes the pictures of sprite paths `keys` together in one sheet (see sheetOf), but
    // those asked for already (a frame's, since the rest were listed). Those that cannot go
    // in one are decoded alone, and all of them when the sheet does not decode (an
    // unreadable file among them).
    decodeTogether(all) {
        const keys = all.filter(key => !this.decoding.has(key));
        const done = (async () => {
            const texts = [];
            for (const key of keys) {
                try {
                    texts.push([key, new TextDecoder().decode(this.fs.readFile(`${this.dir}/${key}.svg`))]);
                } catch {
                    // a missing file, shown as such by decodeAlone
                }
            }
            const {text, cells} = sheetOf(texts);
            const image = cells.size > 1 ? await svgImage(text).catch(() => null) : null;
            if (image) for (const [key, cell] of cells) this.images.set(key, {image, cell});
            await Promise.all(keys.filter(key => !this.images.has(key)).map(key => this.decodeAlone(key)));
        })();
        for (const key of keys) this.decoding.set(key, done);
        return Promise.all(all.map(key => this.decoding.get(key)));
    }

    // Decodes every picture now (for frames drawn on demand, as tests draw them), as the
    // rest are decoded.
    async loadPictures(fs, dir) {
        this.usePictures(fs, dir);
        const keys = this.pictures(), groups = [];
        for (let i = 0; i < keys.length; i += DECODE_TOGETHER) groups.push(this.decodeTogether(keys.slice(i, i + DECODE_TOGETHER)));
        await Promise.all(groups);
    }

    // Decodes the pictures `list` names ([key, start, end] of each file's bytes in `data`):
    // the first scene's, while the game still downloads. Each is started in a task of its
    // own, the first too (not in the caller's), not waiting for the last to finish (a
    // picture's decoding comes back a frame or more later: one after another would leave
    // the CPU idle in between).
    decodeAhead(list, data) {
        const next = i => {
            if (i === list.length) return;
            const [key, start, end] = list[i];
            this.decode(key, new Uint8Array(data, start, end - start));
            setTimeout(next, 0, i + 1);
        };
        setTimeout(next, 0, 0);
    }

    // Decodes the pictures no frame has needed yet, DECODE_TOGETHER at a time while the page
    // is idle and `still()` says the picture is not moving, so that later scenes find them
    // ready. Reading and rasterising an SVG takes tasks of its own that an idle moment
    // between frames cannot hold: on a slow phone, decoding them through live play cost a
    // sixth to a quarter of each frame's time. A picture a frame needs before then is
    // decoded for it. A group shares one image (see sheetOf). Answers a promise settled
    // once all are decoded.
    decodeTheRest(still = () => true) {
        const queue = this.pictures().filter(k => !this.decoding.has(k));
        const idle = window.requestIdleCallback || (f => setTimeout(f, 0));
        return new Promise(done => {
            const next = () => {
                if (!still()) {
                    setTimeout(() => idle(next), STILL_CHECK_MS);
                    return;
                }
                const group = queue.splice(0, DECODE_TOGETHER);
                if (group.length) this.decodeTogether(group).then(() => idle(next));
                else done();
            };
            idle(next);
        });
    }

    // The raster kept under `key`, made by `make` the first time.
    keep(key, make) {
        let r = this.rasters.get(key);
        if (!r) {
            this.mayMake();
            const canvas = make();
            r = {canvas, used: 0, bitmap: typeof ImageBitmap !== 'undefined' && canvas instanceof ImageBitmap};
            this.rasters.set(key, r);
        }
        r.used = this.frame;
        if (this.drawingLayer) this.layered.add(r);
        return r.canvas;
    }

    blank(w, h) {
        const c = typeof document === 'undefined' ? new OffscreenCanvas(1, 1) : document.createElement('canvas');
        c.width = Math.max(1, Math.ceil(w));
        c.height = Math.max(1, Math.ceil(h));
        return c;
    }

    // The picture of sprite path `path` rasterised at w x h, tinted by (r, g, b); with
    // `part` ([x0, y0, x1, y1] of those pixels) only that part of it.
    picture(path, w, h, r, g, b, part = null) {
        const key = part ? `p ${path} ${w} ${h} ${part.join(' ')}` : `p ${path} ${w} ${h}`;
        return this.tinted(key, r, g, b, () => {
            const c = part ? this.blank(part[2] - part[0], part[3] - part[1]) : this.blank(w, h);
            const g = c.getContext('2d');
            if (part) g.translate(-part[0], -part[1]);
            const source = this.images.get(path);
            if (source?.cell) {
                g.drawImage(source.image, ...source.cell, 0, 0, w, h);
            } else if (source) {
                g.drawImage(source.image, 0, 0, w, h);
            } else {
                // A missing or unreadable picture shows as a magenta checker.
                const s = Math.max(1, Math.round(Math.min(w, h) / 8));
                for (let y = 0; y < h; y += s)
                    for (let x = 0; x < w; x += s) {
                        g.fillStyle = ((x + y) / s) % 2 ? '#000' : '#f0f';
                        g.fillRect(x, y, s, s);
                    }
            }
            return c;
        });
    }

    // The raster of the picture command at `i` on a canvas of width x height; `placedAt`
    // is where it goes in the picture's own pixels. A picture larger than the canvas and
    // only moved onto it (not turned or scaled), such as a backdrop with a margin for
    // wider screens, is rasterised only where the canvas shows it, unless it has shown
    // another part of itself before: a picture that moves keeps one whole raster for
    // every place.
    placedPicture(heap, i, width, height) {
        const path = this.strings[heap[i + 1]], w = heap[i + 2], h = heap[i + 3], m = i + 8;
        let part = null;
        if (heap[m] === 1 && heap[m + 1] === 0 && heap[m + 2] === 0 && heap[m + 3] === 1) {
            const x = heap[m + 4], y = heap[m + 5], W = Math.ceil(w), H = Math.ceil(h);
            // A margin of MARGIN pixels or more around what shows, as a shape's smoothing next
            // to a raster's edge is not quite what it is inside; from a multiple of 8 pixels,
            // so that gradients' dithering (a pattern of 8 x 8) falls as in the whole raster.
            const x0 = Math.max(0, (Math.floor(-x) - MARGIN) & ~7), y0 = Math.max(0, (Math.floor(-y) - MARGIN) & ~7);
            const x1 = Math.min(W, Math.ceil(width - x) + MARGIN), y1 = Math.min(H, Math.ceil(height - y) + MARGIN);
            if (x1 > x0 && y1 > y0 && (x1 - x0) * (y1 - y0) < SHOWN_PART * W * H) {
                const whole = `${path} ${w} ${h}`, shown = this.shownParts.get(whole), at = `${x0} ${y0} ${x1} ${y1}`;
                if (shown === undefined) this.shownParts.set(whole, at);
                else if (shown !== at) this.shownParts.set(whole, null);
                if (shown === undefined || shown === at) part = [x0, y0, x1, y1];
            }
        }
        this.placedAt[0] = part ? part[0] : 0;
        this.placedAt[1] = part ? part[1] : 0;
        return this.picture(path, w, h, heap[i + 4], heap[i + 5], heap[i + 6], part);
    }

    dot(r, g, b) {
        return this.tinted('dot', r, g, b, () => {
            const n = DOT, c = this.blank(n, n), g = c.getContext('2d');
            const px = g.createImageData(n, n);
            for (let y = 0; y < n; ++y)
                for (let x = 0; x < n; ++x) {
                    const d = Math.hypot(x + 0.5 - n / 2, y + 0.5 - n / 2) / (n / 2);
                    const i = (y * n + x) * 4;
                    px.data[i] = px.data[i + 1] = px.data[i + 2] = 255;
                    px.data[i + 3] = Math.round(Math.min(1, Math.max(0, (1 - d) * 2.5)) * 255);
                }
            g.putImageData(px, 0, 0);
            return c;
        });
    }

    text(text, px, bold, r, g, b) {
        return this.tinted(`t ${bold} ${px} ${text}`, r, g, b, () => {
            const font = `${bold ? 'bold ' : ''}${px}px "Sip Shop Rounded"`;
            const lines = text.split('\n');
            const m = this.ctx;
            m.font = font;
            const width = Math.max(...lines.map(l => m.measureText(l).width));
            const lineHeight = Math.round(px * LINE_HEIGHT);
            const c = this.blank(width + 2, lineHeight * lines.length);
            const g = c.getContext('2d');
            g.font = font;
            g.fillStyle = '#fff';
            g.textBaseline = 'middle';
            lines.forEach((l, i) => {
                const w = g.measureText(l).width;
                g.fillText(l, (c.width - w) / 2, lineHeight * (i + 0.5));
            });
            return c;
        });
    }

    // The raster kept under `key` (made by `make`), or a copy of it multiplied by the
    // colour (r, g, b), alpha kept.
    tinted(key, r, g, b, make) {
        const source = this.keep(key, make);
        if (r > 0.998 && g > 0.998 && b > 0.998) return source;
        const q = v => Math.round(v * 255);
        return this.keep(`${key} ${q(r)} ${q(g)} ${q(b)}`, () => {
            const c = this.blank(source.width, source.height), x = c.getContext('2d');
            x.drawImage(source, 0, 0);
            x.globalCompositeOperation = 'multiply';
            x.fillStyle = `rgb(${q(r)},${q(g)},${q(b)})`;
            x.fillRect(0, 0, c.width, c.height);
            x.globalCompositeOperation = 'destination-in';
            x.drawImage(source, 0, 0);
            return c;
        });
    }

    // Paints a frame of `count` commands from `heap` at `at`, drawn for a canvas of width x
    // height; answers PAINTED, or SAME when the canvas shows it already. A frame that needs
    // a picture not decoded yet is not painted (the canvas keeps the last) and answers
    // WAITING (`decoded` tells when to try again); one whose rasters took the whole budget
    // answers MORE, the canvas keeping the last frame, at the last size, until then. The
    // budget runs from `start` (the task's start, when it did more before this).
    run(heap, at, count, width = this.canvas.width, height = this.canvas.height, start = performance.now()) {
        if (this.waitsForPictures(heap, at, count, start)) return WAITING;

        if (!this.findSharedEnds(heap, at, count)) return SAME;  // on the canvas already
        const lastCount = this.lastCount, same = this.sharedBelow, top = this.sharedAbove;
        if (!this.rasterise(heap, at, same, count - top, width, height, start)) return MORE;
        ++this.frame;

        if (this.canvas.width !== width || this.canvas.height !== height) {
            this.canvas.width = width;
            this.canvas.height = height;
        }
        const resized = !this.layer || this.layer.width !== width || this.layer.height !== height;
        if (resized) {
            this.layer = this.blank(width, height);
            this.layerContext = this.layer.getContext('2d', {alpha: false});
            this.forgetLayer();
        }
        if (this.boxes.length < count * 4) this.boxes = new Float32Array(count * 8);
        const boxes = this.boxes, lastBoxes = this.lastBoxes;
        boxes.set(lastBoxes.subarray(0, same * 4));
        boxes.set(lastBoxes.subarray((lastCount - top) * 4, lastCount * 4), (count - top) * 4);
        for (let n = same; n < count - top; ++n) this.box(heap, at, n, boxes);

        // Where the picture changed: where the changed commands are and where they were.
        // The middles are walked side by side, in order; a command found again a few
        // places on was added or removed in between (a drop, a particle), so only those
        // count, not every command after them.
        const dirty = this.dirty;
        dirty.length = 0;
        const changedAt = (list, n) => dirty.push(list[n * 4], list[n * 4 + 1], list[n * 4 + 2], list[n * 4 + 3]);
        if (resized || lastCount === 0) {
            dirty.push(0, 0, width, height);
        } else {
            const end = count - top, lastEnd = lastCount - top;
            let i = same, j = same;
            while (i < end && j < lastEnd) {
                if (this.sameCommand(heap, at, i, j)) {
                    ++i, ++j;
                    continue;
                }
                let k = 1;
                for (; k <= LOOK_AHEAD; ++k) {
                    if (j + k < lastEnd && this.sameCommand(heap, at, i, j + k)) {  // k commands gone
                        for (const stop = j + k; j < stop; ++j) changedAt(lastBoxes, j);
                        break;
                    }
                    if (i + k < end && this.sameCommand(heap, at, i + k, j)) {  // k commands added
                        for (const stop = i + k; i < stop; ++i) changedAt(boxes, i);
                        break;
                    }
                }
                if (k > LOOK_AHEAD) changedAt(boxes, i++), changedAt(lastBoxes, j++);
            }
            for (; i < end; ++i) changedAt(boxes, i);
            for (; j < lastEnd; ++j) changedAt(lastBoxes, j);
        }
        const whole = this.mergeDirty(width, height);

        // The layer holds the bottom commands that stayed as they were through a whole
        // stretch of frames: it changes rarely, and what changes often is painted above it.
        if (same < this.layerCount) this.forgetLayer();  // something in it changed
        if (resized || lastCount === 0) this.steady = count, this.stretch = 0;  // a fresh start
        else this.steady = Math.min(this.steady, same);
        if (++this.stretch >= LAYER_STRETCH) {
            if (this.steady > this.layerCount) {
                this.drawingLayer = true;
                this.draw(this.layerContext, heap, at, this.layerCount, this.steady);
                this.drawingLayer = false;
                this.layerCount = this.steady;
            }
            this.stretch = 0;
            this.steady = same;
        }
        const ctx = this.ctx;
        if (whole) {
            this.redrawn = width * height;
            this.repaint(ctx, heap, at, count, null);
        } else {
            // Only the changed rectangles are painted again, each from the layer up with the
            // commands that reach into it; the canvas keeps the rest of the last frame.
            this.redrawn = 0;
            for (let i = 0; i < dirty.length; i += 4) {
                const x = dirty[i], y = dirty[i + 1], w = dirty[i + 2] - x, h = dirty[i + 3] - y;
                this.redrawn += w * h;
                ctx.save();
                ctx.setTransform(1, 0, 0, 1, 0, 0);
                ctx.beginPath();
                ctx.rect(x, y, w, h);
                ctx.clip();
                this.repaint(ctx, heap, at, count, i);
                ctx.restore();
            }
        }

        this.keepAsLast(heap, at, count);
        this.boxes = lastBoxes.length >= count * 4 ? lastBoxes : new Float32Array(count * 8);
        this.lastBoxes = boxes;
        // Once a second rasters not drawn for a while go, and those still kept are swapped
        // for bitmaps of them: Chromium takes a snapshot of a canvas each time it is drawn
        // (about 20 a frame, half a millisecond at 4x), and draws a bitmap as it is. Not
        // at once: the first frame has no time to spare, and a raster of a picture that
        // changes size as it moves is drawn for a frame or two only.
        if (this.frame % 60 === 0) {
            for (const r of this.layered) r.used = this.frame;
            for (const [k, v] of this.rasters)
                if (v.sent) {
                    // made by the page for a worker, which keeps it until the page says
                } else if (this.frame - v.used > KEEP_FRAMES) {
                    this.rasters.delete(k);
                    v.canvas.close?.();  // a bitmap's pixels go now, not at the next collection
                } else if (!v.bitmap && globalThis.createImageBitmap) {
                    v.bitmap = true;
                    createImageBitmap(v.canvas).then(bitmap => {
                        if (this.rasters.get(k) === v) v.canvas = bitmap;
                        else bitmap.close();
                    }, () => {});
                }
        }
        return PAINTED;
    }

    // Whether the frame waits for pictures to decode: those not decoded yet are decoded
    // together, DECODE_TOGETHER at a time, as long as the raster budget lasts, the rest
    // next time; `decoded` is settled once those started have ended.
    waitsForPictures(heap, at, count, start) {
        const waits = [], unasked = new Set();
        for (let n = 0, i = at; n < count; ++n, i += FLOATS)
            if (heap[i] === OP.picture) {
                const key = this.strings[heap[i + 1]];
                if (this.images.has(key)) continue;
                if (this.decoding.has(key)) waits.push(this.decoding.get(key));
                else unasked.add(key);
            }
        const keys = [...unasked];
        for (let i = 0; i < keys.length; i += DECODE_TOGETHER) {
            if (performance.now() - start > this.rasterBudget) {
                waits.push(Promise.resolve());
                break;
            }
            waits.push(this.decodeTogether(keys.slice(i, i + DECODE_TOGETHER)));
        }
        if (!waits.length) return false;
        this.decoded = Promise.all(waits);
        return true;
    }

    // Makes the rasters of the pictures and texts among commands `from` to `to` that have
    // none yet, for a canvas of width x height, until `rasterBudget` ms after `start`;
    // answers whether all are made. The budget counts only where a raster is to be made:
    // a long step before a frame whose rasters are all kept leaves nothing to wait for.
    rasterise(heap, at, from, to, width, height, start) {
        this.budgetFrom = start;
        try {
            for (let n = from, i = at + from * FLOATS; n < to; ++n, i += FLOATS) {
                const op = heap[i];
                if (op === OP.picture) this.placedPicture(heap, i, width, height);
                else if (op === OP.text) this.text(this.strings[heap[i + 1]], heap[i + 2], heap[i + 3], heap[i + 4], heap[i + 5], heap[i + 6]);
            }
        } catch (e) {
            if (e !== OUT_OF_TIME) throw e;
            return false;
        } finally {
            this.budgetFrom = null;
        }
        return true;
    }

    // Called before a raster is made: in rasterise(), once its budget is spent, the
    // raster waits for the next call.
    mayMake() {
        if (this.budgetFrom !== null && performance.now() - this.budgetFrom > this.rasterBudget) throw OUT_OF_TIME;
    }

    // The commands this frame shares with the last at the bottom and at the top, in
    // `sharedBelow` and `sharedAbove`: what lies between changed. False when the frames
    // are the same.
    findSharedEnds(heap, at, count) {
        const lastCount = this.lastCount, shared = Math.min(count, lastCount);
        let same = 0, top = 0;
        while (same < shared && this.sameCommand(heap, at, same, same)) ++same;
        if (same === count && count === lastCount) return false;
        while (top < shared - same && this.sameCommand(heap, at, count - 1 - top, lastCount - 1 - top)) ++top;
        this.sharedBelow = same;
        this.sharedAbove = top;
        return true;
    }

    // Keeps the frame's commands as the last frame's, for the next to be compared with.
    keepAsLast(heap, at, count) {
        const floats = count * FLOATS;
        if (this.last.length < floats) this.last = new Float32Array(floats * 2);
        this.last.set(heap.subarray(at, at + floats));
        this.lastCount = count;
    }

    // Whether command `i` of this frame is command `j` of the last.
    sameCommand(heap, at, i, j) {
        for (let k = 0, a = at + i * FLOATS, b = j * FLOATS; k < FLOATS; ++k)
            if (heap[a + k] !== this.last[b + k]) return false;
        return true;
    }

    // The layer, then the commands above it: all of them, or (`rect` the index of a dirty
    // rectangle) those whose box reaches into that rectangle.
    repaint(ctx, heap, at, count, rect) {
        if (this.layerCount > 0) {
            ctx.setTransform(1, 0, 0, 1, 0, 0);
            ctx.globalAlpha = 1;
            ctx.drawImage(this.layer, 0, 0);
        }
        if (rect === null) {
            this.draw(ctx, heap, at, this.layerCount, count);
            return;
        }
        const d = this.dirty, b = this.boxes;
        for (let n = this.layerCount; n < count; ++n)
            if (b[n * 4] < d[rect + 2] && b[n * 4 + 2] > d[rect] && b[n * 4 + 1] < d[rect + 3] && b[n * 4 + 3] > d[rect + 1])
                this.draw(ctx, heap, at, n, n + 1);
    }

    // The canvas pixels command `n` can touch, whole pixels and one more around them for
    // smoothing, as x0, y0, x1, y1 into `boxes`.
    box(heap, at, n, boxes) {
        const i = at + n * FLOATS, op = heap[i];
        let x = 0, y = 0, w = 1, h = 1;
        if (op === OP.frame) {
            w = heap[i + 2];
            h = heap[i + 3];
        } else if (op === OP.picture) {
            w = Math.ceil(heap[i + 2]);
            h = Math.ceil(heap[i + 3]);
        } else if (op === OP.dot) {
            w = h = DOT;
        } else if (op === OP.text) {
            const t = this.text(this.strings[heap[i + 1]], heap[i + 2], heap[i + 3], heap[i + 4], heap[i + 5], heap[i + 6]);
            const align = heap[i + 14];
            x = align === 0 ? 0 : align === 2 ? -t.width : -t.width / 2;
            y = -t.height / 2;
            w = t.width;
            h = t.height;
        }
        let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
        const corner = (u, v) => {
            const cx = op === OP.frame ? u : heap[i + 8] * u + heap[i + 10] * v + heap[i + 12];
            const cy = op === OP.frame ? v : heap[i + 9] * u + heap[i + 11] * v + heap[i + 13];
            x0 = Math.min(x0, cx), y0 = Math.min(y0, cy), x1 = Math.max(x1, cx), y1 = Math.max(y1, cy);
        };
        corner(x, y), corner(x + w, y), corner(x, y + h), corner(x + w, y + h);
        boxes[n * 4] = Math.floor(x0) - 1;
        boxes[n * 4 + 1] = Math.floor(y0) - 1;
        boxes[n * 4 + 2] = Math.ceil(x1) + 1;
        boxes[n * 4 + 3] = Math.ceil(y1) + 1;
    }

    // Clips the dirty rectangles to the canvas and merges those that overlap or nearly
    // touch, and more of them while there are too many; answers true when painting the
    // frame whole is as cheap.
    mergeDirty(width, height) {
        const d = this.dirty;
        let out = 0;
        for (let i = 0; i < d.length; i += 4) {
            const x0 = Math.max(0, d[i]), y0 = Math.max(0, d[i + 1]);
            const x1 = Math.min(width, d[i + 2]), y1 = Math.min(height, d[i + 3]);
            if (x1 > x0 && y1 > y0) d[out++] = x0, d[out++] = y0, d[out++] = x1, d[out++] = y1;
        }
        d.length = out;
        for (let merged = true; merged;) {
            merged = false;
            for (let i = 0; i < d.length; i += 4)
                for (let j = i + 4; j < d.length; j += 4) {
                    if (d[j] > d[i + 2] + NEAR || d[i] > d[j + 2] + NEAR || d[j + 1] > d[i + 3] + NEAR || d[i + 1] > d[j + 3] + NEAR)
                        continue;
                    d[i] = Math.min(d[i], d[j]), d[i + 1] = Math.min(d[i + 1], d[j + 1]);
                    d[i + 2] = Math.max(d[i + 2], d[j + 2]), d[i + 3] = Math.max(d[i + 3], d[j + 3]);
                    d.splice(j, 4);
                    merged = true;
                    j -= 4;
                }
        }
        // Too many: the two whose union adds the least area become one, until few enough.
        const areaOf = (x0, y0, x1, y1) => (x1 - x0) * (y1 - y0);
        while (d.length > 4 * MOST_RECTS) {
            let best = Infinity, bi = 0, bj = 4;
            for (let i = 0; i < d.length; i += 4)
                for (let j = i + 4; j < d.length; j += 4) {
                    const grown = areaOf(Math.min(d[i], d[j]), Math.min(d[i + 1], d[j + 1]), Math.max(d[i + 2], d[j + 2]),
                                         Math.max(d[i + 3], d[j + 3])) -
                        areaOf(d[i], d[i + 1], d[i + 2], d[i + 3]) - areaOf(d[j], d[j + 1], d[j + 2], d[j + 3]);
                    if (grown < best) best = grown, bi = i, bj = j;
                }
            d[bi] = Math.min(d[bi], d[bj]), d[bi + 1] = Math.min(d[bi + 1], d[bj + 1]);
            d[bi + 2] = Math.max(d[bi + 2], d[bj + 2]), d[bi + 3] = Math.max(d[bi + 3], d[bj + 3]);
            d.splice(bj, 4);
        }
        let area = 0;
        for (let i = 0; i < d.length; i += 4) area += areaOf(d[i], d[i + 1], d[i + 2], d[i + 3]);
        return area > WHOLE_SHARE * width * height;
    }

    forgetLayer() {
        this.layerCount = 0;
        this.layered.clear();
    }

    // The last painted frame drawn whole, with nothing kept from frames before it, by a
    // painter of its own on a canvas of its own, answered (for tests: it must be the very
    // picture on the canvas).
    drawnWhole() {
        const fresh = this.fresh(this.blank(this.canvas.width, this.canvas.height));
        fresh.strings = this.strings;
        fresh.run(this.last, 0, this.lastCount);
        return fresh;
    }

    // A painter of its own on `canvas`, with the pictures this one decoded.
    fresh(canvas) {
        const fresh = new Painter(canvas);
        fresh.images = this.images;
        return fresh;
    }

    // Draws the commands from index `from` up to `to` of the frame at `base` in `heap` on `ctx`.
    draw(ctx, heap, base, from, to) {
        for (let n = from, at = base + from * FLOATS; n < to; ++n, at += FLOATS) {
            const op = heap[at], id = heap[at + 1], w = heap[at + 2], h = heap[at + 3];
            const r = heap[at + 4], g = heap[at + 5], b = heap[at + 6], a = heap[at + 7];
            const m = at + 8;
            if (op === OP.frame) {
                ctx.setTransform(1, 0, 0, 1, 0, 0);
                ctx.globalAlpha = 1;
                ctx.fillStyle = '#000';
                ctx.fillRect(0, 0, w, h);
                ctx.fillStyle = `rgb(${r * 255},${g * 255},${b * 255})`;
                ctx.fillRect(heap[m], heap[m + 1], heap[m + 2], heap[m + 3]);
                continue;
            }
            ctx.setTransform(heap[m], heap[m + 1], heap[m + 2], heap[m + 3], heap[m + 4], heap[m + 5]);
            ctx.globalAlpha = Math.min(1, Math.max(0, a));
            if (op === OP.picture) {
                const raster = this.placedPicture(heap, at, ctx.canvas.width, ctx.canvas.height);
                ctx.drawImage(raster, this.placedAt[0], this.placedAt[1]);
            } else if (op === OP.dot) {
                ctx.drawImage(this.dot(r, g, b), 0, 0);
            } else if (op === OP.panel) {
                ctx.fillStyle = `rgb(${r * 255},${g * 255},${b * 255})`;
                ctx.fillRect(0, 0, 1, 1);
            } else if (op === OP.text) {
                const t = this.text(this.strings[id], w, h, r, g, b);
                const align = heap[at + 14];
                const x0 = align === 0 ? 0 : align === 2 ? -t.width : -t.width / 2;
                ctx.drawImage(t, x0, -t.height / 2);
            }
        }
    }
}
