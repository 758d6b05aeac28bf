/*
 * Checks how script statements are cut into words and how the script runner finds, runs, suspends,
 * switches and ends scripts. A runner test writes statements into the map, starts a script by name
 * so that its position and end are worked out, then ticks the runner and reads map flags as proof
 * of which statements ran. The runner's state lives in globals that outlast a tick, so tables of
 * cases generally rebuild the map and globals before the next case. The last tests drive the same
 * runner through the field tick, where the hero's own walking produces the contact that starts a
 * script.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "fieldfixture.h"
#include "scripttest.h"

namespace {

// Copies just the words the splitter counted, so slots it left untouched never show up in a
// comparison.
std::vector<std::string> split(const std::string& statement, bool executing)
{
    std::string words[maxwords];
    int n = splitstatement(statement, words, executing);
    return std::vector<std::string>(words, words + n);
}

using Words = std::vector<std::string>;

// A word counts once a delimiter ends it, so "wait 5" executes as the single word "wait", and
// neighbouring delimiters give empty words. Executing splits at space, slash, semicolon,
// parentheses and the opening brace, but keeps the closing brace as text. Searching splits at the
// closing brace too and leaves slashes alone, so "move/left;" stays one word.
TEST(Split, ExecutingAndSearchingDelimiters)
{
    struct Case {
        const char* statement;
        bool executing;
        Words words;
    } cases[] = {
        {"wait 10;", true, {"wait", "10"}},
        {"text {", true, {"text", ""}},
        {"};", true, {"}"}},
        {"}", true, {}},
        {"move/left;", true, {"move", "left"}},
        {"a  b;", true, {"a", "", "b"}},
        {"f(x) y;", true, {"f", "x", "", "y"}},
        {"a;b;", true, {"a", "b"}},
        {"wait 5", true, {"wait"}},
        {"};", false, {"", ""}},
        {"npc bob {", false, {"npc", "bob", ""}},
        {"move/left;", false, {"move/left"}},
        {"a}b;", false, {"a", "b"}},
        {"a}b;", true, {"a}b"}},
        {"", false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(split(c.statement, c.executing), c.words) << c.statement << " executing " << c.executing;
}

// The array has room for maxwords entries, so the splitter must stop storing at 50 even though 60
// words are offered.
TEST(Split, KeepsFiftyWordsAndLeavesLaterSlotsAlone)
{
    std::string statement;
    for (int i = 0; i < 60; i++)
        statement += "w" + std::to_string(i) + " ";
    std::string words[maxwords];
    EXPECT_EQ(splitstatement(statement, words, true), 50);
    EXPECT_EQ(words[49], "w49");

    // A shorter statement overwrites only its own slots.
    EXPECT_EQ(splitstatement("x;", words, false), 1);
    EXPECT_EQ(words[0], "x");
    EXPECT_EQ(words[1], "w1");
}

class Runner : public ScriptTest
{
};

// The fields start with values that differ from their reset values, so a skipped reset shows. The
// two def fields asserted alone return to -1 instead of 0. A flag or mode that must not leak into
// the next script has to be cleared by whoever starts it, since killscript leaves it.
TEST_F(Runner, KillscriptResetsTheRunnerAndKeepsTheRest)
{
    scriptname = "a";
    scriptpos = 4;
    scriptend = 9;
    scripttime = 3;
    scriptholder = 2;
    defnpc = defpos = 5;
    defnpcx = defnpcy = defstyle = 1;
    scriptmode = 1;
    scriptcount = 2;
    speaker = 2;
    build6fix1 = fadeon = true;
    killscript();
    EXPECT_EQ(scriptname, "NULL");
    EXPECT_EQ(scriptpos + scriptend + scripttime + scriptholder, 0);
    EXPECT_EQ(defnpc, -1);
    EXPECT_EQ(defpos, -1);
    EXPECT_EQ(defnpcx + defnpcy + defstyle, 0);
    EXPECT_EQ(scriptmode, 1);
    EXPECT_EQ(scriptcount, 2);
    EXPECT_EQ(speaker, 2);
    EXPECT_TRUE(build6fix1 && fadeon);
}

// The first two words are compared as one joined string, so "npcbob {" matches because "npcbob"
// plus an empty word equals "npc" plus "bob". Two spaces put an empty word second, the join is
// then just "npc", and the name is missed.
TEST_F(Runner, HeaderIsTheFirstTwoWordsJoined)
{
    struct Case {
        const char* header;
        bool found;
    } cases[] = {
        {"script bob {", true}, {"npc bob {", true},  {"npcbob {", true},
        {"npc  bob {", false},  {"Script bob {", false}, {"npc bobby {", false},
    };
    for (const Case& c : cases) {
        statements({"set 1 1;", c.header, "set 2 1;"});
        start("bob");
        if (c.found) {
            EXPECT_EQ(scriptname, "bob") << c.header;
            EXPECT_EQ(scriptpos, 2) << c.header;
        } else {
            EXPECT_EQ(scriptname, "NULL") << c.header;
            EXPECT_EQ(scriptpos, 0) << c.header;
        }
    }
}

// Relies on the splitter leaving later slots alone: "npc" joined with the stale "zed" reads as the
// header of zed, so the script begins at statement 2.
TEST_F(Runner, SearchSlotsCarryOverBetweenStatements)
{
    // "npc;" has one word; the second slot still holds "zed" from the statement before.
    statements({"x zed {", "npc;", "set 1 on;"});
    start("zed");
    EXPECT_EQ(scriptname, "zed");
    EXPECT_EQ(scriptpos, 2);
}

// Script b's header is statement 5, so a's end is 6 and the header itself falls inside a's range.
// Running it as a statement must do no harm, and flag 5 staying 0 shows that nothing after it ran.
TEST_F(Runner, RangeEndsOnePastTheNextHeader)
{
    statements({"script a {", "set 1 1;", "set 2 1;", "set 3 1;", "set 4 1;", "script b {", "set 5 1;",
                "set 6 1;"});
    start("a");
    EXPECT_EQ(scriptpos, 1);
    EXPECT_EQ(scriptend, 6);
    tick();
    EXPECT_EQ(scriptname, "NULL");
    EXPECT_EQ(map.flag[4], 1);
    EXPECT_EQ(map.flag[5], 0);

    start("b");
    EXPECT_EQ(scriptpos, 6);
    EXPECT_EQ(scriptend, 9);   // one past the empty statement after the last one
    tick();
    EXPECT_EQ(map.flag[6], 1);
    EXPECT_EQ(scriptname, "NULL");
}

// The search for the end skips the statement straight after the header. Script a therefore runs
// through b's header and body and ends one past c's header at 3, which gives 4.
TEST_F(Runner, HeaderRightAfterAHeaderDoesNotEndTheRange)
{
    statements({"script a {", "script b {", "set 1 1;", "script c {", "set 2 1;"});
    start("a");
    EXPECT_EQ(scriptpos, 1);
    EXPECT_EQ(scriptend, 4);
    tick();
    EXPECT_EQ(map.flag[1], 1);
    EXPECT_EQ(map.flag[2], 0);
}

// Sets the globals by hand because start() would put scriptpos back to 0. Beginning at 1 passes
// over the first header, so the second one at 2 is found and running begins at 3.
TEST_F(Runner, SearchStartsAtScriptpos)
{
    statements({"script a {", "set 1 1;", "script a {", "set 2 1;"});
    killscript();
    scriptpos = 1;
    scriptname = "a";
    map.startposition();
    EXPECT_EQ(scriptpos, 3);
}

// The failed search resets the holder before the speaker is taken from it, so the speaker becomes
// 0, neither the holder 3 passed in nor the earlier 5. The text height then comes from object 0,
// where a height of 2.0 gives 32.0.
TEST_F(Runner, UnknownNameEndsWithTheHolderAsSpeaker)
{
    statements({"script a {", "set 1 1;"});
    map.npc[0].height = 2.0;
    speaker = 5;
    start("nobody", 3);
    EXPECT_EQ(scriptname, "NULL");
    EXPECT_EQ(scriptpos, 0);
    EXPECT_EQ(speaker, 0);
    EXPECT_DOUBLE_EQ(textheight, 32.0);
}

// The old text height of 7.0 makes it visible that 0.0 is really written when the holder has no
// object to take a height from.
TEST_F(Runner, HolderOutsideTheObjectsGivesNoTextHeight)
{
    statements({"script a {", "set 1 1;"});
    textheight = 7.0;
    start("a", 500);
    EXPECT_EQ(speaker, 500);
    EXPECT_DOUBLE_EQ(textheight, 0.0);
}

// Ticks count from 0 and the wait itself runs in tick 0. A wait of 0 therefore goes on in the same
// tick, and a wait of 35 sets the flag in tick 35.
TEST_F(Runner, WaitResumesInTheNthTick)
{
    for (int n : {0, 1, 35}) {
        reset();
        statements({"script a {", "wait " + std::to_string(n) + ";", "set 1 1;"});
        start("a");
        EXPECT_EQ(tickuntilflag(1), n) << "wait " << n;
    }
}

// The tick that runs the wait leaves the level alone. Twelve ticks of 20 then reach 240, and the
// thirteenth is capped at 255 and carries on with the script, which enters the fade-in wait in
// that same tick. Going down, twelve steps leave 15, and the thirteenth stops at 0 and switches
// the fade off.
TEST_F(Runner, FadeWaitsTakeThirteenTicks)
{
    statements({"script a {", "wait -2;", "set 1 1;", "wait -3;", "set 2 1;"});
    start("a");
    fadeon = true;
    fadelevel = 0;
    tick();
    EXPECT_EQ(scripttime, fadeoutwait);
    EXPECT_EQ(fadelevel, 0);
    for (int t = 1; t <= 12; t++) {
        tick();
        EXPECT_EQ(fadelevel, 20 * t);
        EXPECT_EQ(map.flag[1], 0);
    }
    tick();
    EXPECT_EQ(fadelevel, 255);
    EXPECT_EQ(map.flag[1], 1);   // the script goes on in the 13th tick
    EXPECT_EQ(scripttime, fadeinwait);
    for (int t = 1; t <= 12; t++) {
        tick();
        EXPECT_EQ(fadelevel, 255 - 20 * t);
    }
    EXPECT_TRUE(fadeon);
    tick();
    EXPECT_EQ(fadelevel, 0);
    EXPECT_FALSE(fadeon);
    EXPECT_EQ(map.flag[2], 1);
}

// Neither fade wait can finish while fadeon is false, and negative values without a meaning of
// their own do not count down. The script stays loaded at its wait, so something outside it has to
// release it.
TEST_F(Runner, OtherNegativeWaitsSuspend)
{
    struct Case {
        int time;
        bool fade;
    } cases[] = {{textwait, false}, {fadeoutwait, false}, {fadeinwait, false}, {-4, true}, {-100, true}};
    for (const Case& c : cases) {
        reset();
        statements({"script a {", "wait " + std::to_string(c.time) + ";", "set 1 1;"});
        start("a");
        fadeon = c.fade;
        EXPECT_EQ(tickuntilflag(1, 40), -1) << c.time;
        EXPECT_EQ(scripttime, c.time);
        EXPECT_EQ(scriptname, "a");
    }
}

TEST_F(Runner, StatementsRunOneAfterAnotherUntilTheRangeEnds)
{
    runonce({"set 1 1;", "set 2 1;", "set 3 1;"});
    EXPECT_EQ(map.flag[1] + map.flag[2] + map.flag[3], 3);
    EXPECT_EQ(scriptname, "NULL");
}

// An open text block does not turn a known command into text: the set still runs although the mode
// was text from the start.
TEST_F(Runner, CommandWordsRunInsideATextBlock)
{
    scriptmode = scriptmodetext;
    runonce({"set 1 1;", "hello there;"});
    EXPECT_EQ(map.flag[1], 1);
}

// The first closing brace meets no open block and must neither make a box nor wait. The second one
// closes the block, after which the script waits for the text and the set is not reached.
TEST_F(Runner, ClosingBraceClosesATextBlockOnlyWhileOneIsOpen)
{
    runonce({"};", "text {", "Hello there;", "};", "set 1 1;"});
    EXPECT_EQ(textboxes->boxcount, 1);
    EXPECT_EQ(scriptmode, scriptmodenormal);
    EXPECT_EQ(scripttime, textwait);
    EXPECT_EQ(map.flag[1], 0);
}

// The tile change is relative to the holder, so it reveals where the object stood when that
// statement ran. Moving 32 pixels down from tile 3,3 lands on 3,4, and the -7 must appear there. A
// move left pending until after the statement would have changed 3,3.
TEST_F(Runner, ScriptedMoveIsResolvedBeforeTheNextStatement)
{
    map.npccount = 2;
    map.npc[1].init(3, 3, 0, nomove, talk, "mover");
    map.npc[1].thickness = 3.625;
    map.npc[1].hp = 3;
    map.calculatecornercoor();
    runonce({"scriptholder 1;", "movenpc down 32;", "changetile 0 0 -7;"});
    EXPECT_EQ(map.npc[1].y * 32 + map.npc[1].yoffset, 4 * 32);
    EXPECT_EQ(map.normaltile[3][4], -7);
    EXPECT_FALSE(build6fix1);
}

// The switch drops the rest of script a, so flag 1 stays 0, and b runs up to its wait within the
// same tick. The holder set by a does not carry over to b, but the text mode does.
TEST_F(Runner, CustomSwitchesInTheSameTickWithHolderZero)
{
    statements({"script a {", "scriptholder 2;", "custom b;", "set 1 1;", "script b {", "set 2 1;", "wait 1;",
                "set 3 1;"});
    start("a");
    scriptmode = scriptmodetext;
    tick();
    EXPECT_EQ(map.flag[1], 0);
    EXPECT_EQ(map.flag[2], 1);
    EXPECT_EQ(scriptname, "b");
    EXPECT_EQ(scriptholder, 0);
    EXPECT_EQ(scriptmode, scriptmodetext);
    EXPECT_FALSE(map.runautoscript);
    tick();
    EXPECT_EQ(map.flag[3], 1);
}

// The requested name stays in autoscript even though no such script was found and none is running.
TEST_F(Runner, CustomToAMissingScriptLeavesNoneRunning)
{
    runonce({"custom intro2;", "set 1 1;"});
    EXPECT_EQ(scriptname, "NULL");
    EXPECT_EQ(map.flag[1], 0);
    EXPECT_EQ(map.autoscript, "intro2");
}

// The script restarts itself without ever waiting, so the runner has to leave the tick on its own
// while keeping the script loaded for the next one. The long run of statements in front makes each
// restart costly, so the time limit also covers the searching. Flag 9 staying 0 shows those
// statements are searched but not run.
TEST_F(Runner, SelfRestartWithoutWaitDoesNotFreezeTheGame)
{
    // The script's header sits behind 1990 other statements, so every restart searches them all.
    std::vector<std::string> lines(1990, "set 9 1;");
    lines.insert(lines.end(), {"script spin {", "set 1 1;", "custom spin;"});
    statements(lines);
    start("spin");
    auto before = std::chrono::steady_clock::now();
    for (int t = 0; t < 10; t++) {
        tick();
        EXPECT_EQ(scriptname, "spin");
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
    EXPECT_LT(ms / 10, 100.0) << "one tick of a spinning script took " << ms / 10 << " ms";
    EXPECT_EQ(map.flag[1], 1);
    EXPECT_EQ(map.flag[9], 0);
}

// The counterpart to the spinning script: a loop running thousands of statements is legitimate
// work, so whatever stops a spin must not cut this one short.
TEST_F(Runner, LongLoopsWithoutWaitStillFinishInOneTick)
{
    runonce({"do 999;", "set 1 1;", "set 2 2;", "loop;", "set 3 1;"});
    EXPECT_EQ(map.flag[3], 1);
    EXPECT_EQ(scriptname, "NULL");
}

// The pending move can be set before runonce because killscript does not clear it. With holder 500
// there is no object to move, so the flag must be dropped and the script must still go on.
TEST_F(Runner, PendingMoveOfAHolderOutsideTheObjectsIsDropped)
{
    build6fix1 = true;
    runonce({"scriptholder 500;", "set 1 1;"});
    EXPECT_FALSE(build6fix1);
    EXPECT_EQ(map.flag[1], 1);
}

// Two statements put the empty one at index 2 and the end at 3. In text mode that empty statement
// is handled as text, and the script must still end there.
TEST_F(Runner, RangeEndsAfterTheEmptyStatementPastTheLast)
{
    statements({"script a {", "set 1 1;"});
    start("a");
    EXPECT_EQ(scriptend, 3);
    scriptmode = scriptmodetext;   // the empty statement is then a text line, and still the last
    tick();
    EXPECT_EQ(scriptname, "NULL");
}

// Leftover time, mode and count from an earlier script are planted first: a start must clear them,
// while a contact that starts nothing leaves the mode alone. Bump answers to object contact and
// step-on to touch contact, and the crossed pairs do nothing.
TEST_F(Runner, BumpAndStepOnStartInTheRunnerAndRunNextTick)
{
    struct Case {
        int contact;
        int trigger;
        bool starts;
    } cases[] = {
        {objectcontact, bump, true},   {touchcontact, stepon, true}, {objectcontact, stepon, false},
        {touchcontact, bump, false},   {objectcontact, talk, false}, {objectcontact, ghost, false},
        {touchcontact, ghost, false},  {mapcontact, bump, false},
    };
    for (const Case& c : cases) {
        reset();
        map.npccount = 2;
        map.npc[1].name = "guard";
        map.npc[1].triggertype = c.trigger;
        map.npc[0].contact = c.contact;
        map.npc[0].contactobject = 1;
        statements({"script guard {", "set 1 1;"});
        scriptmode = scriptmodetext;
        scriptcount = 4;
        scripttime = 5;
        scriptname = "NULL";
        tick();
        EXPECT_EQ(map.flag[1], 0);
        if (!c.starts) {
            EXPECT_EQ(scriptname, "NULL") << c.contact << " " << c.trigger;
            EXPECT_EQ(scriptmode, scriptmodetext);
            continue;
        }
        EXPECT_EQ(scriptname, "guard");
        EXPECT_EQ(scriptholder, 1);
        EXPECT_EQ(scripttime + scriptmode + scriptcount, 0);
        map.npc[0].contact = nocontact;
        tick();
        EXPECT_EQ(map.flag[1], 1) << c.contact << " " << c.trigger;
    }
}

// Covers both indexes: with hero 0 the contact object is out of range, otherwise the hero is.
// Object 0 has a bump trigger and a matching script, so falling back to it would wrongly start
// that script.
TEST_F(Runner, TriggerIndexesOutsideTheObjectsStartNothing)
{
    for (int h : {0, -1, 103}) {
        reset();
        hero = h;
        map.npc[0].contact = objectcontact;
        map.npc[0].contactobject = h == 0 ? 103 : 0;
        map.npc[0].triggertype = bump;
        statements({"script Orvent {", "set 1 1;"});
        map.npc[0].name = "Orvent";
        scriptname = "NULL";
        tick();
        EXPECT_EQ(scriptname, "NULL") << h;
    }
}

// The contact is present from the first tick, but script a ends in that tick and the runner leaves
// the trigger for the next one.
TEST_F(Runner, NoTriggerCheckInTheTickAScriptEnds)
{
    map.npccount = 2;
    map.npc[1].name = "guard";
    map.npc[1].triggertype = bump;
    map.npc[0].contact = objectcontact;
    map.npc[0].contactobject = 1;
    runonce({"set 1 1;", "script guard {", "set 2 1;"});
    EXPECT_EQ(scriptname, "NULL");
    tick();
    EXPECT_EQ(scriptname, "guard");
}

// The hero walks with the real tick; the runner step sees the contact of that walk.
class RunnerField : public fieldtest
{
};

TEST_F(RunnerField, ScriptsRunInBothGameModes)
{
    for (int mode : {fieldmode, menumode}) {
        SetUp();
        gametype = mode;
        statements({"script a {", "wait 1;", "set 1 1;"});
        scriptname = "a";
        map->startposition();
        tick();
        tick();
        EXPECT_EQ(map->flag[1], 1) << mode;
    }
}

// The walk stops in the tick that starts the script, so the flag check inside the loop also proves
// that this tick ran none of it. The single tick afterwards, with no key held, must then set the
// flag.
TEST_F(RunnerField, WalkingIntoBumpOrOntoStepOnStartsTheScriptRunningNextTick)
{
    struct Case {
        int solidtype;
        int trigger;
        bool starts;
    } cases[] = {{solid, bump, true}, {passthrough, stepon, true}, {solid, talk, false}, {passthrough, ghost, false}};
    for (const Case& c : cases) {
        SetUp();
        int guard = place(6, 5, "guard", nomove, c.solidtype, c.trigger);
        if (c.trigger == stepon)
            map->npc[guard].thickness = 0.0;
        statements({"script guard {", "set 1 1;", "wait 5;"});
        for (int t = 0; t < 6 && scriptname == "NULL"; t++) {
            tick({KEY_RIGHT});
            EXPECT_EQ(map->flag[1], 0);
        }
        if (!c.starts) {
            EXPECT_EQ(scriptname, "NULL") << c.trigger;
            continue;
        }
        EXPECT_EQ(scriptname, "guard") << c.trigger;
        EXPECT_EQ(scriptholder, guard);
        tick({});
        EXPECT_EQ(map->flag[1], 1) << c.trigger;
    }
}

}  // namespace
