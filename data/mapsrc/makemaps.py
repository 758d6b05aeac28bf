#!/usr/bin/env python3
"""Writes the demo world's maps and scripts (data/maps/NAME.map, NAME.scr).

The maps are drawn here with a few helpers (areas, houses, trees) in tile
names, and the scripts live beside this file as NAME.scr.in. Both name tiles,
sprites and objects symbolically; this script looks the numbers up in
data/tiles.txt and data/people.txt, so renumbering the art only needs a rerun:

    python3 data/mapsrc/makemaps.py [--tiles PATH] [--people PATH]

Placeholders in the script sources:
    {T:key}   tile number of that key in tiles.txt ({-T:key} impassable)
    {P:key}   sprite base of that row in people.txt
    {O:name}  index of the map's object of that name (the hero is 0)
    {N:name}  the same object counted from the map's first object (npcinit)
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)
OUT = os.path.join(DATA, "maps")


def readtable(path):
    """NUMBER LAYER KEY description lines; returns key -> number (first wins)."""
    table = {}
    with open(path) as f:
        for line in f:
            words = line.split()
            if len(words) < 3 or words[0].startswith("#"):
                continue
            table.setdefault(words[2], int(words[0]))
    return table


def readpeople(path):
    """NUMBER BASE KEY description lines; returns key -> sprite base."""
    table = {}
    with open(path) as f:
        for line in f:
            words = line.split()
            if len(words) < 3 or words[0].startswith("#"):
                continue
            table[words[2]] = int(words[1])
    return table


def tablepath(option, name):
    """data/NAME, or the path given after the option on the command line."""
    if option in sys.argv[1:-1]:
        return sys.argv[sys.argv.index(option) + 1]
    return os.path.join(DATA, name)


TILES = readtable(tablepath("--tiles", "tiles.txt"))
PEOPLE = readpeople(tablepath("--people", "people.txt"))


def tile(key):
    if key not in TILES:
        sys.exit("makemaps: no tile %s in data/tiles.txt" % key)
    return TILES[key]


class worldmap:
    """One map: base, top and height layers in tile keys, and its objects."""

    def __init__(self, name, width, height, ground="grass"):
        self.name = name
        self.w = width
        self.h = height
        # Each base cell: (key, passable) or a family name for auto-tiling.
        self.base = [[(ground, True) for _ in range(height)] for _ in range(width)]
        self.family = [[None for _ in range(height)] for _ in range(width)]
        self.top = [[None for _ in range(height)] for _ in range(width)]
        self.hgt = [[0 for _ in range(height)] for _ in range(width)]
        self.objects = []

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def put(self, x, y, key, passable=True):
        if self.inside(x, y):
            self.base[x][y] = (key, passable)
            self.family[x][y] = None

    def puttop(self, x, y, key):
        if self.inside(x, y):
            self.top[x][y] = key

    def fill(self, x1, y1, x2, y2, key, passable=True):
        for x in range(x1, x2 + 1):
            for y in range(y1, y2 + 1):
                self.put(x, y, key, passable)

    def area(self, x1, y1, x2, y2, family):
        """Cells of an auto-tiled ground (path, sand, water, plateau)."""
        for x in range(x1, x2 + 1):
            for y in range(y1, y2 + 1):
                if self.inside(x, y):
                    self.family[x][y] = family
                    self.base[x][y] = (family, family != "water")

    def raise_(self, x1, y1, x2, y2, h):
        for x in range(x1, x2 + 1):
            for y in range(y1, y2 + 1):
                if self.inside(x, y):
                    self.hgt[x][y] = h

    def objs(self, placed):
        """The map's objects in file order, as (name, column, row)."""
        for name, x, y in placed:
            self.objects.append((x, y, name))

    def index(self, name):
        """name, or name#k for the k-th object of that name."""
        name, _, k = name.partition("#")
        k = int(k or 1)
        for i, (_, _, n) in enumerate(self.objects):
            if n == name:
                k -= 1
                if k == 0:
                    return i + 1
        sys.exit("makemaps: %s has no object %s" % (self.name, name))

    # ---- stamps ----

    def oak(self, x, y, kind="oak"):
        """A big tree: the trunk at (x, y), its crown on the two rows above."""
        self.put(x, y, "trunk", False)
        for i in range(3):
            self.puttop(x - 1 + i, y - 2, "%s:%d" % (kind, i))
            self.puttop(x - 1 + i, y - 1, "%s:%d" % (kind, 3 + i))

    def smalltree(self, x, y, crown="crown-small"):
        self.put(x, y, "trunk-small", False)
        self.puttop(x, y - 1, crown)

    def pine(self, x, y):
        self.put(x, y, "pine:2", False)
        self.puttop(x, y - 1, "pine:1")
        self.puttop(x, y - 2, "pine:0")

    def lamp(self, x, y):
        self.put(x, y, "lamp-foot", False)
        self.puttop(x, y - 1, "lamp-head")

    def house(self, x, wall, width, roof="red", walls=None):
        """Wall cells on row wall (impassable unless given as passable), the
        roof's ridge, slope and eave as top tiles on the three rows above."""
        for i in range(width):
            col = 0 if i == 0 else 2 if i == width - 1 else 1
            self.puttop(x + i, wall - 3, "roof-%s:%d" % (roof, col))
            self.puttop(x + i, wall - 2, "roof-%s:%d" % (roof, 3 + col))
            self.puttop(x + i, wall - 1, "roof-%s:%d" % (roof, 6 + col))
            key = "wall-w" if i == 0 else "wall-e" if i == width - 1 else "wall"
            self.put(x + i, wall, key, False)
        for i, key in (walls or {}).items():
            passable = key in ("wall-doorway",)
            self.put(x + i, wall, key, passable)

    # ---- auto-tiling ----

    def fam(self, x, y):
        if not self.inside(x, y):
            return None
        return self.family[x][y]

    def edgekey(self, x, y, family, prefix):
        """prefix:SIDES where SIDES names the neighbours outside the family."""
        def other(dx, dy):
            f = self.fam(x + dx, y + dy)
            if not self.inside(x + dx, y + dy):
                return False
            return f != family and not (family == "path" and f == "bridge")

        sides = [s for s, d in (("n", (0, -1)), ("s", (0, 1)), ("w", (-1, 0)), ("e", (1, 0))) if other(*d)]
        corners = []
        for c, (dx, dy), (a, b) in (("cnw", (-1, -1), ("n", "w")), ("cne", (1, -1), ("n", "e")),
                                    ("csw", (-1, 1), ("s", "w")), ("cse", (1, 1), ("s", "e"))):
            if a not in sides and b not in sides and other(dx, dy):
                corners.append(c)
        for parts in (sides + corners, sides):
            key = prefix + ":" + "+".join(parts) if parts else prefix
            if key in TILES:
                return key
        return prefix

    def plateaukey(self, x, y):
        h = self.hgt[x][y]

        def lower(dx, dy):
            return self.inside(x + dx, y + dy) and self.hgt[x + dx][y + dy] < h

        ns = "n" if lower(0, -1) else "s" if lower(0, 1) else ""
        we = "w" if lower(-1, 0) else "e" if lower(1, 0) else ""
        return "plateau:" + ns + we

    def resolve(self, x, y):
        key, passable = self.base[x][y]
        f = self.family[x][y]
        if f == "water":
            key = self.edgekey(x, y, "water", "water")
        elif f in ("path", "sand"):
            key = self.edgekey(x, y, f, f)
        elif f == "plateau":
            key = self.plateaukey(x, y)
        n = tile(key)
        if not passable:
            if n == 0:
                sys.exit("makemaps: tile 0 cannot be impassable")
            n = -n
        return n

    def write(self):
        lines = [str(len(self.objects))]
        for x, y, name in self.objects:
            lines.append("%d %d %s" % (x, y, name))
        lines.append("%d %d" % (self.w, self.h))
        lines.append("%d %d" % (self.w, self.h))
        for y in range(self.h):
            cells = []
            for x in range(self.w):
                t = self.top[x][y]
                cells.append("%d %d %d" % (self.resolve(x, y), tile(t) if t else -1, self.hgt[x][y]))
            lines.append("  ".join(cells))
        with open(os.path.join(OUT, self.name + ".map"), "w") as f:
            f.write("\n".join(lines) + "\n")

    def writescript(self):
        with open(os.path.join(HERE, self.name + ".scr.in")) as f:
            text = f.read()

        def sub(m):
            kind, arg = m.group(1), m.group(2)
            if kind == "T":
                return str(tile(arg))
            if kind == "-T":
                return str(-tile(arg))
            if kind == "P":
                if arg not in PEOPLE:
                    sys.exit("makemaps: no sprite row %s in data/people.txt" % arg)
                return str(PEOPLE[arg])
            if kind == "O":
                return str(self.index(arg))
            return str(self.index(arg) - 1)

        text = "".join(l for l in text.splitlines(True) if not l.startswith("//"))
        text = re.sub(r"\{(-?T|P|O|N):([a-z0-9:+#-]+)\}", sub, text)
        with open(os.path.join(OUT, self.name + ".scr"), "w") as f:
            f.write(text)


