// The browser build carries Comfortaa cut down to the characters in tools/web/font-characters.mjs.
// Every text the game can show must stay inside them, or the page would draw it in a
// fallback font: the scene files' strings and the game's string literals are read here.
// The cut font itself must keep every one of those characters with the original's
// outlines and metrics, under a name of its own (the licence reserves "Comfortaa").
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync, readdirSync, readFileSync} from 'node:fs';
import {join, relative} from 'node:path';
import {fontRanges, outsideFont} from '../../tools/web/font-characters.mjs';
import {root, webDir} from './paths.mjs';

function filesUnder(dir, keep) {
    return readdirSync(dir, {withFileTypes: true, recursive: true})
        .filter(e => e.isFile() && keep(e.name))
        .map(e => join(e.parentPath ?? e.path, e.name)).sort();
}

// Every string value in a scene file, wherever it sits (a label's text, a setting).
function jsonStrings(value, out = []) {
    if (typeof value === 'string') out.push(value);
    else if (value && typeof value === 'object') for (const v of Object.values(value)) jsonStrings(v, out);
    return out;
}

// The string literals of a C++ source, comments left out, \u escapes read.
function cppStrings(source) {
    const code = source.replace(/\/\*[\s\S]*?\*\/|\/\/[^\n]*|'(?:[^'\\\n]|\\.)*'/g, m => m.startsWith('/') ? ' ' : "''");
    const out = [];
    for (const m of code.matchAll(/R"([^(\s]*)\(([\s\S]*?)\)\1"|"((?:[^"\\\n]|\\.)*)"/g))
        out.push(m[2] ?? m[3].replace(/\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})/g,
                                       (_, u, U) => String.fromCodePoint(parseInt(u ?? U, 16))));
    return out;
}

test('the character check and the literal reader', () => {
    const cases = [
        ['plain text, digits and punctuation', 'Level 12: 3 / 5 coins!', []],
        ['Latin-1 and typographer\'s punctuation', 'Café × 2 — “Well done” … €5 ½', []],
        ['a line break is no glyph', 'Tap to\nstart', []],
        ['signs outside', 'Done ✓ ★ 🍹', ['✓', '★', '🍹']],
    ];
    for (const [what, text, outside] of cases) assert.deepEqual(outsideFont(text), outside, what);
    assert.deepEqual(cppStrings('auto a = "Lv " + n; // "✓ in a comment"\n/* "★" */ char q = \'"\'; s = "x\\"y\\u2605";'),
                     ['Lv ', 'x\\"y★']);
    assert.deepEqual(cppStrings('auto t = R"(a "★" b)";'), ['a "★" b']);
});

test('every text the game can show is inside the font', () => {
    const found = [];
    for (const f of filesUnder(join(root, 'assets'), n => n.endsWith('.json')))
        for (const s of jsonStrings(JSON.parse(readFileSync(f, 'utf8'))))
            if (outsideFont(s).length) found.push(`${relative(root, f)}: "${s}" has ${outsideFont(s).join(' ')}`);
    for (const f of filesUnder(join(root, 'src/game'), n => /\.(cpp|h)$/.test(n)))
        for (const s of cppStrings(readFileSync(f, 'utf8')))
            if (outsideFont(s).length) found.push(`${relative(root, f)}: "${s}" has ${outsideFont(s).join(' ')}`);
    assert.deepEqual(found, [], 'add the characters to tools/web/font-characters.mjs');
});

// The cut fonts against the originals they came from, read with fontTools.
const fontDir = process.env.SIPSHOP_FONT_DIR || '/usr/share/fonts/truetype/comfortaa';
const compare = `
import json, sys
from fontTools.ttLib import TTFont
cut, whole = TTFont(sys.argv[1]), TTFont(sys.argv[2])
wanted = [c for a, b in json.loads(sys.argv[3]) for c in range(a, b + 1)]
cmap, whole_cmap = cut.getBestCmap(), whole.getBestCmap()
def outline(font, name):
    g = font['glyf'][name]
    return [list(g.getCoordinates(font['glyf'])[0]), font['hmtx'][name]] if g.numberOfContours else [[], font['hmtx'][name]]
print(json.dumps({
    'missing': [c for c in wanted if c in whole_cmap and c not in cmap],
    'changed': [c for c in cmap if outline(cut, cmap[c]) != outline(whole, whole_cmap[c])],
    'names': {r.nameID: r.toUnicode() for r in cut['name'].names},
    'flavor': cut.flavor,
}))
`;
const fonts = [['SipShopRounded-Regular.woff2', 'Comfortaa-Regular.ttf'], ['SipShopRounded-Bold.woff2', 'Comfortaa-Bold.ttf']];
test('the cut fonts keep every character with the original outlines, under their own name',
     {skip: !existsSync(join(webDir, 'fonts')) && 'no build/web (scripts/web-build)'}, () => {
    for (const [cut, whole] of fonts) {
        const r = JSON.parse(execFileSync('/usr/bin/python3', ['-c', compare, join(webDir, 'fonts', cut), join(fontDir, whole),
                                                              JSON.stringify(fontRanges)], {encoding: 'utf8'}));
        assert.equal(r.flavor, 'woff2', cut);
        assert.deepEqual(r.missing, [], `${cut} keeps every character Comfortaa has in the ranges`);
        assert.deepEqual(r.changed, [], `${cut} draws each character as Comfortaa does`);
        assert.equal(r.names[1], 'Sip Shop Rounded', `${cut}'s family`);
        for (const [id, name] of Object.entries(r.names))
            if (id !== '0' && id !== '13') assert.doesNotMatch(name, /Comfortaa/, `${cut}'s name ${id}: the reserved name`);
        assert.match(r.names[0], /Comfortaa Project Authors/, `${cut} keeps the original copyright`);
    }
});
