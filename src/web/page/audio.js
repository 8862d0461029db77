// The game's sounds through Web Audio, started on the first touch or key as browsers
// require; tunes under "music/" play from an audio element, one at a time. Each clip
// is whatever file of its name the build found (sounds.json) that this browser plays.
const TYPES = {opus: 'audio/ogg; codecs=opus', ogg: 'audio/ogg; codecs=vorbis', mp3: 'audio/mpeg', wav: 'audio/wav'};
const PREFERENCE = ['opus', 'ogg', 'mp3', 'wav'];
// A sound context left running renders silence all the while (a few per cent of a core on
// a still screen): it is suspended once no sound has played for this long, and resumed
// by the next one.
const QUIET_MS = 2000;

export class Sounds {
    constructor(clips) {
        const probe = document.createElement('audio');
        this.files = {};
        for (const [name, files] of Object.entries(clips)) {
            const ext = f => f.slice(f.lastIndexOf('.') + 1).toLowerCase();
            const playable = files.filter(f => TYPES[ext(f)] && probe.canPlayType(TYPES[ext(f)]));
            playable.sort((a, b) => PREFERENCE.indexOf(ext(a)) - PREFERENCE.indexOf(ext(b)));
            if (playable.length) this.files[name] = playable[0];
        }
        this.context = null;
        this.buffers = new Map();  // clip -> Promise of AudioBuffer
        this.tunes = new Map();    // tune -> Promise of its file's object URL
        this.voices = new Map();   // voice -> {source} or {tune}
        this.sounding = new Set(); // the sounds (not tunes) playing or about to
        this.quiet = null;         // the timer that suspends the context
        this.tune = null;          // {voice, element, clip}
        this.paused = false;
        this.soundsAsked = 0;      // clips other than tunes the game has asked for, for tests
        this.soundsStarted = 0;    // and of them those started in the context
    }

    // Called on every lifted touch, click or key: the first makes the context (a browser
    // lets a page start sound only then), the others wake it for the sound that may follow.
    unlock() {
        if (this.context) {
            this.wake();
            return;
        }
        try {
            this.context = new AudioContext();
        } catch {
            return;
        }
        for (const name of Object.keys(this.files)) if (!name.startsWith('music/')) this.buffer(name);
        if (this.tune) this.startTune(this.tune);
        this.hush();
    }

    // The context runs again, for a sound that may follow or is about to play.
    wake() {
        if (this.paused) return;
        if (this.context.state !== 'running') this.context.resume().catch(() => {});
        this.hush();
    }

    // Suspends the context once nothing has sounded for QUIET_MS.
    hush() {
        clearTimeout(this.quiet);
        if (!this.context || this.paused || this.sounding.size) return;
        this.quiet = setTimeout(() => {
            if (!this.paused && !this.sounding.size) this.context.suspend().catch(() => {});
        }, QUIET_MS);
    }

    ended(entry) {
        entry.ended = true;
        this.sounding.delete(entry);
        this.hush();
    }

    // A tune's file is fetched once the page may play it, on the first touch (which comes
    // after the first frame), so that it never competes with what the first frame needs.
    // It streams from its address; where that fails, it plays from its whole file in
    // memory. Streamed, WebKit asks for byte ranges and fails (not supported) on any
    // answer without them, as a service worker's cache and plain static hosts give; a
    // file in memory has ranges everywhere. Not always from memory: Firefox's page grew by
    // a screen's worth of memory a frame, playing one in full screen on a page its
    // service worker had served.
    startTune(tune) {
        const play = () => { if (!this.paused) tune.element.play().catch(() => {}); };
        tune.element.addEventListener('error', () => {
            if (this.tune !== tune || tune.fromMemory) return;
            tune.fromMemory = true;
            this.tuneSource(tune.clip).then(url => {
                if (this.tune !== tune || !url) return;
                tune.element.src = url;
                play();
            });
        });
        tune.element.src = this.files[tune.clip];
        play();
    }

    // A tune's whole file in memory, fetched once.
    tuneSource(clip) {
        if (!this.tunes.has(clip)) {
            const url = fetch(this.files[clip]).then(r => r.ok ? r.blob() : null)
                .then(blob => blob && URL.createObjectURL(blob)).catch(() => null);
            this.tunes.set(clip, url);
        }
        return this.tunes.get(clip);
    }

    buffer(name) {
        if (!this.buffers.has(name)) {
            const load = fetch(this.files[name]).then(r => r.arrayBuffer()).then(b => this.context.decodeAudioData(b))
                .catch(() => null);
            this.buffers.set(name, load);
        }
        return this.buffers.get(name);
    }

    play(voice, clip, volume, loop) {
        const file = this.files[clip];
        if (!file) return;
        if (clip.startsWith('music/')) {
            if (this.tune) this.stop(this.tune.voice);
            const element = new Audio();
            element.loop = loop;
            element.volume = Math.min(1, Math.max(0, volume));
            const tune = {voice, element, clip};
            this.tune = tune;
            this.voices.set(voice, {tune: element});
            if (this.context) this.startTune(tune);
            return;
        }
        ++this.soundsAsked;
        if (!this.context || this.paused) return;  // before the first touch the game plays silent
        const entry = {source: null, ended: false};
        this.voices.set(voice, entry);
        this.sounding.add(entry);
        this.wake();
        this.buffer(clip).then(buffer => {
            if (!buffer || entry.ended) {
                this.ended(entry);
                return;
            }
            const source = this.context.createBufferSource();
            const gain = this.context.createGain();
            source.buffer = buffer;
            source.loop = loop;
            gain.gain.value = volume;
            source.connect(gain).connect(this.context.destination);
            source.onended = () => {
                this.ended(entry);
                this.voices.delete(voice);
            };
            entry.source = source;
            source.start();
            ++this.soundsStarted;
        });
    }

    stop(voice) {
        const v = this.voices.get(voice);
        if (!v) return;
        this.voices.delete(voice);
        if (v.tune) {
            v.tune.pause();
            v.tune.removeAttribute('src');
            if (this.tune?.voice === voice) this.tune = null;
        } else {
            this.ended(v);
            try { v.source?.stop(); } catch { /* already over */ }
        }
    }

    // What the page plays, for tests: the tune it streams (its clip, or null), how far
    // it has played (seconds), how many other clips it has been asked for and how many of
    // them it started, and the sound context's state (null before the first touch).
    report() {
        return {tune: this.tune?.clip ?? null, tuneTime: this.tune?.element.currentTime ?? 0, sounds: this.soundsAsked,
                started: this.soundsStarted, context: this.context?.state ?? null};
    }

    playing(voice) {
        const v = this.voices.get(voice);
        if (!v) return false;
        return v.tune ? !v.tune.ended : !v.ended;
    }

    // The tab hidden or the phone locked: everything stops until it shows again.
    pause() {
        this.paused = true;
        clearTimeout(this.quiet);
        this.context?.suspend().catch(() => {});
        this.tune?.element.pause();
    }

    resume() {
        this.paused = false;
        if (!this.context) return;
        if (this.sounding.size) this.context.resume().catch(() => {});
        this.hush();
        if (this.tune?.element.src) this.tune.element.play().catch(() => {});
    }
}
