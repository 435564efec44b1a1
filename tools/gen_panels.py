#!/usr/bin/env python3
"""Writes the templates of the unlock, reward, settings, shop, tip and debug panels under
assets/templates/UI/ (MoneyPanel, NewMoneyPanel, NewMachinePanel, NewGearPanel, MergeRewardPanel,
SettingPanel, ShopPanel, TipPanel, DebugPanel, PrivacyPanel), and the item pictures of the
ItemIcons widget (UI/Widgets/ItemIcons.json, which the order panel uses as it stands).

The JSON files are the content; this script is how they were laid out. Edit the numbers here and
run it again (tools/gen_panels.py from the repository root), or edit the JSON by hand.

Layout is on the 1080 x 1920 portrait reference, positions from the screen centre, y up. Every
button is at least 88 px in both directions; texts get boxes wider than their longest content.
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
UI = os.path.join(ROOT, "assets", "templates", "UI")

FRAME = "#34495E"
TITLE = "#FFD54A"
WHITE = "#FFFFFF"
GREEN = "#27AE60"
GREY = "#7F8C8D"
CARD = "#ECF0F1"
DARK = "#2C3E50"
GEAR_PALETTE = [  # per gear level, as the board draws them
    "#9AA5B1", "#5FB3E8", "#5BD18B", "#F2C94C", "#F2994A", "#EB5757", "#BB6BD9", "#2D9CDB",
    "#27AE60", "#F2B705", "#E07A5F", "#D1495B", "#8E7DBE", "#3D5A80", "#E9C46A",
]
MAX_LV = 15
WORLDS = 2


def rect(size=None, pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=None):
    if stretch is not None:  # (left, bottom, right, top) insets
        l, b, r, t = stretch
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "offsetMin": [l, b], "offsetMax": [-r, -t]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def image(sprite, color, raycast=False):
    return {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}


def text_comp(s, size, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align,
            "richText": True, "raycastTarget": False}


def outline(alpha=0.55, d=3):
    return {"type": "Outline", "effectColor": [0, 0, 0, alpha], "effectDistance": [d, d]}


def node(name, comps, children=None, active=True):
    n = {"name": name, "layer": 5, "components": comps}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def text(name, s, size, box, pos, color=WHITE, align="MiddleCenter", active=True):
    return node(name, [rect(box, pos), text_comp(s, size, color, align), outline()], active=active)


def button(name, label, box, pos, color=GREEN, size=44, extra=None, children=None):
    kids = []
    if label is not None:
        kids.append(node("Text", [rect(stretch=(16, 8, 16, 8)), text_comp(label, size), outline()]))
    kids += children or []
    comps = [rect(box, pos), image("RoundedLarge", color, True), outline(0.35, 4),
             {"type": "Button", "interactable": True}]
    comps += extra or []
    return node(name, comps, kids)


def ad_badges():
    """The "Active" / "UnActive" marks an ADButton switches with video availability."""
    def badge(name, col, play):
        return node(name, [rect((64, 64), (-10, -10), (1, 1), (1, 1)), image("Circle", col)],
                    [node("Play", [rect((34, 34)), image("video", play)])])
    return [badge("Active", "#2ECC71", WHITE), badge("UnActive", GREY, "#BDC3C7")]


def panel(cls, children, dim=0.6):
    comps = [rect(stretch=(0, 0, 0, 0))]
    if dim is not None:
        comps.append(image("", [0, 0, 0, dim], True))  # takes the taps meant for what lies below
    comps.append({"type": cls})
    return {"name": cls, "layer": 5, "components": comps, "children": children}


def frame(size, pos=(0, 0)):
    return node("Frame", [rect(size, pos), image("RoundedLarge", FRAME)])


def close_x(pos):
    return button("Close", "X", (110, 110), pos, color="#C0392B", size=52)


def effect(pos, size=440):
    return node("Effect", [rect((size, size), pos), image("Star", "#FFD54A44")], active=False)


def per_world(name, size, pos, make):
    """One child per world (World1, World2), each filled by make(world)."""
    worlds = [node("World%d" % (w + 1), [rect(stretch=(0, 0, 0, 0))], make(w), active=w == 0)
              for w in range(WORLDS)]
    return node(name, [rect(size, pos)], worlds)


def gear_pictures(size, label_size=40):
    def make(_):
        return [node("Lv%d" % lv, [rect(stretch=(0, 0, 0, 0)), image("Gear", GEAR_PALETTE[lv - 1])],
                     [node("Lv", [rect((size, 60), (0, -size / 2 - 36)),
                                  text_comp("Lv %d" % lv, label_size), outline()])],
                     active=lv == 1)
                for lv in range(1, MAX_LV + 1)]
    return make


# The item pictures, world by world in the order of assets/tables/NewItemData.tsv: a sprite of
# assets/sprites/ (tools/gen_sprites.py) and the colour it is drawn in.
ITEM_PICTURES = [
    [("Log", "#A0522D"), ("Sausage", "#D9645A"), ("Bamboo", "#8CC152"), ("Ham", "#F08A9A"),
     ("BirchTrunk", "#F2EEE4"), ("Salami", "#C0392B"), ("OakBeam", "#A1785A"), ("BeefRoast", "#8B4A2B")],
    [("Walnut", "#B08055"), ("Coconut", "#7A5230"), ("Brick", "#C8502A"), ("IceBlock", "#AEDFF7"),
     ("Geode", "#9B59B6"), ("Pumpkin", "#F39C12"), ("Crystal", "#76D7EA"), ("GoldOre", "#F1C40F")],
]
ITEM_ICONS = os.path.join(UI, "Widgets", "ItemIcons.json")


def dump_compact(v, ind=0):
    """JSON as ItemIcons.json is written: two-space indent, arrays of plain values on one line."""
    sp = "  " * ind
    if isinstance(v, dict):
        if not v:
            return "{}"
        return ("{\n" + ",\n".join(sp + "  " + json.dumps(k) + ": " + dump_compact(x, ind + 1)
                                    for k, x in v.items()) + "\n" + sp + "}")
    if isinstance(v, list):
        if all(not isinstance(x, (dict, list)) for x in v):
            return "[" + ", ".join(json.dumps(x) for x in v) + "]"
        return "[\n" + ",\n".join(sp + "  " + dump_compact(x, ind + 1) for x in v) + "\n" + sp + "]"
    return json.dumps(v)


def write_item_icons():
    """Puts ITEM_PICTURES into the widget's World<n>/Item<i> images; the rest stays as it is."""
    with open(ITEM_ICONS) as f:
        icons = json.load(f)
    for w, pictures in enumerate(ITEM_PICTURES):
        items = icons["children"][w]["children"]
        assert len(items) == len(pictures), "one picture per item of the world"
        for item, (sprite, color) in zip(items, pictures):
            for c in item["components"]:
                if c["type"] == "Image":
                    c["sprite"], c["color"] = sprite, color
    with open(ITEM_ICONS, "w") as f:
        f.write(dump_compact(icons) + "\n")


