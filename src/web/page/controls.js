// Touch, mouse and pen on the canvas through pointer events, Escape and the phone's
// back gesture as the game's back key. The page does not scroll, zoom, select or open
// a menu under a long press. A point is in the pixels of `size` ({width, height}), the
// ones the game draws in. The pointer is read on `stage`, the element the canvas fills:
// the canvas itself may be swapped for a fresh one (remote-painter.js), even under a
// finger.
export function connectControls(stage, size, game, onFirstTouch) {
    const point = e => {
        const r = stage.getBoundingClientRect();
        return [(e.clientX - r.left) * size.width / r.width, (e.clientY - r.top) * size.height / r.height];
    };
    let held = null;
    stage.addEventListener('pointerdown', e => {
        if (held !== null || !e.isPrimary) return;
        held = e.pointerId;
        stage.setPointerCapture?.(e.pointerId);
        game._sip_pointer(0, ...point(e));
        e.preventDefault();
    });
    stage.addEventListener('pointermove', e => {
        if (e.pointerId === held) game._sip_pointer(1, ...point(e));
    });
    const up = e => {
        if (e.pointerId !== held) return;
        held = null;
        game._sip_pointer(2, ...point(e));
    };
    // The first touch starts the sound and asks for full screen once it lifts: a lifted
    // touch is what lets a page do either, and the page growing to full screen then moves
    // nothing under a finger still pressing a button.
    stage.addEventListener('pointerup', e => {
        up(e);
        onFirstTouch(e);
    });
    stage.addEventListener('pointercancel', up);
    for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'])
        document.addEventListener(type, e => e.preventDefault());
    document.addEventListener('touchmove', e => e.preventDefault(), {passive: false});

    window.addEventListener('keydown', e => {
        onFirstTouch(e);
        if (e.key !== 'Escape') return;
        e.preventDefault();
        if (!e.repeat) game._sip_back(1);
    });
    window.addEventListener('keyup', e => {
        if (e.key === 'Escape') game._sip_back(0);
    });
    // The back gesture walks back through the page's history: one step is kept in hand
    // and each use of it is a press of the back key.
    history.pushState({sipshop: true}, '');
    window.addEventListener('popstate', () => {
        game._sip_back(1);
        game._sip_back(0);
        history.pushState({sipshop: true}, '');
    });
}
