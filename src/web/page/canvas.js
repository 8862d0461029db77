// Runs the game's drawing commands (web/canvas_renderer.h) on the 2D canvas. Pictures
// are the game's SVG files, which the browser rasterises at the size they are drawn,
// kept a while, and tinted on a copy when the game colours them. The commands a frame
// shares with the last, from the bottom up, are kept drawn on a canvas of their own (the
// layer), so a frame copies it and draws only what changed above; a frame like the last
// draws nothing.
const FLOATS = 16;
const OP = {frame: 0, picture: 1, panel: 2, text: 3, dot: 4};
const LINE_HEIGHT = 1.115;  // Comfortaa's line spacing, in font sizes
const KEEP_FRAMES = 240;    // a raster not drawn for this long goes

// The SVG text `bytes` made to fill whatever box it is drawn in, as the desktop draws
// it: drawn into a box of another shape, Firefox keeps a picture's own proportions
// (its preserveAspectRatio) where the other engines stretch it.
function stretched(bytes) {
    const doc = new DOMParser().parseFromString(new TextDecoder().decode(bytes), 'image/svg+xml');
    const svg = doc.documentElement;
    // An unreadable file goes on as it is, to fail to decode.
    if (svg.localName !== 'svg' || doc.getElementsByTagName('parsererror').length) return bytes;
    if (!svg.hasAttribute('viewBox')) {
        const w = parseFloat(svg.getAttribute('width')), h = parseFloat(svg.getAttribute('height'));
        if (w > 0 && h > 0) svg.setAttribute('viewBox', `0 0 ${w} ${h}`);
    }
    svg.setAttribute('preserveAspectRatio', 'none');
    return new XMLSerializer().serializeToString(doc);
}

