#!/usr/bin/env python3
"""Draws the drinks-counter sprites under assets/sprites/GamePlay/ (all but bgs/).

Run from anywhere: python3 tools/art/gameplay_sprites.py. SVGs are drawn at 100 px per
world unit; the comments give each sprite's size in world units and where its origin
(the object's position) falls, which the scene layout relies on.
"""
import math
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "assets" / "sprites" / "GamePlay"

INK = "#3b2340"
CREAM = "#fff7ea"
WOOD, WOOD_SHADE = "#e39b54", "#b86b35"
WALL, WALL_WARM = "#ffd6a5", "#ffc078"
PRIMARY, PRIMARY_SHADE = "#ff8a3d", "#d9652a"
SECONDARY, SECONDARY_SHADE = "#2ec4b6", "#1f9187"
PINK, YELLOW, SKY, GRAPE = "#ff6b9d", "#ffd23f", "#7bdff2", "#9b5de5"
GLASS = "#dff6ff"
# Each far from the others and from an empty glass (GLASS) or white ice: milk is a
# warm cream, not a grey that reads as an empty glass.
JUICES = {"mango": "#f3db14", "carrot": "#f0501c", "orange": "#ff9f1a",
          "strawberry": "#e3124f", "coffee": "#823b10", "milk": "#efd6ad"}
SKIN, HAIR = "#ffcf9e", "#6b3e26"
LEAF = "#4caf50"


def write(name, width, height, body):
    path = OUT / f"{name}.svg"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n{body.strip()}\n</svg>\n')


def stroke(width=4):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def tube(d, colour, width, dash=None, dash_colour=None):
    """A rounded tube along a path: ink outline, colour, optional stripes."""
    out = (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width + 5}" stroke-linecap="round" stroke-linejoin="round"/>'
           f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>')
    if dash:
        out += f'<path d="{d}" fill="none" stroke="{dash_colour}" stroke-width="{width}" stroke-dasharray="{dash}"/>'
    return out


# ---- glasses -------------------------------------------------------------------------
# Each kind has a back (drawn behind the liquid), a front layer (outline, rim, shine,
# drawn in front of it) and a liquid layer: a plain shape drawn at a set size and
# tinted with the juice colour. The origin is the centre of the sprite.

# Kind 0: tumbler, 0.9 x 1.6; inside from y -0.66 up, walls about +-0.37.
TUMBLER = "M3,3 L87,3 L82.5,148 Q82,156 74,156 L16,156 Q8,156 7.5,148 Z"
# Kind 1: jar mug with a handle on the left, 1.5 x 1.3; walls +-0.47, inside from -0.5.
JAR_MUG = "M28,9 L122,9 L122,117 Q122,127 112,127 L38,127 Q28,127 28,117 Z"
# Kind 2: tall shake glass with a flared lip, 1.2 x 1.6; walls +-0.51, inside from -0.66.
SHAKE = "M3,3 L117,3 L111,36 L111,146 L102,150 L108,156 Q108,158 104,158 L16,158 Q12,158 12,156 L18,150 L9,146 L9,36 Z"


def glasses():
    # back layers
    write("glass/glass0", 90, 160, f"""
<path d="{TUMBLER}" fill="{GLASS}" fill-opacity="0.55"/>
<ellipse cx="45" cy="6" rx="41" ry="4" fill="#ffffff" fill-opacity="0.6"/>""")
    write("glass/glass1", 150, 130, f"""
<path d="{JAR_MUG}" fill="{GLASS}" fill-opacity="0.55"/>
<ellipse cx="75" cy="10" rx="46" ry="4" fill="#ffffff" fill-opacity="0.6"/>""")
    write("glass/glass2", 120, 160, f"""
<path d="{SHAKE}" fill="{GLASS}" fill-opacity="0.55"/>
<ellipse cx="60" cy="6" rx="55" ry="4" fill="#ffffff" fill-opacity="0.6"/>""")
    # front layers
    write("glass/glass0_front", 90, 160, f"""
<path d="M8.5,146 L81.5,146 L81,150 Q80,154 74,154 L16,154 Q10,154 9,150 Z" fill="#ffffff" fill-opacity="0.45"/>
<path d="M18,22 L15,128" stroke="#ffffff" stroke-opacity="0.8" stroke-width="7" stroke-linecap="round"/>
<path d="M28,20 L27,40" stroke="#ffffff" stroke-opacity="0.6" stroke-width="4" stroke-linecap="round"/>
<path d="{TUMBLER}" fill="none" {stroke()}/>
<path d="M5,4 Q45,12 85,4" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>""")
    write("glass/glass1_front", 150, 130, f"""
<path d="M28,42 C-2,42 -2,104 28,104" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>
<path d="M28,42 C-2,42 -2,104 28,104" fill="none" stroke="#eaf9ff" stroke-width="9" stroke-linecap="round"/>
<rect x="26" y="3" width="98" height="14" rx="5" fill="#ffffff" fill-opacity="0.5" {stroke()}/>
<path d="M30,115 L120,115 L120,118 Q120,125 112,125 L38,125 Q30,125 30,118 Z" fill="#ffffff" fill-opacity="0.45"/>
<path d="M40,26 L40,105" stroke="#ffffff" stroke-opacity="0.8" stroke-width="7" stroke-linecap="round"/>
<path d="{JAR_MUG}" fill="none" {stroke()}/>
<path d="M30,23 L120,23" stroke="#ffffff" stroke-opacity="0.7" stroke-width="2.5"/>""")
    write("glass/glass2_front", 120, 160, f"""
<path d="M12,146 L108,146 L102,150 L18,150 Z" fill="#ffffff" fill-opacity="0.45"/>
<path d="M20,40 L20,132" stroke="#ffffff" stroke-opacity="0.8" stroke-width="8" stroke-linecap="round"/>
<path d="M14,12 L20,30" stroke="#ffffff" stroke-opacity="0.6" stroke-width="4" stroke-linecap="round"/>
<path d="{SHAKE}" fill="none" {stroke()}/>
<path d="M5,4 Q60,13 115,4" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>""")
    # liquid layers: flat, so they may be drawn upside down (a negative height)
    for kind, (w, h) in enumerate([(71, 108), (86, 76), (93, 102)]):
        band = round(w * 0.14)
        write(f"glass/glass{kind}_liquid", w, h, f"""
<rect x="0" y="0" width="{w}" height="{h}" fill="#e2e2e2"/>
<rect x="{band}" y="0" width="{band}" height="{h}" fill="#ffffff"/>""")
    # a glint shown on the glass of an order with no cream
    write("glass/glint", 24, 24, f"""
<path d="M12,1 Q13.5,10.5 23,12 Q13.5,13.5 12,23 Q10.5,13.5 1,12 Q10.5,10.5 12,1 Z" fill="#ffffff" stroke="{SKY}" stroke-width="1.5"/>""")


