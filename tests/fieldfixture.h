// A tiny open field for scenario tests: the five game objects, a flat map
// with the hero on it, objects placed by hand, statements given inline,
// and real ticks with keys held through Allegro's key[] array.
#ifndef FIELDFIXTURE_H
#define FIELDFIXTURE_H

#include <allegro.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/graphicsclass.h"
#include "display/imageclass.h"
#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "map/mapclass.h"
#include "scriptengine/script.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "graphicsfixture.h"
#include "testutil.h"

class fieldtest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetgame();
        killscript();
        images.reset(new imageclass());
        textboxes.reset(new textboxclass());
        map.reset(new mapclass());
        field(20, 15);
        map->npccount = 1;
        map->npc[0].init(5, 5, 0, nomove, talk, "Orvent");
        map->npc[0].thickness = 3.625;
        map->npc[0].hp = map->npc[0].maxhp = 15;
    }
    void TearDown() override { resetgame(); }

    // The tiny test sheets and the samples load once for the whole test program.
    static graphicsclass& graphics() { return testgraphics(); }
    static soundclass& sounds()
    {
        static soundclass* s = new soundclass();
        return *s;
    }

    // Every cell passable, flat and without a top tile.
    void field(int w, int h)
    {
        map->mapwidth = w;
        map->mapheight = h;
        for (int x = 0; x < w; x++)
            for (int y = 0; y < h; y++) {
                map->normaltile[x][y] = 1;
                map->toptile[x][y] = -1;
                map->tileheight[x][y] = 0;
            }
    }
    void wall(int x, int y) { map->normaltile[x][y] = -1; }

    // Appends an object as the map reader would leave it, then gives it its kinds.
    int place(int x, int y, const std::string& name, int walktype = nomove, int solidtype = solid,
              int triggertype = talk)
    {
        int i = map->npccount++;
        map->clearnpc(i);
        fieldobject& o = map->npc[i];
        o.x = x;
        o.y = y;
        o.name = name;
        o.thickness = 3.625;
        o.hp = 3;
        o.walktype = walktype;
        o.solidtype = solidtype;
        o.triggertype = triggertype;
        return i;
    }

    void statements(const std::vector<std::string>& lines)
    {
        for (size_t i = 0; i < lines.size(); i++)
            map->scriptline[i] = lines[i];
        map->scriptlinecount = (int)lines.size();
    }

    void tick() { logictick(graphics(), *images, *textboxes, sounds(), *map); }
    // One tick with exactly these keys down.
    void tick(const std::vector<int>& keys)
    {
        for (int k : {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_ENTER, KEY_RCONTROL, KEY_RSHIFT, KEY_ALTGR})
            setkey(k, false);
        for (int k : keys)
            setkey(k, true);
        tick();
    }

    // Puts object i at a pixel position, in tile and offset form.
    void atpixel(int i, int x, int y)
    {
        fieldobject& o = map->npc[i];
        o.x = (x + 31) / 32;
        o.xoffset = x - o.x * 32;
        o.y = (y + 31) / 32;
        o.yoffset = y - o.y * 32;
    }
    // Pixel position of object i.
    int px(int i) const { return map->npc[i].x * 32 + map->npc[i].xoffset; }
    int py(int i) const { return map->npc[i].y * 32 + map->npc[i].yoffset; }

    std::unique_ptr<imageclass> images;
    std::unique_ptr<textboxclass> textboxes;
    std::unique_ptr<mapclass> map;
};

#endif
