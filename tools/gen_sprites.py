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


@sprite("Gauge")
def _gauge():
    """The power dial on the board: a track from the bottom round to the right, its ticks and a
    bolt. The fills drawn over it sweep the same 240 degrees."""
    s = [circle(0.5, 0.5, 0.5),
         arc(0.5, 0.5, 0.47, 0.05, 90, 330, L, 0.35)]
    for a in range(90, 331, 60):
        c, n = math.cos(math.radians(a)), math.sin(math.radians(a))
        s.append(line([(0.5 + c * 0.34, 0.5 + n * 0.34), (0.5 + c * 0.43, 0.5 + n * 0.43)], 0.04, L, 0.6,
                      round_ends=True))
    s += [poly([(0.56, 0.28), (0.6, 0.28), (0.52, 0.48), (0.38, 0.5)], centre=(0.48, 0.4), fill=L, amount=0.75),
          poly([(0.44, 0.5), (0.62, 0.5), (0.42, 0.74), (0.46, 0.56)], centre=(0.52, 0.6), fill=L, amount=0.75)]
    return s


# --- the items the machines process (the ItemIcons widget) ----------------------------------------
# World 1 (cut): Log, Sausage, Bamboo, Ham, BirchTrunk, Salami, OakBeam, BeefRoast.
# World 2 (smashed): Walnut, Coconut, Brick, IceBlock, Geode, Pumpkin, Crystal, GoldOre.

@sprite("Log")
def _log():
    """A log lying on its side, its cut end towards the viewer with growth rings."""
    s = [rect(0.06, 0.3, 0.72, 0.42, 0.12),                    # the trunk
         line([(0.16, 0.42), (0.56, 0.42)], 0.035, D, round_ends=True),   # bark
         line([(0.24, 0.6), (0.62, 0.6)], 0.035, D, round_ends=True),
         line([(0.12, 0.52), (0.3, 0.52)], 0.03, D, round_ends=True),
         poly([(0.34, 0.3), (0.4, 0.16), (0.46, 0.17), (0.44, 0.3)]),    # a broken-off branch
         ellipse(0.76, 0.51, 0.17, 0.22, D, 0.3),               # the bark round the cut end
         ellipse(0.76, 0.51, 0.14, 0.185, L, 0.5)]
    for rx, ry, f in ((0.105, 0.14, D), (0.085, 0.113, L), (0.055, 0.073, D), (0.035, 0.047, L)):
        s.append(ellipse(0.76, 0.51, rx, ry, f, 0.15 if f == D else 0.5))
    s.append(circle(0.76, 0.51, 0.012, D, 0.3))
    return s


@sprite("Sausage")
def _sausage():
    """A curved sausage tied off at both ends."""
    cx, cy, r, w = 0.5, -0.02, 0.56, 0.3
    s = []
    for side in (-1, 1):                                       # the tied ends, behind the sausage
        a = math.radians(90 + side * 31)
        ex, ey = cx + math.cos(a) * r, cy + math.sin(a) * r
        tx, ty = math.sin(a) * -side, math.cos(a) * side        # along the sausage, outwards
        kx, ky = ex + tx * 0.15, ey + ty * 0.15
        s.append(line([(kx, ky), (kx + tx * 0.03, ky - 0.06)], 0.025, D, 0.5, round_ends=True))  # string
        s.append(ellipse(kx, ky, 0.045, 0.03, D, 0.4, rotate=math.degrees(math.atan2(ty, tx))))
    s += [arc(cx, cy, r, w, 59, 121)]
    for side in (-1, 1):                                       # the rounded ends
        a = math.radians(90 + side * 31)
        s.append(circle(cx + math.cos(a) * r, cy + math.sin(a) * r, w / 2))
    s += [arc(cx, cy, r - 0.06, 0.035, 66, 114, L, 0.5),         # the shine
          arc(cx, cy, r + 0.07, 0.03, 70, 110, D, 0.25)]
    return s


