#!/usr/bin/env python3
"""Writes the smashing machine of world 2: assets/templates/Machines/SmashMachine.json, its clip
assets/templates/Clips/SmashMachinePlay.json and one item per world-2 item under
assets/templates/Machines/SmashItems/ (called by tools/gen_world_scene.py, or on its own).

Machine-local layout (x along the row, y up, z towards the top of the screen):
  the lift "Machine/Platform" at x = -0.8 rises from below the floor (y -1) to the row (y 0);
  the row "Group" moves +x by 1.6 a cycle, so the item lifted at one cycle stands at x = 0.8 the next;
  the hammer "Machine/Tool" swings about an axis along x at z = 1: raised it points up, striking it
  lies flat over x = 0.8 and its collider (layer 11) enters the item's trigger, which bursts it.
The clip calls End (the advance is over), StartCut (the swing begins), EndCut (a new item waits on
the lowered lift) and FinishToTop (the lift is up) once per loop of 2 s at speed 1.
An item is child 0 "Show" (the whole model) and child 1 "Root" (its fragments, laid out as if
flying apart; they shrink away after the burst).
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
LAYER_ITEM = 11
LIFT_X, STRIKE_X = -0.8, 0.8
TOOL_PIVOT = [STRIKE_X, 0.75, 1.0]
ITEM_SCALE = 1.35  # items fill most of the 1.6 spacing, so a burst reads from the top-down camera
TOOL_RAISED = 80  # degrees about x: the head stands above the pivot, clear of the row


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def mesh(kind, color, **kw):
    c = {"type": "MeshRenderer", "mesh": kind, "color": color}
    c.update(kw)
    return c


def part(name, pos, component, rot=None):
    o = {"name": name, "pos": pos, "components": [component]}
    if rot:
        o["rot"] = rot
    return o


# --- items ---------------------------------------------------------------------------------------

def shards(n, colors, kind="box", size=0.2, radius=0.62, lift=0.28):
    """n fragments around the item's centre, as if caught just after the burst."""
    out = []
    for k in range(n):
        a = 2 * math.pi * k / n + 0.3
        r = radius * (0.8 + 0.2 * (k % 3) / 2)
        pos = [round(r * math.cos(a), 3), round(lift + 0.12 * (k % 2), 3), round(r * math.sin(a), 3)]
        rot = [round(37 * k % 90, 1), round(53 * k % 180, 1), round(29 * k % 90, 1)]
        color = colors[k % len(colors)]
        s = round(size * (0.8 + 0.25 * (k % 3) / 2), 3)
        if kind == "sphere":
            c = mesh("sphere", color, radius=round(s * 0.6, 3), segments=10)
        elif kind == "wedge":
            c = mesh("wedge", color, size=[s, s * 1.2, s * 0.8])
        else:
            c = mesh("box", color, size=[s, s * 0.7, s * 0.9])
        out.append(part(f"Piece{k + 1}", pos, c, rot))
    return out


def item(index, name, show, fragments):
    return {
        "name": name.replace(" ", ""),
        "layer": LAYER_ITEM,
        "scale": ITEM_SCALE,
        "components": [
            {"type": "SmashItem"},
            {"type": "BoxCollider", "isTrigger": True, "size": [0.7, 0.7, 0.7], "center": [0, 0.35, 0]},
        ],
        "children": [
            {"name": "Show", "children": show},
            {"name": "Root", "active": False, "children": fragments},
        ],
    }


