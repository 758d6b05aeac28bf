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
        # Cells that keep their own tile inside an auto-tiled ground.
        self.fixed = [[False for _ in range(height)] for _ in range(width)]
        self.hgt = [[0 for _ in range(height)] for _ in range(width)]
        self.objects = []

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def put(self, x, y, key, passable=True):
        if self.inside(x, y):
            self.base[x][y] = (key, passable)
            self.family[x][y] = None
            self.fixed[x][y] = False

    def decorate(self, x, y, key, passable=True):
        """A tile of its own on a cell of an auto-tiled ground (lily pads on
        water): the cell keeps its family, so its neighbours' edges treat it
        as the same ground and draw no bank around it."""
        if self.inside(x, y):
            self.base[x][y] = (key, passable)
            self.fixed[x][y] = True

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
                    self.fixed[x][y] = False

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
        f = None if self.fixed[x][y] else self.family[x][y]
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

    # Aldric's house, north of the square; its door is an object. The wall
    # cells beside the door are passable but held by two blockers, so a
    # hero a little off the door's column still meets the door (the map's
    # cells would stop him before any object). The cell behind the door,
    # under the eave, keeps the door from being opened from the back.
    m.house(12, 7, 5, "red", {1: "wall-window", 2: "wall-doorway", 3: "wall-flowerbox"})
    m.put(13, 7, "wall-window")
    m.put(15, 7, "wall-flowerbox")
    m.put(14, 6, "grass-tufts", False)
    m.oak(5, 5)
    m.oak(20, 6, "autumn")
    m.smalltree(2, 3, "crown-fruit")
    m.fill(12, 2, 16, 2, "flowers-mixed")

    # The square.
    m.fill(6, 9, 19, 13, "cobbles")
    m.put(8, 13, "cobbles-mossy")
    m.put(15, 9, "cobbles-mossy")
    # The Stormstone's empty plinth.
    m.put(13, 11, "plinth", False)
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
    # Lily pads and reeds lie out in the stream, where their tiles (water
    # all round) meet water on every side.
    m.decorate(37, 17, "reeds", False)
    m.decorate(4, 17, "lilypads", False)
    m.decorate(29, 17, "lilypads", False)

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
        ("toforest", 33, 21),
        ("wallpost", 13, 7),
        ("wallpost", 15, 7),
        ("stormstone", 13, 11),
    ])
    return m


def house():
    # One screen of 20 by 15 cells. The view never scrolls on a map that
    # small, and the change of map places it from where the hero arrives: he
    # arrives in the room's upper left quarter, so the view holds the whole
    # room, and the arrival script steps him on to the door.
    m = worldmap("house", 20, 15, "woodfloor")
    m.fill(0, 0, 19, 0, "panelwall", False)
    m.fill(0, 0, 0, 14, "panelwall", False)
    m.fill(19, 0, 19, 14, "panelwall", False)
    m.fill(0, 14, 19, 14, "panelwall", False)
    # Furniture and fittings: column, row, tile, passable.
    for x, y, key, passable in (
        (9, 14, "woodfloor", True),
        (9, 13, "rug", True),
        (5, 5, "woodfloor-knot", True),
        (13, 9, "woodfloor-knot", True),
        (3, 11, "woodfloor-knot", True),
        (2, 0, "bookshelf", False),
        (3, 0, "bookshelf", False),
        (5, 0, "panelwall-window", False),
        (8, 0, "fireplace", False),
        (10, 0, "bookshelf", False),
        (12, 0, "panelwall-window", False),
        (15, 0, "panelwall-window", False),
        (8, 1, "rug", True),
        (17, 1, "bed-head", False),
        (17, 2, "bed-foot", False),
        (18, 1, "jars", False),
        (1, 7, "jars", False),
        (6, 6, "table", False),
        (5, 6, "stool", True),
        (7, 6, "stool", True),
        (14, 11, "table", False),
        (15, 11, "stool", True),
        (18, 13, "bookshelf", False),
        (18, 12, "jars", False),
        (1, 13, "jars", False),
        (13, 11, "stool", True),
    ):
        m.put(x, y, key, passable)
    m.objs([
        ("chest", 15, 1),
        ("exitmat", 9, 13),
    ])
    return m


def forest():
    m = worldmap("forest", 36, 33, "thicket")
    m.fill(0, 0, 35, 32, "thicket", False)

    # The glade at the foot of the ledge, where the trail from Brookvale ends.
    m.fill(4, 21, 21, 28, "grass")
    m.area(12, 21, 12, 28, "path")
    m.area(16, 24, 19, 26, "water")
    m.pine(5, 23)
    m.pine(20, 22)
    m.oak(7, 28)
    m.oak(17, 28, "autumn")
    m.put(4, 26, "bush-berries", False)
    m.fill(13, 27, 15, 27, "flowers-mixed")
    m.put(6, 25, "tallgrass")

    # The terrace, one unit up: jump onto it from the glade.
    m.area(4, 9, 31, 20, "plateau")
    m.raise_(4, 9, 31, 20, 1)
    m.pine(5, 13)
    m.pine(7, 17)
    m.oak(10, 12)
    m.oak(28, 18)
    m.pine(31, 15)
    # A crag three units above the terrace: too high to jump onto.
    m.area(27, 10, 30, 13, "plateau")
    m.raise_(27, 10, 30, 13, 4)
    m.smalltree(26, 15, "crown-autumn")
    # The stone hollow, entered two cells wide from the south. The ice
    # block stands before the key's chest with the rock beside it: the ice
    # slides only once the rock is out of its way.
    m.fill(16, 11, 23, 15, "boulder", False)
    m.fill(17, 12, 22, 14, "flagstones")
    m.fill(19, 15, 20, 15, "flagstones")
    m.put(19, 12, "flagstones-worn")
    m.put(22, 14, "flagstones-worn")

    # The shrine: a courtyard of warm paving behind a wall two cells high,
    # with a gate three cells wide, so that the shades' chase finds its way
    # out whichever column they come down.
    m.fill(16, 1, 16, 8, "stonewall", False)
    m.fill(16, 7, 31, 8, "stonewall", False)
    for i in range(3):
        m.put(23 + i, 7, "shrinegate:%d" % i, False)
        m.put(23 + i, 8, "shrinegate:%d" % (3 + i), False)
    m.fill(17, 1, 31, 6, "paving")
    m.fill(23, 1, 25, 3, "cobbles-mossy")
    m.put(24, 2, "plinth")
    m.put(19, 1, "gravestone", False)
    m.put(29, 1, "gravestone", False)
    m.raise_(4, 1, 31, 8, 1)
    grassy(m, 4, 21, 21, 28, 2)

    m.objs([
        ("sign1", 13, 22),
        ("sign2", 14, 19),
        ("runes", 18, 16),
        ("keychest", 19, 12),
        ("rock", 20, 13),
        ("ice", 19, 13),
        ("tovillage", 12, 28),
        ("stormstone", 24, 2),
        ("shade", 19, 2),
        ("shade", 29, 2),
        ("shade", 24, 3),
        ("gate", 23, 9),
        ("gate", 24, 9),
        ("gate", 25, 9),
        ("fleeshade", 13, 24),
    ])
    return m


def main():
    for m in (village(), house(), forest()):
        m.write()
        m.writescript()


if __name__ == "__main__":
    main()
