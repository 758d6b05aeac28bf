// The demo world as a player meets it, checked over every map of it. The
// hero walks 8 pixels a tick and is never lined up with the grid for him, so
// everything that answers him must do so from wherever he stands in front of
// it, and every way the adventure needs must let him through from every
// offset across it: the map's cells are tested before any object, and a cell
// beside a door or a way stops him before he gets there. Every box the
// player must close holds the hero until it closes, and no cell he can
// reach shows any of him above the map.
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "demoscripts.h"
#include "display/alfont.h"
#include "fieldfixture.h"

namespace {

// The story as it unfolds (flag 5, the Stormstone found, ends the game).
struct storystate {
    const char* what;
    std::vector<int> flags;
};
const storystate story[] = {
    {"at the start", {}},
    {"once Tobin asked for the crank", {1}},
    {"with the crank", {1, 2}},
    {"with the bridge up", {1, 2, 3}},
    {"after the storm broke", {1, 2, 3, 4}},
    {"with the key", {1, 2, 3, 4, 6}},
    {"with the gate open", {1, 2, 3, 4, 6, 7}},
    {"with the Stormstone", {1, 2, 3, 4, 5, 6, 7}},
};
// Everything open that the story opens.
const std::vector<int> storyopen = {1, 2, 3, 4, 6, 7};

const int arrowkey[4] = {KEY_DOWN, KEY_UP, KEY_LEFT, KEY_RIGHT};
const int stepx[4] = {0, 0, -1, 1}, stepy[4] = {1, -1, 0, 0};
const int backwards[4] = {1, 0, 3, 2};

// The scripts a map starts by itself, not through one of its objects.
bool ownscript(const std::string& name)
{
    return name == "init" || name == "intro" || name == "arrive" || name == "ending";
}

bool hasscript(const mapclass& map, const std::string& name)
{
    std::vector<std::string> names = scriptnames(map);
    return std::find(names.begin(), names.end(), name) != names.end();
}

class World : public fieldtest
{
protected:
    void SetUp() override
    {
        fieldtest::SetUp();
        if (access("maps/map00.map", R_OK) != 0)
            GTEST_SKIP() << "the demo maps are not in the game folder";
    }

    void load(const std::string& name, const std::vector<int>& flags)
    {
        resetgame();
        killscript();
        textboxes.reset(new textboxclass());
        images.reset(new imageclass());
        map.reset(new mapclass());
        map->autoscript = "NULL";
        for (int f : flags)
            map->flag[f] = 1;
        map->loadmap("maps/" + name, *textboxes, *images, sounds());
        map->npc[0].init(0, 0, 0, nomove, talk, "Orvent");
        map->npc[0].thickness = 3.625;
        map->npc[0].hp = map->npc[0].maxhp = 15;
        mapname = name;
    }

    // The hero at a pixel position standing on its ground.
    void standat(int x, int y)
    {
        atpixel(0, x, y);
        fieldobject& o = map->npc[0];
        map->gettempheight(0);
        o.height = o.tempheight;
    }

    int objectnamed(const std::string& name, int nth = 1)
    {
        for (int i = 1; i < map->npccount; i++)
            if (map->npc[i].name == name && --nth == 0)
                return i;
        return -1;
    }

    void moveobject(const std::string& name, int x, int y)
    {
        int i = objectnamed(name);
        ASSERT_GE(i, 0) << name;
        map->npc[i].x = x;
        map->npc[i].y = y;
    }

    // The map as the checks take it: the shades never born, the wanderers
    // standing still (the checks of ways do not count them as fixed) and,
    // in the forest, the hollow's puzzle solved (the rock pushed up into the
    // pocket beside the chest, the ice slid away east).
    void settle()
    {
        wanderers.clear();
        for (int i = 1; i < map->npccount; i++) {
            fieldobject& o = map->npc[i];
            if (o.walktype == enemy) {
                o.walktype = nomove;
                o.sprite = -2;
                o.solidtype = passthrough;
                o.triggertype = ghost;
            }
            if (o.walktype == wander) {
                o.walktype = nomove;
                wanderers.insert(i);
            }
        }
        if (mapname == "forest") {
            moveobject("rock", 20, 13);
            moveobject("ice", 23, 14);
        }
    }