@sprite("Bamboo")
def _bamboo():
    """Two bamboo canes with their joints and a leaf."""
    s = []
    for x, top, w in ((0.26, 0.06, 0.19), (0.54, 0.2, 0.16)):
        s.append(rect(x, top, w, 0.94 - top, 0.04))
        s.append(rect(x + w * 0.18, top + 0.04, w * 0.16, 0.86 - top, 0.02, L, 0.4))   # shine
        y = top + 0.2
        while y < 0.9:
            s.append(rect(x - 0.015, y, w + 0.03, 0.045, 0.02, D, 0.35))               # a joint
            y += 0.26
    s += [ellipse(0.82, 0.2, 0.14, 0.05, D, 0.2, rotate=-35),      # leaves off the short cane
          ellipse(0.84, 0.34, 0.13, 0.045, L, 0.1, rotate=20),
          line([(0.7, 0.3), (0.76, 0.26)], 0.025, D, 0.35)]
    return s


@sprite("Ham")
def _ham():
    """A ham on the bone: the joint with its rind, a pale cut face and the bone sticking out."""
    return [line([(0.6, 0.4), (0.84, 0.16)], 0.12, D, 0.2),      # the bone, outlined
            circle(0.86, 0.1, 0.07, D, 0.2), circle(0.91, 0.16, 0.07, D, 0.2),
            line([(0.6, 0.4), (0.84, 0.16)], 0.08, L, 0.8),
            circle(0.86, 0.1, 0.05, L, 0.8), circle(0.91, 0.16, 0.05, L, 0.8),
            ellipse(0.44, 0.56, 0.38, 0.28, D, 0.3, rotate=-40),  # rind
            ellipse(0.43, 0.57, 0.34, 0.24, rotate=-40),          # meat
            ellipse(0.52, 0.44, 0.12, 0.04, L, 0.5, rotate=-40),  # shine
            ellipse(0.25, 0.72, 0.15, 0.19, D, 0.3, rotate=-40),  # the cut face at the big end
            ellipse(0.25, 0.72, 0.13, 0.17, L, 0.4, rotate=-40),
            circle(0.26, 0.71, 0.045, L, 0.85)]                   # the bone through it


@sprite("BirchTrunk")
def _birch_trunk():
    """An upright birch trunk: white bark with black marks, a cut top with rings."""
    s = [rect(0.25, 0.07, 0.5, 0.9, 0.07, D, 0.45),           # the edge of the bark
         rect(0.28, 0.1, 0.44, 0.84, 0.05),
         ellipse(0.5, 0.12, 0.22, 0.075, D, 0.45),
         ellipse(0.5, 0.12, 0.2, 0.06, D, 0.15),               # the cut top
         ellipse(0.5, 0.13, 0.13, 0.045, D, 0.3),
         ellipse(0.5, 0.13, 0.06, 0.02, D, 0.15)]
    marks = [(0.28, 0.3, 0.16), (0.56, 0.36, 0.16), (0.28, 0.5, 0.1), (0.46, 0.57, 0.12),
             (0.58, 0.68, 0.14), (0.28, 0.78, 0.18), (0.54, 0.86, 0.12), (0.4, 0.42, 0.08)]
    for x, y, w in marks:
        s.append(rect(x, y, w, 0.045, 0.0225, D, 0.8))
    s += [poly([(0.74, 0.44), (0.9, 0.32), (0.93, 0.36), (0.74, 0.53)], fill=D, amount=0.45),   # a twig
          poly([(0.74, 0.46), (0.89, 0.35), (0.9, 0.37), (0.74, 0.5)])]
    return s


