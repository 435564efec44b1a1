#!/usr/bin/env python3
"""Writes the two home scenes and their UI templates:
  assets/scenes/Home.json               the old home (parts bought with money)
  assets/scenes/NewHome.json            the new home (parts bought with diamonds, home income)
  assets/templates/UI/Widgets/HomeItem.json   one part's widget (the scenes add the Com type)
  assets/templates/UI/HomeRewardPanel.json    the new home's reward panel

The JSON files are the content; this script is how they were laid out. Edit it and run it again
from the repository root (tools/gen_home_scenes.py), or edit the JSON by hand.

Room (world units, y up, the camera looks along +z): floor x -3..3, z 0..5 at y = 0; back wall at
z = 5, side walls at x = -3 and 3, 3.2 high. Each part ("Walls", "Furnitures", "Floors" under the
controller) holds one variant per level, named Walls1 .. Walls5 and so on; every level changes
colours, shapes and objects, so a player tells them apart at phone size. Furniture stands at the
back and the sides; the front strip of the floor (z < 1.6) is kept free for the coin stacks.

Screen (1080 x 1920 reference): the main panel's top bar covers y 0..230; the room shows between
it and the bottom panel (from y ~1060), which holds the three widgets and the "Back" button. A
taller screen keeps the room's width (BaseHomeControl frames the camera as the world's).
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
LEVELS = 5
W, D, H = 3.0, 5.0, 3.2  # half width, depth, height of the room
UI = 5  # UI layer


# --- 3D helpers -----------------------------------------------------------------------------

def mesh(name, pos, color, mesh_kind="box", rot=None, shadows=True, emission=None, stripes=None,
         stripe_color=None, children=None, **params):
    r = {"type": "MeshRenderer", "mesh": mesh_kind, "color": color}
    r.update(params)
    if not shadows:
        r["castShadows"] = False
    if emission:
        r["emission"] = emission
    if stripes:
        r["stripes"] = stripes
        r["stripeColor"] = stripe_color
    o = {"name": name, "pos": [round(v, 3) for v in pos], "components": [r]}
    if rot:
        o["rot"] = rot
    if children:
        o["children"] = children
    return o


def box(name, pos, size, color, **kw):
    return mesh(name, pos, color, "box", size=[round(v, 3) for v in size], **kw)


def group(name, children, pos=(0, 0, 0), active=True, rot=None):
    o = {"name": name, "pos": list(pos), "children": children}
    if not active:
        o["active"] = False
    if rot:
        o["rot"] = rot
    return o


# --- walls: back and side walls, then what hangs on them -------------------------------------

def shell(color, stripes=None, stripe_color=None, trim=None):
    parts = [
        box("Back", (0, H / 2, D + 0.1), (2 * W + 0.4, H, 0.2), color, shadows=False,
            stripes=stripes, stripe_color=stripe_color),
        box("Left", (-W - 0.1, H / 2, D / 2), (0.2, H, D + 0.4), color, shadows=False),
        box("Right", (W + 0.1, H / 2, D / 2), (0.2, H, D + 0.4), color, shadows=False),
    ]
    if trim:
        parts += [
            box("SkirtBack", (0, 0.12, D - 0.02), (2 * W, 0.24, 0.08), trim, shadows=False),
            box("SkirtLeft", (-W + 0.02, 0.12, D / 2), (0.08, 0.24, D), trim, shadows=False),
            box("SkirtRight", (W - 0.02, 0.12, D / 2), (0.08, 0.24, D), trim, shadows=False),
        ]
    return parts


def window(name, x, y, w, h, frame, glass, on_side=None):
    """A framed window on the back wall (or on a side wall at depth x when on_side is -1/1)."""
    if on_side:
        px = on_side * (W - 0.03)
        return group(name, [
            box("Frame", (px, y, x), (0.06, h + 0.16, w + 0.16), frame, shadows=False),
            box("Glass", (px - on_side * 0.02, y, x), (0.06, h, w), glass, shadows=False,
                emission=glass),
        ])
    return group(name, [
        box("Frame", (x, y, D - 0.03), (w + 0.16, h + 0.16, 0.06), frame, shadows=False),
        box("Glass", (x, y, D - 0.05), (w, h, 0.06), glass, shadows=False, emission=glass),
        box("Bar", (x, y, D - 0.08), (0.06, h, 0.04), frame, shadows=False),
    ])


def painting(name, x, y, w, h, frame, canvas, accent):
    return group(name, [
        box("Frame", (x, y, D - 0.03), (w + 0.14, h + 0.14, 0.05), frame, shadows=False),
        box("Canvas", (x, y, D - 0.06), (w, h, 0.04), canvas, shadows=False),
        mesh("Sun", (x + w * 0.2, y + h * 0.15, D - 0.09), accent, "sphere", radius=min(w, h) * 0.18,
             segments=16, shadows=False),
        mesh("Hill", (x - w * 0.1, y - h * 0.25, D - 0.09), "#4E8F3A", "wedge",
             size=[w * 0.7, h * 0.35, 0.02], shadows=False),
    ])


def walls_variant(lv):
    if lv == 1:  # bare concrete, one small dark window, a hanging bulb
        kids = shell("#8A8D91")
        kids += [window("Window", 1.4, 2.0, 0.8, 0.7, "#5D6166", "#2C3E50"),
                 box("Crack", (-1.2, 1.8, D - 0.01), (0.05, 0.9, 0.02), "#6B6E72", shadows=False),
                 box("Cord", (0, H - 0.3, 2.6), (0.02, 0.6, 0.02), "#222222"),
                 mesh("Bulb", (0, H - 0.65, 2.6), "#FFF3B0", "sphere", radius=0.1, segments=12,
                      emission="#FFE680")]
    elif lv == 2:  # painted blue, white trims, a proper window
        kids = shell("#6FA8DC", trim="#FFFFFF")
        kids += [window("Window", 0, 1.9, 1.5, 1.1, "#FFFFFF", "#A9DCF5"),
                 window("SideWindow", 2.5, 1.9, 1.0, 1.0, "#FFFFFF", "#A9DCF5", on_side=-1)]
    elif lv == 3:  # striped yellow wallpaper, two windows, a painting
        kids = shell("#F3D37A", stripes=6, stripe_color="#E7B94C", trim="#8E5B3A")
        kids += [window("WindowL", -1.7, 1.9, 1.0, 1.1, "#8E5B3A", "#A9DCF5"),
                 window("WindowR", 1.7, 1.9, 1.0, 1.1, "#8E5B3A", "#A9DCF5"),
                 painting("Painting", 0, 2.0, 1.0, 0.7, "#8E5B3A", "#CFE8F3", "#F39C12")]
    elif lv == 4:  # wood panelling below, green above, shelf and a clock
        kids = shell("#3E8E6B", trim="#5C3A21")
        kids += [box("PanelBack", (0, 0.6, D - 0.03), (2 * W, 1.2, 0.06), "#8B5A2B", shadows=False),
                 box("PanelLeft", (-W + 0.03, 0.6, D / 2), (0.06, 1.2, D), "#8B5A2B", shadows=False),
                 box("PanelRight", (W - 0.03, 0.6, D / 2), (0.06, 1.2, D), "#8B5A2B", shadows=False),
                 box("Rail", (0, 1.22, D - 0.06), (2 * W, 0.08, 0.08), "#5C3A21", shadows=False),
                 painting("PaintingL", -1.6, 2.2, 1.1, 0.8, "#C9A227", "#F6E3B4", "#E74C3C"),
                 painting("PaintingR", 1.6, 2.2, 1.1, 0.8, "#C9A227", "#D6EAF8", "#8E44AD"),
                 mesh("Clock", (0, 2.3, D - 0.05), "#FDFEFE", "cylinder", radius=0.32, height=0.06,
                      segments=28, rot=[90, 0, 0], shadows=False),
                 box("Hand", (0, 2.4, D - 0.1), (0.04, 0.22, 0.02), "#222222", shadows=False),
                 window("SideWindow", 2.4, 2.1, 1.2, 1.0, "#5C3A21", "#A9DCF5", on_side=1)]
    else:  # purple with gold trims, a tall window, lamps, a golden gear
        kids = shell("#5B2C6F", stripes=3, stripe_color="#6C3483", trim="#D4AC0D")
        kids += [box("Cornice", (0, H - 0.08, D - 0.05), (2 * W, 0.16, 0.1), "#D4AC0D", shadows=False),
                 window("Window", 0, 1.8, 1.3, 1.8, "#D4AC0D", "#AED6F1"),
                 painting("PaintingL", -1.9, 2.0, 1.0, 1.2, "#D4AC0D", "#FADBD8", "#F1C40F"),
                 painting("PaintingR", 1.9, 2.0, 1.0, 1.2, "#D4AC0D", "#D5F5E3", "#E67E22"),
                 mesh("LampL", (-0.95, 2.2, D - 0.15), "#FFF5CC", "sphere", radius=0.13, segments=14,
                      emission="#FFE066"),
                 mesh("LampR", (0.95, 2.2, D - 0.15), "#FFF5CC", "sphere", radius=0.13, segments=14,
                      emission="#FFE066"),
                 mesh("Chandelier", (0, H - 0.45, 2.6), "#D4AC0D", "torus", radius=0.45, tubeRadius=0.05,
                      segments=28, tubeSegments=8),
                 mesh("Glow", (0, H - 0.45, 2.6), "#FFF5CC", "sphere", radius=0.16, segments=14,
                      emission="#FFE066"),
                 mesh("GoldGear", (-W + 0.06, 2.2, 2.6), "#F1C40F", "gear", teeth=14, radius=0.5,
                      height=0.08, innerRadius=0.15, rot=[0, 0, 90], emission="#7D6608")]
    return group("Walls%d" % lv, kids, active=(lv == 1))


# --- floors ------------------------------------------------------------------------------------

def floor_base(color, **kw):
    return box("Floor", (0, -0.1, D / 2), (2 * W, 0.2, D), color, shadows=False, **kw)


def floors_variant(lv):
    if lv == 1:  # rough concrete
        kids = [floor_base("#5F6368"),
                box("Stain", (1.2, 0.005, 1.2), (0.9, 0.01, 0.6), "#54575B", shadows=False)]
    elif lv == 2:  # pine planks
        kids = [floor_base("#C8955A")]
        for i in range(12):
            x = -W + 0.25 + i * 0.5
            kids.append(box("Seam%d" % i, (x, 0.004, D / 2), (0.03, 0.01, D), "#9C6B3C", shadows=False))
    elif lv == 3:  # black and white tiles
        kids = [floor_base("#F4F6F7")]
        n = 0
        for ix in range(6):
            for iz in range(5):
                if (ix + iz) % 2:
                    kids.append(box("Tile%d" % n, (-W + 0.5 + ix, 0.004, 0.5 + iz), (1.0, 0.01, 1.0),
                                    "#2C3E50", shadows=False))
                    n += 1
    elif lv == 4:  # dark parquet with a round red rug
        kids = [floor_base("#7B4A2A", stripes=4, stripe_color="#6A3D22"),
                mesh("Rug", (0, 0.01, 2.8), "#C0392B", "cylinder", radius=1.5, height=0.02, segments=40,
                     shadows=False),
                mesh("RugRing", (0, 0.025, 2.8), "#F5B041", "ring", radius=1.3, innerRadius=1.15,
                     height=0.02, segments=40, shadows=False)]
    else:  # white marble, gold border, a blue carpet
        kids = [floor_base("#ECEFF1"),
                box("BorderF", (0, 0.005, 0.1), (2 * W, 0.01, 0.2), "#D4AC0D", shadows=False),
                box("BorderL", (-W + 0.1, 0.005, D / 2), (0.2, 0.01, D), "#D4AC0D", shadows=False),
                box("BorderR", (W - 0.1, 0.005, D / 2), (0.2, 0.01, D), "#D4AC0D", shadows=False),
                box("Carpet", (0, 0.012, 2.9), (3.6, 0.02, 2.6), "#1F618D", shadows=False),
                box("CarpetEdge", (0, 0.008, 2.9), (3.9, 0.015, 2.9), "#F4D03F", shadows=False),
                mesh("Medallion", (0, 0.03, 2.9), "#F4D03F", "ring", radius=0.7, innerRadius=0.5, height=0.02,
                     segments=36, shadows=False)]
    return group("Floors%d" % lv, kids, active=(lv == 1))


# --- furnitures ---------------------------------------------------------------------------------

def table(name, x, z, w, d, h, top, legs):
    kids = [box("Top", (x, h, z), (w, 0.08, d), top)]
    for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        kids.append(box("Leg%d" % i, (x + sx * (w / 2 - 0.06), h / 2, z + sz * (d / 2 - 0.06)),
                        (0.08, h, 0.08), legs))
    return group(name, kids)


def sofa(name, x, z, w, color, cushion):
    return group(name, [
        box("Seat", (x, 0.25, z), (w, 0.5, 0.8), color),
        box("BackRest", (x, 0.7, z + 0.35), (w, 0.9, 0.2), color),
        box("ArmL", (x - w / 2 + 0.1, 0.45, z), (0.2, 0.5, 0.8), color),
        box("ArmR", (x + w / 2 - 0.1, 0.45, z), (0.2, 0.5, 0.8), color),
        box("CushionL", (x - w / 4, 0.55, z - 0.05), (w / 2 - 0.3, 0.12, 0.6), cushion),
        box("CushionR", (x + w / 4, 0.55, z - 0.05), (w / 2 - 0.3, 0.12, 0.6), cushion),
    ])


def plant(name, x, z, leaves="#27AE60"):
    return group(name, [
        mesh("Pot", (x, 0.22, z), "#D35400", "cylinder", radius=0.2, height=0.44, segments=16),
        mesh("Leaves", (x, 0.75, z), leaves, "sphere", radius=0.35, segments=14),
    ])


def lamp(name, x, z, shade="#F7DC6F"):
    return group(name, [
        mesh("Pole", (x, 0.7, z), "#34495E", "cylinder", radius=0.04, height=1.4, segments=10),
        mesh("Shade", (x, 1.5, z), shade, "cone", radius=0.28, height=0.35, segments=18, emission="#7D6608"),
    ])


def shelf(name, x, z):
    books = ["#E74C3C", "#3498DB", "#F1C40F", "#9B59B6", "#1ABC9C", "#E67E22"]
    kids = [box("Case", (x, 1.0, z), (1.2, 2.0, 0.4), "#6E4B2A")]
    for row in range(3):
        y = 0.45 + row * 0.6
        for i, c in enumerate(books):
            kids.append(box("Book%d_%d" % (row, i), (x - 0.45 + i * 0.18, y, z - 0.12),
                            (0.14, 0.38 - 0.05 * ((i + row) % 3), 0.08), c))
    return group(name, kids)


def tv(name, x, z):
    return group(name, [
        box("Stand", (x, 0.3, z), (1.6, 0.6, 0.45), "#2E4053"),
        box("Screen", (x, 1.05, z + 0.05), (1.4, 0.8, 0.06), "#17202A"),
        box("Picture", (x, 1.05, z), (1.28, 0.68, 0.04), "#5DADE2", emission="#1B4F72"),
    ])


def fireplace(name, x, z):
    return group(name, [
        box("Body", (x, 0.65, z), (1.6, 1.3, 0.4), "#A04000"),
        box("Mantel", (x, 1.34, z - 0.05), (1.8, 0.1, 0.5), "#D4AC0D"),
        box("Hole", (x, 0.45, z - 0.18), (0.9, 0.7, 0.08), "#1C1C1C"),
        mesh("Fire", (x, 0.4, z - 0.25), "#FF8C1A", "cone", radius=0.25, height=0.45, segments=12,
             emission="#FF6600"),
    ])


def furnitures_variant(lv):
    if lv == 1:  # a crate and a stool
        kids = [box("Crate", (-1.8, 0.35, 4.2), (0.7, 0.7, 0.7), "#B9770E"),
                box("CrateSlat", (-1.8, 0.35, 3.84), (0.72, 0.12, 0.02), "#7E5109"),
                mesh("Stool", (1.6, 0.25, 3.6), "#7F8C8D", "cylinder", radius=0.25, height=0.5, segments=16)]
    elif lv == 2:  # a table with two chairs
        kids = [table("Table", 0, 3.6, 1.6, 0.9, 0.75, "#A0522D", "#6E3B1F"),
                box("ChairL", (-1.2, 0.45, 3.6), (0.5, 0.9, 0.5), "#CA6F1E"),
                box("ChairR", (1.2, 0.45, 3.6), (0.5, 0.9, 0.5), "#CA6F1E"),
                box("Crate", (-2.4, 0.35, 4.4), (0.7, 0.7, 0.7), "#B9770E")]
    elif lv == 3:  # a sofa, a coffee table, a floor lamp
        kids = [sofa("Sofa", 0, 4.2, 2.4, "#2E86C1", "#85C1E9"),
                table("CoffeeTable", 0, 2.9, 1.2, 0.6, 0.4, "#F0F3F4", "#566573"),
                lamp("Lamp", 2.2, 4.3),
                plant("Plant", -2.3, 4.3)]
    elif lv == 4:  # a living room: sofa, tv, bookshelf, plants
        kids = [sofa("Sofa", -0.6, 2.6, 2.2, "#27AE60", "#F9E79F"),
                tv("TV", 0.9, 4.55),
                shelf("Shelf", -2.2, 4.6),
                lamp("Lamp", 2.4, 3.0, "#F5CBA7"),
                plant("Plant", 2.4, 4.5),
                table("CoffeeTable", 1.0, 2.6, 0.9, 0.6, 0.4, "#D5DBDB", "#566573")]
    else:  # a grand room: fireplace, red velvet sofas, piano, trophy gear
        kids = [fireplace("Fireplace", 0, 4.75),
                sofa("SofaL", -1.9, 3.0, 1.6, "#922B21", "#F5B7B1"),
                sofa("SofaR", 1.9, 3.0, 1.6, "#922B21", "#F5B7B1"),
                group("Piano", [box("Body", (-2.2, 0.55, 4.45), (1.2, 1.1, 0.6), "#17202A"),
                                box("Keys", (-2.2, 0.8, 4.1), (1.1, 0.06, 0.2), "#FDFEFE")]),
                shelf("Shelf", 2.2, 4.6),
                mesh("Trophy", (0, 1.75, 4.7), "#F1C40F", "gear", teeth=12, radius=0.3, height=0.08,
                     innerRadius=0.08, rot=[90, 0, 0], emission="#7D6608"),
                plant("PlantL", -0.9, 4.6, "#1E8449"),
                plant("PlantR", 0.9, 4.6, "#1E8449")]
    return group("Furnitures%d" % lv, kids, active=(lv == 1))


# --- the new home's coin stacks ------------------------------------------------------------------

def coin_stack(i):
    x = -2.2 + i * 1.1
    coins = []
    for k in range(4 + i % 2 * 2):
        coins.append(mesh("Coin%d" % k, (x + (k % 2) * 0.03, 0.06 + k * 0.1, 1.4), "#F4C430", "cylinder",
                          radius=0.3, height=0.09, segments=24, emission="#5A4500"))
    return group("Stack%d" % (i + 1), coins, active=False)


# --- effects ---------------------------------------------------------------------------------------

def effect(name, pos, color, end):
    return {"name": name, "active": False, "pos": list(pos), "components": [{
        "type": "ParticleBurst", "count": 48, "lifetime": 1.0, "speed": 3.2, "spread": 75,
        "gravity": [0, -3, 0], "size": 0.16, "endSize": 0.02, "color": color, "endColor": end,
        "shape": "square", "seed": 7}]}


# --- UI helpers --------------------------------------------------------------------------------

def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), amin=None, amax=None):
    r = {"type": "RectTransform", "anchorMin": list(amin or anchor), "anchorMax": list(amax or anchor),
         "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}
    return r


def stretch(inset=(0, 0, 0, 0)):
    l, b, r, t = inset
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [l, b],
            "offsetMax": [-r, -t]}


def image(name, rt, color, sprite="Rounded", raycast=False, children=None, extra=None):
    o = {"name": name, "layer": UI,
         "components": [rt, {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}]}
    if extra:
        o["components"] += extra
    if children:
        o["children"] = children
    return o


def text(name, rt, value, size=40, color="#FFFFFF", align="MiddleCenter", outline=True):
    comps = [rt, {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
                  "richText": True, "raycastTarget": False}]
    if outline:
        comps.append({"type": "Outline", "effectColor": [0, 0, 0, 0.55], "effectDistance": [3, 3]})
    return {"name": name, "layer": UI, "components": comps}


def button(name, rt, color, label=None, label_size=44, children=None, extra=None, sprite="RoundedLarge"):
    kids = list(children or [])
    if label is not None:
        kids.insert(0, text("Text", stretch((16, 8, 16, 8)), label, label_size))
    return image(name, rt, color, sprite, raycast=True, children=kids,
                 extra=[{"type": "Outline", "effectColor": [0, 0, 0, 0.35], "effectDistance": [4, 4]},
                        {"type": "Button", "interactable": True}] + (extra or []))


def ad_marks():
    def mark(name, bg, fg):
        return image(name, rect((64, 64), (-10, -10), (1, 1), (1, 1)), bg, "Circle",
                     children=[image("Play", rect((34, 34)), fg, "video")])
    return [mark("Active", "#2ECC71", "#FFFFFF"), mark("UnActive", "#7F8C8D", "#BDC3C7")]


# --- the item widget template --------------------------------------------------------------------

def item_widget_template():
    return {
        "name": "HomeItem", "layer": UI,
        "components": [rect((1000, 180)),
                       {"type": "Image", "sprite": "RoundedLarge", "color": "#3D566E", "raycastTarget": True},
                       {"type": "Outline", "effectColor": [0, 0, 0, 0.35], "effectDistance": [4, 4]},
                       {"type": "Button", "interactable": True}],
        "children": [
            image("IconBack", rect((140, 140), (90, 0), (0, 0.5), (0.5, 0.5)), "#FFFFFF33", "Circle"),
            image("Icon", rect((100, 100), (110, 0), (0, 0.5), (0.5, 0.5)), "#E67E22", "Square"),
            text("Name", rect((320, 64), (190, 38), (0, 0.5), (0, 0.5)), "WALLS", 42, "#FFFFFF", "MiddleLeft"),
            text("Lv", rect((150, 64), (520, 38), (0, 0.5), (0, 0.5)), "Lvl.1", 38, "#FFB74D", "MiddleLeft"),
            text("Info", rect((480, 60), (190, -36), (0, 0.5), (0, 0.5)), "", 36, "#ECF0F1", "MiddleLeft"),
            image("PriceBack", rect((300, 116), (-20, 0), (1, 0.5), (1, 0.5)), "#2E7D32", "Pill"),
            image("PriceIcon", rect((60, 60), (-290, 0), (1, 0.5), (0, 0.5)), "#FFD54A", "Coin"),
            text("Consume", rect((206, 100), (-32, 0), (1, 0.5), (1, 0.5)), "0", 38),
        ],
    }


PARTS = [  # id, object name, shown name, icon colour, icon sprite
    (1, "Walls", "WALLS", "#E67E22", "Bricks"),
    (2, "Furnitures", "FURNITURE", "#3498DB", "Sofa"),
    (3, "Floors", "FLOORS", "#27AE60", "Tiles"),
]


def item_widget(part, com, y, diamonds):
    _, obj, label, color, sprite = part
    kids = [{"name": "Name", "override": True, "components": [{"type": "Text", "text": label}]},
            {"name": "Icon", "override": True, "components": [{"type": "Image", "color": color,
                                                                "sprite": sprite}]}]
    if diamonds:
        kids.append({"name": "PriceIcon", "override": True,
                     "components": [{"type": "Image", "color": "#5DADE2", "sprite": "Diamond"}]})
        kids.append({"name": "PriceBack", "override": True,
                     "components": [{"type": "Image", "color": "#1F4E79"}]})
    return {"name": obj, "template": "UI/Widgets/HomeItem",
            "components": [rect((1000, 180), (0, y), (0.5, 0), (0.5, 0)), {"type": com}],
            "children": kids}


# --- scenes --------------------------------------------------------------------------------------

def camera(bg):
    return [
        {"name": "Main Camera", "pos": [0, 5.4, -7.2], "rot": [31, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "nearClip": 0.3, "farClip": 100,
                         "backgroundColor": bg}]},
        {"name": "Light", "rot": [50, -35, 0],
         "components": [{"type": "Light", "intensity": 1.0}]},
    ]


def canvas(new_home):
    items = "NewHomeItemCom" if new_home else "HomeItemCom"
    kids = [
        text("Title", rect((600, 84), (0, -290), (0.5, 1)), "NEW HOME" if new_home else "MY HOME", 56,
             "#FFD54A"),
        image("Panel", rect((0, 880), (0, 0), (0.5, 0), (0.5, 0), amin=(0, 0), amax=(1, 0)), "#22313F",
              "RoundedLarge", raycast=True),
        {"name": "Items", "layer": UI, "components": [stretch()],
         "children": [item_widget(p, items, 630 - i * 200, new_home) for i, p in enumerate(PARTS)]},
        button("Back", rect((320, 120), (0, 60), (0.5, 0), (0.5, 0)), "#7F8C8D", "BACK", 48),
    ]
    if new_home:
        kids += [
            image("SpeedBack", rect((540, 84), (40, -370), (0, 1), (0, 1)), "#00000080", "Pill",
                  children=[image("Coin", rect((56, 56), (42, 0), (0, 0.5)), "#FFD54A", "Coin")]),
            text("EarningSpeed", rect((440, 80), (116, -372), (0, 1), (0, 1)), "$0/MIN", 44, "#FFFFFF",
                 "MiddleLeft"),
            {"name": "Progress", "template": "UI/Widgets/ProgressBar",
             "components": [rect((440, 44), (-40, -400), (1, 1), (1, 1))],
             "children": [{"name": "Image", "layer": UI,
                           "components": [stretch((5, 5, 5, 5)),
                                          {"type": "Image", "sprite": "Pill", "color": "#F4C430",
                                           "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0,
                                           "fillAmount": 0, "raycastTarget": False}]},
                          {"name": "Value", "override": True, "active": False},
                          text("Label", rect((440, 44), (0, 50)), "next coins", 32, "#ECF0F1")]},
            button("Reward", rect((460, 116), (0, 860), (0.5, 0), (0.5, 0)), "#27AE60", None,
                   children=[text("Text", stretch((110, 8, 20, 8)), "0", 48),
                             image("Coin", rect((70, 70), (30, 0), (0, 0.5), (0, 0.5)), "#FFD54A", "Coin")]),
        ]
    return {"name": "Canvas", "layer": UI,
            "components": [{"type": "RectTransform"},
                           {"type": "Canvas", "renderMode": "Camera", "cameraPath": "UIRoot/UICamera",
                            "planeDistance": 100},
                           {"type": "GraphicRaycaster"}],
            "children": kids}


def scene(new_home):
    ctrl = "NewHomeControl" if new_home else "HomeControl"
    kids = [group("Walls", [walls_variant(lv) for lv in range(1, LEVELS + 1)]),
            group("Floors", [floors_variant(lv) for lv in range(1, LEVELS + 1)]),
            group("Furnitures", [furnitures_variant(lv) for lv in range(1, LEVELS + 1)])]
    if new_home:
        kids.append(group("Moneys", [coin_stack(i) for i in range(5)]))
    objects = camera("#1B2631" if not new_home else "#1A2A3A")
    objects.append({"name": ctrl,
                    "components": [{"type": ctrl, "Canvas": "Canvas",
                                    "Particles": ["Effects/Walls", "Effects/Furnitures", "Effects/Floors"]}],
                    "children": kids})
    objects.append(group("Effects", [
        effect("Walls", (0, 1.6, D - 0.4), "#FFD54A", [1, 0.9, 0.4, 0]),
        effect("Furnitures", (0, 0.8, 3.4), "#85C1E9", [0.4, 0.7, 1, 0]),
        effect("Floors", (0, 0.1, 2.4), "#ABEBC6", [0.4, 1, 0.6, 0]),
    ]))
    objects.append(canvas(new_home))
    objects.append({"name": "OfflineControl", "components": [{"type": "OfflineControl"}]})
    return {"objects": objects}


# --- the reward panel ------------------------------------------------------------------------------

def reward_panel():
    root = [
        image("Frame", rect((860, 860), (0, 60)), "#34495E", "RoundedLarge"),
        image("Glow", rect((380, 380), (0, 250)), "#FFD54A33", "Star"),
        image("Coin", rect((200, 200), (0, 250)), "#FFD54A", "Coin"),
        text("Title", rect((780, 100), (0, 420)), "HOME INCOME", 64, "#FFD54A"),
        text("Info", rect((780, 110), (0, 60)), "You Have Stored <color=#00ff2e>$0</color>", 46),
        button("ADButton", rect((560, 140), (0, -120)), "#27AE60", "COLLECT x3", 48,
               children=ad_marks(), extra=[{"type": "ADButton"}]),
        button("Close", rect((560, 110), (0, -280)), "#7F8C8D", "COLLECT", 44),
    ]
    return {"name": "HomeRewardPanel", "template": "UI/Widgets/Panel",
            "components": [{"type": "HomeRewardPanel"}],
            "children": [{"name": "Root", "override": True, "children": root}]}


def write(rel, data):
    path = os.path.join(ROOT, rel)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write("assets/scenes/Home.json", scene(False))
    write("assets/scenes/NewHome.json", scene(True))
    write("assets/templates/UI/Widgets/HomeItem.json", item_widget_template())
    write("assets/templates/UI/HomeRewardPanel.json", reward_panel())


if __name__ == "__main__":
    main()
