#!/usr/bin/env python3
"""Writes assets/scenes/DemoScene.json, the gameplay scene.

The scene is long and regular (rows of buttons, numbered pieces, popups alike), so it
is generated; edit this file and run it again rather than the JSON.

Layout, in world units (the screen is 17.7 x 10 around (0, 0)):
  - jars of juice on shelves at the top, each with its tap (the juice button) below;
  - the bartender in the middle, the player's glass "MainGlass" in front at (-0.33, -1.61);
  - the topping buttons on a rack to the left, the glass buttons and the bin to the right;
  - the customer on the right, whose glass slides in along the counter.
The positions the game sets (decorations of the customer's glass, liquid layers) are
local to parents placed here so that each lands on the glass for every glass kind.
"""
import json
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "assets" / "scenes" / "DemoScene.json"

INK, CREAM = "#3b2340", "#fff7ea"
HIDDEN = "#ffffff00"
JUICES = [  # container index: object, key of its sprites, button, x of jar and tap
    ("mango", "mango", "MangoJuiceBtn", 0.46),
    ("Carrot", "carrot", "CarrotJuiceBtn", 1.64),
    ("Orange", "orange", "OrangeJuiceBtn", 2.73),
    ("Strawberry", "strawberry", "StrawberryJuiceBtn", 3.84),
    ("Coffee", "coffee", "CoffeeBtn", -5.94),
    ("Milk", "milk", "MilkBtn", -4.82),
]
JUICE_COLOURS = ["#f3db14", "#f35221", "#e37013", "#ff151a", "#823b10", "#eaeaea"]
GLASS_BODY = [f"GamePlay/glass/glass{k}" for k in range(3)]
GLASS_FRONT = [f"GamePlay/glass/glass{k}_front" for k in range(3)]
GLASS_LIQUID = [f"GamePlay/glass/glass{k}_liquid" for k in range(3)]
FRUITS = [f"GamePlay/FruitDeco/Fruit{f}" for f in range(5)]

SHELF_Y = 2.6       # plank under the jars
JAR_Y = 3.6         # centre of a jar; its juice grows up from JUICE_BOTTOM
JUICE_BOTTOM = 2.79
TAP_Y = 2.2         # juice buttons; the pour ("PS") leaves just below, at y 1.95
FRUIT_ROW_Y = -0.8
TOPPING_ROW_Y = -1.95
GLASS_BUTTON_Y = -2.45
COUNTER_TOP = -2.38  # where both glasses stand

# The customer's glass ends at (-0.05, -0.155) in "Customer", standing on the counter.
CUSTOMER = (6.45, COUNTER_TOP + 0.8 + 0.1550264)
# Ice pieces are placed at x about 5.6 to 6.0 and candy at x -7.19 (local to their
# parents); these offsets bring both onto the middle of the glass, the ice in the top of
# the drink and the candy on the cream, for all three glass kinds.
ICE_GROUP_OFFSET = (-5.78, -0.2)
CANDY_HOLDER_OFFSET = (7.186889, 1.45)


def obj(name, position=None, **parts):
    o = {"name": name}
    if position is not None:
        o["position"] = [round(v, 6) for v in position]
    o.update(parts)
    return o


def sprite(image, order, size=None, color=None, pivot=None):
    s = {"image": image, "order": order}
    if size is not None:
        s["size"] = list(size)
    if color is not None:
        s["color"] = color
    if pivot is not None:
        s["pivot"] = list(pivot)
    return s


def text(value, size, order, color=INK, bold=True, align="center"):
    return {"value": value, "size": size, "color": color, "order": order, "bold": bold, "align": align}


def lock(name, size, order=45):
    # covers its button and takes the tap until the order generator removes it
    return obj(name, (0, 0), sprite=sprite("GamePlay/ui/lock", order, size),
               collider={"size": [size[0] + 0.04, size[1] + 0.04]})


def tile_button(name, position, icon, icon_size, lock_name, size=(0.8, 0.8)):
    children = [obj(name + "Icon", (0, 0.02), sprite=sprite(icon, 41, icon_size))]
    if lock_name:
        children.append(lock(lock_name, size))
    return obj(name, position, sprite=sprite("GamePlay/buttons/tile", 40, size), button={}, children=children)


# ---- the counter, shelves and jars ------------------------------------------------------