def items():
    y = 0.33
    return [
        ("Walnut", [part("Shell", [0, y, 0], mesh("sphere", "#8B5A2B", radius=0.3, segments=18)),
                    part("Seam", [0, y, 0], mesh("ring", "#5E3A1A", radius=0.31, innerRadius=0.27,
                                                 height=0.05, segments=24), [0, 0, 90])],
         shards(7, ["#8B5A2B", "#D9B382"], "sphere", 0.24)),
        ("Coconut", [part("Husk", [0, 0.36, 0], mesh("sphere", "#5C4033", radius=0.36, segments=18)),
                     part("Eyes", [0, 0.7, 0.08], mesh("box", "#2E1F14", size=[0.16, 0.03, 0.06]))],
         shards(8, ["#5C4033", "#F5F0E1"], "wedge", 0.26)),
        ("Brick", [part("Block", [0, 0.2, 0], mesh("box", "#B5533C", size=[0.72, 0.4, 0.42])),
                   part("Mortar", [0, 0.41, 0], mesh("box", "#D8CFC4", size=[0.74, 0.03, 0.44]))],
         shards(8, ["#B5533C", "#8E3B28", "#D8CFC4"], "box", 0.24)),
        ("Ice Block", [part("Cube", [0, 0.3, 0], mesh("box", "#A8E0F5", size=[0.6, 0.6, 0.6],
                                                      emission=[0.15, 0.3, 0.4, 1])),
                       part("Frost", [0, 0.61, 0], mesh("box", "#E6F7FD", size=[0.5, 0.02, 0.5]))],
         shards(9, ["#A8E0F5", "#E6F7FD"], "wedge", 0.24)),
        ("Geode", [part("Rock", [0, 0.32, 0], mesh("sphere", "#7D7F85", radius=0.33, segments=8)),
                   part("Vein", [0, 0.45, 0.22], mesh("sphere", "#9B59B6", radius=0.1, segments=8))],
         shards(8, ["#7D7F85", "#9B59B6", "#C39BD3"], "wedge", 0.26)),
        ("Pumpkin", [part("Body", [0, 0.3, 0], mesh("sphere", "#F2994A", radius=0.36, segments=20)),
                     part("Ribs", [0, 0.3, 0], mesh("torus", "#D9782D", radius=0.3, tubeRadius=0.07,
                                                    segments=20)),
                     part("Stem", [0, 0.68, 0], mesh("cylinder", "#4E7D32", radius=0.05, height=0.14))],
         shards(9, ["#F2994A", "#F7D774", "#D9782D"], "sphere", 0.26)),
        ("Crystal", [part("Spire", [0, 0.35, 0], mesh("cone", "#56CCF2", radius=0.24, height=0.7, segments=6,
                                                       emission=[0.1, 0.35, 0.5, 1])),
                     part("Side", [0.2, 0.2, 0.05], mesh("cone", "#9BE7FF", radius=0.12, height=0.4, segments=6),
                          [0, 0, -25]),
                     part("Base", [0, 0.04, 0], mesh("cylinder", "#4C5A66", radius=0.3, height=0.08, segments=6))],
         shards(9, ["#56CCF2", "#9BE7FF"], "wedge", 0.24)),
        ("Gold Ore", [part("Rock", [0, 0.3, 0], mesh("sphere", "#6B6358", radius=0.34, segments=7)),
                      part("Nugget1", [0.16, 0.52, 0.1], mesh("sphere", "#F2C94C", radius=0.09, segments=8,
                                                              emission=[0.4, 0.3, 0.05, 1])),
                      part("Nugget2", [-0.18, 0.44, -0.12], mesh("sphere", "#F2C94C", radius=0.07, segments=8,
                                                                 emission=[0.4, 0.3, 0.05, 1]))],
         shards(9, ["#6B6358", "#F2C94C"], "sphere", 0.25)),
    ]


# --- machine -------------------------------------------------------------------------------------

MODEL_COLORS = [  # table, belt, belt stripes, frame, hammer head, lift plate
    ("#4A3B30", "#2A211B", "#C97B3C", "#6B5646", "#8C96A0", "#C97B3C"),
    ("#3F4A30", "#20281A", "#6FCF97", "#56664A", "#A7B3BE", "#6FCF97"),
    ("#4A3040", "#281A22", "#BB6BD9", "#664A5A", "#C8CED6", "#BB6BD9"),
]


def machine_model(i, belts):
    table, belt, stripe, frame, _, _ = MODEL_COLORS[i]
    children = [
        part("Table", [-0.5, -0.06, 0], mesh("box", table, size=[4.4, 0.1, 1.25])),
        part("Anvil", [STRIKE_X, -0.02, 0], mesh("cylinder", "#30353B", radius=0.6, height=0.06, segments=24)),
        part("Shaft", [LIFT_X, -0.02, 0], mesh("ring", frame, radius=0.62, innerRadius=0.54, height=0.08,
                                              segments=24)),
        part("PivotNear", [STRIKE_X - 0.55, 0.4, TOOL_PIVOT[2]], mesh("box", frame, size=[0.14, 0.9, 0.18])),
        part("PivotFar", [STRIKE_X + 0.55, 0.4, TOOL_PIVOT[2]], mesh("box", frame, size=[0.14, 0.9, 0.18])),
        part("Axle", [STRIKE_X, TOOL_PIVOT[1], TOOL_PIVOT[2]], mesh("cylinder", "#30353B", radius=0.06, height=1.15),
             [0, 0, 90]),
    ]
    names = []
    for b in range(belts):
        z = 0 if belts == 1 else (-0.22 if b == 0 else 0.22)
        w = 0.9 if belts == 1 else 0.42
        names.append(f"Belt{b + 1}")
        children.append(part(f"Belt{b + 1}", [-1.6, -0.0, z],
                             mesh("box", belt, size=[2.2, 0.02, w], stripes=5, stripeColor=stripe)))
    conveyor = {"type": "Conveyor2"} if belts == 1 else {"type": "Conveyor3", "Conveyors": names,
                                                          "Speeds": [1.0, 1.3][:belts]}
    return {"name": str(i), "active": i == 0, "components": [conveyor], "children": children}