def item_icons():
    with open(ITEM_ICONS) as f:
        return json.load(f)


def item_pictures(grey=False):
    """The item pictures of UI/Widgets/ItemIcons, one world child each; greyed when asked."""
    icons = item_icons()

    def make(w):
        kids = copy.deepcopy(icons["children"][w]["children"])
        for i, k in enumerate(kids):
            k["active"] = i == 0
            if grey:
                for c in k["components"]:
                    if c["type"] == "Image":
                        c["color"] = "#95A5A6" if i % 2 == 0 else "#7F8C8D"
        return kids
    return make


# --- new-item panel --------------------------------------------------------------------------

def money_item(i):
    col, row = i % 2, i // 2
    pos = (-232 + 464 * col, 450 - 300 * row)

    def price(name, x, sprite, color):
        return node(name, [rect((205, 90), (x, 0))],
                    [node("Icon", [rect((48, 48), (-78, 0)), image(sprite, color)]),
                     text("Num", "0", 28, (160, 80), (28, 0), align="MiddleLeft")])

    unlock = button("Unlock", None, (430, 104), (0, -82), children=[
        price("Money", -107, "Coin", "#FFD54A"), price("Coin", 107, "Coin", "#D5DBDB")])
    kids = [
        per_world("Icons", (124, 124), (-150, 58), item_pictures()),
        per_world("GreyIcons", (124, 124), (-150, 58), item_pictures(grey=True)),
        text("Name", "Item", 40, (280, 60), (70, 92), DARK, "MiddleLeft"),
        text("Info", "+$ 0", 36, (280, 52), (70, 36), "#1E8449", "MiddleLeft"),
        node("Select", [rect((410, 104), (0, -82)), image("Pill", "#F39C12")],
             [node("Text", [rect(stretch=(10, 6, 10, 6)), text_comp("IN USE", 40), outline()])]),
        node("Lock", [rect((410, 104), (0, -82)), image("Pill", "#566573")],
             [node("Text", [rect(stretch=(10, 6, 10, 6)), text_comp("LOCKED", 40, "#D5DBDB"),
                            outline()])], active=False),
        unlock,
    ]
    # Texts of the card get no outline on the light card.
    for k in kids:
        if k["name"] in ("Name", "Info"):
            k["components"] = k["components"][:2]
    return node("Item%d" % (i + 1),
                [rect((450, 285), pos), image("RoundedLarge", CARD, True),
                 {"type": "Button", "interactable": True}, {"type": "BaseMoneyItem"}], kids)