export class Painter {
    constructor(canvas) {
        this.canvas = canvas;
        this.ctx = canvas.getContext('2d', {alpha: false});
        this.strings = [];
        this.images = new Map();    // sprite path -> decoded image, null when it cannot be read
        this.decoding = new Map();  // sprite path -> its decoding
        this.rasters = new Map();   // key -> {canvas, used}
        this.frame = 0;
        this.last = new Float32Array(0);  // the last painted frame's commands
        this.lastCount = 0;
        this.layer = null;          // a canvas holding the first `layerCount` of them
        this.layerCount = 0;
        this.layered = new Set();   // the rasters drawn on the layer, kept while it is
        this.drawingLayer = false;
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

    // Decodes the picture of sprite path `key`, once; a missing or unreadable one is null.
    decode(key) {
        let done = this.decoding.get(key);
        if (!done) {
            done = (async () => {
                let img = null;
                try {
                    const svg = stretched(this.fs.readFile(`${this.dir}/${key}.svg`));
                    img = new Image();
                    img.src = URL.createObjectURL(new Blob([svg], {type: 'image/svg+xml'}));
                    await img.decode();
                } catch {
                    img = null;
                }
                this.images.set(key, img);
            })();
            this.decoding.set(key, done);
        }
        return done;
    }

    // Decodes every picture now (for frames drawn on demand, as tests draw them).
    async loadPictures(fs, dir) {
        this.usePictures(fs, dir);
        await Promise.all(this.pictures().map(k => this.decode(k)));
    }

    // Decodes the pictures no frame has needed yet, one at a time while the page is idle,
    // so that later scenes find them ready.
    decodeTheRest() {
        const queue = this.pictures().filter(k => !this.decoding.has(k));
        const idle = window.requestIdleCallback || (f => setTimeout(f, 0));
        const next = () => {
            const key = queue.shift();
            if (key !== undefined) this.decode(key).then(() => idle(next));
        };
        idle(next);
    }

    keep(key, make) {
        let r = this.rasters.get(key);
        if (!r) {
            r = {canvas: make(), used: 0};
            this.rasters.set(key, r);
        }
        r.used = this.frame;
        if (this.drawingLayer) this.layered.add(r);
        return r.canvas;
    }

    blank(w, h) {
        const c = document.createElement('canvas');
        c.width = Math.max(1, Math.ceil(w));
        c.height = Math.max(1, Math.ceil(h));
        return c;
    }

    // The picture of sprite path `path` rasterised at w x h, tinted by (r, g, b).
    picture(path, w, h, r, g, b) {
        return this.tinted(`p ${path} ${w} ${h}`, r, g, b, () => {
            const c = this.blank(w, h);
            const g = c.getContext('2d');
            const img = this.images.get(path);
            if (img) {
                g.drawImage(img, 0, 0, w, h);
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

    dot(r, g, b) {
        return this.tinted('dot', r, g, b, () => {
            const n = 64, c = this.blank(n, n), g = c.getContext('2d');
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
            const font = `${bold ? 'bold ' : ''}${px}px Comfortaa`;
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

    // Paints a frame of `count` commands from `heap` at `at`. A frame that needs a picture
    // not decoded yet is not painted (the canvas keeps the last) and answers false.
    run(heap, at, count) {
        let ready = true;
        for (let n = 0, i = at; n < count; ++n, i += FLOATS)
            if (heap[i] === OP.picture) {
                const key = this.strings[heap[i + 1]];
                if (!this.images.has(key)) {
                    ready = false;
                    this.decode(key);
                }
            }
        if (!ready) return false;

        const commands = heap.subarray(at, at + count * FLOATS);
        let same = 0;
        const last = this.last, shared = Math.min(count, this.lastCount);
        unchanged: for (; same < shared; ++same)
            for (let k = same * FLOATS, end = k + FLOATS; k < end; ++k)
                if (commands[k] !== last[k]) break unchanged;
        if (same === count && count === this.lastCount) return true;  // on the canvas already
        ++this.frame;
        if (!this.layer || this.layer.width !== this.canvas.width || this.layer.height !== this.canvas.height) {
            this.layer = this.blank(this.canvas.width, this.canvas.height);
            this.layerContext = this.layer.getContext('2d', {alpha: false});
            this.forgetLayer();
        }
        if (same < this.layerCount) this.forgetLayer();  // something in it changed
        if (same > this.layerCount) {  // unchanged for two frames: it joins the layer
            this.drawingLayer = true;
            this.draw(this.layerContext, commands, this.layerCount, same);
            this.drawingLayer = false;
            this.layerCount = same;
        }
        const ctx = this.ctx;
        if (this.layerCount > 0) {
            ctx.setTransform(1, 0, 0, 1, 0, 0);
            ctx.globalAlpha = 1;
            ctx.drawImage(this.layer, 0, 0);
        }
        this.draw(ctx, commands, this.layerCount, count);

        if (this.last.length < commands.length) this.last = new Float32Array(commands.length * 2);
        this.last.set(commands);
        this.lastCount = count;
        if (this.frame % 60 === 0) {
            for (const r of this.layered) r.used = this.frame;
            for (const [k, v] of this.rasters) if (this.frame - v.used > KEEP_FRAMES) this.rasters.delete(k);
        }
        return true;
    }

    forgetLayer() {
        this.layerCount = 0;
        this.layered.clear();
    }

    // The next frame is drawn whole, as if there had been none before.
    redrawAll() {
        this.forgetLayer();
        this.lastCount = 0;
    }

    // Draws the commands from index `from` up to `to` on `ctx`.
    draw(ctx, commands, from, to) {
        for (let n = from, at = from * FLOATS; n < to; ++n, at += FLOATS) {
            const op = commands[at], id = commands[at + 1], w = commands[at + 2], h = commands[at + 3];
            const r = commands[at + 4], g = commands[at + 5], b = commands[at + 6], a = commands[at + 7];
            const m = commands.subarray(at + 8, at + 14);
            if (op === OP.frame) {
                ctx.setTransform(1, 0, 0, 1, 0, 0);
                ctx.globalAlpha = 1;
                ctx.fillStyle = '#000';
                ctx.fillRect(0, 0, w, h);
                ctx.fillStyle = `rgb(${r * 255},${g * 255},${b * 255})`;
                ctx.fillRect(m[0], m[1], m[2], m[3]);
                continue;
            }
            ctx.setTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
            ctx.globalAlpha = Math.min(1, Math.max(0, a));
            if (op === OP.picture) {
                ctx.drawImage(this.picture(this.strings[id], w, h, r, g, b), 0, 0);
            } else if (op === OP.dot) {
                ctx.drawImage(this.dot(r, g, b), 0, 0);
            } else if (op === OP.panel) {
                ctx.fillStyle = `rgb(${r * 255},${g * 255},${b * 255})`;
                ctx.fillRect(0, 0, 1, 1);
            } else if (op === OP.text) {
                const t = this.text(this.strings[id], w, h, r, g, b);
                const align = commands[at + 14];
                const x0 = align === 0 ? 0 : align === 2 ? -t.width : -t.width / 2;
                ctx.drawImage(t, x0, -t.height / 2);
            }
        }
    }
}
