/*
 * Writes small map and script files to a folder, loads them, and compares the map object and the
 * script globals with what the text should give. The tests go through the fixture's load, which
 * takes a path without extension, and many load twice so that values kept from the earlier map can
 * be told from values newly read. A map file is a list of blank-separated words: an object count,
 * column, row and name for each object, the size twice, then three numbers for each cell, row by
 * row. A read that fails leaves its target alone and makes every later read fail, and most of the
 * edge cases follow from that.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "scripttest.h"

namespace {

class LoadMap : public ScriptTest
{
protected:
    // Set anew with each fixture object, and GoogleTest makes one of those per test.
    std::string dir = tempdir();

    // Writes NAME.map (and NAME.scr unless scr is null) into the test's folder; returns the path.
    std::string files(const std::string& name, const std::string& mapfile, const char* scr = nullptr)
    {
        std::string path = dir + "/" + name;
        writefile(path + ".map", mapfile);
        // A null scr writes no script file, while "" writes an empty one. An existing script of
        // the same name is not removed, so a test that needs it missing has to use a fresh name.
        if (scr)
            writefile(path + ".scr", scr);
        return path;
    }

    // Copies only the statements in use, so what stands in the table beyond scriptlinecount has to
    // be checked separately.
    std::vector<std::string> stored()
    {
        return std::vector<std::string>(map.scriptline, map.scriptline + map.scriptlinecount);
    }
};

// One object, sign, at column 1, row 0 of a 2 by 2 map. Each cell is normal tile, top tile,
// height, so cell (0, 1) is -3, 5, 1.
const char* signmap = "1\n1 0 sign\n2 2 2 2\n1 -1 0 1 -1 0\n-3 5 1 1 -1 0\n";

TEST_F(LoadMap, ReadsTheExampleMapAndRunsInit)
{
    // Object 0 is not in the file: its name, place and hp must outlive the load, while its height
    // and thickness are set again. Slot 1 gets a direction and trigger that differ from the
    // expected ones, so that leftovers would show.
    fieldobject& party = map.npc[0];
    party.init(4, 6, 0, 0, 0, "Orvent");
    party.hp = 11;
    party.height = 2.5;
    party.thickness = 1.0;
    map.npc[1].dir = right;
    map.npc[1].triggertype = bump;

    load(FIXTURES_DIR "/loadmap_sign");

    // The one object in the file plus object 0.
    EXPECT_EQ(map.npccount, 2);
    const fieldobject& sign = map.npc[1];
    EXPECT_EQ(sign.name, "sign");
    EXPECT_EQ(sign.x, 1);
    EXPECT_EQ(sign.y, 0);
    EXPECT_EQ(sign.dir, down);
    EXPECT_EQ(sign.triggertype, talk);
    EXPECT_EQ(sign.solidtype, solid);
    EXPECT_EQ(sign.sprite, 0);
    EXPECT_EQ(sign.walktype, nomove);
    EXPECT_EQ(sign.hp, 3);
    EXPECT_DOUBLE_EQ(sign.thickness, 3.625);
    EXPECT_DOUBLE_EQ(sign.height, 0.0);

    EXPECT_EQ(party.name, "Orvent");
    EXPECT_EQ(party.x, 4);
    EXPECT_EQ(party.y, 6);
    EXPECT_EQ(party.hp, 11);
    EXPECT_DOUBLE_EQ(party.thickness, 3.625);
    EXPECT_DOUBLE_EQ(party.height, 0.0);

    EXPECT_EQ(map.mapwidth, 2);
    EXPECT_EQ(map.mapheight, 2);
    EXPECT_EQ(map.normaltile[0][1], -3);
    EXPECT_EQ(map.toptile[0][1], 5);
    EXPECT_EQ(map.tileheight[0][1], 1);
    EXPECT_EQ(map.normaltile[1][0], 1);
    EXPECT_EQ(map.toptile[1][1], -1);
    EXPECT_EQ(map.atpos(0, 1), -3);

    // A semicolon inside a word does not end a statement: "7;b" stays whole here, and as a number
    // it still gives flag 3 the value 7.
    EXPECT_EQ(stored(), (std::vector<std::string>{"script init {", "set 1 on;", "set 3 7;b on;", "};",
                                                   "script sign {", "text Hello {"}));
    EXPECT_EQ(map.scriptline[6], "");
    EXPECT_EQ(map.flag[1], 1);
    EXPECT_EQ(map.flag[2], 0);
    EXPECT_EQ(map.flag[3], 7);
    EXPECT_EQ(scriptname, "NULL");
    EXPECT_EQ(scriptpos, 0);
}

// Cell i holds the number i, so a wrong width shows at once: with 25 columns row 1 starts at 25,
// with 30 it would start at 30 and [25][0] would hold 25 instead of 0. The 999s would show up
// there too if reading went on past the last cell.
TEST_F(LoadMap, SecondSizeCountsAndNothingAfterTheCellsIsRead)
{
    std::string text = "0\n30 20\n25 15\n";
    for (int i = 0; i < 25 * 15; i++)
        text += std::to_string(i) + " -1 0\n";
    text += "999 999 999\n";
    load(files("size", text));
    EXPECT_EQ(map.mapwidth, 25);
    EXPECT_EQ(map.mapheight, 15);
    EXPECT_EQ(map.normaltile[24][0], 24);
    EXPECT_EQ(map.normaltile[0][1], 25);
    EXPECT_EQ(map.normaltile[24][14], 25 * 15 - 1);
    EXPECT_EQ(map.normaltile[25][0], 0);
}

// Cell (1, 0) has height 2, so rock has to be at 2.0 straight after the load, with no tick run in
// between.
TEST_F(LoadMap, ObjectsStandOnRaisedCellsAtOnce)
{
    load(files("raised", "2\n1 0 rock\n0 0 flat\n2 1 2 1\n4 -1 0 4 -1 2\n"));
    EXPECT_DOUBLE_EQ(map.npc[1].height, 2.0);
    EXPECT_DOUBLE_EQ(map.npc[2].height, 0.0);
}

// A statement ends with a word whose last character is ; or { or }, and its words are joined by
// single spaces. One that starts with # is dropped up to its own end, even across lines: "#",
// "wait", "10;" is a single comment. Words left over without an end are dropped as well. The bytes
// \xa0 and \x01 are not blanks.
TEST_F(LoadMap, ScriptWordsJoinIntoStatements)
{
    struct Case {
        const char* script;
        std::vector<std::string> statements;
    } cases[] = {
        {"wait\n10;\n", {"wait 10;"}},
        {"#\nwait 10;\nset 1 on;", {"set 1 on;"}},
        {"# a comment {\nwait 1;", {"wait 1;"}},
        {"set 1 a;b;\n", {"set 1 a;b;"}},
        {"wait 3;\ntext last", {"wait 3;"}},
        {"text {\n  Hello   there;\n};\n\n", {"text {", "Hello there;", "};"}},
        {"a{b {\nx}y }\n", {"a{b {", "x}y }"}},
        {"wait\t10;\r\nset\v1\fon;", {"wait 10;", "set 1 on;"}},
        {"\xa0text {\n\x01;\n", {"\xa0text {", "\x01;"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        load(files("words", signmap, c.script));
        EXPECT_EQ(stored(), c.statements) << c.script;
    }
}

// Numbers and words are taken as a C++ stream takes them with >>: each odd
// token in turn stands at each place of a one-object map, and the load must
// give what reading the same text with a stream gives (a read that fails
// leaving its target, and failing all later ones).
TEST_F(LoadMap, TokensAreReadAsAStreamReadsThem)
{
    // The numbers lie on both sides of the 16-bit and 32-bit limits, because cells are read as
    // 16-bit values and the column and row as int.
    const std::string tokens[] = {"5", "+5", "-0", "007", "5abc", "0x10", "1e3", "1.5", "2147483647",
                                  "2147483648", "-2147483648", "-2147483649", "32767", "32768", "-32768",
                                  "-32769", "99999999999999999999", "--5", "+-5", "-", "+", "abc", "\xa0" "5",
                                  "5\xa0", "\x01", "\xd9\xa3", std::string("7\0" "8", 3)};
    const char* blanks[] = {" ", "\t", "\n", "\v", "\f", "\r", "  \r\n"};
    int n = 0;
    for (const std::string& token : tokens)
        for (int place = 0; place < 6; place++, n++) {
            // Places 0 and 1 are the column and row, 2 is the name, 3 to 5 are the only cell. The
            // kind of blank moves on with n, so tokens meet different separators.
            std::string field[6] = {"1", "2", "a", "3", "4", "5"};
            field[place] = token;
            std::string text = "1";
            for (int i = 0; i < 3; i++)
                text += blanks[(n + i) % 7] + field[i];
            text += " 1 1 1 1";
            for (int i = 3; i < 6; i++)
                text += blanks[(n + i) % 7] + field[i];

            // The expected values start from the map as reset leaves it, since a failed read must
            // keep exactly those.
            reset();
            std::istringstream in(text);
            // Reads into a copy, because a failed >> can itself store 0 or the type's limit in its
            // target. With "5abc" as the column, 5 is read and "abc" is left for the row, which
            // fails, and so does all that follows.
            auto get = [&](auto& target) {
                auto value = target;
                if (in >> value)
                    target = value;
            };
            int count = map.npccount, x = 0, y = 0, width = map.mapwidth, height = map.mapheight;
            std::string name = "NULL";
            int16_t cell[3] = {0, 0, 0};
            get(count);
            get(x);
            get(y);
            get(name);
            // Both sizes go into the same two variables, so the second one wins.
            for (int* size : {&width, &height, &width, &height})
                get(*size);
            for (int16_t& value : cell)
                get(value);

            load(files("tokens", text));
            SCOPED_TRACE("token \"" + token + "\" at place " + std::to_string(place));
            EXPECT_EQ(map.npccount, count + 1);
            // A column such as 2147483647 is expected as keeptile returns it, not as the stream
            // read it.
            EXPECT_EQ(map.npc[1].x, keeptile(x));
            EXPECT_EQ(map.npc[1].y, keeptile(y));
            EXPECT_EQ(map.npc[1].name, name);
            EXPECT_EQ(map.mapwidth, width);
            EXPECT_EQ(map.mapheight, height);
            EXPECT_EQ(map.normaltile[0][0], cell[0]);
            EXPECT_EQ(map.toptile[0][0], cell[1]);
            EXPECT_EQ(map.tileheight[0][0], cell[2]);
        }
}

// The first load fills the table, so the second shows that a missing script clears every slot and
// not just the count.
TEST_F(LoadMap, MissingScriptFileGivesNoStatements)
{
    load(FIXTURES_DIR "/loadmap_sign");
    load(files("noscript", signmap));
    EXPECT_EQ(map.scriptlinecount, 0);
    for (const std::string& s : map.scriptline)
        ASSERT_EQ(s, "");
    EXPECT_EQ(map.npccount, 2);
    EXPECT_EQ(scriptname, "NULL");
}

// Flag 2 is set after both waits, so it is on only if neither held the run up. The custom
// statement leaves its target in autoscript for later instead of switching during the load.
TEST_F(LoadMap, InitRunsToItsEndWithoutWaitingSwitchingOrMoving)
{
    build6fix1 = true;
    load(files("init", signmap, "script init {\nwait 50;\ncustom other;\nset 1 on;\nwait -1;\nset 2 on;\n"));
    EXPECT_EQ(map.flag[1], 1);
    EXPECT_EQ(map.flag[2], 1);
    EXPECT_EQ(scriptname, "NULL");
    EXPECT_EQ(scripttime, 0);
    EXPECT_TRUE(map.runautoscript);
    EXPECT_EQ(map.autoscript, "other");
    EXPECT_TRUE(build6fix1);
}

// Flag 2 stands after the loop and stays 0, and the loop count left over shows that the run was
// stopped inside it.
TEST_F(LoadMap, EndlessInitRunIsCutShort)
{
    load(files("endless", signmap, "script init {\nset 1 on;\ndo 2000000000;\nloop;\nset 2 on;\n"));
    EXPECT_EQ(map.flag[1], 1);
    EXPECT_EQ(map.flag[2], 0);
    EXPECT_EQ(scriptname, "NULL");
    EXPECT_GT(scriptdocount, 0);
}

// Without a break, init ends where the next script statement begins.
TEST_F(LoadMap, InitEndsAtBreakAndAtItsRange)
{
    load(files("brk", signmap, "script init {\nset 1 on;\nbreak;\nset 2 on;\nscript x {\nset 3 on;\n"));
    EXPECT_EQ(map.flag[1], 1);
    EXPECT_EQ(map.flag[2], 0);
    EXPECT_EQ(map.flag[3], 0);
    EXPECT_EQ(scriptpos, 0);

    load(files("range", signmap, "script init {\nset 4 on;\nscript x {\nset 5 on;\n"));
    EXPECT_EQ(map.flag[4], 1);
    EXPECT_EQ(map.flag[5], 0);
}

// The count promises three objects but only one follows. Slots 2 and 3 are still reset to the
// defaults, which is why "old" and 7 must be gone, while the size and cells were never read and
// stay.
TEST_F(LoadMap, MapFileEndingEarlyKeepsTheEarlierMap)
{
    load(FIXTURES_DIR "/loadmap_sign");
    map.npc[2].name = "old";
    map.npc[2].x = 7;
    load(files("short", "3\n5 4 a\n"));
    EXPECT_EQ(map.npccount, 4);
    EXPECT_EQ(map.npc[1].name, "a");
    EXPECT_EQ(map.npc[1].x, 5);
    for (int i = 2; i <= 3; i++) {
        EXPECT_EQ(map.npc[i].name, "NULL");
        EXPECT_EQ(map.npc[i].x, 0);
        EXPECT_EQ(map.npc[i].hp, 3);
        EXPECT_DOUBLE_EQ(map.npc[i].thickness, 3.625);
    }
    EXPECT_EQ(map.mapwidth, 2);
    EXPECT_EQ(map.mapheight, 2);
    EXPECT_EQ(map.normaltile[0][1], -3);
}

TEST_F(LoadMap, AFailedReadFailsEveryLaterRead)
{
    load(FIXTURES_DIR "/loadmap_sign");
    // "x" stands where the column is expected: the row, the name, the size and the cells all keep their values.
    load(files("word", "1\nx 3 sign2\n5 5 5 5\n7 7 7\n"));
    EXPECT_EQ(map.npccount, 2);
    EXPECT_EQ(map.npc[1].name, "NULL");
    EXPECT_EQ(map.npc[1].y, 0);
    EXPECT_EQ(map.mapwidth, 2);
    EXPECT_EQ(map.normaltile[0][0], 1);

    // A cell value beyond 16 bits is a failed read too.
    load(files("wide", "0\n2 1 2 1\n9 9 9 70000 2 2\n"));
    // 70000 fails, so the 2 after it is not read either, and the top tile keeps the -1 of the
    // first map.
    EXPECT_EQ(map.normaltile[0][0], 9);
    EXPECT_EQ(map.normaltile[1][0], 1);
    EXPECT_EQ(map.toptile[1][0], -1);
}

// With no count to read, the old one is taken and one is added for object 0: 2 becomes 3. Each
// further load adds one more, so 200 of them would run past the table without the limit.
TEST_F(LoadMap, MissingMapFilesKeepTheCountInsideTheTable)
{
    load(FIXTURES_DIR "/loadmap_sign");
    load(dir + "/nothing");
    EXPECT_EQ(map.npccount, 3);
    EXPECT_EQ(map.mapwidth, 2);
    EXPECT_EQ(map.normaltile[0][1], -3);
    for (int i = 0; i < 200; i++)
        load(dir + "/nothing");
    EXPECT_EQ(map.npccount, maxnpcs);
}

// Object k goes to slot k + 1, so o101 fills the last slot. The eight after it must still be read,
// or their words would be taken for the size.
TEST_F(LoadMap, ObjectsBeyondTheTableAreReadAndDropped)
{
    std::string text = "110\n";
    for (int k = 0; k < 110; k++)
        text += std::to_string(k % 3) + " 0 o" + std::to_string(k) + "\n";
    text += "3 1 3 1\n1 -1 0 2 -1 0 3 -1 0\n";
    load(files("crowd", text));
    EXPECT_EQ(map.npccount, maxnpcs);
    EXPECT_EQ(map.npc[maxnpcs - 1].name, "o101");
    EXPECT_EQ(map.mapwidth, 3);
    EXPECT_EQ(map.mapheight, 1);
    EXPECT_EQ(map.normaltile[2][0], 3);

    // A count far beyond the file does not hang and stays inside the table.
    load(files("huge", "2000000000\n1 1 a\n"));
    EXPECT_EQ(map.npccount, maxnpcs);
    // A negative count reads no objects, so the size follows at once and object 0 is left alone.
    load(files("negative", "-5\n2 1 2 1\n4 -1 0 4 -1 0\n"));
    EXPECT_EQ(map.npccount, 1);
    EXPECT_EQ(map.mapwidth, 2);
}

// Sizes are held to 1 to 100. Cells past the limit must still be read: at width 120, stopping at
// column 99 would make row 1 begin with column 100 of row 0.
TEST_F(LoadMap, SizesAreCutIntoTheTable)
{
    struct Case {
        int width, height, expectwidth, expectheight;
    } cases[] = {{120, 2, 100, 2}, {3, 150, 3, 100}, {0, 0, 1, 1}, {-4, 2, 1, 2}, {100, 100, 100, 100}};
    for (const Case& c : cases) {
        std::string text = "0\n" + std::to_string(c.width) + " " + std::to_string(c.height) + "\n" +
                           std::to_string(c.width) + " " + std::to_string(c.height) + "\n";
        for (int y = 0; y < c.height; y++)
            for (int x = 0; x < c.width; x++)
                text += std::to_string(x) + " " + std::to_string(y) + " 0 ";
        load(files("cut", text));
        EXPECT_EQ(map.mapwidth, c.expectwidth) << c.width;
        EXPECT_EQ(map.mapheight, c.expectheight) << c.height;
        // Sizes of 0 or less write no cells, so there is nothing to compare.
        if (c.width > 1 && c.height > 1) {
            int lastx = c.expectwidth - 1, lasty = c.expectheight - 1;
            EXPECT_EQ(map.normaltile[lastx][lasty], lastx) << c.width;
            EXPECT_EQ(map.toptile[lastx][lasty], lasty) << c.width;
        }
    }
}

// The first 2000 statements are kept, numbered 0 to 1999, and the other 500 are dropped.
TEST_F(LoadMap, StatementsBeyondTheTableAreDropped)
{
    std::string script;
    for (int i = 0; i < 2500; i++)
        script += "wait " + std::to_string(i) + ";\n";
    load(files("long", signmap, script.c_str()));
    EXPECT_EQ(map.scriptlinecount, maxstatements);
    EXPECT_EQ(map.scriptline[maxstatements - 1], "wait 1999;");
}

}  // namespace