def money_panel():
    content = node("Content", [rect(stretch=(0, 0, 0, 0))], [money_item(i) for i in range(8)])
    scroll = node("Scroll View", [rect((940, 1220), (0, -90))],
                  [node("Viewport", [rect(stretch=(0, 0, 0, 0))], [content])])
    coin = node("Coin", [rect((360, 96), (-255, 640)), image("Pill", "#00000066")],
                [node("Icon", [rect((70, 70), (-125, 0)), image("Coin", "#D5DBDB")]),
                 text("CoinNum", "0", 40, (260, 86), (50, 0), align="MiddleLeft")])
    root = node("Root", [rect(stretch=(0, 0, 0, 0))], [
        frame((1000, 1560), (0, -20)),
        text("Title", "NEW ITEMS", 58, (400, 90), (130, 640), TITLE),
        coin,
        close_x((420, 690)),
        scroll,
    ])
    return panel("MoneyPanel", [root])


# --- reward panels ---------------------------------------------------------------------------

# The card of the reward panels ends 20 above its lowest button and clear of the main screen's bottom
# buttons (their red points stand 11 above them, at y 1394 of 1920).
REWARD_FRAME_SIZE, REWARD_FRAME_POS = (880, 980), (0, 70)


def reward_panel(cls, title, list_node, close_label, extra_root=(), ad=None, effect_pos=(0, 150)):
    root = node("Root", [rect(stretch=(0, 0, 0, 0))],
                [frame(REWARD_FRAME_SIZE, REWARD_FRAME_POS), effect(effect_pos),
                 text("Title", title, 62, (800, 100), (0, 460), TITLE), list_node] + list(extra_root))
    kids = [root]
    if ad:
        kids.append(ad)
    kids.append(button("Close", close_label, (560, 120), (0, -330), GREY if ad else GREEN))
    return panel(cls, kids)


def new_money_panel():
    def make(w):
        kids = item_pictures()(w)
        for k in kids:
            k["components"][0] = rect(stretch=(20, 20, 20, 20))
        return kids
    lst = per_world("MoneyList", (360, 360), (0, 150), make)
    return reward_panel("NewMoneyPanel", "NEW ITEM!", lst, "GREAT!",
                        [text("Info", "The machine works on it now", 38, (800, 70), (0, -120))])


# The machine looks after an income rank-up (each world's own machine), then the drive gears after
# a speed rank-up; the machine sprites are those of the MachineIcons widget.
MACHINE_PICTURES = [("Machine", "MACHINE 2"), ("Machine", "MACHINE 3"), ("PowerGear", "DRIVE 2"),
                    ("PowerGear", "DRIVE 3")]


