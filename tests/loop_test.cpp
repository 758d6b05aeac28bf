/*
 * Runs the main loop by hand on real display, sound and map objects. A test puts the number of
 * owed ticks in speed_counter and calls a pass, or calls logictick and composeframe itself when it
 * needs to see each frame. Ticks are counted through things that move one step per tick, such as
 * rainframe, hurttimer or flags set by a script. Much of the state is global, so it is reset
 * before and after each test.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "display/graphicsclass.h"
#include "display/imageclass.h"
#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "map/mapclass.h"
#include "scriptengine/script.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "testutil.h"

namespace {

class MainLoop : public ::testing::Test
{
protected:
    // Shared by all tests of the suite. The constructor reads its picture files relative to the
    // working directory, so the tests have to be started where graphics/ can be found.
    static graphicsclass* graphics;
    std::unique_ptr<imageclass> images{new imageclass()};
    std::unique_ptr<textboxclass> textboxes{new textboxclass()};
    std::unique_ptr<soundclass> sounds{new soundclass()};
    std::unique_ptr<mapclass> map{new mapclass()};

    static void SetUpTestSuite()
    {
        // The suite's set-up runs again when tests are repeated; the check keeps the object
        // already built.
        if (!graphics)
            graphics = new graphicsclass();
    }

    void SetUp() override
    {
        // Must come first, since the values below are laid over the reset state. The hero needs
        // health because a pass with his hp at 0 sets killgame.
        resetgame();
        map->autoscript = "NULL";
        map->mapwidth = 20;
        map->mapheight = 15;
        map->npccount = 1;
        map->npc[0].hp = map->npc[0].maxhp = 15;
        sp = sptotal = 10;
        killscript();
    }
    void TearDown() override { resetgame(); }

    // False means that killgame was already set when the pass began.
    bool pass() { return mainpass(*graphics, *images, *textboxes, *sounds, *map); }

    // A script "intro" made of the given statements, set up to run.
    void script(std::initializer_list<const char*> statements)
    {
        // The header's name and scriptname must agree, and startposition takes no arguments, so
        // the statements, their count and scriptname have to be in place before it is called.
        int n = 0;
        map->scriptline[n++] = "script intro {";
        for (const char* s : statements)
            map->scriptline[n++] = s;
        map->scriptlinecount = n;
        scriptname = "intro";
        map->startposition();
    }
};
graphicsclass* MainLoop::graphics = nullptr;

TEST_F(MainLoop, APassRunsEveryOwedTick)
{
    raining = true;
    rainframe = 0;
    speed_counter = 5;
    EXPECT_TRUE(pass());
    EXPECT_EQ(speed_counter, 0);
    EXPECT_EQ(rainframe, 1);  // 5, 4, 3, 2, 1
}

// A pass runs at most 35 ticks. With 100 owed, 35 run and take the flags from 35 to 70, and the
// other 65 are thrown away, so speed_counter ends at 0 and not at 65.
TEST_F(MainLoop, APassRunsASecondOfOwedTicksAndDropsTheRest)
{
    // Tick t sets flag t.
    int n = 0;
    map->scriptline[n++] = "script intro {";
    for (int t = 1; t <= 80; t++) {
        map->scriptline[n++] = "set " + std::to_string(t) + " 1;";
        map->scriptline[n++] = "wait 1;";
    }
    map->scriptlinecount = n;
    scriptname = "intro";
    map->startposition();

    speed_counter = 35;
    EXPECT_TRUE(pass());
    EXPECT_EQ(map->flag[35], 1);
    EXPECT_EQ(map->flag[36], 0);
    speed_counter = 100;
    EXPECT_TRUE(pass());
    EXPECT_EQ(map->flag[70], 1);
    EXPECT_EQ(map->flag[71], 0);
    EXPECT_EQ(speed_counter, 0);
}

// Ticks that cost more than the timer's period owe more ticks than they run:
// a timer adds them far faster than heavy ticks run, and each pass still ends
// after 35 ticks and draws.
TEST_F(MainLoop, TicksSlowerThanTheTimerStillLetThePassesDraw)
{
    // The loop does not end within the test, so every tick has script work to do, and scriptname
    // is still "intro" at the end.
    script({"do 2147483647;", "set 1 1;", "loop;"});
    map->npc[0].hurttimer = 1000;   // counts the ticks run, one a tick
    std::atomic<bool> timing(true);
    // A minute at most, so that a pass that does not stop ends as well.
    std::thread timer([&] {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (timing && std::chrono::steady_clock::now() < end) {
            speed_counter += 10;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    for (int p = 1; p <= 2; p++) {
        speed_counter += 50;   // more than a pass runs, however the timer is scheduled
        // These checks must not be turned into ASSERTs: returning early would destroy a thread not
        // yet joined, which ends the whole program.
        EXPECT_TRUE(pass());
        EXPECT_EQ(map->npc[0].hurttimer, 1000 - 35 * p);
    }
    // Has to come before the join, which would otherwise wait out the timer's minute.
    timing = false;
    timer.join();
    EXPECT_EQ(scriptname, "intro");
}

TEST_F(MainLoop, NoTickOwedDrawsTheSameStateAgain)
{
    raining = true;
    rainframe = 3;
    EXPECT_TRUE(pass());
    EXPECT_TRUE(pass());
    EXPECT_EQ(rainframe, 3);
}

// The first of the four ticks sets killgame, yet the other three still run. The next pass returns
// before it touches the ticks, so both owed ones remain.
TEST_F(MainLoop, KillgameIsTestedOnlyAtTheTopOfAPass)
{
    script({"killgame;"});
    raining = true;
    rainframe = 5;
    speed_counter = 4;
    EXPECT_TRUE(pass());
    EXPECT_TRUE(killgame);
    EXPECT_EQ(speed_counter, 0);
    EXPECT_EQ(rainframe, 1);  // all four owed ticks ran after the one that set killgame
    speed_counter = 2;
    EXPECT_FALSE(pass());
    EXPECT_EQ(speed_counter, 2);
    EXPECT_EQ(rainframe, 1);
}

// Both owed ticks run, 5 to 3, and the pass still returns true; only the next one refuses.
TEST_F(MainLoop, EmptyHealthBarEndsTheGameAfterThatPass)
{
    map->npc[0].hp = 0;
    speed_counter = 2;
    raining = true;
    rainframe = 5;
    EXPECT_TRUE(pass());
    EXPECT_TRUE(killgame);
    EXPECT_EQ(rainframe, 3);
    EXPECT_FALSE(pass());
}

// Each round is one tick and one frame. Eight rounds are more than the flash lasts, so the count
// also shows that it stops.
TEST_F(MainLoop, LightningWhitensFiveFramesAfterTheTickThatBeganIt)
{
    script({"lightning;"});
    int white = makecol(255, 255, 255);
    int whiteframes = 0;
    for (int t = 0; t < 8; t++) {
        logictick(*graphics, *images, *textboxes, *sounds, *map);
        composeframe(*graphics, *images, *textboxes, *map);
        if (getpixel(graphics->buffer, 320, 240) == white)
            whiteframes++;
    }
    EXPECT_EQ(whiteframes, 5);
    EXPECT_FALSE(lightning);
    EXPECT_EQ(lightningframe, -1);
}

TEST_F(MainLoop, MenuModeFrameLeavesOutTheMapAndWeatherButCountsOn)
{
    gametype = menumode;
    controltype = menucontrol;
    raining = true;
    rainframe = 0;
    lightning = true;
    lightningframe = 5;
    for (int t = 0; t < 6; t++)
        logictick(*graphics, *images, *textboxes, *sounds, *map);
    EXPECT_FALSE(lightning);
    EXPECT_EQ(rainframe, 0);  // 5, 4, 3, 2, 1, 0
    // The flash has run out by now, so it is switched on again; otherwise a black pixel would not
    // show that menu mode leaves it out.
    raining = true;
    lightning = true;
    composeframe(*graphics, *images, *textboxes, *map);
    EXPECT_EQ(getpixel(graphics->buffer, 320, 240), makecol(0, 0, 0));
}

// Uses no fixture, so it makes its own objects and resets the globals at both ends.
TEST(StartGame, PlacesTheHeroAndSetsUpTheIntro)
{
    resetgame();
    std::unique_ptr<imageclass> images(new imageclass());
    std::unique_ptr<textboxclass> textboxes(new textboxclass());
    std::unique_ptr<soundclass> sounds(new soundclass());
    std::unique_ptr<mapclass> map(new mapclass());
    // Owed ticks from before the start must be dropped, or the game would open by catching up on
    // them.
    speed_counter = 40;
    startgame(*images, *textboxes, *sounds, *map);
    const fieldobject& o = map->npc[0];
    EXPECT_EQ(o.name, "Orvent");
    EXPECT_EQ(o.x, 9);
    EXPECT_EQ(o.y, 0);
    EXPECT_EQ(o.xoffset, 0);
    EXPECT_EQ(o.dir, 0);
    EXPECT_DOUBLE_EQ(o.height, 0.0);
    EXPECT_EQ(o.hp, 15);
    EXPECT_EQ(o.maxhp, 15);
    EXPECT_EQ(sp, 10);
    EXPECT_EQ(sptotal, 10);
    EXPECT_EQ(partysize, 1);
    EXPECT_EQ(map->autoscript, "NULL");
    EXPECT_EQ(scriptname, "intro");
    EXPECT_EQ(speed_counter, 0);
    EXPECT_EQ(map->atpos(9, 0) >= 0, true) << "the first map needs passable ground at the hero's start";
    resetgame();
}

}  // namespace
