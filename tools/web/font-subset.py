#!/usr/bin/python3
# Makes the browser build's font: the characters the game shows, out of a Comfortaa
# file, as WOFF2, outlines, hinting and layout features kept as they are.
# `font-subset.py SOURCE.ttf OUT.woff2 FAMILY UNICODES`
# Comfortaa's licence reserves its name: a cut-down copy is a modified version and must
# not be called Comfortaa, so the copy takes FAMILY as its name (the licence and the
# original copyright go with it).
import sys
from fontTools import subset
from fontTools.ttLib import TTFont

source, out, family, unicodes = sys.argv[1:]
font = TTFont(source)
options = subset.Options()
options.flavor = 'woff2'
options.layout_features = ['*']
options.name_IDs = ['*']
options.name_languages = ['*']
options.notdef_outline = True
subsetter = subset.Subsetter(options)
subsetter.populate(unicodes=subset.parse_unicodes(unicodes))
subsetter.subset(font)

names = font['name']
style = names.getDebugName(2) or 'Regular'
plain = family.replace(' ', '')
for record in names.names:
    if record.nameID == 1 or record.nameID == 16:
        record.string = family
    elif record.nameID == 3:
        record.string = f'{names.getDebugName(5) or ""};{plain}-{style}'
    elif record.nameID == 4:
        record.string = f'{family} {style}' if style != 'Regular' else family
    elif record.nameID == 6:
        record.string = f'{plain}-{style}'
left = [r.nameID for r in names.names if r.nameID not in (0, 13) and 'Comfortaa' in r.toUnicode()]
if left:
    sys.exit(f'font-subset: {source}: name records {left} still say Comfortaa')
font.flavor = 'woff2'
font.save(out)
