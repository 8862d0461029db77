#!/usr/bin/env python3
"""Draws the ice-crushing and blender scene's sprites under assets/sprites/Shop/.

Run from anywhere: python3 tools/art/shop_sprites.py. SVGs are drawn at 100 px per
world unit with the origin (the object's position) at the centre of the sprite unless a
comment says otherwise. The comments give where each part lies in world or local units,
which assets/scenes/ShopScene.json relies on: the crusher's hopper catches the cubes where
the scene's controller drops them and its clear chamber shows them ground, and the
blender's inside is exactly as wide as the juice drawn into it.
"""
import sys
from pathlib import Path

# The palette of docs/art.md and the ink outline, as the drinks-counter sprites use them.
sys.path.insert(0, str(Path(__file__).resolve().parent))
from gameplay_sprites import (CREAM, GLASS, INK, PINK, PRIMARY, PRIMARY_SHADE, SECONDARY,  # noqa: E402
                              SECONDARY_SHADE, SKY, WALL, WALL_WARM, WOOD, WOOD_SHADE, YELLOW, stroke)

OUT = Path(__file__).resolve().parents[2] / "assets" / "sprites" / "Shop"

STRAWBERRY = "#ff151a"
ICE, ICE_SHADE = "#eafaff", "#a8e6f5"
SLUSH, SLUSH_SHADE = "#ff4d74", "#e0305c"


def write(name, width, height, body, defs="", origin=(0, 0)):
    path = OUT / f"{name}.svg"
    path.parent.mkdir(parents=True, exist_ok=True)
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{origin[0]} {origin[1]} {width} {height}">\n')
    if defs:
        head += f"<defs>{defs.strip()}</defs>\n"
    path.write_text(head + body.strip() + "\n</svg>\n")


def shine(d, width=7, opacity=0.7):
    return f'<path d="{d}" fill="none" stroke="#ffffff" stroke-opacity="{opacity}" stroke-width="{width}" stroke-linecap="round"/>'


# ---- background ------------------------------------------------------------------------
# The play area, 17.7 x 10: world (x, y) is pixel (100 (x + 8.85), 100 (5 - y)). The
# picture runs on 3.35 past each side and 1.8 above and below (24.4 x 13.6 in all), for
# screens of other shapes: its pixels run from -335 to 2105 across and -180 to 1180 down.
# The counter's top runs from y -1.5 (back) to -2.65 (front edge); the machines and the
# bowls stand on it.
LEFT, TOP, WIDE, HIGH = -335, -180, 2440, 1360
RIGHT, BOTTOM = LEFT + WIDE, TOP + HIGH

