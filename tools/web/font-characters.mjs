// The characters the browser build's font keeps: all of Basic Latin and Latin-1 (the
// game's texts, digits, ×, currency), and the typographer's punctuation (dashes, curly
// quotes, …, ‰, ‹ ›, €, ™), so a text written with them needs no new font.
// tests/web/font.test.mjs fails when a text the game can show has a character outside.
export const fontRanges = [[0x20, 0x7e], [0xa0, 0xff], [0x2010, 0x2027], [0x2030, 0x2030],
                           [0x2039, 0x203a], [0x20ac, 0x20ac], [0x2122, 0x2122]];

// pyftsubset's form: "U+0020-007E,U+00A0-00FF,..."
export const fontUnicodes = fontRanges.map(([a, b]) => {
    const hex = n => n.toString(16).toUpperCase().padStart(4, '0');
    return a === b ? `U+${hex(a)}` : `U+${hex(a)}-${hex(b)}`;
}).join(',');

// The characters of `text` the font does not keep (a line break is not drawn as a glyph).
export function outsideFont(text) {
    return [...new Set(text)].filter(c => {
        const n = c.codePointAt(0);
        return c !== '\n' && !fontRanges.some(([a, b]) => n >= a && n <= b);
    });
}
