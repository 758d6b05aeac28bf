/*
 * Checks how a script's text statements become dialogue boxes: which lines are collected, how they
 * are split and indented, how the box is placed, and when the script waits. The first fixture
 * hands statements straight to the dispatch, so a pending wait does not hold back the next one and
 * the state can be read in between. The second loads a map and runs whole scripts by ticks and
 * confirm presses, where the wait does count. Lines gather in the ring of textboxes, counted by
 * scriptcount, until "};" makes a box of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/commands_scene.h"

namespace {

// Statements run one at a time through the dispatch, on an empty map.
class Dialogue : public commandscene
{
protected:
    // The base runs first because the next lines write to the map. Five objects make 0 to 4 the
    // valid numbers for statements such as speaker and dir.
    void SetUp() override
    {
        commandscene::SetUp();
        map->npccount = 5;
        scriptname = "talk";
    }
    void executeall(const std::vector<std::string>& statements)
    {
        for (const std::string& s : statements)
            execute(s);
    }
};

TEST_F(Dialogue, BlockShowsItsLinesInTheFixedBoxAndWaits)
{
    // Opening a block and adding a line only collect. The box appears with "};", which also
    // returns to normal mode and sets the wait.
    executeall({"text {", "Hello there;"});
    EXPECT_EQ(scriptmode, scriptmodetext);
    EXPECT_EQ(textboxes->boxcount, 0);
    execute("};");
    ASSERT_EQ(textboxes->boxcount, 1);
    const tb& box = topbox();
    EXPECT_EQ(box.numlines, 1);
    EXPECT_EQ(ringline(box.firstline), "Hello there");
    EXPECT_EQ(box.firststyle, 0);
    EXPECT_EQ(box.linestyle, 0);
    EXPECT_EQ(box.opentype, slideup);
    EXPECT_EQ(box.closetype, slideright);
    EXPECT_EQ(box.boxtype, 0);
    EXPECT_EQ(box.destx, 90);
    EXPECT_EQ(box.desty, 370);
    EXPECT_EQ(box.destw, 535);
    EXPECT_EQ(box.desth, 80);
    // A new box starts at y 480, below its destination of 370, and has not moved yet because no
    // tick has run.
    EXPECT_EQ(box.y, 480.0);
    EXPECT_EQ(scriptmode, scriptmodenormal);
    EXPECT_EQ(scripttime, textwait);
}

TEST_F(Dialogue, InlineFirstLineIsTheRestOfTheOpeningStatement)
{
    // The command word and one blank after it are dropped and the rest is kept, so the second of
    // two blanks survives. The final { or ; adds nothing, but a bracket turns into a blank:
    // "(aside) {" gives one blank, "aside", then two blanks, for the bracket and the blank after
    // it.
    struct Case {
        std::string opening, first;
    } cases[] = {
        {"text Hello there {", "Hello there "},
        {"text Hello there;", "Hello there"},
        {"fasttext Hi {", "Hi "},
        {"text  two  blanks {", " two  blanks "},
        {"text (aside) {", " aside  "},
    };
    for (const Case& c : cases) {
        executeall({c.opening, "Bye;", "};"});
        const tb& box = topbox();
        ASSERT_EQ(box.numlines, 2) << c.opening;
        EXPECT_EQ(ringline(box.firstline), c.first) << c.opening;
        EXPECT_EQ(ringline(box.lastline), "Bye") << c.opening;
        // Style 5 goes with a first line given in the opening statement; a block opened by a bare
        // "text {" has 0 here.
        EXPECT_EQ(box.firststyle, 5) << c.opening;
        EXPECT_EQ(box.linestyle, 0) << c.opening;
        textboxes->destroy(-1);
    }
}

TEST_F(Dialogue, TextLinesTurnEveryDelimiterIntoOneBlank)
{
    // A statement keeps at most fifty words, so the last ten of sixty are lost. What remains is 50
    // letters and 49 blanks, the 99 characters expected in longestline.
    std::string sixty, fifty;
    for (int i = 0; i < 60; i++)
        sixty += std::string(i ? " " : "") + "w";
    for (int i = 0; i < 50; i++)
        fifty += std::string(i ? " " : "") + "w";
    // Neighbouring delimiters are not merged: the blank and the bracket in "Yes (or" give two
    // blanks. A } is no delimiter inside a word, and a lone } or ; still counts as an empty line.
    struct Case {
        std::string statement, line;
    } cases[] = {
        {"Hello there;", "Hello there"}, {"Yes (or no);", "Yes  or no "}, {"and/or;", "and or"},
        {"}", ""},                       {";", ""},                       {"npc bob {", "npc bob "},
        {"a  b;", "a  b"},               {"x}y;", "x}y"},                 {sixty + ";", fifty},
    };
    execute("text {");
    for (const Case& c : cases)
        execute(c.statement);
    EXPECT_EQ(scriptmode, scriptmodetext) << "a lone } keeps the block open";
    EXPECT_EQ(scriptcount, 9);
    EXPECT_EQ(longestline, (int)fifty.size());
    execute("};");
    const tb& box = topbox();
    ASSERT_EQ(box.numlines, 9);
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(ringline(box.firstline + i), cases[i].line) << cases[i].statement;
}

TEST_F(Dialogue, CommandWordsStartingALineRunAsCommands)
{
    // Only "First" is collected. The other three take effect at once without leaving text mode, so
    // a dialogue line cannot begin with such a word.
    executeall({"text {", "First;", "wait 3;", "speaker 2;", "dir up 1;"});
    EXPECT_EQ(scriptcount, 1);
    EXPECT_EQ(scripttime, 3);
    EXPECT_EQ(speaker, 2);
    EXPECT_EQ(map->npc[1].dir, up);
    EXPECT_EQ(scriptmode, scriptmodetext);

    // An opening statement inside a block starts the count afresh.
    executeall({"text Again;", "Second;", "};"});
    // "First" was collected earlier but is left out of the box, which holds only the two lines
    // since the second opening.
    EXPECT_EQ(topbox().numlines, 2);
    EXPECT_EQ(ringline(topbox().firstline), "Again");
}

TEST_F(Dialogue, IndentationStepsFromTheThirdLineOfABlock)
{
    // The third line gets 39 blanks and the fourth 78, so "d" ends at 79 characters, the value of
    // longestline below.
    const std::string step(39, ' ');
    execute("special 0;");
    EXPECT_TRUE(indentkludge);
    executeall({"text {", "a;", "b;", "c;", "d;", "};"});
    const tb& plain = topbox();
    EXPECT_EQ(ringline(plain.firstline), "a");
    EXPECT_EQ(ringline(plain.firstline + 1), "b");
    EXPECT_EQ(ringline(plain.firstline + 2), step + "c");
    EXPECT_EQ(ringline(plain.firstline + 3), step + step + "d");
    EXPECT_EQ(longestline, 79);

    // The inline line counts as the first of the block, so the indentation begins at "b", the
    // second statement after the opening.
    executeall({"text Hi;", "a;", "b;", "};"});
    const tb& inlined = topbox();
    EXPECT_EQ(ringline(inlined.firstline), "Hi");
    EXPECT_EQ(ringline(inlined.firstline + 1), "a");
    EXPECT_EQ(ringline(inlined.firstline + 2), step + "b");
}

TEST_F(Dialogue, SpecialTogglesOnlyWithTheWordZero)
{
    // The word is compared as text, not as a number: "00" and an empty word would otherwise also
    // count as zero.
    for (std::string word : {"1", "", "00", "on"}) {
        execute("special " + word + ";");
        EXPECT_FALSE(indentkludge) << word;
    }
    execute("special 0;");
    execute("special 0;");
    EXPECT_FALSE(indentkludge);
    executeall({"text {", "a;", "b;", "c;", "};"});
    EXPECT_EQ(ringline(topbox().lastline), "c");
}

TEST_F(Dialogue, HelpStyleRaisesTheBandUntilTheScriptEnds)
{
    // Height 2.0 gives a textheight of 32, at 16 pixels for each unit of height.
    map->npc[3].height = 2.0;
    executeall({"speaker 3;", "textstyle helpbox;", "text {", "Look up;", "};"});
    EXPECT_DOUBLE_EQ(textheight, 32.0);
    EXPECT_EQ(topbox().boxtype, 2);
    EXPECT_EQ(topbox().closetype, slideup);
    EXPECT_EQ(topbox().opentype, slideup);

    // Going back to the normal style does not undo the help box; only killscript does, so the
    // style lasts across later blocks of the same script.
    execute("textstyle normal;");
    executeall({"text {", "Still help;", "};"});
    EXPECT_EQ(topbox().boxtype, 2);

    killscript();
    executeall({"text {", "Normal;", "};"});
    EXPECT_EQ(topbox().boxtype, 0);
    EXPECT_EQ(topbox().closetype, slideright);
}

TEST_F(Dialogue, SpeakerNamesAnObjectOrTheHolder)
{
    // The heights differ by object, so textheight tells which one was used: object 2 has 2.5, and
    // 2.5 * 16 = 40.
    for (int i = 0; i < 5; i++)
        map->npc[i].height = i + 0.5;
    scriptholder = 4;
    // -1 stands for the script holder and a missing number reads as 0. Numbers outside the objects
    // are stored in speaker as given, but textheight falls to 0 instead of keeping the previous
    // speaker's value.
    struct Case {
        std::string statement;
        int speaker;
        double height;
    } cases[] = {
        {"speaker -1;", 4, 72.0}, {"speaker;", 0, 8.0},    {"speaker 2;", 2, 40.0},
        {"speaker 103;", 103, 0.0}, {"speaker -2;", -2, 0.0}, {"speaker 1;", 1, 24.0},
    };
    for (const Case& c : cases) {
        execute(c.statement);
        EXPECT_EQ(speaker, c.speaker) << c.statement;
        EXPECT_DOUBLE_EQ(textheight, c.height) << c.statement;
    }
}

TEST_F(Dialogue, PlacementIsRecordedButTheBoxStaysFixed)
{
    executeall({"textplacement 4;", "text {", "Here;", "};"});
    EXPECT_EQ(defnpc, 4);
    EXPECT_EQ(defpos, -2);
    EXPECT_EQ(topbox().destx, 90);
    EXPECT_EQ(topbox().desty, 370);
}

TEST_F(Dialogue, EmptyBlockStillShowsABoxAndWaits)
{
    executeall({"text {", "};"});
    EXPECT_EQ(textboxes->boxcount, 1);
    EXPECT_EQ(topbox().numlines, 0);
    EXPECT_EQ(topbox().firststyle, 0);
    EXPECT_EQ(scripttime, textwait);
}

TEST_F(Dialogue, ClosingOutsideABlockAndEndtextOnNothingDoNothing)
{
    // With no block open there is nothing to show, so no wait may be set either; a script would
    // otherwise stop with no box on screen.
    execute("};");
    EXPECT_EQ(textboxes->boxcount, 0);
    EXPECT_EQ(scripttime, 0);
    execute("endtext;");
    EXPECT_EQ(textboxes->boxcount, 0);
    EXPECT_EQ(textboxes->linepos, 0);
}

TEST_F(Dialogue, FasttextBlockDoesNotWaitAndEndtextRemovesTheTopBox)
{
    // Closing the block clears fasttextkludge; left set, it would keep the following text block
    // from waiting.
    executeall({"fasttext {", "Quick;", "};"});
    EXPECT_EQ(scripttime, 0);
    EXPECT_FALSE(fasttextkludge);
    executeall({"text {", "Slow;", "};"});
    EXPECT_EQ(scripttime, textwait);
    ASSERT_EQ(textboxes->boxcount, 2);
    // endtext takes one box at a time and leaves scripttime alone, so the wait is still pending
    // after both boxes are gone.
    execute("endtext;");
    execute("endtext;");
    EXPECT_EQ(textboxes->boxcount, 0);
    EXPECT_EQ(scripttime, textwait);
}

// Scenes through the runner and the keys, on tests/fixtures/dialogue_scene.
class DialogueScene : public commandscene
{
protected:
    void SetUp() override
    {
        commandscene::SetUp();
        load("dialogue_scene", 9, 1);   // facing down, towards bob at (9, 2)
    }
};

TEST_F(DialogueScene, ConfirmInFrontOfAPersonShowsItsDialogueUntilTheNextConfirm)
{
    confirm();
    EXPECT_EQ(scriptname, "bob_attack");
    ASSERT_EQ(textboxes->boxcount, 1);
    EXPECT_EQ(ringline(topbox().firstline), "Bob ");
    EXPECT_EQ(ringline(topbox().lastline), "Hello there");
    EXPECT_EQ(topbox().firststyle, 5);
    EXPECT_EQ(topbox().y, 458.0);   // the first step of the slide is in this tick
    // The slide moves 22 pixels a tick: 480 to 458 in the confirm's tick, then four more steps to
    // 370.
    ticks(4);
    EXPECT_EQ(topbox().y, 370.0);
    EXPECT_EQ(topbox().animstate, 0);

    // Time alone does not end the wait. Bob still faces down because the statement that turns him
    // comes after the block.
    ticks(30);
    EXPECT_EQ(scripttime, textwait);
    EXPECT_EQ(textboxes->boxcount, 1);
    EXPECT_EQ(map->npc[1].dir, down);

    confirm();
    EXPECT_EQ(textboxes->boxcount, 0);
    EXPECT_EQ(map->npc[1].dir, up) << "the script goes on in the tick of the confirm";
    EXPECT_EQ(scriptname, "NULL");
}

TEST_F(DialogueScene, NextHeaderReachedInsideAnOpenBlockBecomesALine)
{
    // The script runs out with the block still open, so its name is cleared but text mode and the
    // two collected lines remain, without a box.
    start("carol", 2);
    tick();
    EXPECT_EQ(scriptname, "NULL");
    EXPECT_EQ(scriptmode, scriptmodetext);
    EXPECT_EQ(scriptcount, 2);
    EXPECT_EQ(textboxes->boxcount, 0);
    // linepos is where the next line will go, so the last two lines lie just before it.
    EXPECT_EQ(ringline(textboxes->linepos - 2), "Hi");
    EXPECT_EQ(ringline(textboxes->linepos - 1), "npc erin ");
}

TEST_F(DialogueScene, FasttextThenTextThenEndtext)
{
    // Both boxes appear in one tick because the fasttext block does not wait; the script stops
    // only at the text block.
    start("erin", 3);
    tick();
    ASSERT_EQ(textboxes->boxcount, 2);
    EXPECT_EQ(ringline(textboxes->boxes[0].firstline), "Quick");
    EXPECT_EQ(ringline(textboxes->boxes[1].firstline), "Slow");
    EXPECT_EQ(scripttime, textwait);

    confirm();   // closes the text box only; endtext then removes the fasttext box
    EXPECT_EQ(textboxes->boxcount, 0);
    EXPECT_EQ(map->npc[3].dir, left);
    EXPECT_EQ(scriptname, "NULL");
}

TEST_F(DialogueScene, HelpBoxBandStandsTheSpeakersHeightAboveTheBox)
{
    // The height comes from the map, and the 32 pixels expected below depend on it.
    ASSERT_EQ(map->npc[3].height, 2.0) << "erin stands on a cell of height 2";
    start("helper", 1);
    ticks(5);
    ASSERT_EQ(textboxes->boxcount, 1);
    ASSERT_EQ(topbox().y, 370.0);
    EXPECT_DOUBLE_EQ(textheight, 32.0);
    composeframe(graphics(), *images, *textboxes, *map);
    // Row 345 lies inside the raised band, which starts at 370 - 32 = 338, but above the box at
    // 370. With textheight 0 the band moves down off this row, so the pixel must change.
    int raised = getpixel(graphics().buffer, 300, 345);
    textheight = 0.0;
    composeframe(graphics(), *images, *textboxes, *map);
    int flat = getpixel(graphics().buffer, 300, 345);
    EXPECT_NE(raised, flat) << "the band covers rows 338 to 417";
}

} // namespace
