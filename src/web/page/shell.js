// What surrounds the game on the page: the loading screen (the game's logo and name)
// until the first frame, the "turn your phone" screen on a phone held upright, the end
// screen once the game quits (a tab cannot close itself), full screen and a landscape
// lock once the first touch lifts, the tab hidden or shown, and the service worker that
// keeps the game for offline play.
export class Shell {
    constructor() {
        this.upright = matchMedia('(orientation: portrait) and (pointer: coarse)');
        this.listeners = [];
        this.away = this.isAway();
        const changed = () => {
            const away = this.isAway();
            if (away === this.away) return;
            this.away = away;
            for (const l of this.listeners) l(away);
        };
        document.addEventListener('visibilitychange', changed);
        this.upright.addEventListener?.('change', changed);
        document.getElementById('again')?.addEventListener('click', () => location.reload());
    }

    isAway() { return document.visibilityState === 'hidden' || this.upright.matches; }

    // `listener(away)` hears each change between playing and away (hidden, upright).
    onAway(listener) { this.listeners.push(listener); }

    firstTouch(e) {
        if (this.touched) return;
        this.touched = true;
        if (e.pointerType !== 'touch' && e.pointerType !== 'pen') return;
        const root = document.documentElement;
        if (!document.fullscreenElement && root.requestFullscreen)
            root.requestFullscreen({navigationUI: 'hide'})
                .then(() => screen.orientation?.lock?.('landscape'))
                .catch(() => {});
    }

    // The game's first frame is on the canvas: the loading screen goes.
    shown() {
        document.getElementById('loading')?.remove();
    }

    end(quit) {
        const screen = document.getElementById('ended');
        screen.querySelector('.why').textContent = quit ? 'Thanks for playing!' : 'Sip Shop stopped on a fault.';
        screen.hidden = false;
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    }

    registerWorker() {
        if (!('serviceWorker' in navigator) || !location.protocol.startsWith('http')) return;
        navigator.serviceWorker.register('service-worker.js').catch(e => console.warn(`sipshop: no offline play: ${e}`));
    }
}
