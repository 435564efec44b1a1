#!/usr/bin/env python3
"""Writes the world boards: assets/scenes/S1.json (the cutting factory), assets/scenes/S2.json (the
smashing factory, its machine and items: tools/gen_smash_machine.py) and the gear templates under
assets/templates/Gears/ (Gear1 .. Gear15).

The JSON files are the content; this script is how they were laid out. Edit the numbers here and
run it again (tools/gen_world_scene.py from the repository root), or edit the JSON by hand. Root
objects of a scene that this script does not make (other systems' controllers) are kept as they are;
a new world scene starts with those of S1.

Layout (world units, y up; the camera looks straight down, screen up = +z, screen right = +x):
  camera at (0, 20.4, 0.48), 60 degree vertical view: about 13.4 x 23.8 units at the board, 80.7
  px/unit on a 1080 x 1920 screen (a taller screen widens the view: the same width, more above and below)
  machine strip   z  5.4 .. 8.3   (screen y ~ 300 .. 500, under the top bar and its two cards)
  board           z -4.6 .. 5.0, x -5.4 .. 5.4 (screen y ~ 580 .. 1385, above the bottom buttons)
  gear slots      two rows of four at the bottom of the board
  trash           where the upgrade bar sits, which slides away while a gear is held
Every gear's centre rests at y = GearH (-0.18); the camera plane (layer 7) lies at that height so a
dragged gear keeps it.
"""
import json
import math
import os

import gen_smash_machine

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
GEAR_H = -0.18
MAX_LV = 15

LAYER_PLANE, LAYER_GEAR, LAYER_CAMPLANE, LAYER_SLOT, LAYER_LOCK, LAYER_TRASH, LAYER_MULTI = 4, 6, 7, 8, 9, 12, 13
FREEZE_Y_AND_ROTATION = 4 | 16 | 32 | 64

# Neighbouring levels mesh when placed side by side: the placement check sets them at
# r1 + r2 - 0.05, and the radius grows a little per level so higher gears reach further.
def gear_radius(lv):
    return round(0.42 + 0.035 * (lv - 1), 3)

PALETTE = [
    "#9AA5B1", "#5FB3E8", "#5BD18B", "#F2C94C", "#F2994A", "#EB5757", "#BB6BD9", "#2D9CDB",
    "#27AE60", "#F2B705", "#E07A5F", "#D1495B", "#8E7DBE", "#3D5A80", "#E9C46A",
]

BOARD_MIN_X, BOARD_MAX_X = -5.4, 5.4
BOARD_MIN_Z, BOARD_MAX_Z = -4.6, 5.0
SLOTS = [(x, z) for z in (-3.75, -1.85) for x in (-3.45, -1.15, 1.15, 3.45)]
DRIVE = (0.0, 4.1)
DRIVE_RADIUS = 0.8
MULTIPLIERS = [  # (x, z, multiple, price, by advertisement)
    (-4.2, 3.9, 0.5, 300, False),
    (4.2, 3.9, 0.5, 0, True),
    (-4.2, 0.6, 1.0, 3000, False),
    (4.2, 0.6, 1.0, 12000, False),
    (0.0, 0.3, 1.5, 40000, False),
]
MULTI_RADIUS = 0.6
# A lock area's blocked square (its collider, from the template "LockArea") is 2.4 units wide.
TRASH = (0.0, -9.9)  # where CameraControl puts it on a 1080 x 1920 screen
PIG = (4.2, 6.3)  # the drop point hangs above the bowl: restored piles start up to 1 unit lower
MACHINE = (0.0, 6.85)
# Straight down on the board, a little above its centre: the machine band and the board fit between
# the top bar with its cards and the rows of buttons at the bottom of a 1080 x 1920 screen.
CAMERA = [0, 20.4, 0.48]


def line_variant(name, points):
    """An electric line on its own route: the template "Line" with other spline points."""
    return {"name": name, "template": "Line", "pos": [0, -0.26, 0], "children": [
        {"name": "Spline", "override": True, "components": [
            {"type": "Spline", "points": points},
            {"type": "MeshRenderer", "points": points},
        ]}]}

