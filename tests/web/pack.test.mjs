// The browser build holds the loaders' rule: nothing from outside the assets folder,
// links resolved, and nothing but regular files. Packing a tree with a stray link or a
// pipe in it stops with one line and leaves no build to serve.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import {cpSync, existsSync, readFileSync, lstatSync, mkdtempSync, renameSync, rmSync, symlinkSync, unlinkSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {root, webDir} from './paths.mjs';

const scratch = mkdtempSync(join(tmpdir(), 'sipshop-pack-'));
after(() => rmSync(scratch, {recursive: true, force: true}));
const outside = join(scratch, 'outside');
cpSync(join(root, 'assets/sprites/MainMenu'), outside, {recursive: true});
writeFileSync(join(outside, 'far.svg'), '<svg width="900" height="900"></svg>');

// A source tree of what the packing reads (assets, page, licences), changed by
// `change(assets)`, packed.
function pack(name, change) {
    const source = join(scratch, name);
    for (const part of ['assets', 'src/web/page', 'packaging', 'LICENSE'])
        cpSync(join(root, part), join(source, part), {recursive: true});
    change(join(source, 'assets'));
    const web = join(source, 'web');
    const run = spawnSync('node', [join(root, 'tools/web/pack.mjs'), source, join(root, 'build/web-obj/src/web'), web],
                          {encoding: 'utf8'});
    return {...run, assets: join(source, 'assets'), web};
}

const refused = [
    ['a sprite linked to a file of the system', 'sprites/MainMenu/logo.svg', a => {
        unlinkSync(join(a, 'sprites/MainMenu/logo.svg'));
        symlinkSync('/etc/passwd', join(a, 'sprites/MainMenu/logo.svg'));
    }, 'leads out of the assets folder'],
    ['a sprite folder linked from outside', 'sprites/MainMenu', a => {
        rmSync(join(a, 'sprites/MainMenu'), {recursive: true});
        symlinkSync(outside, join(a, 'sprites/MainMenu'));
    }, 'leads out of the assets folder'],
    ['the sprite folder linked from outside', 'sprites', a => {
        renameSync(join(a, 'sprites'), join(a, '..', 'sprites-elsewhere'));
        symlinkSync(join(a, '..', 'sprites-elsewhere'), join(a, 'sprites'));
    }, 'leads out of the assets folder'],
    ['a sound linked from outside', 'sounds/sfx/click.ogg', a => {
        unlinkSync(join(a, 'sounds/sfx/click.ogg'));
        symlinkSync(join(outside, 'far.svg'), join(a, 'sounds/sfx/click.ogg'));
    }, 'leads out of the assets folder'],
    ['a scene file that is a pipe', 'scenes/Pipe.json', a => execFileSync('mkfifo', [join(a, 'scenes/Pipe.json')]),
     'is not a regular file'],
];

for (const [what, path, change, why] of refused) {
    test(`the build refuses ${what}`, () => {
        const run = pack(what.replaceAll(' ', '-'), change);
        assert.equal(run.status, 1, run.stderr);
        assert.equal(run.stderr, `pack: ${join(run.assets, path)}: ${why}\n`);
        assert.equal(existsSync(run.web), false, 'nothing to serve');
    });
}

test('a link that stays inside the assets folder is packed as the file it leads to', () => {
    const run = pack('inside', a => {
        renameSync(join(a, 'sounds/sfx/click.ogg'), join(a, 'sounds/sfx/click-take-2.ogg'));
        symlinkSync('click-take-2.ogg', join(a, 'sounds/sfx/click.ogg'));
    });
    assert.equal(run.status, 0, run.stderr);
    assert.equal(lstatSync(join(run.web, 'sounds/sfx/click.ogg')).isFile(), true);
});

// The page decodes the first scene's pictures from the bytes the index says they lie at in
// sipshop.data, before the game can read its files: bytes from the wrong place would show
// the wrong picture.
test('the index names where sipshop.data holds each of the first scene\'s pictures', () => {
    const index = readFileSync(join(webDir, 'index.html'), 'utf8');
    const list = JSON.parse(index.match(/<script type="application\/json" id="first-pictures">(.*?)<\/script>/)[1]).pictures;
    const data = readFileSync(join(webDir, 'sipshop.data'));
    assert.ok(list.some(([key]) => key === 'MainMenu/bg'), 'the menu\'s backdrop among them');
    for (const [key, start, end] of list)
        assert.ok(data.subarray(start, end).equals(readFileSync(join(root, 'assets/sprites', `${key}.svg`))), key);
});