    // An object that stays where it is and stops the hero.
    bool fixedobject(const fieldobject& o) const
    {
        return o.solidtype == solid && o.triggertype != ghost && (o.walktype == nomove || o.walktype == walkonspot);
    }
    bool objectat(int x, int y) const
    {
        for (int i = 1; i < map->npccount; i++)
            if (map->npc[i].x == x && map->npc[i].y == y && map->npc[i].triggertype != ghost)
                return true;
        return false;
    }
    bool fixedat(int x, int y) const
    {
        for (int i = 1; i < map->npccount; i++)
            if (map->npc[i].x == x && map->npc[i].y == y && fixedobject(map->npc[i]) && !wanderers.count(i))
                return true;
        return false;
    }
    // A cell the hero may stand on, as far as cells and fixed objects go.
    bool open(int x, int y) const { return map->atpos(x, y) >= 0 && !fixedat(x, y); }
    bool emptycell(int x, int y) const { return map->atpos(x, y) >= 0 && !objectat(x, y); }

    // Where the hero arrives on this map: the places every "changemap" of
    // the demo's scripts puts him.
    std::vector<std::pair<int, int>> arrivals()
    {
        std::vector<std::pair<int, int>> at;
        for (const char* other : demomaps) {
            std::ifstream in(std::string("maps/") + other + ".scr");
            std::string word, target;
            int x, y;
            while (in >> word)
                if (word == "changemap" && in >> target >> x >> y && target == mapname)
                    at.push_back({x, y});
        }
        return at;
    }

    // The cells the hero can reach from where he arrives, walking and
    // jumping (a jump lifts him a little over two units), with the cells of
    // closed left out.
    std::vector<std::vector<bool>> reachable(const std::set<std::pair<int, int>>& closed = {})
    {
        std::vector<std::vector<bool>> seen(map->mapwidth, std::vector<bool>(map->mapheight, false));
        std::vector<std::pair<int, int>> todo;
        auto usable = [&](int x, int y) { return map->inside(x, y) && open(x, y) && !closed.count({x, y}); };
        for (auto a : arrivals())
            if (usable(a.first, a.second) && !seen[a.first][a.second]) {
                seen[a.first][a.second] = true;
                todo.push_back(a);
            }
        while (!todo.empty()) {
            auto [x, y] = todo.back();
            todo.pop_back();
            for (int d = 0; d < 4; d++) {
                int nx = x + stepx[d], ny = y + stepy[d];
                if (usable(nx, ny) && !seen[nx][ny] && map->atheight(nx, ny) <= map->atheight(x, y) + 2) {
                    seen[nx][ny] = true;
                    todo.push_back({nx, ny});
                }
            }
        }
        return seen;
    }

    // Holds one arrow for ticks, or until a script starts; true when one did.
    bool walkuntilscript(int dir, int ticks)
    {
        for (int t = 0; t < ticks; t++) {
            tick({arrowkey[dir]});
            if (scriptname != "NULL")
                return true;
        }
        return false;
    }

    // Tries each arrow for a tick, first away from where he faced, last
    // towards it; true as soon as one moves the hero.
    bool canwalk(int facing)
    {
        int across = facing < 2 ? 2 : 0;
        for (int d : {backwards[facing], across, across + 1, facing}) {
            int x = px(0), y = py(0);
            tick({arrowkey[d]});
            tick({});
            if (px(0) != x || py(0) != y)
                return true;
        }
        return false;
    }

