// A scripted run inside the page, as `sipshop --headless --script FILE` runs on the
// desktop: the script is laid at its own path in the game's file system.
export function headlessRunner(game, streams) {
    // `bytes` is the script's content, or null when it cannot be read.
    return (path, bytes, args) => {
        if (bytes !== null) {
            const parts = path.split('/').filter(p => p);
            let dir = path.startsWith('/') ? '' : '.';
            for (const p of parts.slice(0, -1)) {
                dir += '/' + p;
                try { game.FS.mkdir(dir); } catch (e) { /* already there */ }
            }
            game.FS.writeFile(path, new Uint8Array(bytes));
        }
        streams.keep = true;
        streams.out.length = 0;
        streams.err.length = 0;
        const status = game.ccall('sip_headless', 'number', ['string'], [args.join('\n')]);
        return {status, stdout: streams.out.slice(), stderr: streams.err.slice()};
    };
}