def furniture():
    objects = [
        obj("Bg1", (0, 0), sprite=sprite("GamePlay/bgs/1", 0, (17.7, 10))),
        obj("ShelfLeft", (-5.38, SHELF_Y), sprite=sprite("GamePlay/shelf", 3, (2.5, 0.18))),
        obj("ShelfRight", (2.15, SHELF_Y), sprite=sprite("GamePlay/shelf", 3, (4.6, 0.18))),
    ]
    for container, key, _, x in JUICES:
        label = container[0].upper() + container[1:]
        objects += [
            obj(label + "JarBack", (x, JAR_Y), sprite=sprite("GamePlay/juice/jar_back", 4)),
            obj(container, (x, JUICE_BOTTOM),
                sprite=sprite(f"GamePlay/juice/{key}", 5, (1.02, 1.471087), pivot=(0.5, 0))),
            obj(label + "JarFront", (x, JAR_Y), sprite=sprite("GamePlay/juice/jar_front", 6)),
        ]
    objects += [
        obj("ToppingRack", (-3.95, -1.35), sprite=sprite("GamePlay/rack", 14)),
        obj("Counter", (0, COUNTER_TOP - 1.31), sprite=sprite("GamePlay/counter", 15, (17.7, 2.62))),
    ]
    return objects


# ---- the people --------------------------------------------------------------------------

POSE_ITEMS = [  # pose object, field of the station, what its hand holds, drawn size
    ("FruitPose", "FruitGlassPose", FRUITS[0], (0.45, 0.45)),
    ("CandyPose", "CandyDropPos", "GamePlay/toppings/candy", (0.5, 0.3)),
    ("ScoopPose", "ScoopDropPos", "GamePlay/toppings/scoop", (0.5, 0.5)),
    ("IcePose", "IceDropPos", "GamePlay/ice/cube", (0.26, 0.26)),
    ("FlavouredIcePose", "FlavouredIceDropPos", "GamePlay/ice/flavoured", (0.26, 0.26)),
    ("SpiralStrawPose", "SprialStrawDropPos", "GamePlay/straw/spiral", (0.3, 0.96)),
    ("StrawPose", "StrawDropPos", "GamePlay/straw/straw", (0.36, 1.08)),
]
POSE_AT = (-0.579, -0.17)  # where "Poses" stands in "Bartender", at scale 0.9
HAND_AT = (0.45, -0.05)    # just under the placing hand of "GamePlay/chr/pose 2", above the glass


def people():
    poses = [obj("Poses", POSE_AT, scale=0.9, sprite=sprite("GamePlay/chr/standing", 10))]
    for name, _, item, size in POSE_ITEMS:
        poses.append(obj(name, POSE_AT, active=False, scale=0.9, sprite=sprite("GamePlay/chr/pose 2", 10),
                         children=[obj(name + "Item", HAND_AT, sprite=sprite(item, 39, size))]))
    return [
        obj("Bartender", (0, -0.45), children=poses),
        obj("CustomerPerson", (7.45, -0.4), sprite=sprite("GamePlay/customer", 10)),
    ]


# ---- the customer's glass -------------------------------------------------------------

def customer_glass():
    def pieces(prefix, image):
        return [obj(f"{prefix}{i}", (0, 0), sprite=sprite(image, 24, color=HIDDEN)) for i in range(1, 6)]

    glass = obj("Glass", (1.84, -0.1550264, 0), sprite=sprite(GLASS_BODY[0], 20), children=[
        obj("GlassF1", (0, 0), sprite=sprite(GLASS_FRONT[0], 26)),
        obj("GlassLiquid0", (0.004, -0.646, 0),
            sprite=sprite(GLASS_LIQUID[0], 23, (0.71, 0.6910563), HIDDEN, (0.5, 0))),
        obj("GlassLiquid1", (0.004000187, -0.646, 0),
            sprite=sprite(GLASS_LIQUID[0], 22, (0.71, 1.08), HIDDEN, (0.5, 0))),
        obj("OrderStraw", (0.14, -0.478, 0), sprite=sprite("GamePlay/straw/straw", 21, color=HIDDEN, pivot=(0.5, 0))),
        obj("OrderSpiralStraw", (-0.03, 0.45, 0), sprite=sprite("GamePlay/straw/spiral", 21, color=HIDDEN)),
        obj("GlassIce", ICE_GROUP_OFFSET, children=pieces("OrderIce", "GamePlay/ice/cube")),
        obj("FlavoredIce", ICE_GROUP_OFFSET, children=pieces("OrderFlavoredIce", "GamePlay/ice/flavoured")),
        obj("NoCream", (-0.22, 0.1), sprite=sprite("GamePlay/glass/glint", 27, color=HIDDEN)),
        obj("OrderCream", (-0.007446319, 0.589, 0), sprite=sprite("GamePlay/toppings/cream", 25, color=HIDDEN)),
        obj("CandyHolder", CANDY_HOLDER_OFFSET, children=[
            obj("Candy", (-7.186889, -0.676, 0), sprite=sprite("GamePlay/toppings/candy", 28, color=HIDDEN)),
        ]),
        obj("OrderFruit", (0.261, 0.82, 0), sprite=sprite(FRUITS[0], 29, color=HIDDEN)),
    ])
    generator = {
        "type": "OrderGenerate",
        "GlassSpriteDefault": GLASS_BODY,
        "GlassSpriteFDefault": GLASS_FRONT,
        "GlassSpriteInner": GLASS_LIQUID,
        "OrderFlavourColorDefault": JUICE_COLOURS,
        "OrderToppingFruitsDefault": FRUITS,
        "DefaultOrderOtherTopping": ["NoCream", "OrderCream"],
        "DefaultIceTopping": ["GlassIce", "FlavoredIce"],
        "DefaultOrderStraw": ["OrderStraw", "OrderSpiralStraw"],
        "Fruits": "OrderFruit",
        "Candy": "Candy",
    }
    return [obj("OrderGenerate", components=[generator]), obj("Customer", CUSTOMER, children=[glass])]