# ---- juice containers ----------------------------------------------------------------
# A jar of 1.08 x 1.8 (origin at its centre) in two layers around the juice, which is
# drawn at a set size of 1.02 wide and as high as the juice left, growing upwards.

def containers():
    body = "M4,26 L104,26 L104,160 Q104,176 88,176 L20,176 Q4,176 4,160 Z"
    write("juice/jar_back", 108, 180, f'<path d="{body}" fill="{GLASS}" fill-opacity="0.55"/>')
    write("juice/jar_front", 108, 180, f"""
<path d="M16,42 L16,158" stroke="#ffffff" stroke-opacity="0.75" stroke-width="8" stroke-linecap="round"/>
<path d="{body}" fill="none" {stroke()}/>
<rect x="14" y="4" width="80" height="22" rx="7" fill="{WOOD_SHADE}" {stroke()}/>
<path d="M22,11 L86,11" stroke="{WOOD}" stroke-width="4" stroke-linecap="round"/>""")
    for name, colour in JUICES.items():
        write(f"juice/{name}", 102, 147, f"""
<rect x="0" y="0" width="102" height="147" fill="{colour}"/>
<rect x="12" y="0" width="12" height="147" fill="#ffffff" fill-opacity="0.35"/>""")


# ---- fruits, cream, candy, ice, straws ------------------------------------------------

def citrus_wheel(rind, pith, flesh):
    def rim(a):
        return f"{25 + 15 * math.cos(a):.1f},{25 + 15 * math.sin(a):.1f}"
    step = math.pi / 4
    wedges = "".join(
        f'<path d="M25,25 L{rim(i * step)} A15,15 0 0 1 {rim((i + 1) * step)} Z" fill="{flesh}" stroke="{pith}" stroke-width="2"/>'
        for i in range(8))
    return f"""
<circle cx="25" cy="25" r="22" fill="{rind}" {stroke()}/>
<circle cx="25" cy="25" r="17" fill="{pith}"/>
{wedges}
<path d="M11,16 Q16,8 25,7" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="3" stroke-linecap="round"/>"""