# What differs between the worlds: the look of the floor, the slots, the multiplier gears with their
# lock areas, the drive gears, the electric lines and the machine.
WORLDS = {
    1: {
        "ground": "#1E252C", "plane": "#44515E", "frame": "#2B3640", "wire": "#3C4A57",
        "slotPad": "#C9D3DD", "slotBase": "#39424C", "multiGear": "#E2B33C",
        "bin": "#7A4B4B", "lid": "#A35D5D", "bowl": "#F4A6B8", "sky": [0.11, 0.13, 0.16, 1],
        "slots": SLOTS, "multipliers": MULTIPLIERS,
        "drives": [("#8C9BAB", "#F2C94C"), ("#7F8FA6", "#56CCF2"), ("#A3A8B4", "#EB5757")],
        "housings": ["#4F5B66", "#6C5B7B", "#355C7D"],
        "lines": [{"name": "Line1", "template": "Line", "pos": [0, -0.26, 0]}],
        "machine": "Machines/CuttingMachine", "machinePos": MACHINE, "mapPoint": [0, -0.2, 2.5],
        "planeMats": ["#44515E", "#3F5A4F", "#5A4F3F", "#4F3F5A"],
        "boardMats": ["#2B3640", "#2F4A3A", "#4A3A2F", "#3A2F4A"],
        "wireMats": ["#3C4A57", "#4D6B5A", "#6B5A4D", "#5A4D6B"],
    },
    2: {
        # A quarry floor: warm stone, rust frame, copper pads.
        "ground": "#241D19", "plane": "#6A5A4B", "frame": "#4A3428", "wire": "#806B58",
        "slotPad": "#E0A46A", "slotBase": "#3B2C22", "multiGear": "#C97B3C",
        "bin": "#5B4A6B", "lid": "#7D6A91", "bowl": "#F2C94C", "sky": [0.14, 0.11, 0.09, 1],
        "slots": [(x, z) for z in (-3.75, -1.85) for x in (-3.6, -1.2, 1.2, 3.6)],
        "multipliers": [  # (x, z, multiple, price, by advertisement)
            (-4.2, 4.0, 0.5, 500, False),
            (4.2, 4.0, 0.5, 0, True),
            (-3.0, 0.9, 1.0, 5000, False),
            (3.0, 0.9, 1.0, 20000, False),
            (0.0, 1.4, 1.5, 60000, False),
        ],
        "drives": [("#B08968", "#F2994A"), ("#9C8E7E", "#6FCF97"), ("#C2A58A", "#BB6BD9")],
        "housings": ["#5E4B3C", "#4B5E3C", "#5E3C4B"],
        "lines": [
            line_variant("Line1", [[0, 0, 4.75], [-1.3, 0, 5.05], [-2.6, 0, 5.6], [-2.9, 0, 6.3]]),
            line_variant("Line2", [[0, 0, 4.75], [0.9, 0, 5.2], [0.6, 0, 5.9], [-0.1, 0, 6.3]]),
        ],
        # Left of the centre: the hammer strikes clear of the leaderboard strip on the right.
        "machine": "Machines/SmashMachine", "machinePos": (-1.2, 6.85), "mapPoint": [0, 0, 0],
        "planeMats": ["#6A5A4B", "#5E6A4B", "#6A4B5A", "#4B5A6A"],
        "boardMats": ["#4A3428", "#3C4A28", "#4A2834", "#28344A"],
        "wireMats": ["#806B58", "#6B8058", "#80586B", "#586B80"],
    },
}


ROTOR_CLIP = {"name": "Spin", "length": 2, "loop": True,
              "tracks": [{"path": "", "rotation": [[0, 0, 0, 0], [1, 0, 360, 0]]}]}


# the scene files and the mesh components are written the same way as the smashing machine's
write = gen_smash_machine.write
mesh = gen_smash_machine.mesh