# ---- the player's glass ---------------------------------------------------------------
# Empty and invisible until the player picks a glass; laid out for glass kind 0.

def players_glass():
    ice_kind0 = [(5.634, 0.654), (5.719, 0.153), (5.904, 0.28), (5.657, 0.407), (5.821, 0.545)]

    def ice(prefix, image):
        return [obj(f"{prefix}{i + 1}", (x + ICE_GROUP_OFFSET[0], y + ICE_GROUP_OFFSET[1]),
                    sprite=sprite(image, 34, color=HIDDEN)) for i, (x, y) in enumerate(ice_kind0)]

    candy = [obj(f"MCandy{i + 1}", (-0.21 + 0.06 * i, 0.74 + 0.05 * (i % 3)),
                 sprite=sprite(f"GamePlay/toppings/candy_piece{i % 4}", 37, color=HIDDEN)) for i in range(8)]
    return [obj("MainGlass", (-0.33, -1.61, 0), sprite=sprite(GLASS_BODY[0], 30, color=HIDDEN), children=[
        obj("MGlassF1", (0, 0), sprite=sprite(GLASS_FRONT[0], 36, color=HIDDEN)),
        obj("MainGlassLiquid0", (0.004, -0.646, 0), sprite=sprite(GLASS_LIQUID[0], 33, (0.71, 0), pivot=(0.5, 0))),
        obj("MainGlassLiquid1", (0.004000187, -0.646, 0), sprite=sprite(GLASS_LIQUID[0], 32, (0.71, 0), pivot=(0.5, 0))),
        obj("MainStraw", (0.14, -0.478, 0), sprite=sprite("GamePlay/straw/straw", 31, color=HIDDEN, pivot=(0.5, 0))),
        obj("SpriralStraw", (-0.03, 0.45, 0), sprite=sprite("GamePlay/straw/spiral", 31, color=HIDDEN)),
        *ice("MainIce", "GamePlay/ice/cube"),
        *ice("MFIce", "GamePlay/ice/flavoured"),
        obj("MainCream", (-0.007446319, 0.589, 0), sprite=sprite("GamePlay/toppings/cream", 35, color=HIDDEN)),
        *candy,
        obj("MainFruit", (0.261, 0.82, 0), sprite=sprite(FRUITS[0], 38, color=HIDDEN)),
    ])]


# ---- the station's buttons ------------------------------------------------------------
# Their handlers belong to the assembly station; until it has them the buttons carry no
# call. Each lockable button has its lock cover as a child.