def toppings():
    # 0.5 x 0.5 each, origin at the centre: orange, strawberry, peach, lemon, kiwi
    write("FruitDeco/Fruit0", 50, 50, citrus_wheel("#ff9f1c", "#ffe0a8", "#ffb347"))
    write("FruitDeco/Fruit1", 50, 50, f"""
<path d="M25,47 C8,40 3,24 8,16 C13,9 21,11 25,14 C29,11 37,9 42,16 C47,24 42,40 25,47 Z" fill="#ff3b4f" {stroke()}/>
<path d="M14,13 L20,4 L25,11 L30,4 L36,13 Q25,17 14,13 Z" fill="#4caf50" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<g fill="{YELLOW}"><ellipse cx="17" cy="24" rx="1.8" ry="2.6"/><ellipse cx="27" cy="22" rx="1.8" ry="2.6"/><ellipse cx="35" cy="26" rx="1.8" ry="2.6"/>
<ellipse cx="21" cy="33" rx="1.8" ry="2.6"/><ellipse cx="31" cy="35" rx="1.8" ry="2.6"/><ellipse cx="25" cy="41" rx="1.8" ry="2.6"/></g>
<path d="M12,22 Q12,18 15,16" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="3" stroke-linecap="round"/>""")
    write("FruitDeco/Fruit2", 50, 50, f"""
<path d="M4,30 A21,21 0 0 1 46,30 Q25,22 4,30 Z" fill="#ff7a63" {stroke()}/>
<path d="M9,29 A16,16 0 0 1 41,29 Q25,23 9,29 Z" fill="#ffc07a"/>
<path d="M4,30 Q25,22 46,30 Q25,46 4,30 Z" fill="#ffd59a" {stroke()}/>
<ellipse cx="25" cy="32" rx="6" ry="3.5" fill="#c8643c"/>
<path d="M13,17 Q18,12 25,11" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="3" stroke-linecap="round"/>""")
    write("FruitDeco/Fruit3", 50, 50, citrus_wheel("#ffd93b", "#fff6c2", "#ffe97a"))
    kiwi_seeds = "".join(
        f'<ellipse cx="{25 + 9 * math.cos(i * math.pi / 5):.1f}" cy="{25 + 9 * math.sin(i * math.pi / 5):.1f}" rx="1.4" ry="2.2" fill="{INK}"/>'
        for i in range(10))
    write("FruitDeco/Fruit4", 50, 50, f"""
<circle cx="25" cy="25" r="22" fill="#8d6e3f" {stroke()}/>
<circle cx="25" cy="25" r="18" fill="#8bc34a"/>
<circle cx="25" cy="25" r="6" fill="#f1f8c8"/>
{kiwi_seeds}
<path d="M11,16 Q16,8 25,7" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="3" stroke-linecap="round"/>""")

    # cream dome, 0.75 x 0.45
    write("toppings/cream", 75, 45, f"""
<path d="M4,41 Q1,29 13,27 Q11,13 27,13 Q30,3 41,5 Q52,9 46,14 Q63,12 61,27 Q74,29 71,41 Z" fill="{CREAM}" {stroke()}/>
<path d="M13,28 Q36,35 61,28 M27,14 Q38,20 47,14" fill="none" stroke="{WALL}" stroke-width="3" stroke-linecap="round"/>
<ellipse cx="24" cy="22" rx="6" ry="3" fill="#ffffff"/>""")
    # candy cluster on the cream, 0.5 x 0.3
    write("toppings/candy", 50, 30, f"""
<g stroke="{INK}" stroke-width="2.5">
<circle cx="11" cy="20" r="7" fill="{PINK}"/><circle cx="25" cy="16" r="8" fill="{YELLOW}"/>
<circle cx="39" cy="20" r="7" fill="{SKY}"/><circle cx="18" cy="9" r="5.5" fill="{GRAPE}"/>
<circle cx="33" cy="8" r="5.5" fill="{PINK}"/></g>
<g stroke-linecap="round" stroke-width="2.5"><path d="M5,28 L9,26" stroke="{GRAPE}"/><path d="M43,28 L47,25" stroke="{YELLOW}"/></g>
<circle cx="22" cy="12" r="2.2" fill="#ffffff"/>""")
    # single candy pieces for the player's glass, 0.16 x 0.16
    for i, colour in enumerate([PINK, YELLOW, SKY, GRAPE]):
        write(f"toppings/candy_piece{i}", 16, 16, f"""
<circle cx="8" cy="8" r="6" fill="{colour}" stroke="{INK}" stroke-width="2"/>
<circle cx="6" cy="6" r="1.6" fill="#ffffff"/>""")
    # ice cubes, 0.24 x 0.24
    for name, fill in [("cube", "#e9fbff"), ("flavoured", "#ff9ec4")]:
        write(f"ice/{name}", 24, 24, f"""
<rect x="2" y="2" width="20" height="20" rx="5" fill="{fill}" fill-opacity="0.85" stroke="{INK}" stroke-width="2.5"/>
<path d="M6,9 L6,6 L10,6" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"/>""")

    # plain bendy straw, 0.6 x 1.8: its origin is the bottom end (drawn with pivot 0.5, 0)
    write("straw/straw", 60, 180, tube("M30,174 L37,44 Q39,20 55,9", "#ffffff", 7, "9 9", PINK))
    # spiral straw, 0.5 x 1.6: its origin is the centre
    write("straw/spiral", 50, 160, tube(
        "M25,155 L25,88 C44,84 44,74 25,69 C6,64 6,54 25,49 C44,44 44,34 25,29 L25,6", SKY, 6, "7 7", GRAPE))


# ---- people --------------------------------------------------------------------------
# 2.4 x 4.6, origin at the centre; the body runs on below the counter line.

def face(skin, hair_path, hair):
    return f"""
<rect x="106" y="128" width="28" height="34" fill="{skin}" {stroke(3)}/>
<circle cx="60" cy="92" r="11" fill="{skin}" {stroke(3)}/>
<circle cx="180" cy="92" r="11" fill="{skin}" {stroke(3)}/>
<circle cx="120" cy="85" r="60" fill="{skin}" {stroke()}/>
<path d="{hair_path}" fill="{hair}" {stroke()}/>
<ellipse cx="99" cy="90" rx="6" ry="8" fill="{INK}"/><ellipse cx="141" cy="90" rx="6" ry="8" fill="{INK}"/>
<circle cx="101" cy="87" r="2.2" fill="#ffffff"/><circle cx="143" cy="87" r="2.2" fill="#ffffff"/>
<circle cx="84" cy="110" r="9" fill="{PINK}" fill-opacity="0.45"/><circle cx="156" cy="110" r="9" fill="{PINK}" fill-opacity="0.45"/>
<path d="M102,112 Q120,128 138,112" fill="none" {stroke()}/>
<ellipse cx="96" cy="52" rx="12" ry="6" fill="#ffffff" fill-opacity="0.35"/>"""