@sprite("Salami")
def _salami():
    """A slice of salami: a red round with its casing and flecks of fat."""
    s = [circle(0.5, 0.5, 0.44, D, 0.4),                       # the casing
         circle(0.5, 0.5, 0.39)]
    flecks = [(0.36, 0.33, 0.045), (0.58, 0.28, 0.035), (0.7, 0.45, 0.05), (0.47, 0.5, 0.04),
              (0.3, 0.56, 0.035), (0.6, 0.66, 0.045), (0.42, 0.72, 0.035), (0.24, 0.42, 0.025),
              (0.75, 0.62, 0.025), (0.52, 0.38, 0.02)]
    for x, y, r in flecks:
        s.append(circle(x, y, r, L, 0.65))
    s.append(arc(0.5, 0.5, 0.34, 0.03, 200, 250, L, 0.35))      # shine
    return s


@sprite("OakBeam")
def _oak_beam():
    """A squared oak beam: its long face with grain, the top in light, the end grain in dark."""
    return [poly([(0.04, 0.4), (0.2, 0.26), (0.96, 0.26), (0.8, 0.4)], fill=L, amount=0.3),   # top
            poly([(0.8, 0.4), (0.96, 0.26), (0.96, 0.6), (0.8, 0.74)], fill=D, amount=0.3),   # end
            rect(0.04, 0.4, 0.76, 0.34),                        # the long face
            line([(0.08, 0.5), (0.3, 0.48), (0.46, 0.52), (0.76, 0.5)], 0.025, D, 0.35),      # grain
            line([(0.1, 0.62), (0.36, 0.64), (0.54, 0.6), (0.74, 0.63)], 0.025, D, 0.35),
            ellipse(0.42, 0.56, 0.05, 0.02, D, 0.35),          # a knot
            arc(0.88, 0.5, 0.05, 0.02, 0, 360, D, 0.55),       # end rings
            arc(0.88, 0.5, 0.1, 0.02, 60, 300, D, 0.55)]


@sprite("BeefRoast")
def _beef_roast():
    """A roast joint on a plate: browned crust, strings round it, the cut end showing the meat."""
    s = [ellipse(0.5, 0.8, 0.47, 0.12, L, 0.8),               # the plate
         ellipse(0.5, 0.8, 0.37, 0.08, L, 0.65),
         rect(0.08, 0.3, 0.74, 0.5, 0.22),                     # the joint
         ellipse(0.4, 0.4, 0.24, 0.07, L, 0.25)]               # its browned shine
    for x in (0.28, 0.46, 0.64):                               # the string, round the joint
        s.append(arc(x - 0.5, 0.55, 0.52, 0.035, -27, 27, L, 0.6))
    s += [ellipse(0.8, 0.55, 0.13, 0.245, D, 0.25),            # the cut end: crust, meat, centre
          ellipse(0.8, 0.55, 0.105, 0.21, L, 0.45),
          ellipse(0.8, 0.55, 0.06, 0.12, L, 0.3)]
    return s


@sprite("Walnut")
def _walnut():
    """A walnut in its shell: two wrinkled halves and the seam between them."""
    s = [ellipse(0.5, 0.53, 0.36, 0.41),
         poly([(0.45, 0.14), (0.5, 0.04), (0.55, 0.14)], fill=D, amount=0.3),   # the tip
         line([(0.5, 0.12), (0.48, 0.34), (0.52, 0.56), (0.48, 0.76), (0.5, 0.94)], 0.04, D, 0.4)]
    for side in (-1, 1):                                       # wrinkles on each half
        for y, r, a0 in ((0.3, 0.12, 200), (0.5, 0.14, 170), (0.72, 0.12, 150)):
            if side < 0:
                s.append(arc(0.5 - 0.18, y, r * 0.6, 0.03, a0 - 60, a0 + 20, D, 0.35))
            else:
                s.append(arc(0.5 + 0.18, y, r * 0.6, 0.03, 340 - a0 - 20, 340 - a0 + 60, D, 0.35))
    s.append(ellipse(0.34, 0.36, 0.05, 0.1, L, 0.3, rotate=15))   # shine
    return s