def station():
    taps = []
    for i, (_, key, button, x) in enumerate(JUICES):
        taps.append(obj(button, (x, TAP_Y), sprite=sprite(f"GamePlay/buttons/tap_{key}", 40), button={},
                        children=[lock(f"Lock{i}Bg", (0.9, 0.7))]))
    fruit_buttons = ["OrangeToppingBtn", "StrawberryToppingBtn", "PeachToppingBtn", "LemonToppingBtn", "KiviToppingBtn"]
    buttons = [obj("FlavourBtns", (0, 0), children=taps)]
    buttons += [tile_button(name, (-5.34 + 0.9 * f, FRUIT_ROW_Y), FRUITS[f], (0.58, 0.58), f"ToppingLock{f}")
                for f, name in enumerate(fruit_buttons)]
    second_row = [  # button, icon, icon size, lock; the straw sits under the hint at x -1.69
        ("IceBtn", "GamePlay/ice/cube", (0.5, 0.5), "IceLock"),
        ("FlavouredIceBtn", "GamePlay/ice/flavoured", (0.5, 0.5), "FlavouredIceLock"),
        ("CreamBtn", "GamePlay/toppings/cream", (0.62, 0.37), "CreamLock"),
        ("CandyToppingBtn", "GamePlay/toppings/candy", (0.6, 0.36), "ToppingLock5"),
        ("SprialStrawBtn", "GamePlay/buttons/icon_spiral", (0.6, 0.6), "SprialStrawLock"),
        ("StrawBtn", "GamePlay/buttons/icon_straw", (0.6, 0.6), "StrawLock"),
    ]
    buttons += [tile_button(name, (-1.69 - 0.9 * (5 - i), TOPPING_ROW_Y), icon, size, lock_name)
                for i, (name, icon, size, lock_name) in enumerate(second_row)]
    glass_icons = [(0.37, 0.66), (0.66, 0.57), (0.5, 0.66)]
    for k in range(3):
        icon = obj(f"Glass{k + 1}BtnIcon", (0, 0.02), sprite=sprite(GLASS_BODY[k], 41, glass_icons[k]),
                   children=[obj(f"Glass{k + 1}BtnIconFront", (0, 0), sprite=sprite(GLASS_FRONT[k], 42, glass_icons[k]))])
        buttons.append(obj(f"Glass{k + 1}Btn", (2.7 + 1.1 * k, GLASS_BUTTON_Y),
                           sprite=sprite("GamePlay/buttons/tile", 40, (0.9, 0.9)),
                           button={"interactable": False},  # open once the first order has arrived
                           children=[icon, lock(f"Glass{k + 1}Lock", (0.9, 0.9))]))
    buttons.append(obj("BaskitBtn", (1.3, -1.93), button={}, collider={"size": [0.9, 1.0]},
                       children=[obj("trash", (0, 0), sprite=sprite("GamePlay/trash", 40))]))
    offers = []
    for i, (_, _, _, x) in enumerate(JUICES):
        offers.append(obj(f"CoinFill{i}", (x, JAR_Y - 0.1), sprite=sprite("GamePlay/buttons/refill_coins", 50), button={},
                          children=[obj(f"CoinFill{i}Price", (0.15, 0), text=text("50", 0.3, 51))]))
        offers.append(obj(f"VideoFill{i}", (x, JAR_Y - 0.1), sprite=sprite("GamePlay/buttons/refill_video", 50), button={}))
    controller = {
        "type": "UiContoller",
        "MainGlassSpriteInner": GLASS_LIQUID,
        "GlassMainSprite": GLASS_BODY,
        "GlassMainSpriteF": GLASS_FRONT,
        "StandingPose": "Poses",
        **{field: name for name, field, _, _ in POSE_ITEMS},
        "CoinFill": [f"CoinFill{i}" for i in range(6)],
        "VideoFill": [f"VideoFill{i}" for i in range(6)],
    }
    return [obj("GameUI", (0, 0), components=[controller], children=buttons + offers)]