def grassy(m, x1, y1, x2, y2, seed):
    """Plain grass with a sprinkle of tufts, clover and pebbles."""
    kinds = ["grass"] * 9 + ["grass-tufts", "grass-clover", "grass-pebbles", "grass-sunlit"]
    for x in range(x1, x2 + 1):
        for y in range(y1, y2 + 1):
            if m.base[x][y] == ("grass", True) and m.family[x][y] is None:
                m.put(x, y, kinds[(x * 7919 + y * 104729 + seed * 31) % 97 % len(kinds)])


def village():
    m = worldmap("map00", 40, 30)
    # The world's edge: thicket all round, the north road the only gap.
    m.fill(0, 0, 39, 1, "thicket", False)
    m.fill(0, 28, 39, 29, "thicket", False)
    m.fill(0, 0, 0, 29, "thicket", False)
    m.fill(39, 0, 39, 29, "thicket", False)
    m.fill(8, 1, 11, 1, "grass")
    m.area(9, 0, 10, 8, "path")

    # Aldric's house, north of the square; its door is an object.
    m.house(12, 7, 5, "red", {1: "wall-window", 2: "wall-doorway", 3: "wall-flowerbox"})
    m.oak(5, 5)
    m.oak(20, 6, "autumn")
    m.smalltree(2, 3, "crown-fruit")
    m.fill(12, 2, 16, 2, "flowers-mixed")

    # The square.
    m.fill(6, 9, 19, 13, "cobbles")
    m.put(8, 13, "cobbles-mossy")
    m.put(15, 9, "cobbles-mossy")
    m.lamp(6, 9)
    m.lamp(19, 9)

    # Mira's sunken herb garden: one unit below the village.
    m.fill(23, 3, 29, 7, "soil")
    m.fill(23, 3, 29, 3, "flowers-yellow")
    m.fill(23, 7, 29, 7, "flowers-red")
    m.raise_(23, 3, 29, 7, -1)
    m.fill(22, 2, 30, 2, "tallgrass")
    m.pine(32, 4)
    m.pine(35, 7)
    m.pine(37, 3)
    m.oak(34, 12)

    # Tobin's cottage by the river.
    m.house(1, 13, 5, "slate", {1: "wall-shutters", 3: "wall-door"})
    m.smalltree(7, 15)

    # The river, with the site of the bridge at columns 20 and 21.
    m.area(1, 16, 38, 18, "water")
    m.area(20, 13, 21, 15, "path")
    m.put(38, 16, "reeds", False)
    m.put(3, 18, "lilypads", False)
    m.put(29, 17, "lilypads", False)

    # South of the river: the trail east into the Old Forest.
    m.area(20, 19, 21, 22, "path")
    m.fill(34, 19, 38, 27, "thicket", False)
    m.area(22, 21, 34, 22, "path")
    m.puttop(34, 20, "arch")
    m.fill(3, 21, 10, 24, "soil")
    m.fill(2, 20, 11, 20, "fence:we", False)
    m.put(2, 20, "fence:post", False)
    m.put(11, 20, "fence:post", False)
    m.oak(15, 24)
    m.oak(27, 25)
    m.smalltree(13, 21, "crown-autumn")
    m.pine(31, 26)
    m.put(24, 24, "bush-berries", False)
    m.put(5, 26, "bush", False)
    m.fill(17, 26, 22, 27, "flowers-white")
    grassy(m, 1, 1, 38, 27, 1)

    m.objs([
        ("elder", 9, 8),
        ("tobin", 19, 15),
        ("bram", 11, 2),
        ("pip", 16, 12),
        ("mira", 25, 5),
        ("hen", 27, 4),
        ("hen", 24, 6),
        ("housedoor", 14, 7),
        ("sign", 8, 2),
        ("gardensign", 26, 8),
        ("toforest", 33, 22),
    ])
    return m


