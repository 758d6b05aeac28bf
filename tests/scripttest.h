// A game without graphics for the script engine's tests: the map, the text
// boxes, the pictures and the sounds, with helpers to set statements and run ticks.
#ifndef SCRIPTTEST_H
#define SCRIPTTEST_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/imageclass.h"
#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "map/mapclass.h"
#include "scriptengine/script.h"
#include "shell/globals.h"
#include "testutil.h"

class ScriptTest : public ::testing::Test
{
protected:
    std::unique_ptr<mapclass> mapobject = std::make_unique<mapclass>();
    std::unique_ptr<textboxclass> textboxes = std::make_unique<textboxclass>();
    std::unique_ptr<imageclass> images = std::make_unique<imageclass>();
    std::unique_ptr<soundclass> sounds = std::make_unique<soundclass>();
    mapclass& map = *mapobject;

    void SetUp() override { reset(); }
    void TearDown() override { resetgame(); }

    // A fresh map and fresh globals, also for one case of a table.
    void reset()
    {
        *mapobject = *std::make_unique<mapclass>();
        resetgame();
        map.autoscript = "NULL";
        map.npccount = 1;
        killscript();
    }

    void statements(const std::vector<std::string>& lines)
    {
        for (std::string& s : map.scriptline)
            s.clear();
        for (size_t i = 0; i < lines.size(); i++)
            map.scriptline[i] = lines[i];
        map.scriptlinecount = (int)lines.size();
    }

    // Starts a script the way the triggers do.
    void start(const std::string& name, int holder = 0)
    {
        killscript();
        scriptholder = holder;
        scriptname = name;
        map.startposition();
    }

    void tick() { scriptrunner(map, *textboxes, *images, *sounds); }

    // Runs script "a" made of these statements for one tick.
    void runonce(std::vector<std::string> lines)
    {
        lines.insert(lines.begin(), "script a {");
        statements(lines);
        start("a");
        tick();
    }

    void load(const std::string& path) { map.loadmap(path, *textboxes, *images, *sounds); }

    // Ticks until flag f is set; returns the tick (counting from 0) or -1.
    int tickuntilflag(int f, int limit = 100)
    {
        for (int t = 0; t < limit; t++) {
            tick();
            if (map.flag[f] != 0)
                return t;
        }
        return -1;
    }
};

#endif