def hint_and_effects():
    x_of = [x for _, _, _, x in JUICES]
    pour = obj("PS", (x_of[0], 1.95, 0), audio={"clip": "sfx/pour", "loop": True, "volume": 0.8},
               particles={"color": JUICE_COLOURS[0], "sprite": "GamePlay/fx/drop", "burst": 0, "rate": 70,
                          "lifetime": 0.45, "speed": 2.5, "direction": -90, "spread": 3, "gravity": -12,
                          "size": 0.12, "order": 34})
    # celebrations after a served drink: where they burst, which way, colour, sprite
    bursts = [
        ((6.4, -0.6), 90, 70, "#ffd23f", "star", 26, 4.5),
        ((7.45, 0.9), 90, 30, "#ff6b9d", "heart", 14, 2.5),
        ((0, 5.3), -90, 70, "#9b5de5", "confetti", 40, 3.0),
        ((6.4, -0.4), 90, 180, "#7bdff2", "sparkle", 24, 2.5),
        ((-0.33, -0.8), 90, 60, "#ffd23f", "star", 22, 4.0),
        ((-5.0, 5.3), -80, 50, "#ff6b9d", "confetti", 36, 3.0),
        ((5.0, 5.3), -100, 50, "#7bdff2", "confetti", 36, 3.0),
        ((6.4, 0.2), 90, 40, "#ff8fb8", "heart", 16, 2.2),
        ((0, 1.0), 90, 180, "#ffd23f", "star", 34, 5.0),
        ((6.4, -0.4), 100, 35, "#ffb000", "coin", 14, 4.5),
        ((7.45, 1.5), 90, 180, "#fff7ea", "sparkle", 20, 2.0),
        ((3.5, -2.3), 90, 45, "#9b5de5", "confetti", 30, 5.5),
        ((7.45, 0.5), 80, 60, "#ff8a3d", "star", 18, 3.5),
        ((0, 0), 90, 180, "#ff6b9d", "heart", 26, 3.5),
    ]
    celebration = []
    for n, ((x, y), direction, spread, colour, kind, burst, speed) in enumerate(bursts, start=1):
        celebration.append(obj(f"TaskP{n}", (x, y), particles={
            "color": colour, "sprite": f"GamePlay/fx/{kind}", "burst": burst, "lifetime": 1.4, "speed": speed,
            "direction": direction, "spread": spread, "gravity": -3.5 if direction > 0 else -1.5,
            "size": 0.22, "order": 60 + n % 5}))
    sounds = ([obj(f"Front{n}", (6.4, 0), audio={"clip": f"sfx/cheer{n}"}) for n in range(1, 12)]
              + [obj(f"Task{n}", (6.4, 0), audio={"clip": f"sfx/ding{n}"}) for n in range(1, 13)])
    # The arrow waits hidden; its sideways swing goes at the first hint.
    arrow = obj("Arrow", (2.7, -1.68, 0), sprite=sprite("GamePlay/ui/arrow", 90, color=HIDDEN),
                components=[{"type": "LeftArrowEffect"}])
    return [pour, obj("Celebration", (0, 0), children=celebration), obj("CustomerSounds", (0, 0), children=sounds), arrow]


# ---- screen: clock, coins, pause and the popups ---------------------------------------

def hud():
    return obj("Hud", canvas=True, children=[
        obj("HudBoard", (-2.18, 4.22), sprite=sprite("GamePlay/ui/hud_board", 70)),
        obj("TimerIcon", (-3.55, 4.22), sprite=sprite("UI/icon_clock", 71, (0.5, 0.5))),
        obj("Timer", (-2.7, 4.22), text=text("--:--", 0.42, 72, CREAM)),
        obj("CoinsIcon", (-1.55, 4.22), sprite=sprite("UI/icon_coin", 71, (0.5, 0.5))),
        obj("Coins", (-0.8, 4.22), text=text("0", 0.42, 72, CREAM)),
        obj("CoinP", (-1.55, 4.22), particles={"color": "#ffffff", "sprite": "GamePlay/fx/coin", "burst": 12,
                                              "lifetime": 0.9, "speed": 3, "direction": -90, "spread": 60,
                                              "gravity": -6, "size": 0.2, "order": 75}),
        obj("PauseBtn", (8.2, 4.4), sprite=sprite("UI/button_secondary", 70, (0.9, 0.9)),
            button={"call": "GamePlay.PauseBtn", "on": "DemoScene"},
            children=[obj("PauseIcon", (0, 0), sprite=sprite("UI/icon_pause", 71, (0.5, 0.5)))]),
    ])


def popup(name, title, lines, buttons, base=100, active=False, panel=(7.4, 4.8), extra=()):
    """A dim that takes every tap, a panel, a title, text lines, and a row of buttons.

    buttons: (object name, label, GamePlay handler or None, primary?)
    """
    children = [
        obj(name + "Dim", (0, 0), sprite=sprite("GamePlay/ui/dim", base, (17.7, 10)), collider={"size": [17.7, 10]}),
        obj(name + "Panel", (0, 0), sprite=sprite("UI/panel", base + 1, panel)),
        obj(name + "Title", (0, panel[1] / 2 - 0.8), text=text(title, 0.6, base + 2)),
    ]
    for i, line in enumerate(lines):
        children.append(obj(f"{name}Line{i + 1}", (0, panel[1] / 2 - 1.6 - 0.5 * i),
                            text=text(line, 0.32, base + 2, bold=False)))
    children += list(extra)
    spacing = 2.4
    for i, (button_name, label, handler, primary) in enumerate(buttons):
        x = (i - (len(buttons) - 1) / 2) * spacing
        b = obj(button_name, (x, -panel[1] / 2 + 0.9),
                sprite=sprite("UI/button_primary" if primary else "UI/button_secondary", base + 3, (2.1, 0.8)),
                button={"call": f"GamePlay.{handler}", "on": "DemoScene"} if handler else {},
                children=[obj(button_name + "Label", (0, 0), text=text(label, 0.34, base + 4, CREAM))])
        children.append(b)
    return obj(name, (0, 0), active=active, children=children)


