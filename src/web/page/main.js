// Starts the page: the compiled game (sipshop.js), then either the game on the canvas
// or, with ?headless, a hook for scripted runs.
import {Streams} from './console.js';
import {headlessRunner} from './headless.js';

const streams = new Streams();
const headless = new URLSearchParams(location.search).has('headless');

const game = await SipShop({
    preRun: [m => m.FS.init(() => null, streams.writer('out'), streams.writer('err'))],
});

if (headless) {
    window.sipHeadless = headlessRunner(game, streams);
    window.sipReady = true;
}