@sprite("Coconut")
def _coconut():
    """A hairy coconut with its three dark eyes."""
    s = [circle(0.5, 0.54, 0.42)]
    for a in range(0, 360, 30):                                # fibres
        t = math.radians(a)
        x, y = 0.5 + math.cos(t) * 0.3, 0.54 + math.sin(t) * 0.3
        s.append(line([(x, y), (x + math.cos(t + 0.6) * 0.1, y + math.sin(t + 0.6) * 0.1)], 0.025, L, 0.3))
    s += [circle(0.4, 0.36, 0.055, D, 0.5), circle(0.6, 0.36, 0.055, D, 0.5),
          circle(0.5, 0.52, 0.055, D, 0.5),
          arc(0.5, 0.54, 0.36, 0.04, 200, 250, L, 0.35)]        # shine
    return s


@sprite("Brick")
def _brick():
    """One brick, seen from above the corner: long face, light top with its holes, dark end."""
    return [poly([(0.04, 0.42), (0.24, 0.24), (0.96, 0.24), (0.76, 0.42)], fill=L, amount=0.3),  # top
            poly([(0.76, 0.42), (0.96, 0.24), (0.96, 0.56), (0.76, 0.76)], fill=D, amount=0.3),  # end
            rect(0.04, 0.42, 0.72, 0.34),
            ellipse(0.3, 0.33, 0.06, 0.035, D, 0.3), ellipse(0.5, 0.33, 0.06, 0.035, D, 0.3),
            ellipse(0.7, 0.33, 0.06, 0.035, D, 0.3),
            circle(0.18, 0.62, 0.02, D, 0.3), circle(0.52, 0.52, 0.018, D, 0.3),   # pits
            circle(0.62, 0.66, 0.022, D, 0.3)]


@sprite("IceBlock")
def _ice_block():
    """A cube of ice: light top, darker side, glints and a crack."""
    return [poly([(0.1, 0.32), (0.32, 0.12), (0.9, 0.12), (0.68, 0.32)], fill=L, amount=0.55),  # top
            poly([(0.68, 0.32), (0.9, 0.12), (0.9, 0.7), (0.68, 0.9)], fill=D, amount=0.25),   # side
            rect(0.1, 0.32, 0.58, 0.58, 0.02),
            line([(0.18, 0.44), (0.3, 0.36)], 0.04, L, 0.75, round_ends=True),               # glints
            line([(0.18, 0.56), (0.24, 0.52)], 0.035, L, 0.75, round_ends=True),
            line([(0.5, 0.9), (0.46, 0.74), (0.54, 0.64), (0.5, 0.52)], 0.025, D, 0.3),       # a crack
            line([(0.78, 0.3), (0.82, 0.5)], 0.03, L, 0.3, round_ends=True)]


@sprite("Geode")
def _geode():
    """A geode broken open: the rough rock, a pale band, and a hollow packed with crystals."""
    rock = [(0.46, 0.05), (0.7, 0.1), (0.84, 0.2), (0.95, 0.44), (0.9, 0.72), (0.72, 0.9),
            (0.48, 0.95), (0.22, 0.88), (0.07, 0.66), (0.05, 0.38), (0.2, 0.14)]
    s = [poly(rock, centre=(0.5, 0.5), fill=D, amount=0.55),
         ellipse(0.5, 0.51, 0.35, 0.34, L, 0.55),              # the pale band inside the rock
         ellipse(0.5, 0.51, 0.3, 0.29, D, 0.35)]               # the hollow
    lengths = [0.17, 0.12, 0.2, 0.14, 0.18, 0.11, 0.19, 0.13, 0.16, 0.12, 0.2, 0.14, 0.15, 0.12]
    for k, ln in enumerate(lengths):                           # crystals growing inwards
        a = 2 * math.pi * (k + 0.3 * (k % 3)) / len(lengths)
        b0, b1 = a - 0.2, a + 0.2
        pts = [(0.5 + math.cos(b0) * 0.3, 0.51 + math.sin(b0) * 0.29),
               (0.5 + math.cos(a) * (0.3 - ln), 0.51 + math.sin(a) * (0.29 - ln)),
               (0.5 + math.cos(b1) * 0.3, 0.51 + math.sin(b1) * 0.29)]
        s.append(poly(pts, fill=L if k % 2 else None, amount=0.45 if k % 2 else None))
    s += [circle(0.42, 0.42, 0.025, L, 0.8), circle(0.6, 0.6, 0.018, L, 0.8)]   # glints
    return s