def arm(d, sleeve, hand_at, skin):
    x, y = hand_at
    return tube(d, sleeve, 26) + f'<circle cx="{x}" cy="{y}" r="15" fill="{skin}" {stroke()}/>'


BARTENDER_HAIR = "M60,88 Q54,22 120,20 Q186,22 180,88 Q172,54 140,50 Q150,62 128,60 Q104,58 96,48 Q70,54 60,88 Z"
LEFT_ARM_DOWN = "M66,182 Q50,230 44,286"
RIGHT_ARM_DOWN = "M174,182 Q190,230 196,286"


def bartender(right_arm, left_arm=None):
    torso = f"""
<path d="M52,214 Q50,156 120,152 Q190,156 188,214 L194,460 L46,460 Z" fill="{SECONDARY}" {stroke()}/>
<path d="M80,250 L160,250 L168,460 L72,460 Z" fill="{CREAM}" {stroke(3)}/>
<path d="M86,250 L102,162 M154,250 L138,162" stroke="{CREAM}" stroke-width="6"/>
<path d="M106,156 L96,146 L96,168 Z M134,156 L144,146 L144,168 Z" fill="{PINK}" {stroke(3)}/>
<circle cx="120" cy="157" r="6" fill="{PINK}" {stroke(3)}/>
<path d="M64,200 Q62,176 84,168" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="6" stroke-linecap="round"/>"""
    if left_arm is None:
        left_arm = arm(LEFT_ARM_DOWN, SECONDARY, (44, 296), SKIN)
    return torso + left_arm + right_arm + face(SKIN, BARTENDER_HAIR, HAIR)


# The topping poses. The character stands a step left of the player's glass and serves
# with the arm on the screen's right (its shoulder at (174, 182)). The drop poses hold a
# hand out over the glass; the others leave that arm off, to be drawn by a separate arm
# sprite that turns about the shoulder. These are 480 wide, the body in the middle 240,
# so the origin is still the middle of the body and the arm may reach far out.
SERVING_SHOULDER = (174, 182)


def wide(body):
    return f'<g transform="translate(120,0)">{body}</g>'


def held_out(hand):
    """The serving arm bent out to an open hand held palm up at `hand`."""
    x, y = hand
    sx, sy = SERVING_SHOULDER
    elbow = (sx + (x - sx) * 0.35 + 34, sy + (y - sy) * 0.35 + 40)
    return tube(f"M{sx},{sy} Q{elbow[0]:.0f},{elbow[1]:.0f} {x},{y + 8}", SECONDARY, 26) + f"""
<ellipse cx="{x}" cy="{y + 6}" rx="22" ry="12" fill="{SKIN}" {stroke()}/>
<path d="M{x - 16},{y + 2} Q{x},{y + 10} {x + 16},{y + 2}" fill="none" stroke="{INK}" stroke-width="2" stroke-opacity="0.5"/>"""


def reach_arm(name, length, scoop=False):
    """A sleeve and hand pointing straight down from the shoulder, for an arm that turns.

    It is 0.4 wide; the shoulder sits 0.2 below the top (the scene sets the pivot there)
    and the hand `length` world units below the shoulder. With `scoop` the hand holds a
    cream scoop instead, whose cream (a separate sprite) sits `length` below the shoulder.
    """
    top, width = 20, 40
    reach = round(length * 100)
    hand = reach - 40 if scoop else reach
    height = top + reach + 34
    body = tube(f"M20,{top} L20,{top + hand - 14}", SECONDARY, 24)
    body += f'<path d="M10,{top + hand - 22} L30,{top + hand - 22}" stroke="{SECONDARY_SHADE}" stroke-width="6" stroke-linecap="round"/>'
    if scoop:
        head = top + reach - 12
        body += (f'<path d="M20,{top + hand} L20,{head}" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
                 f'<path d="M20,{top + hand} L20,{head}" stroke="#c9c3d6" stroke-width="5" stroke-linecap="round"/>'
                 f'<circle cx="20" cy="{head}" r="17" fill="#c9c3d6" {stroke()}/>'
                 f'<path d="M9,{head - 6} Q14,{head - 13} 22,{head - 13}" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>')
    body += f'<circle cx="20" cy="{top + hand}" r="14" fill="{SKIN}" {stroke()}/>'
    write(f"chr/{name}", width, height, body)


def people():
    write("chr/standing", 240, 460, bartender(arm(RIGHT_ARM_DOWN, SECONDARY, (196, 296), SKIN)))
    # pouring: the right hand up by the juice taps
    write("chr/pose 1", 240, 460, bartender(arm("M174,182 Q216,150 212,70", SECONDARY, (212, 60), SKIN)))
    # the topping poses (see SERVING_SHOULDER)
    write("chr/body_reach", 480, 460, wide(bartender("")))
    write("chr/pose ice", 480, 460, wide(bartender(held_out((239, 154)))))
    write("chr/pose candy", 480, 460, wide(bartender(held_out((244, 198)))))
    reach_arm("arm_fruit", 0.89)
    reach_arm("arm_scoop", 0.88, scoop=True)
    reach_arm("arm_straw", 0.76)
    reach_arm("arm_spiral", 0.76)
    hair = "M58,96 Q50,26 120,22 Q190,26 182,96 Q176,60 150,50 Q120,64 88,52 Q62,62 58,96 Z"
    bun = f'<circle cx="120" cy="22" r="20" fill="#5a2d6b" {stroke()}/>'
    skin = "#f2b48a"
    body = f"""
<path d="M52,214 Q50,156 120,152 Q190,156 188,214 L194,460 L46,460 Z" fill="{SKY}" {stroke()}/>
<path d="M96,156 Q120,186 144,156" fill="{CREAM}" {stroke(3)}/>
<path d="M64,200 Q62,176 84,168" fill="none" stroke="#ffffff" stroke-opacity="0.4" stroke-width="6" stroke-linecap="round"/>"""
    write("customer", 240, 460, body + arm(LEFT_ARM_DOWN, SKY, (44, 296), skin)
          + arm(RIGHT_ARM_DOWN, SKY, (196, 296), skin) + bun + face(skin, hair, "#5a2d6b"))


