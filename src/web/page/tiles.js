// The picture as a grid of canvases side by side (tiles), or a single canvas as one
// tile. Chromium hands a canvas to the compositor whole, however little was drawn on
// it: at a pixel ratio of 3 that copy was half of a frame's time. A desynchronized
// canvas is handed over only when drawn on, so a frame that changed a corner hands over
// the tiles it touched, not the whole picture. The tiles are placed in shares of their
// box, so that they stretch with it as one canvas would until a frame is painted at the
// new size.
export class Tiles {
    // `columns` x `rows` tiles filling the element `box` (with none, off the page).
    constructor(box, columns, rows) {
        this.width = 0;
        this.height = 0;
        this.columns = columns;
        this.rows = rows;
        this.list = [];
        for (let i = 0; i < columns * rows; ++i) {
            const canvas = document.createElement('canvas');
            canvas.style.position = 'absolute';
            box?.appendChild(canvas);
            const ctx = canvas.getContext('2d', {alpha: false, desynchronized: box !== null});
            this.list.push({canvas, ctx, x0: 0, y0: 0, x1: 0, y1: 0});
        }
    }

    // `canvas` alone as the whole picture.
    static of(canvas) {
        const one = Object.create(Tiles.prototype);
        Object.assign(one, {width: canvas.width, height: canvas.height, columns: 1, rows: 1});
        one.list = [{canvas, ctx: canvas.getContext('2d', {alpha: false}), x0: 0, y0: 0, x1: canvas.width, y1: canvas.height}];
        return one;
    }

    // Gives the picture `width` x `height` pixels; the tiles are blank until drawn on.
    resize(width, height) {
        this.width = width;
        this.height = height;
        const share = (v, of) => `${(100 * v / of).toFixed(4)}%`;
        this.list.forEach((t, i) => {
            const c = i % this.columns, r = Math.floor(i / this.columns);
            t.x0 = Math.round(width * c / this.columns), t.x1 = Math.round(width * (c + 1) / this.columns);
            t.y0 = Math.round(height * r / this.rows), t.y1 = Math.round(height * (r + 1) / this.rows);
            t.canvas.width = Math.max(1, t.x1 - t.x0);
            t.canvas.height = Math.max(1, t.y1 - t.y0);
            if (this.list.length > 1)
                Object.assign(t.canvas.style, {left: share(t.x0, width), top: share(t.y0, height),
                                               width: share(t.x1 - t.x0, width), height: share(t.y1 - t.y0, height)});
        });
    }

    // The whole picture on one canvas of its own (for tests).
    whole() {
        const c = document.createElement('canvas');
        c.width = Math.max(1, this.width);
        c.height = Math.max(1, this.height);
        const g = c.getContext('2d');
        for (const t of this.list) g.drawImage(t.canvas, t.x0, t.y0);
        return c;
    }

    // Waits for every tile to finish its drawing (for timing frames).
    finish() {
        for (const t of this.list) t.ctx.getImageData(0, 0, 1, 1);
    }
}