def text_child(name, text, pos, size=0.3, color="#FFFFFF", active=True):
    # TextMesh reads in its local x/y plane away from its forward axis: turn it to face up.
    return {"name": name, "active": active, "pos": pos, "rot": [90, 0, 0],
            "components": [{"type": "TextMesh", "text": text, "fontSize": size, "color": color,
                            "outlineColor": "#1B1F24", "outlineWidth": 0.12}]}


def gear_template(lv):
    r = gear_radius(lv)
    teeth = max(8, round(r * 22))
    color = PALETTE[(lv - 1) % len(PALETTE)]
    return {
        "name": f"Gear{lv}",
        "components": [
            {"type": "BaseGear", "LV": lv, "Radius": r},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "constraints": FREEZE_Y_AND_ROTATION},
        ],
        "children": [
            {"name": "Model", "children": [
                {"name": "Body", "components": [mesh("gear", color, teeth=teeth, radius=r, toothDepth=0.11,
                                                     height=0.16, innerRadius=round(r * 0.18, 3))]},
                {"name": "Hub", "pos": [0, 0.02, 0],
                 "components": [mesh("cylinder", "#D9DEE3", radius=round(r * 0.3, 3), height=0.18, segments=20)]},
                {"name": "Spoke", "pos": [0, 0.095, 0],
                 "components": [mesh("box", "#3B4652", size=[round(r * 1.1, 3), 0.02, 0.08])]},
            ]},
            {"name": "Trigger", "layer": LAYER_GEAR,
             "components": [{"type": "CylinderCollider", "isTrigger": True, "radius": r, "height": 0.2}]},
        ],
    }


def drive_gear(index, colors, housings):
    hub, ring = colors
    variants = []
    for v in range(3):
        variants.append({"name": f"Model{v + 1}", "active": v == index, "children": [
            {"name": "Housing", "pos": [0, 0.12, 0],
             "components": [mesh("cylinder", housings[v], radius=0.42, height=0.12,
                                 segments=6)],
             # The variant's animator (its first child's first child) spins the rotor at the gear
             # speed: its "Speed" parameter is GearSpeed / -180, one turn per 2 s at rate 1.
             "children": [{"name": "Rotor", "pos": [0, 0.08, 0],
                           "components": [mesh("box", "#F6E27F", size=[0.5, 0.04, 0.12]),
                                          {"type": "Animator", "clips": [ROTOR_CLIP]}]}]},
        ]})
    return {
        "name": f"DefaultGear{index + 1}",
        "active": index == 0,
        "pos": [DRIVE[0], GEAR_H, DRIVE[1]],
        "components": [{"type": "DefaultGear", "IsDefultGear": True, "Radius": DRIVE_RADIUS, "LV": 1, "FX": True,
                        "Index": index}],
        "children": [
            {"name": "Model", "children": [
                {"name": "Body", "components": [mesh("gear", hub, teeth=18, radius=DRIVE_RADIUS, toothDepth=0.13,
                                                     height=0.2, innerRadius=0.15)]},
                {"name": "Ring", "pos": [0, 0.03, 0],
                 "components": [mesh("ring", ring, radius=0.55, innerRadius=0.4, height=0.2, segments=28)]},
            ]},
            {"name": "Models", "children": variants},
            {"name": "Trigger", "layer": LAYER_GEAR,
             "components": [{"type": "CylinderCollider", "isTrigger": True, "radius": DRIVE_RADIUS, "height": 0.2}]},
        ],
    }


