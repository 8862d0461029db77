import {readdir, realpath, stat} from 'node:fs/promises';
import {join, sep} from 'node:path';
import {pathToFileURL} from 'node:url';

// What in the assets folder the game would refuse to read: anything outside it once links
// are resolved, anything but regular files (src/runtime/asset_file.h). Emscripten packs the
// scenes and sprites as it finds them, following links, and the page's sounds are copied:
// a stray link would put a file from elsewhere on the web, and a pipe would hold the build
// up, so the build refuses both. Answers the first, as "PATH: what is wrong", or null.
// `node tools/web/stray-assets.mjs ASSETS` fails with that one line.
export async function strayAsset(assets) {
    const within = (path, root) => path === root || path.startsWith(root + sep);
    const top = await realpath(assets);
    const seen = new Set();
    const walk = async (dir, base) => {
        for (const e of await readdir(dir, {withFileTypes: true})) {
            const p = join(dir, e.name);
            const real = await realpath(p).catch(() => null);
            if (real === null) return `${p}: is a link to nothing`;
            if (!within(real, base)) return `${p}: leads out of the assets folder`;
            const s = await stat(real);
            if (s.isDirectory()) {
                if (seen.has(real)) continue;
                seen.add(real);
                const found = await walk(p, base);
                if (found) return found;
            } else if (!s.isFile()) {
                return `${p}: is not a regular file`;
            }
        }
        return null;
    };
    for (const kind of ['scenes', 'sprites', 'sounds']) {
        const folder = join(assets, kind);
        const base = await realpath(folder);
        if (base === top || !within(base, top)) return `${folder}: leads out of the assets folder`;
        const found = await walk(folder, base);
        if (found) return found;
    }
    return null;
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
    const stray = await strayAsset(process.argv[2]);
    if (stray) {
        console.error(`web-build: ${stray}`);
        process.exit(1);
    }
}