    std::string mapname;
    std::set<int> wanderers;
};

// ---- Everything that answers, from every offset in front of it ----

// Each object with a script of its own, from each side the hero can stand
// on, at every offset across that side from which his box lies on cells he
// can stand on: walking straight at it (or swinging at it, for a script the
// sword starts) starts its script. Step-on objects side by side under one
// name (a way out) count as one, across their whole row.
TEST_F(World, EverythingThatAnswersDoesSoFromEveryOffsetInFrontOfIt)
{
    for (const char* name : demomaps)
        for (const storystate& s : story) {
            if (std::find(s.flags.begin(), s.flags.end(), 5) != s.flags.end())
                continue;
            load(name, s.flags);
            settle();
            std::set<std::string> groups;  // step-on spans already walked into, by side
            for (int k = 1; k < map->npccount; k++) {
                const fieldobject o = map->npc[k];
                bool swing = o.triggertype == talk && hasscript(*map, o.name.str() + "_attack");
                bool walk = (o.triggertype == bump || o.triggertype == stepon) && hasscript(*map, o.name);
                if (!swing && !walk)
                    continue;
                const std::string want = swing ? o.name.str() + "_attack" : o.name.str();
                // The span of a row or column of step-on objects of one name.
                int lo[2] = {o.x, o.y}, hi[2] = {o.x, o.y};
                if (o.triggertype == stepon)
                    for (int j = 1; j < map->npccount; j++) {
                        const fieldobject& p = map->npc[j];
                        if (p.name != o.name.str() || p.triggertype != stepon)
                            continue;
                        if (p.y == o.y) {
                            lo[0] = std::min(lo[0], p.x);
                            hi[0] = std::max(hi[0], p.x);
                        }
                        if (p.x == o.x) {
                            lo[1] = std::min(lo[1], p.y);
                            hi[1] = std::max(hi[1], p.y);
                        }
                    }
                int sides = 0;
                for (int d = 0; d < 4; d++) {
                    // The hero stands in the cell before the object, walking towards it.
                    int cx = o.x - stepx[d], cy = o.y - stepy[d];
                    bool across = d < 2;  // walking up or down: offsets run along the row
                    int axis = across ? 0 : 1;
                    // Beside a solid object: up to 24 pixels off its column or row;
                    // before step-on objects: anywhere across their span.
                    int first = (across ? o.x : o.y) * 32 - 24, last = (across ? o.x : o.y) * 32 + 24;
                    if (o.triggertype == stepon) {
                        first = lo[axis] * 32, last = hi[axis] * 32;
                        if (!groups.insert(o.name.str() + " " + std::to_string(d) + " " + std::to_string(first)).second) {
                            sides++;
                            continue;
                        }
                    }
                    bool tried = false;
                    for (int at = first; at <= last; at += 8) {
                        int x = across ? at : cx * 32, y = across ? cy * 32 : at;
                        // The cells under his box must be free, none lower than the object's.
                        int x1 = x >> 5, x2 = (x + 31) >> 5, y1 = y >> 5, y2 = (y + 31) >> 5;
                        bool stand = true;
                        for (int tx = x1; tx <= x2; tx++)
                            for (int ty = y1; ty <= y2; ty++)
                                stand = stand && emptycell(tx, ty) &&
                                        map->atheight(tx, ty) >= map->atheight(o.x, o.y);
                        if (!stand)
                            continue;
                        load(name, s.flags);
                        settle();
                        standat(x, y);
                        map->npc[0].dir = d;
                        if (swing)
                            tick({KEY_RCONTROL});
                        else
                            walkuntilscript(d, 16);
                        tried = true;
                        EXPECT_EQ(scriptname, want)
                            << name << " " << s.what << ": " << o.name << " at " << o.x << "," << o.y
                            << ", the hero walking " << d << " from " << x << "," << y << " to " << px(0) << ","
                            << py(0);
                    }
                    sides += tried;
                }
                EXPECT_GT(sides, 0) << name << " " << s.what << ": nowhere to stand before " << o.name << " at "
                                    << o.x << "," << o.y;
            }
        }
}

// ---- The ways the adventure needs ----

// A way is a run of at most six cells of one height, in a row or a column,
// closed at both ends (by cells that stop the hero, or objects that never
// move); the adventure needs it when closing it cuts the hero off from
// cells he could reach. Every such way is at least three cells wide, and the
// hero walking straight into it from either side gets into it from every
// offset across it.
TEST_F(World, EveryWayTheAdventureNeedsIsWideAndPassedFromEveryOffset)
{
    for (const char* name : demomaps) {
        load(name, storyopen);
        settle();
        std::vector<std::vector<bool>> reach = reachable();
        int ways = 0;
        for (int axis = 0; axis < 2; axis++) {  // 0: runs along a row, crossed walking up or down
            int lines = axis == 0 ? map->mapheight : map->mapwidth;
            int length = axis == 0 ? map->mapwidth : map->mapheight;
            for (int line = 0; line < lines; line++) {
                auto cell = [&](int i) { return axis == 0 ? std::make_pair(i, line) : std::make_pair(line, i); };
                for (int i = 0; i < length;) {
                    auto [x, y] = cell(i);
                    if (!reach[x][y]) {
                        i++;
                        continue;
                    }
                    int h = map->atheight(x, y), j = i;
                    while (j + 1 < length && reach[cell(j + 1).first][cell(j + 1).second] &&
                           map->atheight(cell(j + 1).first, cell(j + 1).second) == h)
                        j++;
                    auto closes = [&](int k) {
                        auto [cx, cy] = cell(k);
                        return k < 0 || k >= length || !open(cx, cy) || map->atheight(cx, cy) > h;
                    };
                    bool bounded = closes(i - 1) && closes(j + 1);
                    int from = i, to = j;
                    i = j + 1;
                    if (!bounded || to - from + 1 > 6)
                        continue;
                    std::set<std::pair<int, int>> run;
                    for (int k = from; k <= to; k++)
                        run.insert(cell(k));
                    std::vector<std::vector<bool>> without = reachable(run);
                    bool needed = false;
                    for (int cx = 0; cx < map->mapwidth; cx++)
                        for (int cy = 0; cy < map->mapheight; cy++)
                            needed = needed || (reach[cx][cy] && !without[cx][cy] && !run.count({cx, cy}));
                    if (!needed)
                        continue;
                    ways++;
                    auto [fx, fy] = cell(from);
                    EXPECT_GE(to - from + 1, 3) << name << ": a way of " << to - from + 1 << " cells from " << fx
                                                << "," << fy << (axis == 0 ? " along its row" : " down its column");
                    // Into the way from each side, from every offset across it.
                    for (int side : {-1, 1}) {
                        int dir = axis == 0 ? (side < 0 ? 0 : 1) : (side < 0 ? 3 : 2);
                        for (int at = from * 32; at <= to * 32; at += 8) {
                            int sx = axis == 0 ? at : (line + side) * 32, sy = axis == 0 ? (line + side) * 32 : at;
                            int c1 = at >> 5, c2 = (at + 31) >> 5;
                            bool stand = true;
                            for (int c = c1; c <= c2; c++) {
                                int tx = axis == 0 ? c : line + side, ty = axis == 0 ? line + side : c;
                                stand = stand && map->inside(tx, ty) && reach[tx][ty] && emptycell(tx, ty) &&
                                        map->atheight(tx, ty) >= h;
                            }
                            if (!stand)
                                continue;
                            load(name, storyopen);
                            settle();
                            standat(sx, sy);
                            bool in = false;
                            for (int t = 0; t < 12 && !in; t++) {
                                tick({arrowkey[dir]});
                                in = scriptname != "NULL" || (axis == 0 ? py(0) == line * 32 : px(0) == line * 32);
                            }
                            EXPECT_TRUE(in) << name << ": into the way at " << fx << "," << fy << " from " << sx
                                            << "," << sy << ", stopped at " << px(0) << "," << py(0);
                        }
                    }
                }
            }
        }
        EXPECT_GT(ways, 0) << name << " has no way to check";
    }
}

// ---- The hero's head on the top rows ----

// The first row of the hero's sprites (every pose, struck and hurt too)
// that is not transparent.
int herotop()
{
    BITMAP* sheet = load_pcx("graphics/people.pcx", nullptr);
    if (!sheet)
        return -1;
    int top = 64;
    for (int cell = 0; cell < 48; cell++)
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 32; x++)
                if (getpixel(sheet, (cell % 12) * 32 + x, (cell / 12) * 64 + y) != makecol(255, 0, 255))
                    top = std::min(top, y);
    destroy_bitmap(sheet);
    return top;
}