def house():
    # As wide as the screen, so the view keeps the whole room in sight.
    m = worldmap("house", 20, 18, "thicket")
    m.fill(0, 0, 19, 17, "thicket", False)
    m.fill(2, 4, 17, 10, "woodfloor")
    m.fill(1, 3, 18, 3, "panelwall", False)
    m.fill(1, 3, 1, 11, "panelwall", False)
    m.fill(18, 3, 18, 11, "panelwall", False)
    m.fill(1, 11, 18, 11, "panelwall", False)
    m.fill(8, 8, 10, 9, "rug")
    # Furniture and fittings: column, row, tile, passable.
    for x, y, key, passable in (
        (5, 5, "woodfloor-knot", True),
        (13, 9, "woodfloor-knot", True),
        (4, 3, "panelwall-window", False),
        (12, 3, "panelwall-window", False),
        (8, 3, "fireplace", False),
        (2, 3, "bookshelf", False),
        (3, 3, "bookshelf", False),
        (8, 11, "woodfloor", True),
        (16, 4, "bed-head", False),
        (16, 5, "bed-foot", False),
        (17, 4, "jars", False),
        (6, 7, "table", False),
        (5, 7, "stool", True),
        (7, 7, "stool", True),
    ):
        m.put(x, y, key, passable)
    m.objs([
        ("chest", 14, 4),
        ("exitmat", 8, 11),
    ])
    return m


