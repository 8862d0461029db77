// The game's standard output and error, byte by byte: lines to the console while
// playing, kept whole for a headless run.
export class Streams {
    constructor() {
        this.out = [];
        this.err = [];
        this.keep = false;
        this.lines = {out: [], err: []};
    }
    writer(name) {
        const kept = name === 'out' ? this.out : this.err;
        const line = this.lines[name];
        return byte => {
            if (byte === null || byte === undefined) return;
            const b = byte & 0xff;
            if (this.keep) kept.push(b);
            if (b !== 10) {
                line.push(b);
                return;
            }
            const text = new TextDecoder().decode(new Uint8Array(line));
            line.length = 0;
            if (!this.keep) (name === 'out' ? console.log : console.warn)(text);
        };
    }
}
