#!/usr/bin/env python3
"""Writes the balancing tables under assets/tables/ (one TSV per table).

Deterministic: the same script always writes the same files. Python 3 standard library only.
Run from anywhere:  python3 tools/gen_tables.py [OUT_DIR]

How the numbers are chosen (keep this in step with the code below):
- Income (levels 0..80): Value is the money added to every processed item and to every gear payout;
  10 at level 0 (the widget shows Value - 10, so "+0"), growing 7.5 % a level. The price of the next
  level starts at 100 and grows 20 % a level, so each level costs a little more of the growing income.
- Speed (levels 0..80): Value is the machine's cycle time, 3 s at level 0 falling geometrically to
  0.5 s at level 80. GearSpeed rises linearly (20 -> 340 degrees/s before the fixed 160), CreatTime
  (seconds between gear payouts) falls geometrically from 2 s to 0.8 s. Prices start at 150, +20 %.
- Gear purchase (levels 0..1000; play reaches a few hundred): the first gear costs 50 of the 100 a
  new world starts with. The price grows 7 % a level in the first rank (to level 50), then 3 %, 2 %
  and 1.5 % in the later ranks, whose gears are one level higher each time.
- Items: 8 per world in unlock order; the first is free, the second costs money only (cheap enough
  for the order tutorial, which unlocks it once the world holds 350), later ones money and coins.
  Money per item starts at 0 (only the income upgrade pays) and roughly doubles per item.
- Homes: five levels per part. The old home's first prices fit the 500 held when its tutorial
  starts; bonuses grow to +70 % income, +50 % gear speed, +100 % offline payment. The new home pays
  0.1 minute of earnings per minute per part at level 1, about 0.4 at level 5, for diamonds.
- Opponents: 999 rows, best first. Base values run from about 8e7 down to about 30 through fixed
  anchors, so a new player passes the last ten in the first minutes, fifty within about ten minutes,
  and needs many hours for the top places; names are drawn from word lists with a fixed seed.
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "assets", "tables")


def num(v):
    """Short decimal text for a cell: integers without a fraction, others with up to 6 digits."""
    if abs(v - round(v)) < 1e-9 and abs(v) < 1e15:
        return str(int(round(v)))
    return ("%.6g" % v)


def write(name, header, rows):
    path = os.path.join(OUT, name + ".tsv")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("// " + "\t".join(header) + "\n")
        for r in rows:
            f.write("\t".join(r) + "\n")


def price(base, growth, lv, step=1):
    """A price rounded to a tidy number of significant digits."""
    v = base * growth ** lv
    digits = 3
    mag = 10 ** max(0, int(math.floor(math.log10(v))) - digits + 1)
    return round(v / mag) * mag


# ---- upgrade curves -------------------------------------------------------------------------

def income_rows():
    rows = []
    for lv in range(81):
        value = round(10 * 1.075 ** lv)
        rows.append([str(lv), num(value), num(price(100, 1.2, lv))])
    return rows


def speed_rows():
    rows = []
    for lv in range(81):
        t = lv / 80
        cycle = 3.0 * (0.5 / 3.0) ** t
        gear_speed = 20 + 4 * lv
        creat = 2.0 * (0.8 / 2.0) ** t
        rows.append([str(lv), num(round(cycle, 3)), num(price(150, 1.2, lv)), num(gear_speed), num(round(creat, 3))])
    return rows


def buy_gear_rows():
    rows = []
    p = 50.0
    for lv in range(1001):
        gear_level = 1 if lv < 50 else 2 if lv < 200 else 3 if lv < 350 else 4  # Value: level of the gear bought
        rows.append([str(lv), str(gear_level), num(price(p, 1.0, 0))])
        growth = 1.07 if lv < 50 else 1.03 if lv < 200 else 1.02 if lv < 350 else 1.015
        p *= growth
    return rows


def curve(values, consumes):
    return [[str(i + 1), num(v), num(c)] for i, (v, c) in enumerate(zip(values, consumes))]


# ---- items, orders, tasks -------------------------------------------------------------------

WORLD1 = [  # things a cutting machine cuts
    ("Log", 0, 0, 0), ("Sausage", 250, 0, 8), ("Bamboo", 2500, 10, 25), ("Ham", 12000, 25, 60),
    ("Birch Trunk", 50000, 50, 140), ("Salami", 200000, 90, 300), ("Oak Beam", 800000, 150, 650),
    ("Beef Roast", 3000000, 240, 1400),
]
WORLD2 = [  # things a smashing machine smashes
    ("Walnut", 0, 0, 0), ("Coconut", 400, 0, 12), ("Brick", 4000, 15, 35), ("Ice Block", 20000, 35, 85),
    ("Geode", 80000, 70, 200), ("Pumpkin", 320000, 120, 420), ("Crystal", 1300000, 200, 900),
    ("Gold Ore", 5000000, 320, 2000),
]

ORDERS = [  # ID, Weight, NeedNum1, NeedNum2, CoinReward, MoneyReward, NeedTime, NeedAD
    (1, "10,9,8,7,6,5,4,3", "20,41", "0", "5,11", 2, 180, 0),
    (2, "5,6,7,8,8,7,6,5", "20,36", "10,21", "10,21", 4, 300, 0),
    (3, "3,4,5,6,7,8,9,10", "40,61", "20,31", "25,41", 8, 420, 1),
]

TASKS = [  # ID, TaskType, TaskInfo, TargetValue, RewardType, RewardValue
    (1, "ClickAccelerate", "Tap to accelerate ? times", 50, 1, 5),
    (2, "EarnMoney", "Earn $?", 200, 1, 5),  # the live target is max(earning speed x 5, 200)
    (3, "CompleteOrders", "Complete ? orders", 1, 1, 8),
    (4, "BonusAds", "Watch ? bonus videos", 2, 1, 6),
    (5, "UpgradeIncome", "Upgrade income ? times", 5, 1, 5),
    (6, "UpgradeSpeed", "Upgrade speed ? times", 5, 1, 5),
]

# ---- opponents ------------------------------------------------------------------------------

FIRST = """Emma Liam Olivia Noah Ava Elijah Sophia Lucas Mia Mateo Amelia Leo Harper Ethan Luna Oliver
Aria Kai Zoe Finn Nora Hugo Ines Yuki Hana Sora Ren Mei Chen Wei Jun Min Ji Ravi Priya Arjun Anya
Sasha Dmitri Olga Ivan Katya Lena Jonas Lea Paul Marie Felix Clara Emil Ida Lars Freya Sven Astrid
Pablo Lucia Diego Sofia Javier Elena Marco Giulia Luca Chiara Tomas Ana Joao Beatriz Pedro Camila
Omar Layla Yusuf Amira Karim Noor Tariq Zara Kwame Amara Kofi Ada Tunde Zuri Malik Imani Jamal Nia
Ali Sara Reza Darya Mehmet Elif Can Deniz Nikos Eleni Petra Milan Jana Bogdan Irina Tuan Linh Minh
Anh Hiro Aiko Taro Koji Mina Seo Joon Tae Hye Bao Lan Nam Ayla Theo Iris Jude Maya Owen Ruby Cole
Ivy Max Lily Jack Rose Sam Eva Ben Alice Tom Grace Nick Chloe Dan Kate Ryan Jess Alex Kim Chris""".split()
ADJ = """Dark Swift Silent Lucky Mighty Golden Iron Rusty Crazy Happy Sleepy Tiny Big Mad Wild Brave
Clever Shiny Frozen Blazing Cosmic Electric Turbo Mega Hyper Silver Crimson Azure Jade Amber Night
Storm Thunder Shadow Rapid Steady Lazy Grumpy Fuzzy Royal Noble Atomic Pixel Neon Lunar Solar""".split()
NOUN = """Fox Wolf Bear Tiger Eagle Hawk Owl Panda Otter Shark Whale Dragon Phoenix Knight Ninja
Wizard Pirate Viking Ranger Hunter Gear Cog Bolt Spanner Wrench Piston Rotor Engine Forge Anvil
Hammer Saw Blade Miller Baker Smith Builder Tycoon Baron Mogul Boss Chief Captain Pilot Rider Racer
Cat Dog Duck Goose Frog Moose Lynx Raven Falcon Comet Rocket Star Moon Sun Cloud River Stone""".split()
TAGS = "GG Pro YT TV HD XD OP MVP".split()


def make_name(rng, used):
    while True:
        style = rng.randrange(9)
        n = rng.choice(NOUN)
        a = rng.choice(ADJ)
        f = rng.choice(FIRST)
        d = rng.randrange(1, 100)
        if style == 0:
            s = f
        elif style == 1:
            s = f + str(d)
        elif style == 2:
            s = a + n
        elif style == 3:
            s = a + n + str(rng.randrange(1, 1000))
        elif style == 4:
            s = f.lower() + "_" + n.lower()
        elif style == 5:
            s = "xX" + a + n + "Xx"
        elif style == 6:
            s = f + " " + rng.choice(NOUN)
        elif style == 7:
            s = "The" + n + rng.choice(["", str(d), "_" + rng.choice(TAGS)])
        else:
            s = f + rng.choice([".", "_", ""]) + rng.choice(["x", "z", str(rng.randrange(1990, 2012))])
        if s not in used:
            used.add(s)
            return s


def opponents():
    rng = random.Random(20240517)
    # (position from the bottom, base value): log-linear between the anchors
    anchors = [(0, 30), (10, 500), (50, 30000), (200, 400000), (500, 2000000), (900, 10000000), (998, 80000000)]
    values = []
    for k in range(999):
        for (k0, v0), (k1, v1) in zip(anchors, anchors[1:]):
            if k0 <= k <= k1:
                t = (k - k0) / (k1 - k0)
                v = math.exp(math.log(v0) + t * (math.log(v1) - math.log(v0)))
                break
        v *= rng.uniform(0.97, 1.03)
        values.append(max(1, round(v)))
    values.sort(reverse=True)  # best first, as the board lists them
    used = set()
    return [[str(i + 1), make_name(rng, used), num(v)] for i, v in enumerate(values)]


def main():
    os.makedirs(OUT, exist_ok=True)
    write("AIData", ["ID", "Name", "BaseValue"], opponents())
    curve_header = ["Lv", "Value", "Consume"]
    write("IncomeData", curve_header, income_rows())
    write("SpeedData", ["Lv", "Value", "Consume", "GearSpeed", "CreatTime"], speed_rows())
    write("BuyGearData", curve_header, buy_gear_rows())
    # old home: bonus fractions, prices in the world's money
    write("HomeIncomeData", curve_header, curve([0, 0.1, 0.25, 0.45, 0.7], [400, 5000, 60000, 700000, 0]))
    write("HomeSpeedData", curve_header, curve([0, 0.1, 0.2, 0.35, 0.5], [450, 6000, 70000, 800000, 0]))
    write("HomeOfflineData", curve_header, curve([0, 0.2, 0.4, 0.7, 1.0], [350, 4000, 50000, 600000, 0]))
    # new home: minutes of earnings per minute, prices in diamonds
    write("HomeWallsData", curve_header, curve([0.1, 0.15, 0.22, 0.3, 0.4], [20, 45, 80, 130, 0]))
    write("HomeFurnituresData", curve_header, curve([0.1, 0.14, 0.2, 0.28, 0.38], [18, 40, 75, 120, 0]))
    write("HomeFloorsData", curve_header, curve([0.1, 0.15, 0.21, 0.29, 0.39], [22, 50, 85, 140, 0]))
    items = [[str(w), n, num(m), num(c), num(v)] for w, lst in ((1, WORLD1), (2, WORLD2)) for n, m, c, v in lst]
    write("NewItemData", ["WorldID", "Name", "UnlockMoney", "UnlockCoin", "Value"], items)
    write("OrderData", ["ID", "Weight", "NeedNum1", "NeedNum2", "CoinReward", "MoneyReward", "NeedTime", "NeedAD"],
          [[str(i), w, n1, n2, c, str(m), num(t), str(ad)] for i, w, n1, n2, c, m, t, ad in ORDERS])
    write("TaskTypeData", ["ID", "TaskType", "TaskInfo", "TargetValue", "RewardType", "RewardValue"],
          [[str(i), t, info, num(tv), str(rt), str(rv)] for i, t, info, tv, rt, rv in TASKS])


if __name__ == "__main__":
    main()