def background():
    tiles = []
    for row, y in enumerate(range(410, 650, 60)):
        shift = 30 if row % 2 else 0
        for x in range(LEFT - 60 + shift, RIGHT, 60):
            tiles.append(f'<rect x="{x + 3}" y="{y + 3}" width="54" height="54" rx="10"/>')
    dots = []
    for row, y in enumerate(range(60 - 110 * 2, 400, 110)):
        for x in range(LEFT + 5 + (55 if row % 2 else 0), RIGHT, 110):
            dots.append(f'<circle cx="{x}" cy="{y}" r="9"/>')
    doors = []
    for i in range(-2, 8):
        x = 22 + i * 292
        doors.append(f'<rect x="{x}" y="808" width="270" height="170" rx="18" fill="#eaa865" stroke="{WOOD_SHADE}" stroke-width="5"/>'
                     f'<path d="M{x + 18},826 L{x + 120},826" stroke="#ffffff" stroke-opacity="0.35" stroke-width="5" stroke-linecap="round"/>'
                     f'<rect x="{x + 115}" y="828" width="40" height="12" rx="6" fill="{WOOD_SHADE}"/>')
    berries = []
    for (cx, cy) in [(230, 668), (268, 660), (305, 670), (250, 690), (290, 694)]:
        berries.append(
            f'<path d="M{cx},{cy - 16} C{cx + 20},{cy - 18} {cx + 20},{cy + 4} {cx},{cy + 20} C{cx - 20},{cy + 4} {cx - 20},{cy - 18} {cx},{cy - 16} Z" fill="{STRAWBERRY}" {stroke(3)}/>'
            f'<path d="M{cx - 9},{cy - 17} L{cx},{cy - 24} L{cx + 9},{cy - 17} Z" fill="#3fbf5a" {stroke(2.5)}/>'
            f'<circle cx="{cx - 5}" cy="{cy - 4}" r="1.8" fill="{YELLOW}"/><circle cx="{cx + 5}" cy="{cy + 3}" r="1.8" fill="{YELLOW}"/>')
    # under the cupboards, the floor
    floor = "".join(f'<rect x="{x}" y="{y}" width="80" height="40" fill="{WALL_WARM}"/>'
                    for y in range(1000, BOTTOM, 40) for x in range(LEFT + (0 if (y // 40) % 2 else 80), RIGHT, 160))
    write("bg", WIDE, HIGH, f"""
<rect x="{LEFT}" y="{TOP}" width="{WIDE}" height="{HIGH}" fill="url(#wall)"/>
<g fill="{WALL_WARM}" opacity="0.55">{''.join(dots)}</g>
<!-- tiled splashback behind the machines -->
<rect x="{LEFT}" y="400" width="{WIDE}" height="250" fill="#c9f3ee"/>
<g fill="#e8fbf8">{''.join(tiles)}</g>
<rect x="{LEFT}" y="392" width="{WIDE}" height="16" fill="{SECONDARY}"/>
<rect x="{LEFT}" y="400" width="{WIDE}" height="6" fill="{SECONDARY_SHADE}" opacity="0.5"/>
<!-- window -->
<rect x="160" y="120" width="350" height="230" rx="36" fill="{WOOD}"/>
<rect x="180" y="140" width="310" height="190" rx="24" fill="url(#sky)"/>
<circle cx="420" cy="200" r="34" fill="{YELLOW}"/>
<circle cx="420" cy="200" r="50" fill="{CREAM}" opacity="0.35"/>
<g fill="#ffffff"><circle cx="250" cy="270" r="26"/><circle cx="282" cy="258" r="32"/><circle cx="318" cy="272" r="22"/><rect x="250" y="262" width="70" height="32" rx="16"/></g>
<rect x="327" y="140" width="16" height="190" fill="{WOOD}"/>
<path d="M205,180 L240,160 M210,215 L280,172" stroke="#ffffff" stroke-width="10" stroke-linecap="round" opacity="0.6"/>
<rect x="140" y="338" width="390" height="22" rx="11" fill="{WOOD_SHADE}"/>
<!-- hanging sign for the title, low enough to leave the top strip to a banner advert -->
<path d="M{700 - 0.2 * (0 - TOP):.0f},{TOP} L730,150 M{1070 + 0.2 * (0 - TOP):.0f},{TOP} L1040,150" stroke="{WOOD_SHADE}" stroke-width="6" stroke-linecap="round"/>
<rect x="640" y="142" width="490" height="112" rx="30" fill="{WOOD_SHADE}"/>
<rect x="640" y="134" width="490" height="112" rx="30" fill="{WOOD}"/>
<path d="M668,154 L840,154" stroke="#ffffff" stroke-opacity="0.35" stroke-width="6" stroke-linecap="round"/>
<!-- shelf with fruit crates and a plant -->
<rect x="1330" y="300" width="400" height="22" rx="11" fill="{WOOD_SHADE}"/>
<path d="M1370,322 L1390,350 L1410,322 M1650,322 L1670,350 L1690,322" fill="none" stroke="{WOOD_SHADE}" stroke-width="8" stroke-linejoin="round"/>
<rect x="1360" y="236" width="130" height="64" rx="10" fill="{WOOD}"/>
<g fill="{PRIMARY}"><circle cx="1390" cy="236" r="22"/><circle cx="1428" cy="228" r="24"/><circle cx="1466" cy="236" r="21"/></g>
<rect x="1360" y="250" width="130" height="50" rx="10" fill="{WOOD}"/>
<path d="M1372,266 L1478,266 M1372,284 L1478,284" stroke="{WOOD_SHADE}" stroke-width="5"/>
<rect x="1510" y="236" width="110" height="64" rx="10" fill="{WOOD}"/>
<g fill="{YELLOW}"><circle cx="1535" cy="234" r="20"/><circle cx="1570" cy="228" r="22"/><circle cx="1600" cy="236" r="18"/></g>
<rect x="1510" y="250" width="110" height="50" rx="10" fill="{WOOD}"/>
<path d="M1520,266 L1610,266 M1520,284 L1610,284" stroke="{WOOD_SHADE}" stroke-width="5"/>
<path d="M1650,300 L1700,300 L1692,250 L1658,250 Z" fill="{PRIMARY}"/>
<rect x="1652" y="244" width="46" height="12" rx="6" fill="{PRIMARY_SHADE}"/>
<path d="M1675,246 Q1640,210 1650,170 Q1680,200 1675,246 Z M1675,246 Q1700,200 1690,160 Q1665,200 1675,246 Z M1675,246 Q1715,225 1725,190 Q1690,205 1675,246 Z" fill="{SECONDARY_SHADE}"/>
<!-- counter: top seen from above, front edge, cupboards -->
<rect x="{LEFT}" y="650" width="{WIDE}" height="115" fill="#f0b37a"/>
<rect x="{LEFT}" y="650" width="{WIDE}" height="10" fill="{WOOD_SHADE}" opacity="0.35"/>
<path d="M{LEFT},700 L{RIGHT},700" stroke="#ffffff" stroke-opacity="0.18" stroke-width="14"/>
<rect x="{LEFT}" y="765" width="{WIDE}" height="24" fill="{WOOD}"/>
<path d="M{LEFT},765 L{RIGHT},765" stroke="{INK}" stroke-opacity="0.3" stroke-width="3"/>
<rect x="{LEFT}" y="789" width="{WIDE}" height="211" fill="{WOOD}"/>
<rect x="{LEFT}" y="789" width="{WIDE}" height="12" fill="{WOOD_SHADE}" opacity="0.6"/>
{''.join(doors)}
<rect x="{LEFT}" y="990" width="{WIDE}" height="22" fill="{WOOD_SHADE}"/>
{floor}
<rect x="{LEFT}" y="1012" width="{WIDE}" height="8" fill="{INK}" opacity="0.18"/>
<!-- a basket of strawberries at the left of the counter -->
<ellipse cx="268" cy="724" rx="110" ry="14" fill="{INK}" opacity="0.12"/>
{''.join(berries)}
<path d="M170,680 L366,680 L350,722 Q346,730 336,730 L200,730 Q190,730 186,722 Z" fill="{WOOD}" {stroke()}/>
<path d="M184,694 L352,694 M192,710 L344,710" stroke="{WOOD_SHADE}" stroke-width="4"/>
<!-- the blender's lid, put aside -->
<ellipse cx="455" cy="728" rx="70" ry="10" fill="{INK}" opacity="0.12"/>
<path d="M390,722 L520,722 L512,700 Q510,694 502,694 L408,694 Q400,694 398,700 Z" fill="#5b4a66" {stroke()}/>
<rect x="434" y="680" width="42" height="16" rx="8" fill="#5b4a66" {stroke(3.5)}/>
<path d="M412,704 L470,704" stroke="#ffffff" stroke-opacity="0.35" stroke-width="4" stroke-linecap="round"/>
<!-- a stack of cups waiting for the slush, at the right -->
<ellipse cx="1690" cy="742" rx="52" ry="9" fill="{INK}" opacity="0.12"/>
<path d="M1652,600 L1728,600 L1716,738 Q1715,744 1708,744 L1672,744 Q1665,744 1664,738 Z" fill="{CREAM}" {stroke()}/>
<path d="M1656,640 L1724,640 M1658,672 L1722,672 M1661,704 L1719,704" stroke="{PINK}" stroke-width="9"/>
<path d="M1652,600 L1728,600 L1716,738 Q1715,744 1708,744 L1672,744 Q1665,744 1664,738 Z" fill="none" {stroke()}/>
<rect x="1646" y="590" width="88" height="14" rx="7" fill="{CREAM}" {stroke(3.5)}/>
<rect x="1646" y="574" width="88" height="14" rx="7" fill="{CREAM}" {stroke(3.5)}/>
<path d="M1672,614 L1666,720" stroke="#ffffff" stroke-opacity="0.8" stroke-width="6" stroke-linecap="round"/>
""", origin=(LEFT, TOP), defs=f"""
<linearGradient id="wall" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1000"><stop offset="0" stop-color="{WALL_WARM}"/><stop offset="1" stop-color="{WALL}"/></linearGradient>
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{SKY}"/><stop offset="1" stop-color="{GLASS}"/></linearGradient>
""")


# ---- crushing machine ------------------------------------------------------------------
# Its two layers are 2.6 x 3.75 with the origin at world (2.75, -0.575): pixel (x, y)
# is world (1.45 + x / 100, 1.3 - y / 100).
#   back: the base plate (y -2.45..-2.2), the pillars either side of the second bowl's
#     bay (x 1.8..3.7, y -2.2..-0.85), the chute, and the inside of the hopper.
#   front: the upper block (x 1.5..4.0, y -0.85..0.6) with the clear grinding chamber
#     (x 2.0..3.4, y -0.22..0.62) and the hopper's clear front (y 0.55..1.25, 1.8 wide
#     at the top). Both layers lie below anything carried, and so below the cubes, which
#     keep their carried order once the bowl has poured them: the cubes show through the
#     clear hopper and sink into the chamber, where the blades grind them.

HOPPER = "M40,8 L220,8 L186,76 L74,76 Z"


def crusher():
    write("crusher", 260, 375, f"""
<rect x="2" y="348" width="256" height="26" rx="12" fill="{SECONDARY_SHADE}" {stroke()}/>
<rect x="36" y="205" width="188" height="146" rx="10" fill="#bfece6" {stroke()}/>
<path d="M48,222 L48,338" stroke="#ffffff" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>
<rect x="10" y="205" width="28" height="146" rx="10" fill="{SECONDARY}" {stroke()}/>
<rect x="222" y="205" width="28" height="146" rx="10" fill="{SECONDARY}" {stroke()}/>
<path d="M100,212 L160,212 L150,232 L110,232 Z" fill="#5b4a66" {stroke()}/>
<path d="{HOPPER}" fill="#b7e9f6" {stroke()}/>
<path d="M70,20 L190,20" stroke="#ffffff" stroke-opacity="0.5" stroke-width="4" stroke-linecap="round"/>
""")
    blades = "".join(
        f'<path d="M125,124 L{125 + dx},{124 + dy}" stroke="#8fa3b8" stroke-width="9" stroke-linecap="round"/>'
        for dx, dy in [(-44, -10), (44, 10), (-14, 24), (14, -24)])
    write("crusher_front", 260, 375, f"""
<rect x="5" y="70" width="250" height="146" rx="24" fill="{SECONDARY}" {stroke()}/>
<path d="M9,190 Q9,212 30,212 L230,212 Q251,212 251,190 L251,182 L9,182 Z" fill="{SECONDARY_SHADE}"/>
<rect x="5" y="70" width="250" height="146" rx="24" fill="none" {stroke()}/>
{shine("M20,92 L20,150", 8, 0.6)}
<rect x="24" y="160" width="132" height="40" rx="12" fill="{CREAM}" {stroke(3.5)}/>
<path d="M40,181 L58,170 L76,186 L94,170 L112,186 L130,170 L142,178" fill="none" stroke="{SKY}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>
<circle cx="26" cy="86" r="4" fill="{SECONDARY_SHADE}"/><circle cx="234" cy="86" r="4" fill="{SECONDARY_SHADE}"/>
<circle cx="234" cy="130" r="4" fill="{SECONDARY_SHADE}"/><circle cx="26" cy="130" r="4" fill="{SECONDARY_SHADE}"/>
<!-- the grinding chamber: a clear window onto the blades -->
<rect x="55" y="66" width="140" height="86" rx="18" fill="#3f6f86" {stroke()}/>
<rect x="61" y="72" width="128" height="74" rx="13" fill="#5d9bb5"/>
{blades}
<circle cx="125" cy="124" r="9" fill="#c7d6e3" {stroke(3)}/>
<rect x="55" y="66" width="140" height="86" rx="18" fill="{GLASS}" fill-opacity="0.3" {stroke()}/>
{shine("M66,82 L66,120", 5, 0.9)}
<!-- the hopper's clear front -->
<path d="{HOPPER}" fill="{GLASS}" fill-opacity="0.38" {stroke()}/>
{shine("M56,20 L80,62", 7, 0.75)}
{shine("M76,18 L84,32", 4, 0.6)}
<rect x="32" y="2" width="196" height="14" rx="7" fill="{SECONDARY}" {stroke(3.5)}/>
""")
    # The crusher's switch: a red push button on a ring, 0.72 across.
    write("crusher_switch", 72, 72, f"""
<circle cx="36" cy="38" r="32" fill="{CREAM}" {stroke()}/>
<circle cx="36" cy="40" r="21" fill="#c81d3a" {stroke(3)}/>
<circle cx="36" cy="35" r="21" fill="{STRAWBERRY}" {stroke(3)}/>
<path d="M28,27 Q33,22 40,23" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="4" stroke-linecap="round"/>
""")


# ---- bowls -------------------------------------------------------------------------------
# 2.2 x 1.3, origin at the centre. The opening is an ellipse centred 0.3 above the
# origin, 2.0 wide and 0.44 deep: its front edge dips to 0.08 above the origin. The
# bottom of the foot is 0.61 below the origin. What lies in a bowl is drawn between the
# bowl and its front, which hides everything below the opening's front edge.

BOWL_OUTER = "M10,35 C10,88 48,116 110,116 C172,116 210,88 210,35"
BOWL_FRONT = "M10,35 A100,22 0 0,0 210,35 C210,88 172,116 110,116 C48,116 10,88 10,35 Z"


def bowl(name, colour, shade, inside, pattern):
    write(name, 220, 130, f"""
<rect x="72" y="104" width="76" height="22" rx="8" fill="{shade}" {stroke()}/>
<path d="{BOWL_OUTER} Z" fill="{colour}" {stroke()}/>
<ellipse cx="110" cy="35" rx="100" ry="22" fill="{inside}" {stroke()}/>
<path d="M24,35 A86,15 0 0,1 196,35" fill="none" stroke="{INK}" stroke-opacity="0.15" stroke-width="8"/>
""")
    write(f"{name}_front", 220, 130, f"""
<path d="{BOWL_FRONT}" fill="{colour}"/>
<path d="M14,64 C30,98 70,112 110,112 C150,112 190,98 206,64 L206,80 C190,106 150,114 110,114 C70,114 30,106 14,80 Z" fill="{shade}" opacity="0.6"/>
{pattern}
<path d="{BOWL_FRONT}" fill="none" {stroke()}/>
{shine("M34,66 Q44,88 66,98", 7, 0.65)}
""")


def bowls():
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{CREAM}" opacity="0.8"/>'
                   for x, y in [(60, 80), (95, 92), (130, 92), (165, 80), (112, 72), (78, 66), (148, 66)])
    bowl("bowl", PINK, "#e0507f", "#ffe3ee", dots)
    stripe = (f'<path d="M18,70 C40,96 80,104 110,104 C140,104 180,96 202,70" fill="none" stroke="{CREAM}" stroke-width="8" stroke-linecap="round" opacity="0.85"/>'
              f'<path d="M40,60 C60,76 90,80 110,80 C130,80 160,76 180,60" fill="none" stroke="{PRIMARY}" stroke-width="5" stroke-linecap="round" opacity="0.8"/>')
    bowl("bowl2", YELLOW, "#e8b820", "#fff6cf", stripe)


# ---- ice -------------------------------------------------------------------------------------

def ice():
    # A cube, 0.5 across.
    write("ice_cube", 50, 50, f"""
<rect x="4" y="4" width="42" height="42" rx="10" fill="{ICE}" {stroke(3.5)}/>
<path d="M8,30 L8,36 Q8,42 14,42 L36,42 Q42,42 42,36 L42,28" fill="none" stroke="{ICE_SHADE}" stroke-width="5" stroke-linecap="round"/>
{shine("M13,13 L22,13", 5, 0.95)}
{shine("M13,13 L13,21", 5, 0.95)}
""")
    # The heap of crushed ice on the second bowl, 1.46 x 0.54, origin at the middle of the
    # bottom edge (pivot 0.5, 0). It lies in a layer the scene draws at 1.3 times, where
    # it is 1.9 x 0.7 and its bottom edge follows the bowl's opening: 0.03 above the
    # origin in the middle, 0.18 at the ends. Drawn smaller so that, flattened and
    # mirrored when the bowl pours, it stays inside the bowl.
    bumps = ("M6,52 Q10,34 26,32 Q30,16 48,16 Q56,4 74,8 Q86,0 100,6 Q116,0 128,8 Q146,4 152,18 "
             "Q170,16 172,32 Q186,34 184,52")
    flecks = "".join(f'<path d="M{x},{y} l6,-3 l2,6 z" fill="{ICE_SHADE}"/>'
                     for x, y in [(40, 36), (70, 24), (98, 40), (126, 26), (150, 40), (60, 50), (118, 52), (86, 18)])
    write("crushed_ice", 146, 54, f"""
<g transform="scale({146 / 190:.5f} {54 / 70:.5f})">
<path d="{bumps} Q140,72 95,67 Q50,72 6,52 Z" fill="{ICE}" {stroke(5.2)}/>
{flecks}
{shine("M34,30 Q44,20 58,20", 6.5, 0.9)}
</g>
""")
    # The crushed ice in the second bowl under the heap, 1.31 x 0.35 (1.7 x 0.45 in the
    # layer drawn at 1.3 times): it lies below the opening's front edge, so the bowl's
    # front hides it until the bowl tips.
    write("ice_layer", 131, 35, f"""
<g transform="scale({131 / 170:.5f} {35 / 45:.5f})">
<path d="M2,4 L168,4 C160,30 122,43 85,43 C48,43 10,30 2,4 Z" fill="{ICE}" {stroke(3.9)}/>
<path d="M20,12 L150,12" stroke="{ICE_SHADE}" stroke-width="5" stroke-linecap="round"/>
</g>
""")
    # Crushed ice piled in the blender, 2.55 x 0.9, flat at the bottom.
    chunks = "".join(f'<rect x="{x}" y="{y}" width="16" height="14" rx="4" fill="{ICE}" {stroke(2.5)} transform="rotate({r} {x + 8} {y + 7})"/>'
                     for x, y, r in [(30, 40, 15), (70, 22, -10), (112, 14, 20), (156, 20, -15), (200, 36, 10),
                                     (52, 62, -20), (96, 50, 8), (140, 54, -6), (186, 62, 18), (122, 70, 0)])
    write("blender_ice", 255, 90, f"""
<path d="M4,88 Q4,40 40,32 Q60,8 96,12 Q128,0 160,12 Q196,8 214,32 Q251,40 251,88 Z" fill="{ICE}" fill-opacity="0.92" {stroke(3.5)}/>
{chunks}
""")


# ---- blender -------------------------------------------------------------------------------
# The jar, 3.1 x 2.6 with the origin at the centre (the handle is on the left, the right
# stays empty so the origin is the middle of the jar). Pixel (x, y) is local
# (x / 100 - 1.55, 1.3 - y / 100). Its inside is 1.92 wide (x -0.96..0.96) and 2.0 high
# (y -1.0..1.0), open at the top; the collar under it reaches y -1.25 and sits in the
# motor base.

def blender():
    marks = "".join(f'<path d="M236,{y} L250,{y}" stroke="{INK}" stroke-opacity="0.45" stroke-width="3" stroke-linecap="round"/>'
                    for y in (80, 120, 160, 200))
    write("blender", 310, 260, f"""
<path d="M54,70 C4,70 4,190 54,190" fill="none" stroke="{INK}" stroke-width="26" stroke-linecap="round"/>
<path d="M54,70 C4,70 4,190 54,190" fill="none" stroke="#5b4a66" stroke-width="16" stroke-linecap="round"/>
<path d="M70,228 L240,228 L232,254 Q231,257 226,257 L84,257 Q79,257 78,254 Z" fill="#5b4a66" {stroke()}/>
<path d="M51,26 L259,26 L259,222 Q259,232 249,232 L61,232 Q51,232 51,222 Z" fill="{GLASS}" fill-opacity="0.5"/>
{shine("M70,46 L70,200", 10, 0.8)}
{shine("M88,46 L88,90", 5, 0.6)}
{marks}
<path d="M51,26 L259,26 L259,222 Q259,232 249,232 L61,232 Q51,232 51,222 Z" fill="none" {stroke()}/>
<path d="M46,20 L264,20 L272,10" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M46,20 L264,20 L272,10" fill="none" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>
""")
    # The juice, a plain shape drawn at a set size: it stretches upwards as it fills.
    write("juice", 96, 100, f"""
<rect x="0" y="0" width="96" height="100" fill="url(#slush)"/>
<rect x="10" y="0" width="12" height="100" fill="#ffffff" fill-opacity="0.35"/>
<rect x="80" y="0" width="16" height="100" fill="{SLUSH_SHADE}" fill-opacity="0.6"/>
""", defs=f'<linearGradient id="slush" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff7394"/><stop offset="1" stop-color="{SLUSH}"/></linearGradient>')
    # The motor base, 2.4 x 1.4: the jar's collar sits on its top (0.62 above the origin).
    write("blender_base", 240, 140, f"""
<rect x="60" y="4" width="120" height="14" rx="6" fill="#5b4a66" {stroke()}/>
<path d="M34,16 L206,16 Q220,16 222,30 L234,118 Q236,132 222,132 L18,132 Q4,132 6,118 L18,30 Q20,16 34,16 Z" fill="{PRIMARY}" {stroke()}/>
<path d="M10,104 L230,104 L232,118 Q234,130 222,130 L18,130 Q6,130 8,118 Z" fill="{PRIMARY_SHADE}"/>
<path d="M34,16 L206,16 Q220,16 222,30 L234,118 Q236,132 222,132 L18,132 Q4,132 6,118 L18,30 Q20,16 34,16 Z" fill="none" {stroke()}/>
{shine("M32,34 L26,92", 8, 0.55)}
<rect x="62" y="18" width="116" height="88" rx="22" fill="{CREAM}" {stroke(3.5)}/>
<rect x="30" y="132" width="34" height="8" rx="4" fill="{INK}"/><rect x="176" y="132" width="34" height="8" rx="4" fill="{INK}"/>
""")
    # The blender's switch: a green power button, 0.6 across.
    write("blender_switch", 60, 60, f"""
<circle cx="30" cy="32" r="26" fill="#2a9a45" {stroke()}/>
<circle cx="30" cy="28" r="26" fill="#3fbf5a" {stroke()}/>
<path d="M21,20 A12,12 0 1,0 39,20" fill="none" stroke="{CREAM}" stroke-width="5" stroke-linecap="round"/>
<path d="M30,14 L30,28" stroke="{CREAM}" stroke-width="5" stroke-linecap="round"/>
""")


# ---- hints -------------------------------------------------------------------------------

def hints():
    # Where a bowl goes, lit up when a switch is tapped before its ice is in: drawn at the
    # size of the machine's drop rectangle (about 2.4 square), a dashed yellow frame over
    # a light wash, and an arrow down into the machine.
    write("drop_place", 240, 240, f"""
<rect x="10" y="10" width="220" height="220" rx="36" fill="{YELLOW}" fill-opacity="0.28"/>
<rect x="10" y="10" width="220" height="220" rx="36" fill="none" stroke="{YELLOW}" stroke-width="10" stroke-dasharray="26 16" stroke-linecap="round"/>
<rect x="22" y="22" width="196" height="196" rx="26" fill="none" stroke="{CREAM}" stroke-width="4" stroke-opacity="0.8"/>
<path d="M120 78 v64 M96 120 l24 26 l24 -26" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>
""")
    # The bubble of the hint line, 6.4 x 0.9 over the drawers: cream on a wood shade.
    write("hint_bubble", 640, 90, f"""
<rect x="5" y="11" width="630" height="74" rx="37" fill="{WOOD_SHADE}" {stroke(5)}/>
<rect x="5" y="5" width="630" height="74" rx="37" fill="{CREAM}" {stroke(5)}/>
<rect x="60" y="14" width="520" height="10" rx="5" fill="#ffffff" opacity="0.8"/>
""")


if __name__ == "__main__":
    background()
    crusher()
    bowls()
    ice()
    blender()
    hints()