def multiplier(i, x, z, multiple, color):
    return {
        "name": f"MultipleGear{i + 1}",
        "pos": [x, GEAR_H, z],
        "components": [{"type": "MultipleGear", "IsMultipleGear": True, "Radius": MULTI_RADIUS, "LV": 3,
                        "multiple": multiple, "LockArea": f"WorldCanvas/LockAreas/LockArea{i + 1}"}],
        "children": [
            # The first child turns; the marks stay still above it.
            {"name": "Spin", "children": [
                {"name": "Body", "components": [mesh("gear", color, teeth=14, radius=MULTI_RADIUS,
                                                     toothDepth=0.11, height=0.18, innerRadius=0.1)]},
            ]},
            {"name": "Model", "pos": [0, 0.12, 0], "children": [
                {"name": "Active", "active": False,
                 "components": [mesh("ring", "#7CFC9A", radius=0.42, innerRadius=0.3, height=0.04, segments=28,
                                     emission=[0.2, 0.7, 0.3, 1])]},
                {"name": "UnActive", "active": False,
                 "components": [mesh("ring", "#5A5F66", radius=0.42, innerRadius=0.3, height=0.04, segments=28)]},
                {"name": "Lock", "pos": [0, 0.05, 0],
                 "components": [mesh("box", "#8A8F98", size=[0.34, 0.1, 0.28])]},
                text_child("Num", f"{multiple * 2 + 1:g}x", [0, 0.14, 0], 0.32),
            ]},
            {"name": "Trigger", "layer": LAYER_GEAR,
             "components": [{"type": "CylinderCollider", "isTrigger": True, "radius": MULTI_RADIUS, "height": 0.2}]},
            {"name": "Click", "layer": LAYER_MULTI,
             "components": [{"type": "CylinderCollider", "isTrigger": True, "radius": MULTI_RADIUS, "height": 0.3}]},
        ],
    }


def slot(i, x, z, pad, base):
    return {
        "name": f"BirthPlace{i + 1}",
        "layer": LAYER_SLOT,
        "pos": [x, GEAR_H, z],
        "components": [
            {"type": "BirthPlace"},
            {"type": "CylinderCollider", "isTrigger": True, "radius": 0.45, "height": 0.2},
        ],
        "children": [
            {"name": "Pad", "pos": [0, -0.1, 0],
             "components": [mesh("ring", pad, radius=0.62, innerRadius=0.52, height=0.03, segments=32)]},
            {"name": "Base", "pos": [0, -0.11, 0],
             "components": [mesh("cylinder", base, radius=0.52, height=0.02, segments=32)]},
            # Above the board frame (its top at y -0.17) and a line inside the board: the bottom row keeps its label.
            text_child("LV", "", [0, 0.03, -0.68], 0.28),
        ],
    }


def board_frame(color):
    w = BOARD_MAX_X - BOARD_MIN_X
    d = BOARD_MAX_Z - BOARD_MIN_Z
    cz = (BOARD_MAX_Z + BOARD_MIN_Z) / 2
    t = 0.18
    parts = [
        ("Top", [0, -0.25, BOARD_MAX_Z + t / 2], [w + 2 * t, 0.16, t]),
        ("Bottom", [0, -0.25, BOARD_MIN_Z - t / 2], [w + 2 * t, 0.16, t]),
        ("Left", [BOARD_MIN_X - t / 2, -0.25, cz], [t, 0.16, d]),
        ("Right", [BOARD_MAX_X + t / 2, -0.25, cz], [t, 0.16, d]),
    ]
    return [{"name": n, "pos": p, "components": [mesh("box", color, size=s)]} for n, p, s in parts]


def wireframes(color):
    lines = []
    for i, x in enumerate([-2.7, 0.0, 2.7]):
        lines.append({"name": f"V{i + 1}", "pos": [x, -0.285, 1.8],
                      "components": [mesh("box", color, size=[0.03, 0.005, 6.2])]})
    for i, z in enumerate([-0.9, 2.4]):
        lines.append({"name": f"H{i + 1}", "pos": [0, -0.285, z],
                      "components": [mesh("box", color, size=[10.6, 0.005, 0.03])]})
    return lines


def lock_area(i, x, z, price, ad):
    # Lies on the board: the world canvas turns its plane to face up, 100 canvas units a unit.
    return {
        "name": f"LockArea{i + 1}",
        "template": "LockArea",
        "layer": LAYER_LOCK,
        "pos": [x * 100, z * 100, 0],
        "components": [{"type": "LockArea", "Num": price, "IsADUnlock": ad},
                       {"type": "BoxCollider", "isTrigger": True, "size": [240, 240, 100]}],
    }