# ---- counter and furniture ------------------------------------------------------------

def furniture():
    # counter: 24.4 x 4.42, its top edge is where glasses stand. Its middle 17.7 is the
    # play area's width and its top 2.62 the play area's foot; the rest (the counter on
    # to the sides, the floor under it) shows on screens of other shapes.
    side = 335  # the play area's left edge in the picture
    panels = "".join(
        f'<rect x="{x}" y="62" width="255" height="150" rx="18" fill="#eaa865" stroke="{WOOD_SHADE}" stroke-width="5"/>'
        f'<path d="M{x + 16},78 L{x + 120},78" stroke="#ffffff" stroke-opacity="0.35" stroke-width="5" stroke-linecap="round"/>'
        for x in range(side + 20 - 2 * 295, 2440, 295))
    tiles = "".join(
        f'<rect x="{x}" y="{y}" width="80" height="40" fill="{WALL_WARM if (x // 80 + y // 40) % 2 else WALL}"/>'
        for y in range(272, 442, 40) for x in range(-40, 2440, 80))
    write("counter", 2440, 442, f"""
{tiles}
<rect x="0" y="272" width="2440" height="10" fill="{INK}" fill-opacity="0.18"/>
<rect x="-10" y="40" width="2460" height="232" fill="{WOOD}"/>
{panels}
<rect x="-10" y="228" width="2460" height="44" fill="{WOOD_SHADE}"/>
<path d="M-10,228 L2450,228" stroke="{INK}" stroke-opacity="0.35" stroke-width="3"/>
<path d="M-10,272 L2450,272" stroke="{INK}" stroke-opacity="0.35" stroke-width="3"/>
<rect x="-10" y="24" width="2460" height="16" fill="{WOOD_SHADE}"/>
<rect x="-10" y="2" width="2460" height="22" fill="#f0b37a" {stroke()}/>
<path d="M0,10 L2440,10" stroke="#ffffff" stroke-opacity="0.35" stroke-width="4"/>""")
    # rack behind the topping buttons: 7.45 x 2.5, ledges under both rows of tiles (their
    # feet 1.2 and 2.35 below its top); the counter hides its foot
    write("rack", 745, 250, f"""
<rect x="2" y="2" width="741" height="246" rx="18" fill="#c98249" {stroke()}/>
<rect x="10" y="120" width="725" height="14" rx="6" fill="{WOOD}" {stroke(3)}/>
<rect x="10" y="234" width="725" height="14" rx="6" fill="{WOOD}" {stroke(3)}/>
<path d="M20,14 L725,14" stroke="#ffffff" stroke-opacity="0.3" stroke-width="5" stroke-linecap="round"/>""")
    # shelf plank under the jars, drawn at a set size
    write("shelf", 300, 18, f"""
<rect x="2" y="2" width="296" height="14" rx="5" fill="{WOOD_SHADE}" stroke="{INK}" stroke-width="3"/>
<path d="M8,6 L292,6" stroke="{WOOD}" stroke-width="3" stroke-linecap="round"/>""")
    # discard bin, 0.8 x 0.95
    write("trash", 80, 95, f"""
<path d="M12,26 L68,26 L62,90 L18,90 Z" fill="{SECONDARY}" {stroke()}/>
<path d="M28,36 L30,80 M40,36 L40,80 M52,36 L50,80" stroke="{SECONDARY_SHADE}" stroke-width="5" stroke-linecap="round"/>
<rect x="6" y="14" width="68" height="12" rx="5" fill="{SECONDARY_SHADE}" {stroke()}/>
<path d="M30,14 Q40,2 50,14" fill="none" {stroke()}/>
<path d="M18,34 L20,60" stroke="#ffffff" stroke-opacity="0.5" stroke-width="4" stroke-linecap="round"/>""")


# ---- buttons and screen pieces -------------------------------------------------------

