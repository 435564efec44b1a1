#!/usr/bin/env python3
"""Writes the vector sprites under assets/sprites/ (one NAME.json each): the pictograms of buttons,
markers and panels, the machine and drive-gear looks, the gear, and the sixteen item pictures.

The JSON files are the content; this script is how they were drawn. Edit it and run it again from
the repository root (tools/gen_sprites.py), or edit the JSON by hand. engine/render/VectorSprite.h
describes the format: shapes in a unit square (x right, y down), painted in order, each filled with
the image's colour ("base"), a darker or lighter shade of it, or a fixed colour.

Style: a flat silhouette in the image's colour, details in a darker shade ("dark": 0.55 of it),
highlights in a lighter one, so one picture reads in any colour and greys out as a whole.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "assets", "sprites")


def _r(v):
    return round(v, 4)


def _fill(shape, fill, amount):
    if fill and fill != "base":
        shape["fill"] = fill
    if amount is not None:
        shape["amount"] = amount
    return shape


def rect(x, y, w, h, radius=0, fill=None, amount=None, rotate=None):
    s = {"rect": [_r(x), _r(y), _r(w), _r(h)]}
    if radius:
        s["radius"] = _r(radius)
    if rotate:
        s["rotate"] = _r(rotate)
    return _fill(s, fill, amount)


def circle(cx, cy, r, fill=None, amount=None):
    return _fill({"circle": [_r(cx), _r(cy), _r(r)]}, fill, amount)


def ellipse(cx, cy, rx, ry, fill=None, amount=None, rotate=None):
    s = {"ellipse": [_r(cx), _r(cy), _r(rx), _r(ry)]}
    if rotate:
        s["rotate"] = _r(rotate)
    return _fill(s, fill, amount)


def poly(points, centre=None, fill=None, amount=None):
    s = {"poly": [[_r(x), _r(y)] for x, y in points]}
    if centre is not None:
        s["centre"] = [_r(centre[0]), _r(centre[1])]
    return _fill(s, fill, amount)


def line(points, width, fill=None, amount=None, round_ends=False):
    s = {"line": [[_r(x), _r(y)] for x, y in points], "width": _r(width)}
    if round_ends:
        s["round"] = True
    return _fill(s, fill, amount)


def arc(cx, cy, r, width, frm, to, fill=None, amount=None):
    return _fill({"arc": [_r(cx), _r(cy), _r(r)], "width": _r(width), "from": _r(frm), "to": _r(to)},
                 fill, amount)


def toothed(cx, cy, r, teeth=10, inner=0.78):
    """A wheel's outline: `teeth` flat teeth standing out of a rim at `inner` of the radius."""
    pts = []
    for k in range(teeth):
        for f, rr in ((0.0, inner), (0.45, inner), (0.55, 1.0), (0.9, 1.0)):
            a = 2 * math.pi * (k + f) / teeth
            pts.append((cx + math.cos(a) * r * rr, cy + math.sin(a) * r * rr))
    return pts


D = "dark"
L = "light"

SPRITES = {}


def sprite(name):
    def register(fn):
        SPRITES[name] = fn()
        return fn
    return register


# --- pictograms of buttons, markers and panels -------------------------------------------------

@sprite("Home")
def _home():
    return [poly([(0.5, 0.06), (0.96, 0.48), (0.04, 0.48)], centre=(0.5, 0.3)),
            rect(0.16, 0.42, 0.68, 0.5, 0.04),
            rect(0.68, 0.1, 0.12, 0.26, 0.02),        # chimney
            rect(0.4, 0.6, 0.2, 0.32, 0.05, D)]       # door


@sprite("Lock")
def _lock():
    return [arc(0.5, 0.42, 0.22, 0.1, 180, 360),      # shackle
            rect(0.23, 0.4, 0.1, 0.08), rect(0.67, 0.4, 0.1, 0.08),
            rect(0.14, 0.46, 0.72, 0.5, 0.1),
            rect(0.43, 0.58, 0.14, 0.14, 0.07, D),    # keyhole
            rect(0.47, 0.66, 0.06, 0.18, 0.03, D)]


@sprite("Video")
def _video():
    return [rect(0.04, 0.2, 0.66, 0.6, 0.12),
            poly([(0.66, 0.5), (0.96, 0.26), (0.96, 0.74)], centre=(0.82, 0.5)),   # lens
            poly([(0.27, 0.34), (0.5, 0.5), (0.27, 0.66)], centre=(0.36, 0.5), fill=D)]  # play


@sprite("Order")
def _order():
    s = [rect(0.14, 0.1, 0.72, 0.86, 0.1),            # board
         rect(0.32, 0.03, 0.36, 0.16, 0.06, D)]       # clip
    for i in range(3):
        y = 0.34 + 0.19 * i
        s += [rect(0.26, y, 0.1, 0.1, 0.03, D),       # tick box
              rect(0.42, y + 0.02, 0.32, 0.06, 0.03, D)]
    return s


@sprite("Map")
def _map():
    return [rect(0.22, 0.04, 0.56, 0.56, 0.28),       # pin head
            poly([(0.26, 0.46), (0.74, 0.46), (0.5, 0.96)], centre=(0.5, 0.7)),
            rect(0.39, 0.21, 0.22, 0.22, 0.11, D)]