def scene(w):
    cw = BOARD_MAX_X - BOARD_MIN_X
    cd = BOARD_MAX_Z - BOARD_MIN_Z
    cz = (BOARD_MAX_Z + BOARD_MIN_Z) / 2
    gc_children = [
        {"name": "Ground", "pos": [0, -0.6, 2.0],
         "components": [mesh("box", w["ground"], size=[40, 0.4, 40]),
                        {"type": "BoxCollider", "size": [40, 0.4, 40]}]},
        {"name": "Planes", "children": [
            {"name": "Plane", "layer": LAYER_PLANE, "pos": [0, -0.45, cz],
             "components": [mesh("box", w["plane"], size=[cw, 0.3, cd]),
                            {"type": "BoxCollider", "size": [cw, 0.3, cd]}]},
        ]},
        {"name": "Boards", "children": board_frame(w["frame"])},
        {"name": "Wireframes", "children": wireframes(w["wire"])},
        # Its top face lies at gear height. Not thinner: a box much thinner than the physics'
        # collision margin is missed by some rays.
        {"name": "CamPlane", "layer": LAYER_CAMPLANE, "pos": [0, GEAR_H - 0.1, 0],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [60, 0.2, 60]}]},
        {"name": "BirthPlaces",
         "children": [slot(i, x, z, w["slotPad"], w["slotBase"]) for i, (x, z) in enumerate(w["slots"])]},
        {"name": "DefaultGears", "children": [drive_gear(i, c, w["housings"]) for i, c in enumerate(w["drives"])]},
        {"name": "MultipleGears",
         "children": [multiplier(i, x, z, m, w["multiGear"]) for i, (x, z, m, _, _) in enumerate(w["multipliers"])]},
        {"name": "Trash", "layer": LAYER_TRASH, "pos": [TRASH[0], -0.2, TRASH[1]],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3.2, 0.4, 1.8]}],
         "children": [
             {"name": "Modle", "children": [
                 {"name": "Bin", "components": [mesh("box", w["bin"], size=[2.4, 0.3, 1.3])]},
                 {"name": "Lid", "pos": [0, 0.17, 0], "components": [mesh("box", w["lid"], size=[2.6, 0.05, 1.5])]},
             ]},
             text_child("Label", "TRASH", [0, 0.3, 0], 0.4),
         ]},
        {"name": "Pig", "pos": [PIG[0], 1.3, PIG[1]], "children": [
            {"name": "Bowl", "pos": [0, -1.62, 0],
             "components": [mesh("ring", w["bowl"], radius=0.9, innerRadius=0.75, height=0.25, segments=32)]},
        ]},
        {"name": "Map", "children": [{"name": "Point", "pos": w["mapPoint"]}]},
        {"name": "TutorialArrow", "pos": [DRIVE[0] + 1.6, 0.6, DRIVE[1] - 1.2], "rot": [0, 0, 180],
         "components": [mesh("cone", "#FFFFFF", radius=0.25, height=0.6, segments=16)]},
        {"name": "ClickHand", "pos": [0, 0.4, 2.0],
         "components": [mesh("sphere", "#FFE0BD", radius=0.25, segments=16)]},
        {"name": "DoubleEffect", "pos": [w["machinePos"][0], 0.1, w["machinePos"][1]],
         "components": [mesh("ring", "#F2C94C", radius=2.2, innerRadius=2.05, height=0.02, segments=48,
                             emission=[0.6, 0.5, 0.1, 1])]},
        {"name": "Machine", "template": w["machine"], "pos": [w["machinePos"][0], -0.3, w["machinePos"][1]]},
        {"name": "Lines", "children": w["lines"]},
        {"name": "SpawnBlue", "active": False, "pos": [0, -0.3, 0],
         "components": [{"type": "ParticleBurst", "count": 24, "lifetime": 0.6, "speed": 3.0, "spread": 70,
                         "color": "#56CCF2", "endColor": [0.2, 0.5, 1.0, 0.0], "size": 0.14}]},
        {"name": "GroundSlamBlue", "active": False, "pos": [0, 0, 0],
         "components": [{"type": "ParticleBurst", "count": 32, "lifetime": 0.7, "speed": 4.0, "spread": 85,
                         "color": "#2F80ED", "endColor": [0.3, 0.7, 1.0, 0.0], "size": 0.16}]},
        {"name": "Electric", "active": False, "pos": [w["machinePos"][0] - 2.6, 0.2, w["machinePos"][1] - 1.2],
         "components": [{"type": "ParticleBurst", "count": 6, "lifetime": 0.4, "speed": 1.5, "spread": 60,
                         "repeat": 0.5, "color": "#9BE7FF", "endColor": [0.6, 0.9, 1.0, 0.0], "size": 0.08}]},
        {"name": "AD", "active": False},
    ]
    return {"objects": [
        {"name": "Main Camera", "pos": CAMERA, "rot": [90, 0, 0],
         "components": [
             {"type": "Camera", "fieldOfView": 60, "nearClip": 0.3, "farClip": 100,
              "backgroundColor": w["sky"]},
             {"type": "CameraControl", "TargetPoint": "TargetPoint"},
             {"type": "CamEventPermeate"},
         ]},
        {"name": "Light", "rot": [55, -30, 0], "components": [{"type": "Light"}]},
        {"name": "TargetPoint", "pos": [0, GEAR_H, 0],
         "components": [{"type": "DragJoint", "frequency": 20, "dampingRatio": 1, "keepOffset": True,
                         "axes": [1, 0, 1]}]},
        {"name": "GameContral",
         "components": [{
             "type": "GameContral",
             "GearModels": [f"Gears/Gear{lv}" for lv in range(1, MAX_LV + 1)],
             "HideMat": [0.55, 0.56, 0.58, 1],
             "PlaneMats": w["planeMats"],
             "BoardMats": w["boardMats"],
             "WireframeMats": w["wireMats"],
         }],
         "children": gc_children},
        # Flat over the board: canvas x -> world x, canvas y -> world z, 100 canvas units a unit.
        {"name": "WorldCanvas", "template": "WorldCanvas", "pos": [0, 0.05, 0], "rot": [90, 0, 0], "scale": 0.01,
         "components": [{"type": "WorldCanvas"}],
         "children": [{"name": "LockAreas", "override": True,
                       "children": [lock_area(i, x, z, p, ad)
                                    for i, (x, z, _, p, ad) in enumerate(w["multipliers"])]}]},
    ]}