def buttons():
    # a juice tap per juice, 0.9 x 0.7: the pour leaves from its spout, just below
    for name, colour in JUICES.items():
        write(f"buttons/tap_{name}", 90, 70, f"""
<rect x="38" y="46" width="14" height="20" rx="4" fill="#c9c3d6" {stroke(3)}/>
<rect x="4" y="4" width="82" height="46" rx="20" fill="{colour}" {stroke()}/>
<rect x="16" y="11" width="38" height="8" rx="4" fill="#ffffff" fill-opacity="0.5"/>
<path d="M45,17 Q55,30 55,34 A10,10 0 0 1 35,34 Q35,30 45,17 Z" fill="#ffffff" stroke="{INK}" stroke-width="2.5"/>""")
    # topping and glass tile, drawn at a set size
    write("buttons/tile", 80, 80, f"""
<rect x="2" y="2" width="76" height="76" rx="16" fill="{CREAM}" {stroke()}/>
<path d="M4,58 L76,58 L76,62 Q76,76 62,76 L18,76 Q4,76 4,62 Z" fill="{WALL}"/>
<rect x="2" y="2" width="76" height="76" rx="16" fill="none" {stroke()}/>
<path d="M14,12 L40,12" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>""")
    # straw icons for the straw buttons, 0.6 x 0.6
    write("buttons/icon_straw", 60, 60, tube("M16,54 L34,16 Q38,8 48,6", "#ffffff", 8, "7 7", PINK))
    write("buttons/icon_spiral", 60, 60, tube(
        "M30,56 L30,42 C44,40 44,33 30,31 C16,29 16,22 30,20 C44,18 44,11 30,9 L30,4", SKY, 7, "6 6", GRAPE))
    # refill offers over an empty jar, 1.0 x 0.8, a thumb's size; the price is a text
    # label on the right half of the coin offer
    write("buttons/refill_coins", 100, 80, f"""
<rect x="2" y="2" width="96" height="76" rx="30" fill="{YELLOW}" {stroke()}/>
<circle cx="28" cy="40" r="18" fill="#ffb000" {stroke(3)}/>
<circle cx="28" cy="40" r="10" fill="none" stroke="#fff3b0" stroke-width="3"/>
<path d="M16,12 L46,12" stroke="#ffffff" stroke-opacity="0.7" stroke-width="5" stroke-linecap="round"/>""")
    write("buttons/refill_video", 100, 80, f"""
<rect x="2" y="2" width="96" height="76" rx="30" fill="{PINK}" {stroke()}/>
<rect x="24" y="22" width="40" height="36" rx="8" fill="#ffffff" {stroke(3)}/>
<path d="M64,32 L78,24 L78,56 L64,48 Z" fill="#ffffff" {stroke(3)}/>
<path d="M38,30 L52,40 L38,50 Z" fill="{PINK}"/>
<path d="M16,12 L46,12" stroke="#ffffff" stroke-opacity="0.5" stroke-width="5" stroke-linecap="round"/>""")