def hammer(i):
    head = MODEL_COLORS[i][4]
    return {"name": str(i), "active": i == 0, "children": [
        part("Arm", [0, 0, -0.5], mesh("box", "#5A4636", size=[0.12, 0.12, 1.0])),
        part("Head", [0, 0, -1.0], mesh("box", head, size=[0.95, 0.4, 0.6])),
        part("Face", [0, -0.21, -1.0], mesh("box", "#3B4147", size=[0.85, 0.04, 0.5])),
    ]}


def lift(i):
    return {"name": str(i), "active": i == 0, "children": [
        part("Plate", [0, -0.05, 0], mesh("cylinder", MODEL_COLORS[i][5], radius=0.52, height=0.06, segments=24)),
        part("Ram", [0, -0.6, 0], mesh("cylinder", "#30353B", radius=0.1, height=1.1, segments=12)),
    ]}


def machine(item_paths):
    return {
        "name": "SmashMachine",
        "components": [
            {"type": "SmashMachine", "PointerPath": "Machine/Gauge/Axis/Pointer", "BaseSmashItems": item_paths},
            {"type": "Animator", "clips": ["Clips/SmashMachinePlay"], "playOnEnable": False},
        ],
        "children": [
            {"name": "Group", "pos": [STRIKE_X, 0, 0]},
            {"name": "ShowMoneyPos", "pos": [STRIKE_X, 2.3, 0]},
            {"name": "Machine", "children": [
                {"name": "Models", "children": [machine_model(0, 1), machine_model(1, 2), machine_model(2, 2)]},
                # The striking collider lies on the tool itself: SelectModel shows one child of it.
                {"name": "Tool", "layer": LAYER_ITEM, "pos": TOOL_PIVOT, "rot": [TOOL_RAISED, 0, 0],
                 "components": [
                     {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                     {"type": "BoxCollider", "size": [0.8, 0.36, 0.5], "center": [0, -0.05, -1.0]},
                 ],
                 "children": [hammer(0), hammer(1), hammer(2)]},
                {"name": "Platform", "pos": [LIFT_X, 0, 0],
                 "children": [{"name": "Models", "children": [lift(0), lift(1), lift(2)]}]},
                {"name": "Gauge", "pos": [-2.2, 1.2, 0.78], "children": [
                    part("Dial", [0, 0, 0], mesh("cylinder", "#EDEFF2", radius=0.3, height=0.05, segments=28)),
                    {"name": "Axis", "pos": [0, 0.04, 0], "rot": [0, 0, 90], "children": [
                        {"name": "Pointer", "children": [
                            part("Needle", [0, 0, 0.12], mesh("box", "#E5533D", size=[0.03, 0.03, 0.24]))]}]},
                ]},
            ]},
        ],
    }


def clip():
    down, up = -1.0, 0.0
    return {
        "name": "Play", "length": 2, "loop": True,
        "events": [{"t": 0.5, "name": "End"}, {"t": 0.52, "name": "StartCut"},
                   {"t": 0.8, "name": "EndCut"}, {"t": 0.97, "name": "FinishToTop"}],
        "flags": [{"name": "IsMove", "spans": [[0, 0.5]], "field": "IsMove"}],
        "tracks": [
            {"path": "Machine/Tool", "rotation": [[0, TOOL_RAISED, 0, 0], [0.52, TOOL_RAISED, 0, 0], [0.64, 0, 0, 0],
                                                  [0.72, 0, 0, 0], [0.88, TOOL_RAISED, 0, 0]]},
            {"path": "Machine/Platform", "position": [[0, LIFT_X, up, 0], [0.25, LIFT_X, down, 0],
                                                      [0.8, LIFT_X, down, 0], [0.95, LIFT_X, up, 0]]},
        ],
    }


def main():
    paths = []
    for i, (name, show, fragments) in enumerate(items()):
        rel = f"Machines/SmashItems/{i + 1}{name.replace(' ', '')}"
        write(f"assets/templates/{rel}.json", item(i, name, show, fragments))
        paths.append(rel)
    write("assets/templates/Machines/SmashMachine.json", machine(paths))
    write("assets/templates/Clips/SmashMachinePlay.json", clip())


if __name__ == "__main__":
    main()
