// Lays out build/web from the compiled game: the page, the game's files, its sounds,
// the font with its licence, the game's licence, icons made from the game's icon, the
// web app manifest, a service worker that keeps every one of these files for offline
// play, and compressed copies of them.
// `node pack.mjs SOURCE_DIR COMPILED_DIR WEB_DIR`
import {createHash} from 'node:crypto';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';
import {execFileSync} from 'node:child_process';
import {cp, mkdir, readdir, readFile, rm, writeFile} from 'node:fs/promises';
import {join, relative, sep} from 'node:path';
import {fileURLToPath} from 'node:url';
import {strayAsset} from './stray-assets.mjs';
import {fontUnicodes} from './font-characters.mjs';

const [source, compiled, web] = process.argv.slice(2);
const fontDir = process.env.SIPSHOP_FONT_DIR || '/usr/share/fonts/truetype/comfortaa';

async function filesUnder(dir) {
    const out = [];
    for (const e of await readdir(dir, {withFileTypes: true})) {
        const p = join(dir, e.name);
        if (e.isDirectory()) out.push(...await filesUnder(p));
        else out.push(p);
    }
    return out.sort();
}

// The pictures of the game's first scene (the first of its build order in src/game/game.cpp;
// the phone test fails when the page opens another)
// and where each lies in sipshop.data, which the packager's metadata in sipshop.js tells:
// the page decodes them while the game itself still downloads.
const FIRST_SCENE = 'MainMenu';
async function picturesOfFirstScene() {
    const fail = why => {
        console.error(`pack: ${why}`);
        process.exit(1);
    };
    const metadata = (await readFile(join(compiled, 'sipshop.js'), 'utf8')).match(/loadPackage\((\{"files":.*?\})\)/);
    if (!metadata) fail(`${join(compiled, 'sipshop.js')}: no file list of sipshop.data in it`);
    const at = new Map(JSON.parse(metadata[1]).files.map(f => [f.filename, [f.start, f.end]]));
    const sceneFile = join(source, 'assets/scenes', `${FIRST_SCENE}.json`);
    const images = new Set();
    const walk = o => {
        if (Array.isArray(o)) o.forEach(walk);
        else if (o && typeof o === 'object') {
            if (typeof o.sprite?.image === 'string') images.add(o.sprite.image);
            Object.values(o).forEach(walk);
        }
    };
    try {
        walk(JSON.parse(await readFile(sceneFile, 'utf8')));
    } catch (e) {
        fail(`${sceneFile}: ${e.message}`);
    }
    // A picture the scene names that is not packed is the game's to report, not the page's.
    return [...images].filter(k => at.has(`/assets/sprites/${k}.svg`)).map(k => [k, ...at.get(`/assets/sprites/${k}.svg`)]);
}
await rm(web, {recursive: true, force: true});
// Checked before the compile too (scripts/web-build); again here, as the sounds are copied.
const stray = await strayAsset(join(source, 'assets'));
if (stray) {
    console.error(`pack: ${stray}`);
    process.exit(1);
}
const firstPictures = await picturesOfFirstScene();
await mkdir(join(web, 'icons'), {recursive: true});
for (const f of ['sipshop.js', 'sipshop.wasm', 'sipshop.data']) await cp(join(compiled, f), join(web, f));
// The page's index and service worker sit at the top, the worker filled in below.
const atTop = ['index.html', 'service-worker.js', 'page.css'].map(f => join(source, 'src/web/page', f));
await cp(join(source, 'src/web/page'), join(web, 'page'), {recursive: true, filter: f => !atTop.includes(f)});
// The page's style goes inside the index, so that the loading screen paints with the
// index alone, before any other file has arrived.
const style = (await readFile(join(source, 'src/web/page/page.css'), 'utf8')).replaceAll('url(../', 'url(');
const index = (await readFile(atTop[0], 'utf8'))
    .replace('<link rel="stylesheet" href="page/page.css">', () => `<style>\n${style.trim()}\n</style>`)
    .replace('__FIRST_PICTURES__', () => JSON.stringify({scene: FIRST_SCENE, pictures: firstPictures}));
await writeFile(join(web, 'index.html'), index);
await cp(join(source, 'assets/sounds'), join(web, 'sounds'), {recursive: true, dereference: true});
await mkdir(join(web, 'fonts'));
// Comfortaa cut down to the characters the game shows, as WOFF2: a seventh of the bytes
// of the whole font on the first frame's path. Its licence reserves the name, so the cut
// is named apart (the page asks for it by that name).
for (const [from, to] of [['Comfortaa-Regular.ttf', 'SipShopRounded-Regular.woff2'],
                          ['Comfortaa-Bold.ttf', 'SipShopRounded-Bold.woff2']])
    execFileSync('/usr/bin/python3', [fileURLToPath(new URL('font-subset.py', import.meta.url)), join(fontDir, from),
                                      join(web, 'fonts', to), 'Sip Shop Rounded', fontUnicodes]);
// The font goes with its own licence; the rest is the game's, under the game's.
await cp(join(source, 'packaging/Comfortaa-OFL.txt'), join(web, 'fonts', 'OFL.txt'));
await cp(join(source, 'LICENSE'), join(web, 'LICENSE.txt'));

// Each clip by its name ("sfx/pour"), with whatever files of it are there, for the page
// to pick one the browser plays.
const clips = {};
for (const f of await filesUnder(join(web, 'sounds'))) {
    const rel = relative(join(web, 'sounds'), f).split(sep).join('/');
    const name = rel.replace(/\.[^./]+$/, '');
    (clips[name] ||= []).push('sounds/' + rel);
}
await writeFile(join(web, 'sounds.json'), JSON.stringify(clips, null, 1) + '\n');

const icon = join(source, 'assets/sprites/UI/icon.svg');
for (const size of [192, 512])
    execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), '-o', join(web, `icons/icon-${size}.png`), icon]);

await writeFile(join(web, 'manifest.webmanifest'), JSON.stringify({
    name: 'Sip Shop',
    short_name: 'Sip Shop',
    description: "Copy each customer's drink before the clock runs out.",
    start_url: './',
    scope: './',
    display: 'fullscreen',
    orientation: 'landscape',
    background_color: '#1f1430',
    theme_color: '#1f1430',
    icons: [192, 512].map(s => ({src: `icons/icon-${s}.png`, sizes: `${s}x${s}`, type: 'image/png', purpose: 'any'})),
}, null, 1) + '\n');

// The worker names every file and a version made from their contents: a new build
// is a new worker, which keeps the new files and drops the old ones.
const files = (await filesUnder(web)).map(f => relative(web, f).split(sep).join('/'));
const hash = createHash('sha256');
for (const f of files) hash.update(f).update(await readFile(join(web, f)));
const worker = (await readFile(atTop[1], 'utf8'))
    .replace('__VERSION__', hash.digest('hex').slice(0, 16))
    .replace('__FILES__', JSON.stringify(['./', ...files]));
await writeFile(join(web, 'service-worker.js'), worker);

// Brotli and gzip copies beside each file that shrinks (FILE.br, FILE.gz), for a server
// to send to a browser that takes them; sounds and pictures are compressed already.
for (const f of await filesUnder(web)) {
    if (/\.(ogg|opus|mp3|png|woff2|br|gz)$/.test(f)) continue;
    const body = await readFile(f);
    const br = brotliCompressSync(body, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
                                                  [constants.BROTLI_PARAM_SIZE_HINT]: body.length}});
    if (br.length > body.length * 0.9) continue;
    await writeFile(`${f}.br`, br);
    await writeFile(`${f}.gz`, gzipSync(body, {level: 9}));
}