def screen_pieces():
    # lock cover over a locked button, drawn at the button's size: opaque and darker than
    # any closed button, so a locked button never reads as one to press, whatever the
    # station has opened under it
    write("ui/lock", 80, 80, f"""
<rect x="2" y="2" width="76" height="76" rx="16" fill="#211b29" {stroke(3)}/>
<g transform="translate(40,42) scale(0.72) translate(-40,-40)">
<path d="M29,38 L29,28 Q29,16 40,16 Q51,16 51,28 L51,38" fill="none" stroke="#8f8499" stroke-width="6" stroke-linecap="round"/>
<rect x="22" y="36" width="36" height="28" rx="7" fill="#a8882c" {stroke(3)}/>
<circle cx="40" cy="48" r="4" fill="{INK}"/><path d="M40,50 L40,57" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>
</g>""")
    # the level a lock cover opens at, a ribbon across its foot, 0.86 x 0.34, dark like
    # the cover so a locked button never reads brighter than a closed one; the level is a
    # yellow text label on it
    write("ui/lock_tag", 86, 34, f"""
<path d="M2,7 L10,17 L2,27 L14,27 L14,32 L72,32 L72,27 L84,27 L76,17 L84,7 L72,7 L72,2 L14,2 L14,7 Z" fill="#4a3350" stroke="{YELLOW}" stroke-width="2" stroke-linejoin="round"/>
<rect x="10" y="2" width="66" height="30" rx="7" fill="{INK}" stroke="{YELLOW}" stroke-width="2.5"/>""")
    # a part of the player's drink that is not what the customer ordered: a red badge
    # with a white cross, 0.36 x 0.36, set on the part
    write("ui/wrong", 36, 36, f"""
<circle cx="18" cy="18" r="15.5" fill="#e5383b" {stroke(3)}/>
<path d="M12,12 L24,24 M24,12 L12,24" stroke="#ffffff" stroke-width="4.5" stroke-linecap="round"/>
<path d="M10,9.5 Q14,6 19,5.5" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="2.5" stroke-linecap="round"/>""")
    # behind the bin while a finished drink is wrong: a red glow that pulses, 1.4 x 1.4
    write("ui/bin_alert", 140, 140, f"""
<defs><radialGradient id="glow"><stop offset="0.45" stop-color="#ff6b6b" stop-opacity="0.85"/>
<stop offset="0.75" stop-color="#ff6b6b" stop-opacity="0.35"/><stop offset="1" stop-color="#ff6b6b" stop-opacity="0"/></radialGradient></defs>
<circle cx="70" cy="70" r="70" fill="url(#glow)"/>
<circle cx="70" cy="70" r="44" fill="none" stroke="#e5383b" stroke-width="5" stroke-dasharray="10 8" stroke-linecap="round"/>""")
    # the line that says to bin a wrong drink: a speech bubble whose tail points down
    # to the bin on its left, 4.6 x 0.9 (the tail below, 0.2 of it)
    write("ui/hint_bubble", 460, 90, f"""
<path d="M20,4 L440,4 Q456,4 456,20 L456,54 Q456,70 440,70 L86,70 L52,88 L58,70 L20,70 Q4,70 4,54 L4,20 Q4,4 20,4 Z" fill="{CREAM}" {stroke()}/>
<path d="M24,14 L140,14" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>""")
    # hint arrow, 0.5 x 0.6, pointing down
    write("ui/arrow", 50, 60, f"""
<path d="M15,4 L35,4 L35,30 L47,30 L25,56 L3,30 L15,30 Z" fill="{YELLOW}" {stroke()}/>
<path d="M21,10 L21,30" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>""")
    # popup decorations: a star, 0.8 x 0.8
    write("ui/star", 80, 80, f"""
<path d="M40,4 L50,28 L76,30 L56,47 L62,73 L40,59 L18,73 L24,47 L4,30 L30,28 Z" fill="{YELLOW}" {stroke()}/>
<path d="M36,20 L31,32" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>""")
    # a star not earned on the level-complete popup: the star's place, sunk into the card
    write("ui/star_empty", 80, 80, f"""
<path d="M40,4 L50,28 L76,30 L56,47 L62,73 L40,59 L18,73 L24,47 L4,30 L30,28 Z" fill="#e8d9c4" stroke="{INK}" stroke-opacity="0.5" stroke-width="4" stroke-linejoin="round"/>
<path d="M40,16 L47,33 L65,34.5 L51.5,46 L55.5,63.5 L40,54 L24.5,63.5 L28.5,46 L15,34.5 L33,33 Z" fill="#d6c2a6"/>""")
    # behind the picture of something new on the level-start popup: a sunburst, 1.6 x 1.6
    points = []
    for i in range(24):
        r = 78 if i % 2 == 0 else 64
        a = math.pi * i / 12
        points.append(f"{80 + r * math.sin(a):.1f},{80 - r * math.cos(a):.1f}")
    write("ui/new_spot", 160, 160, f"""
<polygon points="{' '.join(points)}" fill="{YELLOW}" {stroke()}/>
<circle cx="80" cy="80" r="54" fill="{CREAM}"/>
<circle cx="80" cy="80" r="54" fill="none" stroke="#ffe89a" stroke-width="6"/>""")
    # the rate popup's picture, 1.3 x 1.2: a heart with two sparkles, one picture and
    # nothing like a row of stars to pick from
    write("ui/rate_heart", 130, 120, f"""
<path d="M65,108 C30,84 10,62 10,40 C10,22 24,10 40,10 C52,10 60,17 65,27 C70,17 78,10 90,10 C106,10 120,22 120,40 C120,62 100,84 65,108 Z" fill="{PINK}" {stroke()}/>
<path d="M65,108 C44,94 28,80 20,66 C40,80 70,86 104,70 C94,84 80,97 65,108 Z" fill="#e0457b"/>
<path d="M65,108 C30,84 10,62 10,40 C10,22 24,10 40,10 C52,10 60,17 65,27 C70,17 78,10 90,10 C106,10 120,22 120,40 C120,62 100,84 65,108 Z" fill="none" {stroke()}/>
<path d="M27,38 C27,30 32,24 40,23" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>
<path d="M112,4 L115,13 L124,16 L115,19 L112,28 L109,19 L100,16 L109,13 Z" fill="{YELLOW}" {stroke(2.5)}/>
<path d="M14,78 L16,84 L22,86 L16,88 L14,94 L12,88 L6,86 L12,84 Z" fill="{YELLOW}" {stroke(2)}/>""")
    # the dim behind a popup, drawn at screen size
    write("ui/dim", 100, 100, f'<rect x="0" y="0" width="100" height="100" fill="{INK}" fill-opacity="0.6"/>')
    # the board of the clock and of the coins with the level's target, 4.2 x 0.85; the
    # coins take the wider part
    write("ui/hud_board", 420, 85, f"""
<rect x="2" y="2" width="416" height="81" rx="22" fill="{WOOD_SHADE}" {stroke()}/>
<rect x="12" y="10" width="396" height="65" rx="16" fill="#c98249"/>
<path d="M188,14 L188,71" stroke="{WOOD_SHADE}" stroke-width="4" stroke-linecap="round"/>
<path d="M26,16 L120,16" stroke="#ffffff" stroke-opacity="0.3" stroke-width="4" stroke-linecap="round"/>""")
    # the board of the level number, the same wood, 2.7 x 0.85
    write("ui/level_board", 270, 85, f"""
<rect x="2" y="2" width="266" height="81" rx="22" fill="{WOOD_SHADE}" {stroke()}/>
<rect x="12" y="10" width="246" height="65" rx="16" fill="#c98249"/>
<path d="M26,16 L100,16" stroke="#ffffff" stroke-opacity="0.3" stroke-width="4" stroke-linecap="round"/>""")
    # the coin target reached: a green tick on the coin, 0.32 x 0.32
    write("ui/goal_reached", 32, 32, f"""
<circle cx="16" cy="16" r="13.5" fill="{LEAF}" stroke="{INK}" stroke-width="3"/>
<path d="M9.5,16.5 L14,21 L22.5,11.5" fill="none" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>""")