def money_pile():
    # Pooled: falls onto the ground by physics where the factory controller drops it.
    return {
        "name": "MoneyPile",
        "active": True,
        "components": [
            {"type": "Rigidbody", "mass": 0.2, "drag": 1.5, "angularDrag": 2.0},
            {"type": "BoxCollider", "size": [0.34, 0.07, 0.18]},
        ],
        "children": [
            {"name": "Bills", "components": [mesh("box", "#5DBB63", size=[0.34, 0.07, 0.18])]},
            {"name": "Band", "pos": [0, 0, 0], "components": [mesh("box", "#F2E8C9", size=[0.08, 0.075, 0.185])]},
        ],
    }


def keep_foreign_objects(generated, name):
    """Root objects other systems added to the scene file (a task controller, ...) stay as they are;
    a scene written for the first time takes those of S1."""
    path = os.path.join(ROOT, f"assets/scenes/{name}.json")
    if not os.path.exists(path):
        path = os.path.join(ROOT, "assets/scenes/S1.json")
    if not os.path.exists(path):
        return generated
    with open(path) as f:
        old = json.load(f)
    ours = {o["name"] for o in generated["objects"]}
    generated["objects"] += [o for o in old.get("objects", []) if o.get("name") not in ours]
    return generated


def main():
    write("assets/templates/Pool/MoneyPile.json", money_pile())
    for lv in range(1, MAX_LV + 1):
        write(f"assets/templates/Gears/Gear{lv}.json", gear_template(lv))
    for n, w in WORLDS.items():
        write(f"assets/scenes/S{n}.json", keep_foreign_objects(scene(w), f"S{n}"))
    gen_smash_machine.main()


if __name__ == "__main__":
    main()
