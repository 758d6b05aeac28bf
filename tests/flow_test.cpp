/*
 * Checks the statements that steer a script: flags and jumps, loops, breaks, state switches and
 * map changes. Most tests give a short list of statements, run it, and read flags that act as
 * markers for which statements were reached. Flags, the loop position and count, and the speaker
 * are shared by all scripts, so tests that go through several cases call reset() before each. The
 * map tests first write small .map and .scr files, then follow a load through "init", the hero's
 * placement and the autoscript.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripttest.h"

namespace {

class Flow : public ScriptTest
{
protected:
    // A map in the game's maps/ folder (the tests run in the game folder), all cells plain.
    static void gamemap(const std::string& name, int width, int height, const std::string& script)
    {
        // The map holds one object at (2, 2), named after the map, so a test can tell whose
        // objects were read. The size is written twice, and three numbers follow for each cell.
        std::string text = "1\n2 2 " + name + "_sign\n" + std::to_string(width) + " " + std::to_string(height) +
                           "\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
        for (int i = 0; i < width * height; i++)
            text += "1 -1 0 ";
        writefile("maps/" + name + ".map", text);
        writefile("maps/" + name + ".scr", script);
    }
};

TEST_F(Flow, SetAndIfReadOnAndOffAlike)
{
    // "on" is 1 and "off" is 0 on both sides, so a flag set to 3 is not "on". "12x" does not pass
    // for 12. Flag 999 can be used, while for 1000 and -1 the condition fails even right after a
    // set.
    struct Case {
        const char* flag;
        const char* setvalue;
        const char* ifvalue;
        bool taken;
    } cases[] = {
        {"7", "on", "on", true},   {"7", "3", "on", false},  {"4", "on", "1", true},   {"4", "1", "on", true},
        {"5", "off", "0", true},   {"5", "-2", "-2", true},  {"5", "12", "12x", false}, {"999", "on", "on", true},
        {"1000", "on", "on", false}, {"-1", "on", "on", false},
    };
    for (const Case& c : cases) {
        reset();
        // A value other than 0 beforehand shows that "off" really writes the flag.
        map.flag[5] = 9;
        std::string f = c.flag;
        // Exactly one of flags 1 and 2 gets set: "break" stops the path not taken before it can
        // run into the section, and "end found" stops the other before flag 3.
        runonce({"set " + f + " " + c.setvalue + ";", "if " + f + " " + c.ifvalue + " found;", "set 1 1;", "break;",
                 "start found;", "set 2 1;", "end found;", "set 3 1;"});
        EXPECT_EQ(map.flag[2], c.taken ? 1 : 0) << f << " " << c.setvalue << " " << c.ifvalue;
        EXPECT_EQ(map.flag[1], c.taken ? 0 : 1) << f << " " << c.setvalue << " " << c.ifvalue;
        EXPECT_EQ(map.flag[3], 0);
        EXPECT_EQ(scriptname, "NULL");
    }
}

TEST_F(Flow, IfEntersASectionFurtherDownAnotherScript)
{
    // The search for "far" goes forward from the "if": it passes over the section above it,
    // crosses the header of b, and enters the one there. "end far" then ends the run before flag
    // 4.
    map.npccount = 3;
    map.npc[2].height = 1.5;
    statements({"start far;", "set 5 1;", "end far;", "script a {", "speaker 1;", "if 0 0 far;", "set 1 1;",
                "script b {", "set 2 1;", "start far;", "set 3 1;", "end far;", "set 4 1;"});
    start("a", 2);
    // Cleared after start(), so the values checked below come from the tick itself. The script
    // sets speaker 1, but the jump makes the holder, object 2, the speaker again, with 1.5 * 16 =
    // 24 as textheight.
    speaker = 0;
    textheight = 0.0;
    tick();
    EXPECT_EQ(map.flag[3], 1);
    EXPECT_EQ(map.flag[1] + map.flag[2] + map.flag[4] + map.flag[5], 0);
    EXPECT_EQ(speaker, 2);
    EXPECT_DOUBLE_EQ(textheight, 24.0);
    EXPECT_EQ(scriptname, "NULL");
}

TEST_F(Flow, IfWithoutASectionAheadEndsTheScript)
{
    // The section exists, but behind the "if", where it is not looked for. The script then ends
    // instead of going on with the next statement.
    runonce({"start gone;", "end gone;", "if 0 0 gone;", "set 1 1;"});
    EXPECT_EQ(map.flag[1], 0);
    EXPECT_EQ(scriptname, "NULL");
}

TEST_F(Flow, EndRightAfterStartGivesAnEmptySection)
{
    // "end e" closes the script as well as the section, so the statement after it is not reached.
    runonce({"if 0 0 e;", "start e;", "end e;", "set 1 1;"});
    EXPECT_EQ(map.flag[1], 0);
    EXPECT_EQ(scriptname, "NULL");
}

TEST_F(Flow, DoRunsTheBodyOneMoreTimeThanItsCount)
{
    // The count says how often "loop" goes back, so "do 2" gives three passes. A negative count
    // behaves like 0: the body has already run once when "loop" is reached.
    struct Case {
        int count;
        int passes;
    } cases[] = {{0, 1}, {2, 3}, {-5, 1}};
    for (const Case& c : cases) {
        reset();
        // One pass of the body takes one tick.
        statements({"script a {", "do " + std::to_string(c.count) + ";", "wait 1;", "loop;", "set 1 1;"});
        start("a");
        EXPECT_EQ(tickuntilflag(1), c.passes) << "do " << c.count;
    }
}

TEST_F(Flow, DoWithoutWaitRunsEveryPassInOneTick)
{
    // Four passes fit in one tick because nothing in the body waits, and the count is used up when
    // the script goes on past "loop".
    runonce({"do 3;", "set 1 1;", "loop;", "set 2 1;"});
    EXPECT_EQ(scriptdocount, 0);
    EXPECT_EQ(map.flag[2], 1);
    EXPECT_EQ(scriptname, "NULL");
}

TEST_F(Flow, LoopUsesTheLastDoOfAnyScript)
{
    // Starting a script does not clear the loop state: b has no "do" of its own and uses the one
    // left by a. scriptdo is 1, the place of "do 1;" in this list counted from 0.
    statements({"script a {", "do 1;", "break;", "script b {", "wait 1;", "loop;", "set 1 1;"});
    start("a");
    tick();
    EXPECT_EQ(scriptdo, 1);

    // The loop of b goes back into a, whose "break" ends the run.
    start("b");
    tick();
    tick();
    EXPECT_EQ(map.flag[1], 0);
    EXPECT_EQ(scriptname, "NULL");
    EXPECT_EQ(scriptdocount, 0);

    // With the count used up the loop does nothing.
    start("b");
    // Starting b again does not restore the count, so it is still 0 and "loop" falls through to
    // the last statement.
    tick();
    tick();
    EXPECT_EQ(map.flag[1], 1);
}

TEST_F(Flow, BreakEndsAfterItsStatement)
{
    runonce({"break;", "set 1 1;"});
    EXPECT_EQ(map.flag[1], 0);
    EXPECT_EQ(scriptname, "NULL");
    EXPECT_EQ(scriptpos, 1);
}

TEST_F(Flow, AutoscriptStoresTheNameOnly)
{
    // Any word is stored as it is, even "NULL" or nothing. The statement does not raise
    // runautoscript and the calling script goes on; the stored name is used at a map load.
    struct Case {
        const char* statement;
        const char* name;
    } cases[] = {{"autoscript town2;", "town2"}, {"autoscript NULL;", "NULL"}, {"autoscript;", ""}};
    for (const Case& c : cases) {
        reset();
        runonce({c.statement, "set 1 1;"});
        EXPECT_EQ(map.autoscript, c.name);
        EXPECT_FALSE(map.runautoscript);
        EXPECT_EQ(map.flag[1], 1);
    }
}

TEST_F(Flow, StateCommands)
{
    // killgame only raises its switch: the statement after it still runs. The lock outlives this
    // script and holds until a later one unlocks the hero.
    runonce({"scriptholder 4;", "lockhero;", "killgame;", "set 1 on;", "wait 1;"});
    EXPECT_EQ(scriptholder, 4);
    EXPECT_TRUE(playerlock);
    EXPECT_TRUE(killgame);
    EXPECT_EQ(map.flag[1], 1);

    runonce({"unlockhero;"});
    EXPECT_FALSE(playerlock);
}

TEST_F(Flow, GuiCommandsActOnlyOnAChange)
{
    runonce({"showgui;"});
    EXPECT_TRUE(guion);
    // guipos is set by hand as a marker. A repeated command must leave it alone, or a gui already
    // shown or hidden would start from another position.
    guipos = 0;
    runonce({"showgui;"});
    EXPECT_EQ(guipos, 0);
    runonce({"hidegui;"});
    EXPECT_FALSE(guion);
    guipos = -100;
    runonce({"hidegui;"});
    EXPECT_EQ(guipos, -100);
}

TEST_F(Flow, ChangemapPlacesTheHeroAndClampsTheCamera)
{
    gamemap("fixture_flow_town", 100, 100, "script init {\nset 10 on;\n");
    gamemap("fixture_flow_field", 30, 20, "script init {\n");
    // The camera aims 9 cells left of and 7 above the hero, then is held between 0 and the map's
    // size: 60 and 50 give 51 and 43, while 45 - 9 = 36 becomes 30 on the map 30 wide.
    struct Case {
        const char* statement;
        int camerax, cameray;
    } cases[] = {
        {"changemap fixture_flow_town 50 2 0;", 41, 0},
        {"changemap fixture_flow_town 5 120 0;", 0, 100},
        {"changemap fixture_flow_town 60 50 0;", 51, 43},
        {"changemap fixture_flow_field 45 8 0;", 30, 1},
        {"changemap fixture_flow_field -3 -8 0;", 0, 0},
    };
    for (const Case& c : cases) {
        reset();
        // The load must clear the hero's offsets, or he would stand beside the cell named in the
        // statement; the camera's own offset is kept.
        map.npc[0].xoffset = map.npc[0].yoffset = -8;
        map.cameraxoff = -5;
        runonce({c.statement, "set 1 1;"});
        EXPECT_DOUBLE_EQ(map.camerax, c.camerax) << c.statement;
        EXPECT_DOUBLE_EQ(map.cameray, c.cameray) << c.statement;
        EXPECT_DOUBLE_EQ(map.cameraxoff, -5);
        EXPECT_EQ(map.npc[0].xoffset + map.npc[0].yoffset, 0);
        EXPECT_EQ(map.flag[1], 0);   // the calling script ended with the load
        EXPECT_EQ(scriptname, "NULL");
        EXPECT_EQ(scriptpos, 1);
    }
    EXPECT_EQ(map.mapwidth, 30);
    // Unlike the camera, the hero is not held inside the map: he stays at the -3 of the last case.
    EXPECT_EQ(map.npc[0].x, -3);
    EXPECT_EQ(map.npc[1].name, "fixture_flow_field_sign");
}

TEST_F(Flow, ChangemapSetsTheHeightAfterInit)
{
    gamemap("fixture_flow_town", 100, 100, "script init {\nset 10 on;\n");
    // An old height that must not leak through: it would give a textheight of 80, and the new
    // height of 3 would give 48. The height from the statement is written last, so "init" runs
    // before it is in place.
    map.npc[0].height = 5.0;
    runonce({"changemap fixture_flow_town 50 2 3;"});
    EXPECT_EQ(map.flag[10], 1);
    EXPECT_DOUBLE_EQ(textheight, 0.0);   // set from the hero's height when "init" was looked up
    EXPECT_DOUBLE_EQ(map.npc[0].height, 3.0);
    EXPECT_EQ(map.npc[0].x, 50);
    EXPECT_EQ(map.npc[0].y, 2);
}

TEST_F(Flow, ChangemapStartsTheAutoscriptInTheSameTick)
{
    gamemap("fixture_flow_town", 100, 100, "script init {\nset 10 on;\nscript welcome {\nset 11 on;\nwait 1;\n");
    // After "init" the load goes straight on to the stored script. Its "wait" keeps it open, so
    // its name can still be read, and the rest of the calling script is dropped.
    map.autoscript = "welcome";
    runonce({"changemap fixture_flow_town 50 2 0;", "set 1 1;"});
    EXPECT_EQ(map.flag[11], 1);
    EXPECT_EQ(map.flag[1], 0);
    EXPECT_EQ(scriptname, "welcome");
    EXPECT_FALSE(map.runautoscript);
}

TEST_F(Flow, MapWordsLeavingTheMapsFolderReadNoFiles)
{
    struct Case {
        const char* word;
        bool inside;
    } cases[] = {{"town", true}, {"", true}, {"..", false}, {"a..b", false}, {"/etc/passwd", false}};
    for (const Case& c : cases)
        EXPECT_EQ(insidemaps(c.word), c.inside) << c.word;

    // A real map goes first so that leftovers can be seen: after the refused word the width is
    // still 100, but no statements remain.
    gamemap("fixture_flow_town", 100, 100, "script init {\nset 10 on;\n");
    runonce({"changemap fixture_flow_town 1 1 0;"});
    runonce({"changemap .. 1 1 0;"});
    EXPECT_EQ(map.npccount, 3);   // a missing map file: the count read fails and the party is added again
    EXPECT_EQ(map.mapwidth, 100);
    EXPECT_EQ(map.scriptlinecount, 0);
}

TEST_F(Flow, ChangemapWithTheHeroOutsideTheObjects)
{
    gamemap("fixture_flow_field", 30, 20, "script init {\nset 10 on;\n");
    // With no hero to aim at, the camera keeps its place but is still held to the map, so 50
    // becomes 30. "init" runs all the same.
    hero = 150;
    map.camerax = 50;
    runonce({"changemap fixture_flow_field 3 3 0;"});
    EXPECT_EQ(map.flag[10], 1);
    EXPECT_DOUBLE_EQ(map.camerax, 30);
}

TEST_F(Flow, InitScriptsChangingMapsToEachOtherEnd)
{
    // Each "init" loads the other map, so without a bound on the chain the tick would not return.
    // Both flags survive the loads, and the three statements left belong to whichever map came
    // last.
    gamemap("fixture_flow_ping", 10, 10, "script init {\nset 20 on;\nchangemap fixture_flow_pong 1 1 0;\n");
    gamemap("fixture_flow_pong", 12, 12, "script init {\nset 21 on;\nchangemap fixture_flow_ping 1 1 0;\n");
    runonce({"changemap fixture_flow_ping 1 1 0;"});
    EXPECT_EQ(map.flag[20] + map.flag[21], 2);
    EXPECT_EQ(scriptname, "NULL");
    EXPECT_EQ(map.scriptlinecount, 3);

    // The bound is per chain: a later single load runs its "init" again.
    gamemap("fixture_flow_town", 100, 100, "script init {\nset 10 on;\n");
    runonce({"changemap fixture_flow_town 1 1 0;"});
    EXPECT_EQ(map.flag[10], 1);
}

}  // namespace
