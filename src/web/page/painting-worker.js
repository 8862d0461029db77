// The worker that paints the game's frames on the page's canvas, handed to it whole
// (remote-painter.js sends the frames): the painting and the canvas's hand-over to the
// compositor then take none of the page's main thread, which runs the game. Pictures and
// texts come made, as bitmaps, since a worker can decode no SVG and has not the page's
// fonts; the worker tints them, keeps the layer and paints only where a frame changed.
import {Painter, probe} from './canvas.js';

class WorkerPainter extends Painter {
    // Every picture comes made (see received()); only the particles' dot is made here.
    waitsForPictures() { return false; }
    tinted(key, r, g, b, make) {
        return super.tinted(key, r, g, b, key === 'dot' ? make : () => this.blank(1, 1));
    }

    // A painter of its own for the frame drawn whole, given the rasters this one was sent.
    fresh(canvas) {
        const fresh = new WorkerPainter(canvas);
        for (const [key, r] of this.rasters) if (r.sent) fresh.rasters.set(key, {...r});
        return fresh;
    }

    // The rasters the page made for this frame, and those it no longer needs.
    received(rasters, dropped) {
        for (const key of dropped) {
            this.rasters.get(key)?.canvas.close();
            this.rasters.delete(key);
        }
        for (const [key, bitmap] of rasters) {
            this.rasters.get(key)?.canvas.close?.();
            this.rasters.set(key, {canvas: bitmap, used: this.frame, bitmap: true, sent: true});
        }
    }
}

// Every frame and probe is answered, a failure too (the page says so and goes on).
let painter = null;
onmessage = ({data}) => {
    if (data.end) return close();  // for tests: the thread ends, as a fault would end it
    if (data.canvas) {
        painter = new WorkerPainter(data.canvas);
        return;
    }
    // A frame's buffer goes back, for the page's next frame.
    const answer = data.probe ? {probe: data.id, value: null} : {result: null, buffer: data.frame.buffer};
    try {
        if (data.probe) {
            answer.value = probe(painter, data.probe, ...data.args);
        } else {
            for (const [id, text] of data.strings) painter.strings[id] = text;
            painter.received(data.rasters, data.dropped);
            answer.result = painter.run(data.frame, 0, data.count, data.width, data.height);
            if (data.finish) painter.ctx.getImageData(0, 0, 1, 1);  // timed: wait for the canvas to finish drawing
        }
    } catch (e) {
        answer.error = `${e}`;
    }
    postMessage(answer, answer.value?.data ? [answer.value.data.buffer] : answer.buffer ? [answer.buffer] : []);
};
postMessage('started');