# ---- the colour aid's marks ----------------------------------------------------------
# One badge per juice, 0.4 x 0.4, origin in the middle: a cream disc with an ink rim and
# a picture of what the juice is made of, each a shape of its own (a kidney with a
# leaf, a long root, a wheel, a berry with a crown, a cup, a carton), so the juices
# read apart without their colours. The juice buttons and the layers of both glasses
# carry them while the colour aid is on.
MARKS = {
    "mango": f"""
<path d="M22,70 C12,48 28,24 54,24 C76,24 86,42 78,58 C72,68 62,66 54,70 C42,76 30,86 22,70 Z" fill="{JUICES['mango']}" {stroke(6)}/>
<path d="M56,25 Q60,9 80,9 Q76,27 56,25 Z" fill="{LEAF}" {stroke(5)}/>
<path d="M28,50 Q32,38 44,33" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>""",
    "carrot": f"""
<path d="M62,30 L84,16 M62,30 L70,8 M62,30 L88,34" fill="none" stroke="{INK}" stroke-width="13" stroke-linecap="round"/>
<path d="M62,30 L84,16 M62,30 L70,8 M62,30 L88,34" fill="none" stroke="{LEAF}" stroke-width="6" stroke-linecap="round"/>
<path d="M24,80 L52,34 Q62,26 70,34 Q76,44 68,52 Z" fill="{JUICES['carrot']}" {stroke(6)}/>
<path d="M40,58 L48,62 M50,46 L58,50 M32,71 L38,74" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>""",
    "orange": f"""
<circle cx="50" cy="50" r="32" fill="{JUICES['orange']}" {stroke(6)}/>
<circle cx="50" cy="50" r="22" fill="#ffd08a"/>
<path d="M50,28 L50,72 M28,50 L72,50 M34.4,34.4 L65.6,65.6 M34.4,65.6 L65.6,34.4" stroke="{JUICES['orange']}" stroke-width="5"/>
<circle cx="50" cy="50" r="5" fill="#ffd08a"/>""",
    "strawberry": f"""
<path d="M50,86 C28,76 16,54 21,41 C26,30 40,31 50,36 C60,31 74,30 79,41 C84,54 72,76 50,86 Z" fill="{JUICES['strawberry']}" {stroke(6)}/>
<path d="M30,37 L40,30 L42,18 L50,27 L58,18 L60,30 L70,37 Q50,46 30,37 Z" fill="{LEAF}" {stroke(5)}/>
<g fill="{CREAM}"><ellipse cx="36" cy="52" rx="3.5" ry="5"/><ellipse cx="52" cy="50" rx="3.5" ry="5"/><ellipse cx="66" cy="54" rx="3.5" ry="5"/>
<ellipse cx="44" cy="66" rx="3.5" ry="5"/><ellipse cx="58" cy="68" rx="3.5" ry="5"/></g>""",
    "coffee": f"""
<path d="M70,44 Q88,44 86,58 Q84,70 68,68" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>
<path d="M22,40 L76,40 L71,74 Q70,82 62,82 L36,82 Q28,82 27,74 Z" fill="#ffffff" {stroke(6)}/>
<ellipse cx="49" cy="42" rx="24" ry="5" fill="{JUICES['coffee']}"/>
<path d="M40,32 Q34,25 40,18 Q46,11 40,6 M58,32 Q52,25 58,18 Q64,11 58,6" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>""",
    "milk": f"""
<path d="M30,40 L42,22 L58,22 L70,40 L70,84 L30,84 Z" fill="#ffffff" {stroke(6)}/>
<path d="M30,40 L70,40 M42,22 L50,40" fill="none" {stroke(5)}/>
<rect x="33" y="52" width="34" height="16" fill="{SKY}"/>
<rect x="42" y="12" width="16" height="10" rx="2" fill="{SKY}" {stroke(5)}/>""",
}


def marks():
    for name, picture in MARKS.items():
        write(f"marks/{name}", 40, 40, f"""
<g transform="scale(0.4)">
<circle cx="50" cy="50" r="46" fill="{CREAM}" {stroke(6)}/>
{picture.strip()}
</g>""")


def effects():
    # particle sprites: white so the effect's colour tints them
    write("fx/star", 40, 40, '<path d="M20,2 L25,14 L38,15 L28,24 L31,37 L20,30 L9,37 L12,24 L2,15 L15,14 Z" fill="#ffffff"/>')
    write("fx/heart", 40, 36, '<path d="M20,34 C4,24 0,14 6,7 C11,1 18,3 20,9 C22,3 29,1 34,7 C40,14 36,24 20,34 Z" fill="#ffffff"/>')
    write("fx/confetti", 20, 12, '<rect x="0" y="0" width="20" height="12" rx="3" fill="#ffffff"/>')
    write("fx/sparkle", 30, 30, '<path d="M15,0 Q17,13 30,15 Q17,17 15,30 Q13,17 0,15 Q13,13 15,0 Z" fill="#ffffff"/>')
    write("fx/drop", 16, 22, '<path d="M8,1 Q15,12 15,14 A7,7 0 0 1 1,14 Q1,12 8,1 Z" fill="#ffffff"/>')
    write("fx/coin", 30, 30, f"""
<circle cx="15" cy="15" r="13" fill="#ffb000" stroke="{INK}" stroke-width="2.5"/>
<circle cx="15" cy="15" r="7" fill="none" stroke="#fff3b0" stroke-width="2.5"/>""")


if __name__ == "__main__":
    glasses()
    containers()
    toppings()
    people()
    furniture()
    buttons()
    screen_pieces()
    marks()
    effects()