// Standing anywhere he can reach, at every offset into the row and column
// before him, on the ground he stands on there, the hero's sprite shows
// nothing above the map's top edge.
TEST_F(World, NoCellTheHeroReachesShowsAnyOfHimAboveTheMap)
{
    int top = herotop();
    ASSERT_GE(top, 0) << "graphics/people.pcx";
    for (const char* name : demomaps) {
        load(name, storyopen);
        settle();
        std::vector<std::vector<bool>> reach = reachable();
        for (int x = 0; x < map->mapwidth; x++)
            for (int y = 0; y < map->mapheight; y++) {
                if (!reach[x][y])
                    continue;
                for (int yoff : {0, -8, -16, -24})
                    for (int xoff : {0, -8, -16, -24}) {
                        if ((yoff && !(map->inside(x, y - 1) && reach[x][y - 1])) ||
                            (xoff && !(map->inside(x - 1, y) && reach[x - 1][y])))
                            continue;
                        standat(x * 32 + xoff, y * 32 + yoff);
                        // Where the map drawing puts the top of his sprite, in map pixels.
                        int sprite = py(0) - (int)(map->npc[0].height * 16) - 32;
                        EXPECT_GE(sprite + top, 0) << name << ": the hero at " << px(0) << "," << py(0)
                                                    << " at height " << map->npc[0].height;
                    }
            }
    }
}