def new_machine_panel():
    looks = json.load(open(os.path.join(UI, "Widgets", "MachineIcons.json")))
    lists = []
    for w in range(WORLDS):
        colors = [c["components"][-1]["color"] for c in looks["children"][w]["children"]]
        machine = looks["children"][w]["children"][0]["components"][-1]["sprite"]
        pics = []
        for i, (sprite, label) in enumerate(MACHINE_PICTURES):
            sprite = machine if sprite == "Machine" else sprite
            color = colors[min(i % 2 + 1, len(colors) - 1)] if i < 2 else GEAR_PALETTE[3 + i]
            pics.append(node("Look%d" % (i + 1), [rect(stretch=(40, 80, 40, 0)), image(sprite, color)],
                             [node("Name", [rect((520, 70), (0, -235)), text_comp(label, 44), outline()])],
                             active=i == 0))
        lists.append(node("MoneyList%d" % (w + 1), [rect((440, 440), (0, 190))], pics, active=w == 0))
    root_extra = lists[1:]
    return reward_panel("NewMachinePanel", "UPGRADED!", lists[0], "GREAT!", root_extra, effect_pos=(0, 210))


def new_gear_panel():
    root = node("Root", [rect(stretch=(0, 0, 0, 0))], [
        frame(REWARD_FRAME_SIZE, REWARD_FRAME_POS),
        text("Title", "NEW GEAR!", 62, (800, 100), (0, 460), TITLE),
        per_world("OldGears", (240, 240), (-230, 170), gear_pictures(240)),
        text("Arrow", ">", 110, (120, 140), (0, 170), TITLE),
        per_world("NewGears", (240, 240), (230, 170), gear_pictures(240)),
        text("OldLv", "lv.1", 52, (300, 80), (-230, -60)),
        text("NewLv", "lv.2", 52, (300, 80), (230, -60), TITLE),
        text("Info", "New gears come one level higher", 38, (800, 70), (0, -160)),
    ])
    # The level labels below each picture would repeat OldLv / NewLv: drop them.
    for group in root["children"]:
        if group["name"] in ("OldGears", "NewGears"):
            for world in group["children"]:
                for pic in world["children"]:
                    pic.pop("children", None)
    return panel("NewGearPanel", [root, button("Close", "GREAT!", (560, 120), (0, -330))])


def merge_reward_panel():
    lst = per_world("MoneyList", (220, 220), (0, 230), gear_pictures(220, 44))
    ad = button("ADButton", "FREE GEAR", (560, 140), (0, -150), extra=[{"type": "ADButton"}],
                children=ad_badges())
    return reward_panel("MergeRewardPanel", "NEW LEVEL!", lst, "NO, THANKS", ad=ad,
                        extra_root=[text("Info", "Watch a video for a free gear", 38, (800, 70),
                                         (0, -20))], effect_pos=(0, 230))


# --- settings, shop, tips, debug -------------------------------------------------------------

def switch(name, label, y):
    knob = node("Knob", [rect((84, 84), (30, 0)), image("Circle", WHITE)], [
        node("Off", [rect((40, 40)), image("Circle", "#90949F")]),
        node("On", [rect((40, 40)), image("Circle", "#22D45F")]),
    ])
    btn = node(name, [rect((170, 100), (260, y)), image("Pill", "#22D45F", True),
                      {"type": "Button", "interactable": True}], [knob])
    return [text(name + "Label", label, 50, (480, 100), (-160, y), align="MiddleLeft"), btn]


def setting_panel():
    root = node("Root", [rect(stretch=(0, 0, 0, 0))], [
        frame((880, 1100), (0, 0)),
        text("Title", "SETTINGS", 62, (600, 100), (0, 440), TITLE),
        close_x((370, 480)),
        *switch("MusicBtn", "SOUND", 240),
        *switch("VibrationtBtn", "VIBRATION", 80),
        button("Privacy", "PRIVACY POLICY", (600, 120), (0, -130), "#2980B9"),
        text("LV", "V 1.0", 40, (600, 70), (0, -320), "#BDC3C7"),
        # Unlabelled: eleven taps in a row open the debug panel.
        node("Debug", [rect((120, 120), (-370, -470)), image("Square", [1, 1, 1, 0], True),
                       {"type": "Button", "interactable": True}]),
    ])
    return panel("SettingPanel", [root])