@sprite("Hand")
def _hand():
    """A pointing hand with a tap ripple at the fingertip."""
    return [arc(0.42, 0.18, 0.155, 0.05, 189, 351),
            rect(0.34, 0.1, 0.16, 0.5, 0.08),         # finger
            rect(0.34, 0.44, 0.48, 0.46, 0.14),       # palm
            rect(0.5, 0.38, 0.13, 0.24, 0.065),       # knuckles
            rect(0.63, 0.4, 0.13, 0.24, 0.065),
            poly([(0.36, 0.5), (0.38, 0.72), (0.16, 0.62), (0.18, 0.52)], centre=(0.3, 0.6)),  # thumb
            rect(0.42, 0.84, 0.4, 0.1, 0.04, D)]      # cuff


@sprite("Bricks")
def _bricks():
    s = [rect(0.04, 0.12, 0.92, 0.76, 0.04)]
    for row in range(1, 4):                           # mortar between the courses
        s.append(rect(0.04, 0.12 + 0.19 * row - 0.02, 0.92, 0.04, fill=D))
    joints = [(0.5, 0.5), (0.27, 0.73)]               # staggered from course to course
    for row in range(4):
        for x in joints[row % 2]:
            s.append(rect(x - 0.02, 0.12 + 0.19 * row, 0.04, 0.19, fill=D))
    return s


@sprite("Sofa")
def _sofa():
    return [rect(0.18, 0.22, 0.64, 0.36, 0.08),       # back
            rect(0.04, 0.4, 0.2, 0.38, 0.08),         # arms
            rect(0.76, 0.4, 0.2, 0.38, 0.08),
            rect(0.2, 0.52, 0.6, 0.24, 0.05),         # seat
            rect(0.49, 0.52, 0.02, 0.24, fill=D),     # between the cushions
            rect(0.1, 0.78, 0.1, 0.12, 0.03, D),      # feet
            rect(0.8, 0.78, 0.1, 0.12, 0.03, D)]


@sprite("Tiles")
def _tiles():
    return [rect(0.06 + 0.3 * (i % 3), 0.06 + 0.3 * (i // 3), 0.28, 0.28, 0.04, D if i % 2 else None)
            for i in range(9)]


def _machine_base():
    """A belt carrying a block under a beam: what both machines stand over."""
    return [rect(0.04, 0.8, 0.92, 0.14, 0.07),        # belt
            rect(0.1, 0.84, 0.06, 0.06, 0.03, D), rect(0.84, 0.84, 0.06, 0.06, 0.03, D),
            rect(0.36, 0.62, 0.28, 0.18, 0.03, D),    # the block
            rect(0.08, 0.04, 0.84, 0.12, 0.04)]       # beam


@sprite("Guillotine")
def _guillotine():
    """World 1's cutter: a blade between two posts."""
    return _machine_base() + [
        rect(0.12, 0.1, 0.1, 0.72, 0.03), rect(0.78, 0.1, 0.1, 0.72, 0.03),   # posts
        poly([(0.24, 0.2), (0.76, 0.2), (0.76, 0.4), (0.24, 0.54)], centre=(0.5, 0.34)),
        poly([(0.24, 0.5), (0.76, 0.36), (0.76, 0.4), (0.24, 0.54)], centre=(0.5, 0.47), fill=D)]  # edge


@sprite("Hammer")
def _hammer():
    """World 2's smasher: a press head on a ram, bursting the block."""
    return _machine_base() + [
        rect(0.42, 0.14, 0.16, 0.3, 0.02),            # ram
        rect(0.2, 0.42, 0.6, 0.16, 0.04),             # head
        rect(0.2, 0.48, 0.6, 0.04, fill=D),           # its band
        poly([(0.28, 0.62), (0.08, 0.6), (0.26, 0.7)], centre=(0.2, 0.66), fill=D),   # burst
        poly([(0.72, 0.62), (0.92, 0.6), (0.74, 0.7)], centre=(0.8, 0.66), fill=D)]


@sprite("Gear")
def _gear():
    return [poly(toothed(0.5, 0.5, 0.5), centre=(0.5, 0.5)),
            rect(0.34, 0.34, 0.32, 0.32, 0.16, D, 0.3)]   # hub


@sprite("PowerGear")
def _power_gear():
    """A drive gear: a toothed wheel with a lightning bolt on its hub."""
    return [poly(toothed(0.5, 0.5, 0.48), centre=(0.5, 0.5)),
            rect(0.23, 0.23, 0.54, 0.54, 0.27, D),    # hub
            poly([(0.56, 0.28), (0.6, 0.28), (0.52, 0.48), (0.38, 0.5)], centre=(0.48, 0.4)),
            poly([(0.44, 0.5), (0.62, 0.5), (0.42, 0.74), (0.46, 0.56)], centre=(0.52, 0.6))]


# --- output ------------------------------------------------------------------------------------

def write(name, shapes):
    lines = ",\n".join("    " + json.dumps(s, separators=(", ", ": ")) for s in shapes)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write('{\n  "shapes": [\n' + lines + "\n  ]\n}\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in sorted(SPRITES):
        write(name, SPRITES[name])
    stale = {f[:-5] for f in os.listdir(OUT) if f.endswith(".json")} - set(SPRITES)
    for name in sorted(stale):
        print("not written by this script:", os.path.join("assets", "sprites", name + ".json"))


if __name__ == "__main__":
    main()