// Where a cell's southern neighbour lies higher, that neighbour's tile is
// drawn over the lower part of whoever stands on the cell, as if he were
// buried: no such cell is one the hero (or anyone walking where he can)
// reaches.
TEST_F(World, NoOneStandsWhereTheGroundSouthOfHimHidesHisFeet)
{
    for (const char* name : demomaps) {
        load(name, storyopen);
        settle();
        std::vector<std::vector<bool>> reach = reachable();
        for (int x = 0; x < map->mapwidth; x++)
            for (int y = 0; y < map->mapheight; y++)
                EXPECT_FALSE(reach[x][y] && map->atheight(x, y + 1) > map->atheight(x, y))
                    << name << ": the cell south of " << x << "," << y << " stands higher";
    }
}

// Tobin waits off the way to the bridge: walking straight down from the
// square to the bridge, from every offset across it and a cell either side
// of it, starts no one's script, and from across it leads over the river.
TEST_F(World, NoOneAnswersOnTheWayToTheBridge)
{
    for (int x = 19 * 32; x <= 23 * 32; x += 8) {
        load("map00", storyopen);
        settle();
        standat(x, 12 * 32);
        for (int t = 0; t < 60 && py(0) < 19 * 32 && scriptname == "NULL"; t++)
            tick({KEY_DOWN});
        EXPECT_EQ(scriptname, "NULL") << "from " << x;
        if (x >= 20 * 32 && x <= 22 * 32) {
            EXPECT_EQ(py(0), 19 * 32) << "from " << x;
        }
    }
}

// ---- Boxes hold the hero ----

class Boxes : public World
{
protected:
    struct run {
        int waits = 0;  // boxes that waited for right Ctrl
        int shown = 0;  // boxes shown, waiting or not
        bool ended = false;
    };

