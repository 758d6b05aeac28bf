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


def sunken(m, x1, y1, x2, y2, depth=1):
    """Lowers an area and lays a stone coping on the ground beside it to the
    west, east and south, so the step shows on every side (the cliff face
    shows it on the north). Whoever stands by the south edge below is hidden
    behind the coping as behind a low wall."""
    m.raise_(x1, y1, x2, y2, -depth)
    for y in range(y1, y2 + 1):
        m.put(x1 - 1, y, "rim:e")
        m.put(x2 + 1, y, "rim:w")
    for x in range(x1, x2 + 1):
        m.put(x, y2 + 1, "rim:n")
    m.put(x1 - 1, y2 + 1, "rim:cne")
    m.put(x2 + 1, y2 + 1, "rim:cnw")


def doorway(m, x, y, name, objects):
    """A door object at (x, y) in a wall, as the hero meets it from anywhere
    in front: the wall cells beside it are passable but held by two posts
    (listed after the door, so a hero overlapping both meets the door), and
    the cell behind it is closed, so it is not opened from the back."""
    for dx in (-1, 1):
        key, _ = m.base[x + dx][y]
        m.put(x + dx, y, key)
    key, _ = m.base[x][y]
    m.put(x, y, key)
    behind, _ = m.base[x][y - 1]
    # (Plain grass is tile 0, which cannot be impassable.)
    m.put(x, y - 1, "grass-tufts" if behind == "grass" else behind, False)
    objects += [(name, x, y), ("wallpost", x - 1, y), ("wallpost", x + 1, y)]


def archway(m, x, y, beyond):
    """A stone arch three cells wide and two high over the way out at
    (x..x+2, y); beyond: the row that the way runs on into, north or south
    of it, shown as the path going into the thicket's shade."""
    for i in range(3):
        m.puttop(x + i, y - 1, "archway:%d" % i)
        m.puttop(x + i, y, "archway:%d" % (3 + i))
        m.area(x + i, beyond, x + i, beyond, "path")
        m.decorate(x + i, beyond, "path-shade:" + ("n" if beyond < y else "s"), False)


def village():
    m = worldmap("map00", 40, 30)
    # The world's edge: thicket all round. The north road ends a row below
    # the top edge, so no one standing on it reaches above the map. Start-up
    # puts the hero on the top row, at (9, 0): that cell is passable, but a
    # post holds it, so the intro steps him down from it and he never walks
    # back.
    m.fill(0, 0, 39, 1, "thicket", False)
    m.put(9, 0, "thicket")
    objects = [("wallpost", 9, 0)]
    m.fill(0, 28, 39, 29, "thicket", False)
    m.fill(0, 0, 0, 29, "thicket", False)
    m.fill(39, 0, 39, 29, "thicket", False)
    m.fill(8, 1, 11, 1, "grass")
    m.area(9, 1, 10, 8, "path")

    # Aldric's house, north of the square; its door is an object.
    m.house(12, 7, 5, "red", {1: "wall-window", 2: "wall-doorway", 3: "wall-flowerbox"})
    doorway(m, 14, 7, "housedoor", objects)
    m.oak(5, 5)
    m.oak(20, 6, "autumn")
    m.smalltree(2, 3, "crown-fruit")
    m.fill(13, 2, 16, 2, "flowers-mixed")

    # The square, and the Stormstone's empty plinth: the cell is passable,
    # an object on it answers the hero and blocks him.
    m.fill(6, 9, 19, 13, "cobbles")
    m.put(8, 13, "cobbles-mossy")
    m.put(15, 9, "cobbles-mossy")
    m.put(13, 11, "plinth")
    m.lamp(6, 9)
    m.lamp(19, 9)

    # Mira's sunken herb garden: one unit below the village.
    m.fill(23, 3, 29, 7, "soil")
    m.fill(23, 3, 29, 3, "flowers-yellow")
    # Its south row is a bed of flowers no one treads, so no one stands
    # where the ground beside the garden would hide his feet.
    m.fill(23, 7, 29, 7, "flowers-red", False)
    sunken(m, 23, 3, 29, 7)
    m.fill(22, 2, 30, 2, "tallgrass")
    m.pine(32, 4)
    m.pine(35, 7)
    m.pine(37, 3)
    m.oak(34, 12)

    # Tobin's cottage by the river; its door answers too.
    m.house(1, 12, 5, "slate", {1: "wall-shutters", 3: "wall-door"})
    doorway(m, 4, 12, "tobindoor", objects)
    m.smalltree(7, 15)

    # The river, with the site of the bridge, three cells wide, at columns
    # 20 to 22. Tobin waits on the bank west of it, out of the way.
    m.area(1, 16, 38, 18, "water")
    m.area(20, 13, 22, 15, "path")
    # Lily pads and reeds lie out in the stream, where their tiles (water
    # all round) meet water on every side.
    m.decorate(37, 17, "reeds", False)
    m.decorate(4, 17, "lilypads", False)
    m.decorate(29, 17, "lilypads", False)

    # South of the river: the trail east to the Old Forest, which it enters
    # under a wide arch in the thicket north of its end.
    m.area(20, 19, 22, 22, "path")
    m.fill(36, 19, 38, 27, "thicket", False)
    m.fill(32, 19, 35, 19, "thicket", False)
    m.put(32, 20, "thicket", False)
    m.area(23, 21, 35, 22, "path")
    m.area(33, 20, 35, 20, "path")
    archway(m, 33, 20, 19)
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
        ("tobin", 17, 15),
        ("bram", 12, 3),
        ("pip", 16, 12),
        ("mira", 25, 5),
        ("hen", 27, 4),
        ("hen", 24, 6),
        ("sign", 7, 3),
        ("gardensign", 26, 8),
        ("toforest", 33, 20),
        ("toforest", 34, 20),
        ("toforest", 35, 20),
        ("stormstone", 13, 11),
    ] + objects)
    return m