SHOP_OFFERS = [(30, 10), (180, 50), (600, 150)]  # (minutes of earning speed, diamonds)


def shop_offer(i, reward, price):
    y = 260 - 250 * i
    buy = button("Buy", None, (300, 130), (260, 0), children=[
        node("Icon", [rect((60, 60), (-90, 0)), image("Diamond", "#5DADE2")]),
        text("Num", "x%d" % price, 48, (180, 100), (35, 0), align="MiddleLeft")])
    return node("Offer%d" % (i + 1),
                [rect((840, 220), (0, y)), image("RoundedLarge", CARD),
                 {"type": "DiamondsItemCom", "RewardNum": reward, "ConsumeNum": price}],
                [node("Icon", [rect((110, 110), (-330, 0)), image("Coin", "#FFD54A")]),
                 node("Num", [rect((380, 100), (-70, 0)), text_comp("0", 56, DARK, "MiddleLeft")]),
                 buy])


def shop_panel():
    root = node("Root", [rect(stretch=(0, 0, 0, 0))], [
        frame((920, 1000), (0, -40)),
        text("Title", "SHOP", 62, (600, 100), (0, 380), TITLE),
        close_x((390, 420)),
        node("DiamondsItems", [rect((840, 800), (0, -70))],
             [shop_offer(i, r, p) for i, (r, p) in enumerate(SHOP_OFFERS)]),
    ])
    return panel("ShopPanel", [root])


def tip_panel():
    box = node("Image", [rect((760, 150), (0, 200)), image("Pill", "#000000B3", True),
                         {"type": "Button", "interactable": True}])
    return panel("TipPanel", [box, text("Tip", "", 56, (720, 130), (0, 200))], dim=None)


def input_row(name, label, y):
    field = node("InputField", [rect((440, 110), (150, 0)), image("Rounded", WHITE, True),
                                {"type": "InputField", "contentType": "Standard"}], [
        node("Text", [rect(stretch=(20, 8, 20, 8)), text_comp("", 46, DARK, "MiddleLeft")]),
        node("Placeholder", [rect(stretch=(20, 8, 20, 8)), text_comp("0", 46, "#95A5A6", "MiddleLeft")]),
    ])
    return node(name, [rect((800, 120), (0, y))],
                [text("Label", label, 46, (300, 100), (-250, 0), align="MiddleLeft"), field])


def debug_panel():
    root = node("Root", [rect(stretch=(0, 0, 0, 0))], [
        frame((880, 1000), (0, 0)),
        text("Title", "DEBUG", 62, (600, 100), (0, 400), TITLE),
        input_row("Money", "MONEY", 240),
        input_row("Power", "POWER", 90),
        input_row("Coin", "COINS", -60),
        button("Add", "ADD", (400, 120), (0, -220)),
        text("ABTestValue", "ABTestValue:0", 40, (700, 70), (0, -350), "#BDC3C7"),
    ])
    return panel("DebugPanel", [root, close_x((370, 440))])


POLICY = ("Cogmill keeps your game on this device only. It sends anonymous play events "
          "(such as an item unlocked or an advertisement watched) to the publisher to improve "
          "the game. Rewarded videos are shown only when you ask for them. No account, no "
          "name, no contacts and no location are collected.\n\nThis screen stands in for the "
          "publisher's own policy.")


def privacy_panel():
    root = node("Root", [rect(stretch=(0, 0, 0, 0))], [
        frame((900, 940), (0, 40)),
        text("Title", "PRIVACY POLICY", 56, (680, 100), (-30, 420), TITLE),
        close_x((380, 450)),
        node("Text", [rect((780, 680), (0, -20)), text_comp(POLICY, 40, WHITE, "UpperLeft")]),
    ])
    return panel("PrivacyPanel", [root])


def main():
    write_item_icons()
    for t in (money_panel(), new_money_panel(), new_machine_panel(), new_gear_panel(),
              merge_reward_panel(), setting_panel(), shop_panel(), tip_panel(), debug_panel(),
              privacy_panel()):
        with open(os.path.join(UI, t["name"] + ".json"), "w") as f:
            json.dump(t, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