@sprite("Pumpkin")
def _pumpkin():
    """A ribbed pumpkin with its stem and a curl."""
    return [ellipse(0.3, 0.58, 0.24, 0.32, D, 0.15),           # the outer ribs
            ellipse(0.7, 0.58, 0.24, 0.32, D, 0.15),
            ellipse(0.4, 0.58, 0.2, 0.34),
            ellipse(0.6, 0.58, 0.2, 0.34),
            ellipse(0.5, 0.58, 0.15, 0.35, L, 0.2),            # the middle rib
            line([(0.4, 0.3), (0.38, 0.58), (0.4, 0.86)], 0.02, D, 0.3),
            line([(0.6, 0.3), (0.62, 0.58), (0.6, 0.86)], 0.02, D, 0.3),
            poly([(0.45, 0.28), (0.47, 0.1), (0.56, 0.06), (0.55, 0.28)], fill=D, amount=0.55),  # stem
            arc(0.66, 0.16, 0.07, 0.025, 150, 400, D, 0.45)]   # curl


@sprite("Crystal")
def _crystal():
    """A cluster of pointed crystals, each with a light and a dark facet."""
    def prism(cx, base, top, half, tilt):
        tip = (cx + tilt, top)
        l, r = (cx - half, base), (cx + half, base)
        sl, sr = (cx - half + tilt * 0.7, top + 0.16), (cx + half + tilt * 0.7, top + 0.16)
        mid = (cx + half * 0.2, base)
        return [poly([l, sl, tip, sr, r]),
                poly([tip, sr, r, mid], fill=D, amount=0.25),
                line([(sl[0] + 0.03, sl[1] + 0.06), (l[0] + 0.03, l[1] - 0.08)], 0.02, L, 0.7)]
    return (prism(0.26, 0.9, 0.3, 0.1, -0.06) + prism(0.74, 0.9, 0.36, 0.09, 0.06) +
            prism(0.5, 0.94, 0.06, 0.13, 0.0) +
            [ellipse(0.5, 0.92, 0.4, 0.05, D, 0.5)])          # the rock they grow from


@sprite("GoldOre")
def _gold_ore():
    """A lump of rock with gold nuggets showing through."""
    rock = [(0.24, 0.2), (0.58, 0.1), (0.86, 0.26), (0.94, 0.56), (0.78, 0.84), (0.42, 0.92),
            (0.12, 0.76), (0.06, 0.46)]
    s = [poly(rock, centre=(0.5, 0.52), fill=D, amount=0.62),
         poly([(0.24, 0.2), (0.58, 0.1), (0.86, 0.26), (0.6, 0.34), (0.3, 0.34)], fill=D, amount=0.5)]  # top
    for pts in ([(0.26, 0.44), (0.4, 0.38), (0.46, 0.5), (0.34, 0.6), (0.22, 0.54)],
                [(0.58, 0.5), (0.74, 0.44), (0.82, 0.58), (0.7, 0.7), (0.56, 0.64)],
                [(0.4, 0.7), (0.5, 0.66), (0.54, 0.78), (0.42, 0.82)],
                [(0.62, 0.22), (0.7, 0.2), (0.72, 0.28), (0.64, 0.3)]):
        s.append(poly(pts))
        x0, y0 = pts[0]
        x1, y1 = pts[1]
        s.append(line([(x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.3 + 0.025),
                       (x0 + (x1 - x0) * 0.7, y0 + (y1 - y0) * 0.7 + 0.025)], 0.025, L, 0.6, round_ends=True))
    return s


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
