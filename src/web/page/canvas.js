// Runs the game's drawing commands (web/canvas_renderer.h) on the 2D canvas. Pictures
// are the game's SVG files, which the browser rasterises at the size they are drawn,
// kept a while, and tinted on a copy when the game colours them.
const FLOATS = 16;
const OP = {frame: 0, picture: 1, panel: 2, text: 3, dot: 4};
const LINE_HEIGHT = 1.115;  // Comfortaa's line spacing, in font sizes
const KEEP_FRAMES = 240;    // a raster not drawn for this long goes

export class Painter {
    constructor(canvas) {
        this.canvas = canvas;
        this.ctx = canvas.getContext('2d', {alpha: false});
        this.strings = [];
        this.images = new Map();   // sprite path -> decoded image, null when it cannot be read
        this.rasters = new Map();  // key -> {canvas, used}
        this.frame = 0;
    }

    defineString(id, text) { this.strings[id] = text; }

    // Decodes every SVG under the game's sprite folder before the first frame.
    async loadPictures(fs, dir = '/assets/sprites') {
        const paths = [];
        const walk = d => {
            for (const name of fs.readdir(d)) {
                if (name === '.' || name === '..') continue;
                const p = `${d}/${name}`;
                if (fs.isDir(fs.stat(p).mode)) walk(p);
                else if (name.endsWith('.svg')) paths.push(p);
            }
        };
        walk(dir);
        await Promise.all(paths.map(async p => {
            const url = URL.createObjectURL(new Blob([fs.readFile(p)], {type: 'image/svg+xml'}));
            const img = new Image();
            img.src = url;
            const key = p.slice(dir.length + 1, -4);
            try {
                await img.decode();
                this.images.set(key, img);
            } catch {
                this.images.set(key, null);
            }
        }));
    }

    keep(key, make) {
        let r = this.rasters.get(key);
        if (!r) {
            r = {canvas: make(), used: 0};
            this.rasters.set(key, r);
        }
        r.used = this.frame;
        return r.canvas;
    }

    blank(w, h) {
        const c = document.createElement('canvas');
        c.width = Math.max(1, Math.ceil(w));
        c.height = Math.max(1, Math.ceil(h));
        return c;
    }

    picture(path, w, h) {
        return this.keep(`p ${path} ${w} ${h}`, () => {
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

    dot() {
        return this.keep('dot', () => {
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

    text(text, px, bold) {
        return this.keep(`t ${bold} ${px} ${text}`, () => {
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

    // A copy of `source` multiplied by the colour (r, g, b), alpha kept.
    tinted(key, source, r, g, b) {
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

    run(heap, at, count) {
        const ctx = this.ctx;
        ++this.frame;
        for (let n = 0; n < count; ++n, at += FLOATS) {
            const op = heap[at], id = heap[at + 1], w = heap[at + 2], h = heap[at + 3];
            const r = heap[at + 4], g = heap[at + 5], b = heap[at + 6], a = heap[at + 7];
            const m = heap.subarray(at + 8, at + 14);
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
                const path = this.strings[id];
                ctx.drawImage(this.tinted(`p ${path} ${w} ${h}`, this.picture(path, w, h), r, g, b), 0, 0);
            } else if (op === OP.dot) {
                ctx.drawImage(this.tinted('dot', this.dot(), r, g, b), 0, 0);
            } else if (op === OP.panel) {
                ctx.fillStyle = `rgb(${r * 255},${g * 255},${b * 255})`;
                ctx.fillRect(0, 0, 1, 1);
            } else if (op === OP.text) {
                const text = this.strings[id];
                const key = `t ${h} ${w} ${text}`;
                const t = this.tinted(key, this.text(text, w, h), r, g, b);
                const align = heap[at + 14];
                const x0 = align === 0 ? 0 : align === 2 ? -t.width : -t.width / 2;
                ctx.drawImage(t, x0, -t.height / 2);
            }
        }
        if (this.frame % 60 === 0)
            for (const [k, v] of this.rasters) if (this.frame - v.used > KEEP_FRAMES) this.rasters.delete(k);
    }
}