def forest():
    m = worldmap("forest", 36, 32, "thicket")
    m.fill(0, 0, 35, 31, "thicket", False)

    # The glade at the foot of the ledge, where the trail from Brookvale ends.
    m.fill(4, 20, 21, 27, "grass")
    m.area(12, 20, 12, 27, "path")
    m.area(16, 23, 19, 25, "water")
    m.pine(5, 22)
    m.pine(20, 21)
    m.oak(7, 27)
    m.oak(17, 27, "autumn")
    m.put(4, 25, "bush-berries", False)
    m.fill(13, 26, 15, 26, "flowers-mixed")
    m.put(6, 24, "tallgrass")

    # The terrace, one unit up: jump onto it from the glade.
    m.area(4, 8, 31, 19, "plateau")
    m.raise_(4, 8, 31, 19, 1)
    m.pine(5, 12)
    m.pine(7, 16)
    m.oak(10, 11)
    m.oak(28, 17)
    m.pine(31, 14)
    # A crag three units above the terrace: too high to jump onto.
    m.area(27, 9, 30, 12, "plateau")
    m.raise_(27, 9, 30, 12, 4)
    m.smalltree(26, 14, "crown-autumn")
    # The stone hollow: the rock, the ice block and the key's chest.
    m.fill(16, 10, 23, 14, "boulder", False)
    m.fill(17, 11, 22, 11, "flagstones")
    m.fill(17, 13, 22, 13, "flagstones")
    for x in (17, 19, 22):
        m.put(x, 12, "flagstones")
    m.put(19, 10, "flagstones-worn")
    m.put(19, 14, "flagstones")

    # The shrine behind its wall and gate.
    m.fill(4, 7, 31, 7, "stonewall", False)
    m.put(24, 7, "stonewall-door", False)
    m.fill(17, 1, 31, 6, "flagstones")
    m.fill(17, 1, 17, 6, "flagstones-worn")
    m.fill(23, 2, 25, 4, "cobbles-mossy")
    m.put(19, 1, "gravestone", False)
    m.put(29, 1, "gravestone", False)
    m.raise_(4, 1, 31, 7, 1)
    grassy(m, 4, 20, 21, 27, 2)

    m.objs([
        ("sign1", 13, 21),
        ("sign2", 14, 18),
        ("runes", 18, 15),
        ("rock", 19, 13),
        ("ice", 19, 11),
        ("keychest", 19, 10),
        ("tovillage", 12, 27),
        ("stormstone", 24, 3),
        ("shade", 20, 2),
        ("shade", 28, 2),
        ("shade", 26, 1),
        ("gate", 24, 8),
        ("fleeshade", 13, 23),
    ])
    return m


def main():
    for m in (village(), house(), forest()):
        m.write()
        m.writescript()


if __name__ == "__main__":
    main()