def house():
    # Aldric's cottage: one room of 7 by 6 cells with darkness around it, on
    # a map of one screen (20 by 15 cells), which the view never scrolls. The
    # change of map places the view from where the hero arrives: he arrives
    # in the middle of the room, row 7, so the view holds the whole map, and
    # the arrival script steps him on towards the door.
    m = worldmap("house", 20, 15, "woodfloor")
    m.fill(0, 0, 19, 14, "dark", False)
    m.fill(6, 5, 12, 10, "woodfloor")
    # The walls: the back wall's face, two cells high, under its top, the
    # other walls' tops round the floor, and the doorway in the south wall.
    m.fill(6, 2, 12, 2, "walltop:we", False)
    m.fill(5, 3, 5, 10, "walltop:ns", False)
    m.fill(13, 3, 13, 10, "walltop:ns", False)
    m.fill(6, 11, 12, 11, "walltop:we", False)
    for x, y, key in ((5, 2, "se"), (13, 2, "sw"), (5, 11, "ne"), (13, 11, "nw"), (8, 11, "w"), (10, 11, "e")):
        m.put(x, y, "walltop:" + key, False)
    m.put(9, 11, "woodfloor")
    for x, (upper, lower) in enumerate((("panelwall-upper", "panelwall"),
                                        ("panelwall-upper-window", "panelwall"),
                                        ("panelwall-upper", "bookshelf"),
                                        ("stonewall", "fireplace"),
                                        ("panelwall-upper", "panelwall"),
                                        ("panelwall-upper-window", "panelwall"),
                                        ("panelwall-upper", "panelwall"))):
        m.put(6 + x, 3, upper, False)
        m.put(6 + x, 4, lower, False)
    objects = []
    # The shelf of books answers like a door.
    doorway(m, 8, 4, "bookshelf", objects)
    for x, y, key, passable in (
        (9, 5, "rug", True),
        (9, 10, "rug", True),
        (12, 7, "bed-head", False),
        (12, 8, "bed-foot", False),
        (7, 8, "table", False),
        (6, 8, "stool", True),
        (8, 8, "stool", True),
        (6, 10, "jars", False),
        (12, 10, "jars", False),
        (10, 7, "woodfloor-knot", True),
    ):
        m.put(x, y, key, passable)
    m.objs([
        ("chest", 11, 5),
        ("exitmat", 9, 10),
    ] + objects)
    return m


def forest():
    m = worldmap("forest", 36, 33, "thicket")
    m.fill(0, 0, 35, 32, "thicket", False)

    # The glade at the foot of the ledge, where the trail from Brookvale
    # ends; the way back runs south under a wide arch, with a sign.
    m.fill(4, 21, 21, 28, "grass")
    m.area(12, 21, 12, 26, "path")
    m.area(11, 27, 13, 29, "path")
    archway(m, 11, 29, 30)
    m.area(16, 24, 19, 26, "water")
    m.pine(5, 23)
    m.pine(20, 22)
    m.oak(7, 28)
    m.oak(17, 28, "autumn")
    m.put(4, 26, "bush-berries", False)
    m.fill(14, 26, 15, 26, "flowers-mixed")
    m.put(6, 25, "tallgrass")

    # The terrace, one unit up: jump onto it from the glade.
    m.area(4, 9, 31, 20, "plateau")
    m.raise_(4, 9, 31, 20, 1)
    m.pine(5, 13)
    m.pine(7, 17)
    m.oak(10, 12)
    m.oak(28, 19)
    m.pine(31, 16)
    # A crag three units above the terrace: too high to jump onto.
    m.area(28, 9, 31, 12, "plateau")
    m.raise_(28, 9, 31, 12, 4)
    m.smalltree(28, 15, "crown-autumn")
    # The stone hollow, entered three cells wide from the south. The key's
    # chest stands in a niche of its north wall, the ice block before it and
    # the rock beside the ice: the ice slides only once the rock is pushed
    # up into the pocket beside the chest. The boulder west of the chest is
    # held by a post, so a hero a little off the chest's column meets it.
    m.fill(15, 12, 24, 17, "boulder", False)
    m.fill(16, 14, 23, 16, "flagstones")
    m.fill(19, 17, 21, 17, "flagstones")
    m.fill(19, 13, 20, 13, "flagstones")
    m.put(18, 13, "boulder")
    m.put(22, 16, "flagstones-worn")
    m.put(17, 14, "flagstones-worn")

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
    # The gravestones answer: their cells are passable, objects hold them.
    m.put(19, 1, "gravestone")
    m.put(29, 1, "gravestone")
    m.raise_(4, 1, 31, 8, 1)
    grassy(m, 4, 21, 21, 28, 2)

    m.objs([
        ("sign1", 13, 22),
        ("sign2", 14, 19),
        ("runes", 18, 19),
        ("keychest", 19, 13),
        ("rock", 20, 14),
        ("ice", 19, 14),
        ("tovillage", 11, 29),
        ("tovillage", 12, 29),
        ("tovillage", 13, 29),
        ("stormstone", 24, 2),
        ("shade", 19, 2),
        ("shade", 29, 2),
        ("shade", 24, 3),
        ("gate", 23, 9),
        ("gate", 24, 9),
        ("gate", 25, 9),
        ("fleeshade", 13, 24),
        ("westgrave", 19, 1),
        ("eastgrave", 29, 1),
        ("homesign", 9, 28),
        ("wallpost", 18, 13),
    ])
    return m


def main():
    for m in (village(), house(), forest()):
        m.write()
        m.writescript()


if __name__ == "__main__":
    main()