    // Plays the running script to its end as a player would, closing each
    // box with right Ctrl once it waits for him; at each such box first
    // tries every arrow and calls seen. Follows changes of map and the
    // scripts they start.
    run play(const std::string& what, const std::function<void(const std::string&)>& seen)
    {
        run r;
        // A box is new when the stack grows or its top box shows other lines
        // (a new box takes the ring's lines of the one closed before it).
        auto top = [&]() {
            std::string shown = std::to_string(textboxes->boxcount);
            if (textboxes->boxcount > 0) {
                const tb& b = textboxes->boxes[textboxes->boxcount - 1];
                for (int k = 0; k < b.numlines; k++)
                    shown += "|" + textboxes->lines[textboxclass::slot(b.firstline + k)];
            }
            return shown;
        };
        auto step = [&](const std::vector<int>& keys) {
            auto before = top();
            tick(keys);
            if (textboxes->boxcount > 0 && top() != before)
                r.shown++;
        };
        for (int t = 0; t < 4000 && !killgame; t++) {
            if (scriptname == "NULL") {
                r.ended = true;
                break;
            }
            if (scripttime != textwait || textboxes->boxcount == 0) {
                step({});
                continue;
            }
            r.waits++;
            // He reads it for longer than a sword swing lasts, whose end
            // would give the keys back.
            for (int read = 0; read < 20; read++)
                step({});
            for (int d = 0; d < 4; d++) {
                int x = px(0), y = py(0);
                step({arrowkey[d]});
                EXPECT_TRUE(x == px(0) && y == py(0))
                    << what << ": the hero walks away from box " << r.waits << " (arrow " << d << ")";
            }
            seen(what + ", box " + std::to_string(r.waits));
            step({KEY_RCONTROL});
            step({});
        }
        r.ended = r.ended || killgame;
        EXPECT_TRUE(r.ended) << what << " does not end";
        return r;
    }

    // Starts object k's script (the plain one by walking into it or onto it,
    // the sword's by a swing) from the first side the hero can stand on.
    bool startscript(int k, const std::string& script, const std::vector<int>& flags)
    {
        bool swing = script.size() > 7 && script.compare(script.size() - 7, 7, "_attack") == 0;
        for (int d = 0; d < 4; d++) {
            load(mapname, flags);
            settle();
            // As the intro leaves it for the rest of the game.
            map->autoscript = "arrive";
            fieldobject& o = map->npc[k];
            int cx = o.x - stepx[d], cy = o.y - stepy[d];
            if (!emptycell(cx, cy) || map->atheight(cx, cy) < map->atheight(o.x, o.y))
                continue;
            if (swing)
                o.triggertype = talk;
            else if (o.triggertype == talk)
                o.triggertype = bump;
            standat(cx * 32, cy * 32);
            map->npc[0].dir = d;
            if (swing)
                tick({KEY_RCONTROL});
            else
                walkuntilscript(d, 8);
            if (scriptname == script) {
                facing = d;
                return true;
            }
        }
        return false;
    }

    // Every script that one of the demo's objects starts, in every state
    // of the story, started as the game starts it and played to its end.
    void everyobjectscript(const std::function<void(const std::string&, const run&)>& ended,
                           const std::function<void(const std::string&)>& seen)
    {
        for (const char* name : demomaps)
            for (const storystate& s : story) {
                load(name, s.flags);
                std::vector<std::string> scripts = scriptnames(*map);
                std::vector<std::pair<int, std::string>> starts;
                for (const std::string& script : scripts) {
                    if (ownscript(script))
                        continue;
                    std::string holder = script.substr(0, script.rfind("_attack") == std::string::npos
                                                                      ? std::string::npos
                                                                      : script.rfind("_attack"));
                    bool any = false;
                    for (int k = 1; k < map->npccount; k++)
                        if (map->npc[k].name == holder) {
                            any = true;
                            // A shade's blow has no box; the Stormstone in the
                            // village is a ghost until the end.
                            if (map->npc[k].triggertype != ghost && map->npc[k].walktype != enemy)
                                starts.push_back({k, script});
                        }
                    if (!any && s.flags.empty())
                        ADD_FAILURE() << name << ": no object starts " << script;
                }
                for (auto [k, script] : starts) {
                    std::string what = std::string(name) + " " + s.what + ": " + script + " of object " +
                                       std::to_string(k);
                    mapname = name;
                    if (!startscript(k, script, s.flags)) {
                        ADD_FAILURE() << what << " cannot be started";
                        continue;
                    }
                    ended(what, play(what, seen));
                }
            }
    }

