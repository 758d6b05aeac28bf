/*
 * Tests the script commands that change objects, tiles, camera, fades, weather, sound and
 * pictures. WorldCommands calls a command function directly with an array of words and looks at
 * the map and the globals afterwards. WorldSound adds a silent sound driver to count playing
 * voices, and WorldScene sends statements through the script runner on a loaded map, where waits
 * and the order of statements count. The commands find their object through the globals hero and
 * scriptholder, so a test must set these before its call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/commands_scene.h"
#include "scriptengine/commands.h"

namespace {

using command = void (*)(mapclass&, std::string*, textboxclass&, imageclass&, soundclass&);

// Six objects on a 20 by 15 map; the holder is object 2 at tile (5, 5).
class WorldCommands : public commandscene
{
protected:
    void SetUp() override
    {
        commandscene::SetUp();
        map->mapwidth = 20;
        map->mapheight = 15;
        // Objects 0 to 5 are in use. Object 6 still exists in the array, so tests can see whether
        // a command wrongly reached it.
        map->npccount = 6;
        for (int i = 0; i < 6; i++) {
            map->npc[i].init(i, 1, 0, 0, 0, "obj" + std::to_string(i));
            // A holder without hit points is left alone by facehero and hit, so the objects start
            // alive.
            map->npc[i].hp = 3;
        }
        map->npc[2].x = 5;
        map->npc[2].y = 5;
        scriptholder = 2;
        // Clears the whole arrays, not just the 20 by 15 cells of the map, so layersclear() also
        // notices a write outside the map.
        for (int x = 0; x < maxmapsize; x++)
            for (int y = 0; y < maxmapsize; y++)
                map->normaltile[x][y] = map->toptile[x][y] = map->tileheight[x][y] = 0;
    }

    // Runs a command with the words after the command word.
    void call(command c, const std::vector<std::string>& args)
    {
        // Word 0, the place of the command word, stays empty. Words that are not given are empty
        // strings, which is how the tests pass a missing argument.
        std::string words[50];
        for (size_t i = 0; i < args.size() && i < 49; i++)
            words[i + 1] = args[i];
        c(*map, words, *textboxes, *images, sounds());
    }
    fieldobject& holder() { return map->npc[2]; }
    bool layersclear()
    {
        for (int x = 0; x < maxmapsize; x++)
            for (int y = 0; y < maxmapsize; y++)
                if (map->normaltile[x][y] || map->toptile[x][y] || map->tileheight[x][y])
                    return false;
        return true;
    }
};

TEST_F(WorldCommands, DirTurnsTheHolderTheHeroOrAnObject)
{
    // Target -1 means the holder, -2 the hero, and an empty word counts as object 0. A facing may
    // be a word or its number, such as 2 for left.
    struct Case {
        std::string facing, target;
        int object, dir;
    } cases[] = {
        {"left", "-1", 2, left}, {"2", "-1", 2, left}, {"up", "-2", 0, up},
        {"3", "5", 5, right},    {"right", "", 0, right}, {"down", "4", 4, down},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 6; i++)
            map->npc[i].dir = up;
        map->npc[4].dir = right;
        call(cmddir, {c.facing, c.target});
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(map->npc[i].dir, i == c.object ? c.dir : (i == 4 ? right : up))
                << "dir " << c.facing << " " << c.target << ", object " << i;
    }
}

TEST_F(WorldCommands, DirOutsideTheFacingsOrTheObjectsDoesNothing)
{
    // Target -2 now leads to object 7, so the check for objects in use must come after the hero
    // has been looked up.
    hero = 7;   // beyond the objects in use
    const std::vector<std::vector<std::string>> statements = {
        {"4", "1"}, {"-1", "1"}, {"Left", "1"}, {"up", "6"}, {"up", "-3"}, {"up", "102"}, {"up", "-2"},
    };
    for (const auto& words : statements) {
        call(cmddir, words);
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(map->npc[i].dir, down) << "dir " << words[0] << " " << words[1];
    }
}

TEST_F(WorldCommands, FaceheroTurnsTheHolderTowardsTheHero)
{
    struct Case {
        int herodir, holderdir;
    } cases[] = {{right, left}, {left, right}, {down, up}, {up, down}};
    for (const Case& c : cases) {
        map->npc[0].dir = c.herodir;
        // 7 is not a facing, so the expected value can only come from the command. A hero facing 9
        // has no opposite, and the holder then keeps its own.
        holder().dir = 7;
        call(cmdfacehero, {});
        EXPECT_EQ(holder().dir, c.holderdir) << "hero facing " << c.herodir;
    }
    map->npc[0].dir = 9;
    holder().dir = up;
    call(cmdfacehero, {});
    EXPECT_EQ(holder().dir, up);
}

TEST_F(WorldCommands, FaceheroForTheHeroItselfFollowsTheTestOrder)
{
    scriptholder = 0;
    // Holder and hero are the same object here, so a facing just written can be turned again by a
    // later test: right becomes left and then right once more, while left becomes right and stays.
    // The four facings therefore end in two.
    const int ends[4] = {down, down, right, right};
    for (int dir = 0; dir < 4; dir++) {
        map->npc[0].dir = dir;
        call(cmdfacehero, {});
        EXPECT_EQ(map->npc[0].dir, ends[dir]) << "facing " << dir;
    }
}

TEST_F(WorldCommands, FaceheroAndHitLeaveAHurtOrDeadHolderAlone)
{
    map->npc[0].dir = right;
    for (int hurt : {0, 20, -1}) {
        for (int hp : {0, -2, 1}) {
            // Skips the one healthy combination, in which both commands would act. Any hurttimer
            // other than 0 counts as hurt, -1 included.
            if (hurt == 0 && hp > 0)
                continue;
            holder().hurttimer = hurt;
            holder().hp = hp;
            holder().dir = down;
            call(cmdfacehero, {});
            call(cmdhit, {});
            EXPECT_EQ(holder().dir, down) << "hurt " << hurt << " hp " << hp;
            EXPECT_EQ(holder().hp, hp);
            EXPECT_EQ(holder().hurttimer, hurt);
            EXPECT_EQ(holder().x, 5);
        }
    }
}

TEST_F(WorldCommands, LockAndUnlockKeepOneWalkKindForTheWholeRun)
{
    // scriptwalktype is one global and not a value per object: lock copies the holder's walk kind
    // into it, and unlock writes it to whichever object is the holder by then.
    holder().walktype = wander;
    call(cmdlocknpc, {});
    EXPECT_EQ(holder().walktype, nomove);
    EXPECT_EQ(scriptwalktype, wander);
    call(cmdunlocknpc, {});
    EXPECT_EQ(holder().walktype, wander);

    // A second lock before the unlock stores the nomove of the first.
    call(cmdlocknpc, {});
    call(cmdlocknpc, {});
    call(cmdunlocknpc, {});
    EXPECT_EQ(holder().walktype, nomove);

    // A later holder gets the stored kind.
    holder().walktype = enemy;
    call(cmdlocknpc, {});
    scriptholder = 4;
    call(cmdunlocknpc, {});
    EXPECT_EQ(map->npc[4].walktype, enemy);
}

TEST_F(WorldCommands, MovementSetsTheWalkKindOfObjectsInUseOnly)
{
    call(cmdmovement, {"3", "5"});
    EXPECT_EQ(map->npc[3].walktype, walkonspot);
    call(cmdmovement, {"6", "1"});
    // Unlike dir, movement does not take -1 as the holder: object 2 keeps nomove.
    call(cmdmovement, {"-1", "1"});
    EXPECT_EQ(map->npc[6].walktype, 0);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(map->npc[i].walktype, i == 3 ? walkonspot : nomove);
}

TEST_F(WorldCommands, HolderCommandsWithoutAHolderInUseDoNothing)
{
    const command holdercommands[] = {cmdfacehero, cmdlocknpc, cmdunlocknpc, cmdmovenpc, cmdhit,
                                      cmdchangetile, cmdchangetop, cmdchangeheight};
    // Object 6 becomes a copy of a healthy holder at (5, 5), so a command that skipped the check
    // for objects in use would leave a visible change.
    map->npc[6] = map->npc[2];
    map->npc[6].walktype = wander;
    for (int h : {6, 102, 103, -1, 100000}) {
        scriptholder = h;
        for (command c : holdercommands)
            call(c, {"down", "8", "9"});
        // movenpc is among the commands, and without a holder it must not leave build6fix1 set.
        EXPECT_FALSE(build6fix1);
    }
    EXPECT_EQ(map->npc[6].walktype, wander);
    EXPECT_EQ(map->npc[6].hurttimer, 0);
    EXPECT_TRUE(layersclear());
}

TEST_F(WorldCommands, TileCommandsChangeTheCellAroundTheHolder)
{
    // The first two words are distances from the holder at (5, 5): 1 and 0 give cell (6, 5), and
    // -5 and 9 give (0, 14), which is the first column and the last row of the map. Negative tile
    // numbers and heights are stored with their sign.
    call(cmdchangetile, {"1", "0", "-5"});
    EXPECT_EQ(map->atpos(6, 5), -5);
    call(cmdchangetop, {"0", "-2", "17"});
    EXPECT_EQ(map->attop(5, 3), 17);
    call(cmdchangetop, {"0", "-2", "-1"});
    EXPECT_EQ(map->attop(5, 3), -1);
    call(cmdchangeheight, {"-5", "9", "4"});
    EXPECT_EQ(map->atheight(0, 14), 4);
    call(cmdchangeheight, {"-5", "9", "-3"});
    EXPECT_EQ(map->atheight(0, 14), -3);
}

TEST_F(WorldCommands, TileCommandsOutsideTheMapChangeNothing)
{
    holder().y = 0;
    // Row -1 above the holder, a column past the 20-column map, and distances
    // that would overflow an int.
    const std::vector<std::vector<std::string>> cells = {
        {"0", "-1"}, {"15", "0"}, {"2147483647", "0"}, {"0", "-2147483648"}, {"-6", "0"}};
    for (const auto& cell : cells)
        for (command c : {cmdchangetile, cmdchangetop, cmdchangeheight})
            call(c, {cell[0], cell[1], "7"});
    // Cell (20, 0) lies outside the map but may lie inside the arrays, and this scan covers it
    // too.
    EXPECT_TRUE(layersclear());
}

TEST_F(WorldCommands, TileNumbersOffTheSheetAreRefused)
{
    // Numbers are cut to 16 bits before they are checked: 65541 - 65536 = 5 is accepted, while
    // 40000 becomes -25536 and is refused. In both layers 299 is the highest number taken, and the
    // top layer keeps the wrapped -32768.
    struct Case {
        command c;
        std::string value;
        int stored;
    } cases[] = {
        {cmdchangetile, "299", 299}, {cmdchangetile, "-299", -299}, {cmdchangetile, "300", 0},
        {cmdchangetile, "-300", 0},  {cmdchangetile, "65541", 5},   {cmdchangetile, "40000", 0},
        {cmdchangetop, "299", 299},  {cmdchangetop, "-7", -7},      {cmdchangetop, "300", 0},
        {cmdchangetop, "32768", -32768},
    };
    for (const Case& c : cases) {
        // Both layers go back to 0, so a refused number shows as 0 and not as the value of the
        // case before.
        map->normaltile[6][5] = 0;
        map->toptile[6][5] = 0;
        call(c.c, {"1", "0", c.value});
        int got = c.c == cmdchangetile ? map->atpos(6, 5) : map->attop(6, 5);
        EXPECT_EQ(got, c.stored) << "value " << c.value;
    }
}

TEST_F(WorldCommands, NpcinitCountsFromTheFirstMapObject)
{
    // The first word is added to partysize, which is 1 at the start, so 0 means object 1 and the
    // hero at 0 is skipped.
    call(cmdnpcinit, {"0", "24", "1", "0", "0"});
    EXPECT_EQ(map->npc[1].sprite, 24);
    EXPECT_EQ(map->npc[1].walktype, wander);
    EXPECT_EQ(map->npc[0].sprite, 0);

    map->npc[3].thickness = 3.625;
    map->npc[4].thickness = 3.625;
    call(cmdnpcinit, {"2", "0", "0", "1", "1"});
    EXPECT_EQ(map->npc[3].triggertype, stepon);
    EXPECT_EQ(map->npc[3].solidtype, passthrough);
    // The object made passthrough loses its thickness, while the pushable one below keeps 3.625.
    EXPECT_EQ(map->npc[3].thickness, 0.0);
    call(cmdnpcinit, {"3", "12", "6", "2", "2"});
    EXPECT_EQ(map->npc[4].triggertype, bump);
    EXPECT_EQ(map->npc[4].solidtype, pushable);
    EXPECT_EQ(map->npc[4].walktype, enemy);
    EXPECT_EQ(map->npc[4].thickness, 3.625);

    // With a party of three, the same word 0 now means object 3.
    partysize = 3;
    call(cmdnpcinit, {"0", "36", "0", "0", "0"});
    EXPECT_EQ(map->npc[3].sprite, 36);
}

TEST_F(WorldCommands, NpcinitBeyondTheObjectsIsRefusedAnyBaseIsKept)
{
    // With partysize 1 these words lead to objects 6, -1 and, for the largest int, a sum that
    // would overflow. All three must be refused before anything is written.
    call(cmdnpcinit, {"5", "24", "1", "1", "1"});   // object 6 is not in use
    call(cmdnpcinit, {"-2", "24", "1", "1", "1"});
    call(cmdnpcinit, {"2147483647", "24", "1", "1", "1"});
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(map->npc[i].triggertype, talk) << i;

    // Sprite numbers are stored without a range check. Word -1 gives -1 + 1 = 0, so the hero can
    // be changed as well.
    struct Case {
        int n;
        std::string sprite;
        int kept;
    } cases[] = {
        {0, "192", 192}, {0, "204", 204}, {0, "-1", -1}, {0, "-500", -500}, {0, "100000", 100000},
        {-1, "168", 168}, {-1, "2147483647", 2147483647},
    };
    for (const Case& c : cases) {
        int i = c.n + partysize;
        // Reset before each case, so the values checked come from this call.
        map->npc[i].sprite = 0;
        map->npc[i].walktype = nomove;
        call(cmdnpcinit, {std::to_string(c.n), c.sprite, "5", "0", "0"});
        EXPECT_EQ(map->npc[i].sprite, c.kept) << "sprite " << c.sprite << " for object " << i;
        EXPECT_EQ(map->npc[i].walktype, walkonspot);
    }
}

TEST_F(WorldCommands, CameraGivesTheKeysAndStartsThePan)
{
    // -1 stands for the holder, object 2, and is read as a number, so -01 does the same. A tick
    // count below 1, or none, becomes 1, so a pan lasts at least one tick.
    struct Case {
        std::string n, s;
        int hero, ticks;
    } cases[] = {
        {"3", "20", 3, 20}, {"0", "1", 0, 1}, {"-1", "5", 2, 5}, {"-01", "5", 2, 5},
        {"4", "0", 4, 1},   {"1", "-7", 1, 1}, {"5", "", 5, 1},
    };
    for (const Case& c : cases) {
        // Cleared each time, so a true value afterwards shows that this call started a pan.
        map->camerapan = false;
        call(cmdcamera, {c.n, c.s});
        EXPECT_EQ(hero, c.hero) << "camera " << c.n << " " << c.s;
        EXPECT_TRUE(map->camerapan);
        EXPECT_EQ(map->camerapanticks, c.ticks);
    }
}

TEST_F(WorldCommands, CameraOnAnObjectNotInUseDoesNothing)
{
    // -2 does not mean the hero here as it does for dir; it is just an object that is not in use.
    for (std::string n : {"6", "-2", "200"}) {
        call(cmdcamera, {n, "10"});
        EXPECT_EQ(hero, 0);
        EXPECT_FALSE(map->camerapan);
    }
    // -1 now leads to a holder that is not in use, so the check must also cover the object the
    // word stands for.
    scriptholder = 6;
    call(cmdcamera, {"-1", "10"});
    EXPECT_EQ(hero, 0);
}

TEST_F(WorldCommands, FadesSetTheirLevelAndWait)
{
    // The level is how dark the screen is: fadeout starts at 0 and rises, fadein starts at 255 and
    // falls. Each command sets scripttime so that the script waits for the fade.
    call(cmdfadeout, {});
    EXPECT_TRUE(fadeon);
    EXPECT_EQ(fadelevel, 0);
    EXPECT_EQ(scripttime, fadeoutwait);
    call(cmdfadein, {});
    EXPECT_TRUE(fadeon);
    EXPECT_EQ(fadelevel, 255);
    EXPECT_EQ(scripttime, fadeinwait);
}

TEST_F(WorldCommands, BlackoutThenLightningClearsTheFadeAndFlashes)
{
    call(cmdblackout, {});
    EXPECT_TRUE(fadeon);
    EXPECT_EQ(fadelevel, 255);
    // blackout is dark at once, so the script does not wait.
    EXPECT_EQ(scripttime, 0);
    call(cmdlightning, {});
    EXPECT_FALSE(fadeon);
    EXPECT_EQ(fadelevel, 0);
    EXPECT_TRUE(lightning);
    EXPECT_EQ(lightningframe, 5);
}

TEST_F(WorldCommands, PicturesOffTheListAreRefused)
{
    call(cmdimage, {"10", "20", "4"});
    call(cmdimage, {"10", "20", "-1"});
    EXPECT_EQ(images->imagecount, 0);
    // Ten pictures fill the list, so even a valid picture number adds nothing.
    images->imagecount = 10;
    call(cmdimage, {"10", "20", "1"});
    EXPECT_EQ(images->imagecount, 10);
}

// A sound driver without output keeps every started voice allocated until
// stopped, so a probe sample's voice number tells how many voices are busy.
class WorldSound : public WorldCommands
{
protected:
    void SetUp() override
    {
        WorldCommands::SetUp();
        ASSERT_EQ(install_sound(DIGI_NONE, MIDI_NONE, nullptr), 0);
        rain = create_sample(8, 0, 11025, 64);
        effect = create_sample(8, 0, 11025, 64);
        probe = create_sample(8, 0, 11025, 64);
        // Rain gets a sample of its own, so stopping the rain does not stop the other effects. The
        // loaded samples are kept for TearDown.
        for (int i = 0; i < 6; i++) {
            loaded[i] = sounds().samples[i];
            sounds().samples[i] = i == rainsound ? rain : effect;
        }
    }
    void TearDown() override
    {
        // The driver goes first, so nothing is playing when the samples are exchanged. The loaded
        // ones return before the test samples are destroyed, so sounds() keeps no pointer to freed
        // memory.
        remove_sound();
        for (int i = 0; i < 6; i++)
            sounds().samples[i] = loaded[i];
        destroy_sample(rain);
        destroy_sample(effect);
        destroy_sample(probe);
        WorldCommands::TearDown();
    }
    int busyvoices()
    {
        // Voices are numbered from 0, so with two voices busy the probe gets number 2. It is
        // stopped at once so that it does not count itself next time, and it must be a sample of
        // its own, as stop_sample ends every voice playing that sample.
        int v = play_sample(probe, 255, 128, 1000, 0);
        stop_sample(probe);
        return v;
    }
    SAMPLE* rain = nullptr;
    SAMPLE* effect = nullptr;
    SAMPLE* probe = nullptr;
    SAMPLE* loaded[6] = {};
};

TEST_F(WorldSound, HitLightningAndPlaysoundPlayOnce)
{
    // The counts below are running totals, since no voice is freed in between: one for the blow,
    // two with lightning, three after sample 0 and four after sample 3.
    map->npc[0].dir = down;
    call(cmdhit, {});
    EXPECT_EQ(busyvoices(), 1);
    call(cmdhit, {});   // hurt now: no blow, no sound
    EXPECT_EQ(busyvoices(), 1);
    call(cmdlightning, {});
    EXPECT_EQ(busyvoices(), 2);
    for (std::string n : {"6", "-1", "100000", ""})
        call(cmdplaysound, {n});
    EXPECT_EQ(busyvoices(), 3) << "only the empty word, sample 0, plays";
    call(cmdplaysound, {"3"});
    EXPECT_EQ(busyvoices(), 4);
}

TEST_F(WorldSound, RainStartsAndStopsOneLoopOnlyWithAChange)
{
    call(cmdrain, {"on"});
    // The second "on" finds raining already true and must not start another loop.
    call(cmdrain, {"on"});
    EXPECT_TRUE(raining);
    EXPECT_EQ(busyvoices(), 1);
    call(cmdrain, {"On"});
    EXPECT_EQ(busyvoices(), 1);
    call(cmdrain, {"off"});
    EXPECT_FALSE(raining);
    EXPECT_EQ(busyvoices(), 0);
}

TEST_F(WorldSound, RainFollowsTheFlagThatTheSquareKeyToggles)
{
    // The square key started rain without a sound: "on" does nothing.
    raining = true;
    call(cmdrain, {"on"});
    EXPECT_EQ(busyvoices(), 0);
    // It stopped a scripted rain: the loop goes on and "off" does nothing.
    raining = false;
    call(cmdrain, {"on"});
    raining = false;
    call(cmdrain, {"off"});
    EXPECT_EQ(busyvoices(), 1);
}

TEST_F(WorldCommands, RainWithoutASampleOnlyTogglesTheWeather)
{
    // This fixture does not save the samples, so the test puts the pointer back itself.
    SAMPLE* loaded = sounds().samples[rainsound];
    sounds().samples[rainsound] = nullptr;
    call(cmdrain, {"on"});
    EXPECT_TRUE(raining);
    call(cmdrain, {"off"});
    EXPECT_FALSE(raining);
    sounds().samples[rainsound] = loaded;
}

// Scenes through the runner, on tests/fixtures/commands_world: objects 1 to 9
// are walker (5, 5), doomed (7, 5), cam (15, 12), victim (5, 9), fader and four
// fillers; the hero stands at (18, 1).
class WorldScene : public commandscene
{
protected:
    void SetUp() override
    {
        commandscene::SetUp();
        load("commands_world", 18, 1);
    }
    void run(const std::string& name, int holder)
    {
        start(name, holder);
        // The first tick already runs the script up to its first wait, so tests can look at the
        // results right after run().
        tick();
    }
    // Vertical position in pixels: tiles are 32 high, and yoffset is the distance from the
    // object's row.
    int pixely(int i) { return map->npc[i].y * 32 + map->npc[i].yoffset; }
};

TEST_F(WorldScene, MovenpcMovesTheHolderBeforeTheNextStatement)
{
    run("walker", 1);
    // The object started at 5 * 32 = 160 and has moved 8 pixels. Its row is already 6, so yoffset
    // is -24 and 6 * 32 - 24 gives 168. Statements that follow in the same tick therefore count
    // from row 6.
    EXPECT_EQ(pixely(1), 168);
    EXPECT_EQ(map->npc[1].y, 6);
    EXPECT_EQ(map->npc[1].dir, down);
    EXPECT_EQ(map->attop(5, 6), 9) << "the holder already stood in row 6";
    EXPECT_FALSE(build6fix1);
}

TEST_F(WorldScene, MovenpcWithoutAFacingWordResolvesTheOldTarget)
{
    // The target is set by hand as if left over from an earlier move. Without a facing word
    // movenpc uses it as it stands, so the object ends in row 7, two rows on, and keeps its
    // facing.
    fieldobject& o = map->npc[1];
    o.dir = left;
    o.newx = 5;
    o.newy = 7;
    o.newxoffset = 0;
    o.newyoffset = 0;
    run("walkback", 1);
    EXPECT_EQ(o.y, 7);
    EXPECT_EQ(o.dir, left);
}

TEST_F(WorldScene, ChangedTileBlocksTheNextMove)
{
    run("wall", 1);
    // The tile is changed first, and its negative number then blocks the step to the right. The
    // holder still turns, although it stays at x 5.
    EXPECT_EQ(map->atpos(6, 5), -5);
    EXPECT_EQ(map->npc[1].x, 5);
    EXPECT_EQ(map->npc[1].dir, right);
}

TEST_F(WorldScene, DeleteTheHolderAndTheScriptActsOnItsSuccessor)
{
    ASSERT_EQ(map->npccount, 10);
    run("doomed", 2);
    EXPECT_EQ(map->npccount, 9);
    // Deleting object 2 moves the later ones down by one, while the holder's index stays 2. The
    // next statement therefore turns cam, and f9 goes from slot 9 to slot 8.
    EXPECT_EQ(map->npc[2].name, "cam");
    EXPECT_EQ(map->npc[2].dir, left);
    EXPECT_EQ(map->npc[8].name, "f9");
}

TEST_F(WorldScene, DeleteBeyondTheCountRemovesTheLastObject)
{
    // A number past the end takes the last object, f9, and a negative one takes none.
    execute("delete 50;");
    EXPECT_EQ(map->npccount, 9);
    const char* names[9] = {"Orvent", "walker", "doomed", "cam", "victim", "fader", "f6", "f7", "f8"};
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(map->npc[i].name, names[i]);
    execute("delete -5;");
    EXPECT_EQ(map->npccount, 9);
}

TEST_F(WorldScene, NpcinitZeroIsTheFirstObjectOfTheMapFile)
{
    execute("npcinit 0 24 1 0 0;");
    EXPECT_EQ(map->npc[1].name, "walker");
    EXPECT_EQ(map->npc[1].sprite, 24);
    EXPECT_EQ(map->npc[1].walktype, wander);
    EXPECT_EQ(map->npc[1].thickness, 3.625);
    execute("npcinit 2 0 0 1 1;");
    EXPECT_EQ(map->npc[3].thickness, 0.0);
}

TEST_F(WorldScene, CameraLandsOnTheNewHeroInItsTwentiethTick)
{
    // The camera stands 288 pixels left of and 224 above the tile of its object: for (15, 12) that
    // is 480 - 288 = 192 and 384 - 224 = 160.
    const double tx = 15 * 32 - 288, ty = 12 * 32 - 224;
    run("cam", 1);
    EXPECT_EQ(hero, 3);
    // run() has used the first tick, so this reaches the 19th. The camera must still be more than
    // a pixel away then, and the next tick must land it and end the pan.
    ticks(18);
    EXPECT_TRUE(map->camerapan);
    EXPECT_GT(std::abs(map->camerax * 32 + map->cameraxoff - tx), 1.0);
    tick();
    EXPECT_FALSE(map->camerapan);
    EXPECT_NEAR(map->camerax * 32 + map->cameraxoff, tx, 1e-6);
    EXPECT_NEAR(map->cameray * 32 + map->camerayoff, ty, 1e-6);
}

TEST_F(WorldScene, HitPushesTheHolderTheHerosWayAndKeepsItsFacing)
{
    // Hero and victim face different ways to tell the two apart: the push follows the hero, up
    // from row 9 to row 8, and the victim still faces left.
    map->npc[0].dir = up;
    map->npc[4].dir = left;
    run("victim", 4);
    EXPECT_EQ(map->npc[4].y, 8);
    EXPECT_EQ(map->npc[4].x, 5);
    EXPECT_EQ(map->npc[4].dir, left);
    EXPECT_EQ(map->npc[4].hp, 2) << "the second hit finds it hurt";
    EXPECT_EQ(map->npc[4].hurttimer, 20);
    ticks(30);
    EXPECT_EQ(map->npc[4].hurttimer, 20) << "only the hero and enemies count it down";
}

TEST_F(WorldScene, FadesTakeThirteenTicksEach)
{
    // fader: fadeout; dir up -1; fadein; dir left -1;
    struct Phase {
        // The level moves by 20 a tick. Rising, it is 12 * 20 = 240 after twelve ticks, and the
        // next would give 260, so it stops at 255. Falling, it is 255 - 240 = 15 and then stops at
        // 0.
        int level12, level13, dirafter;
    } phases[] = {{240, 255, up}, {15, 0, left}};
    run("fader", 5);
    // The tick that runs the fadeout statement does not raise the level yet, so the thirteen ticks
    // are counted from here.
    EXPECT_EQ(fadelevel, 0);
    int dir = down;
    for (const Phase& p : phases) {
        ticks(12);
        EXPECT_EQ(fadelevel, p.level12);
        EXPECT_EQ(map->npc[5].dir, dir) << "still waiting";
        tick();
        EXPECT_EQ(fadelevel, p.level13);
        EXPECT_EQ(map->npc[5].dir, p.dirafter) << "the script goes on in the 13th tick";
        dir = p.dirafter;
    }
    EXPECT_FALSE(fadeon);
}

TEST_F(WorldScene, BlackoutThenLightningFlashesForSixTicks)
{
    execute("blackout;");
    EXPECT_TRUE(fadeon);
    execute("lightning;");
    EXPECT_FALSE(fadeon);
    // The flash is checked before each tick, so it must be visible six times and be gone after the
    // sixth tick.
    for (int t = 0; t < 6; t++) {
        EXPECT_TRUE(lightning) << t;
        tick();
    }
    EXPECT_FALSE(lightning);
}

TEST_F(WorldScene, PicturesComeAndGo)
{
    // The list holds ten pictures. The second word is the loop counter, so y 9 in the last entry
    // shows that the first ten were kept and the last two refused.
    for (int i = 0; i < 12; i++)
        execute("image 10 " + std::to_string(i) + " 2;");
    EXPECT_EQ(images->imagecount, 10);
    EXPECT_EQ(images->images[9].y, 9);
    EXPECT_EQ(images->images[9].picture, 2);
    execute("destroyimage;");
    EXPECT_EQ(images->imagecount, 0);
}

} // namespace