def stars(name, count, base, y, size):
    return [obj(f"{name}Star{i + 1}", ((i - (count - 1) / 2) * size * 1.15, y + (0.15 if i == count // 2 and count == 3 else 0)),
                sprite=sprite("GamePlay/ui/star", base + 2, (size, size))) for i in range(count)]


def popups():
    start_rows = [
        obj("StartPopupTimeIcon", (-1.3, 0.2), sprite=sprite("UI/icon_clock", 102, (0.7, 0.7))),
        obj("PopupTime", (0.3, 0.2), text=text("03:00", 0.6, 102)),
        obj("StartPopupCoinsIcon", (-1.3, -0.75), sprite=sprite("UI/icon_coin", 102, (0.7, 0.7))),
        obj("PopupCoins", (0.3, -0.75), text=text("250", 0.6, 102)),
    ]
    return obj("Popups", canvas=True, children=[
        popup("StartPopup", "Get ready!", [], [], active=True, extra=start_rows + [
            obj("StartPopupGoal", (0, -1.7), text=text("Earn the coins before the clock runs out", 0.3, 102, bold=False))]),
        popup("PauseBG", "Paused", ["The clock waits for you."],
              [("PauseBGHomeBtn", "Home", "HomeBtn", False), ("PauseBGResumeBtn", "Resume", "ResumeBtn", True),
               ("PauseBGSelectionBtn", "Levels", "SelectionBtn", False)], base=120),
        popup("LevelPopup", "Level complete!", ["Every customer went home happy."],
              [("LevelPopupHomeBtn", "Home", "HomeBtn", False), ("LevelPopupReplayBtn", "Replay", "ReplayBtn", False),
               ("LevelPopupNextBtn", "Next", "NextBtn", True)], base=140, extra=stars("LevelPopup", 3, 140, -0.1, 0.9)),
        popup("GameOverPopup", "Time's up!", ["The coin target was not reached."],
              [("GameOverPopupHomeBtn", "Home", "HomeBtn", False), ("GameOverPopupReplayBtn", "Replay", "ReplayBtn", True),
               ("GameOverPopupSelectionBtn", "Levels", "SelectionBtn", False)], base=140,
              extra=[obj("GameOverPopupClock", (0, -0.1), sprite=sprite("UI/icon_clock", 142, (1.0, 1.0)))]),
        popup("RatePopup", "Enjoying Sip Shop?", ["A rating in the store helps us a lot."],
              [("RatePopupLaterBtn", "Later", "LaterBtn", False), ("RatePopupRateBtn", "Rate", "RateBtn", True)],
              base=160, panel=(6.6, 4.0), extra=stars("RatePopup", 5, 160, -0.25, 0.5)),
        popup("VideoAdObject", "Out of juice", ["Watch a short video to fill the jar?"],
              [("VideoAdNoBtn", "No", None, False), ("VideoAdYesBtn", "Yes", None, True)], base=180, panel=(6.6, 4.0)),
        popup("InternetObject", "No video right now", ["Check the internet connection", "and try again."],
              [("InternetOkBtn", "OK", None, True)], base=200, panel=(6.6, 4.0)),
    ])


def controller():
    refs = {"RatePopup": "RatePopup", "StartPopup": "StartPopup", "LevelPopup": "LevelPopup",
            "GameOverPopup": "GameOverPopup", "VideoAdObject": "VideoAdObject", "InternetObject": "InternetObject",
            "PauseBG": "PauseBG", "Mango": "mango", "Carrot": "Carrot", "Orange": "Orange",
            "Strawberry": "Strawberry", "Coffee": "Coffee", "Milk": "Milk"}
    return obj("DemoScene", components=[{"type": "GamePlay", **refs}])


def scene():
    objects = [controller()]
    objects += furniture() + people() + customer_glass() + players_glass() + station() + hint_and_effects()
    objects += [hud(), popups()]
    return {"camera": {"aspect": 1.7708334, "background": "#2b1846"}, "objects": objects}


if __name__ == "__main__":
    OUT.write_text(json.dumps(scene(), indent=1) + "\n")