    // A new game, as start-up makes it, with its intro played.
    run playintro(const std::function<void(const std::string&)>& seen)
    {
        resetgame();
        killscript();
        textboxes.reset(new textboxclass());
        images.reset(new imageclass());
        map.reset(new mapclass());
        startgame(*images, *textboxes, sounds(), *map);
        return play("the intro", seen);
    }

    int facing = 0;
};

// While a box waits for right Ctrl no arrow moves the hero; once the last
// box of a script has closed, he walks again (unless the game has ended).
TEST_F(Boxes, EveryBoxHoldsTheHeroUntilItCloses)
{
    everyobjectscript(
        [&](const std::string& what, const run& r) {
            if (r.waits == 0 || killgame)
                return;
            EXPECT_FALSE(playerlock) << what << " leaves the hero locked";
            EXPECT_TRUE(canwalk(facing)) << what << ": the hero cannot walk after the last box";
        },
        [](const std::string&) {});

    // The intro, with its five boxes.
    run r = playintro([](const std::string&) {});
    EXPECT_LE(r.shown, 5) << "boxes in the intro";
    EXPECT_FALSE(playerlock) << "the intro leaves the hero locked";
    EXPECT_TRUE(canwalk(map->npc[0].dir)) << "the hero cannot walk after the intro";
}

// Every box of the demo shows at most four lines (the fifth falls below
// the box), each within the box's width.
TEST_F(Boxes, EveryBoxFitsItsFrame)
{
    ALFONT_FONT* font = graphics().ttffont;
    ASSERT_NE(font, nullptr);
    auto fits = [&](const std::string& what) {
        const tb& b = textboxes->boxes[textboxes->boxcount - 1];
        EXPECT_LE(b.numlines, 4) << what;
        for (int k = 0; k < b.numlines; k++) {
            const std::string& line = textboxes->lines[textboxclass::slot(b.firstline + k)];
            EXPECT_LE(alfont_text_length(font, line.c_str()), b.destw - 10) << what << ": \"" << line << "\"";
        }
    };
    everyobjectscript([](const std::string&, const run&) {}, fits);
    playintro(fits);
}

// The key's chest cannot be walked round to: until the rock and the ice
// move, the hero reaches no cell beside it.
TEST_F(World, TheKeysChestWaitsBehindTheRockAndTheIce)
{
    load("forest", {4});
    int chest = objectnamed("keychest"), rock = objectnamed("rock"), ice = objectnamed("ice");
    ASSERT_TRUE(chest > 0 && rock > 0 && ice > 0);
    const fieldobject &c = map->npc[chest], &r = map->npc[rock], &i = map->npc[ice];
    std::vector<std::vector<bool>> reach = reachable({{r.x, r.y}, {i.x, i.y}});
    for (int d = 0; d < 4; d++) {
        int x = c.x + stepx[d], y = c.y + stepy[d];
        EXPECT_FALSE(map->inside(x, y) && reach[x][y]) << "the hero reaches " << x << "," << y;
    }
}

// The shades come out of the open gate to a hero who waits in front of it,
// from whichever column of the courtyard they start.
TEST_F(World, TheShadesChaseReachesTheHeroThroughTheGate)
{
    for (int column = 17; column <= 31; column++) {
        load("forest", {4, 6, 7});
        settle();
        int shade = objectnamed("shade");
        ASSERT_GE(shade, 0);
        fieldobject& s = map->npc[shade];
        s.walktype = enemy;
        s.sprite = -1;
        s.solidtype = solid;
        s.triggertype = talk;
        s.x = column;
        s.y = 4;
        standat(24 * 32, 9 * 32);
        int t = 0;
        for (; t < 600 && map->npc[0].hp == 15; t++)
            tick({});
        EXPECT_LT(t, 600) << "a shade from column " << column << " never reached the hero";
    }
}

}  // namespace
