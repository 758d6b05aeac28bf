#include <gtest/gtest.h>

#include <memory>

#include "display/soundclass.h"
#include "map/mapclass.h"
#include "shell/globals.h"
#include "testutil.h"

namespace {

soundclass& sounds()
{
    // One sound object serves all the tests; being local and static, it is built on first use and
    // not before main.
    static soundclass s;
    return s;
}

// A 20 by 15 map of passable cells at height 0, with the hero (object 0) at
// tile (5, 5) and the given number of further objects far away.
class Collision : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetgame();
        // Tests call SetUp again to start over, which destroys the old map. References taken
        // through o() before that call dangle and must be fetched again.
        map = std::make_unique<mapclass>();
        map->mapwidth = 20;
        map->mapheight = 15;
        map->npccount = 3;
        for (int i = 0; i < 3; i++) {
            map->npc[i].x = 15;
            map->npc[i].y = 1 + 4 * i;
            map->npc[i].hp = 3;
        }
        place(0, 5, 0, 5, 0);
        map->npc[0].hp = 15;
    }
    void place(int i, int x, int xoffset, int y, int yoffset)
    {
        fieldobject& o = map->npc[i];
        o.x = x;
        o.xoffset = xoffset;
        o.y = y;
        o.yoffset = yoffset;
    }
    // Boxes as the tick computes them, then the move and its test.
    int walk(int i, int dir, int pixels, bool commit)
    {
        // The boxes must come before the move. With false, move only fills the new position and
        // leaves x and y alone; passability then takes the step over if it is free and commit is
        // set.
        map->calculatecornercoor();
        map->npc[i].move(dir, pixels, false);
        return map->passability(i, sounds(), commit);
    }
    fieldobject& o(int i) { return map->npc[i]; }
    std::unique_ptr<mapclass> map;
};

// One mover (object 0 at tile (5, 5) walking right 8 pixels), one other
// object standing at the given tile, and the expected outcome.
struct scene
{
    const char* what;
    int moversolid, movertrigger, moverwalk;
    double moverheight;
    // A walk counter other than 0 marks a sliding block that is still under way and refuses a
    // push.
    int otherx, othersolid, othertrigger, otherwalk, otherwalkcounter;
    double otherheight;
    int wallx;       // an impassable cell in row 5, or -1
    int highx;       // a cell of height 2 in row 5, or -1
    bool commit;
    // The contact numbers are 0 for none, 1 for mapcontact, 2 for objectcontact and 3 for
    // touchcontact. contactobject also stays 0 when nothing was met, so it means something only
    // together with contact.
    int result, contact, contactobject;
    bool animated;
    int moverx, moverxoffset;  // where the mover stands afterwards
    int otherxafter, otherxoffsetafter;
};

const int O = -1; // no wall / no high cell

// A free step of 8 goes from pixel 160 to 168, written as tile 6, offset -24. A plain pushed
// object moves the same 8 pixels, from 192 to 200, or tile 7, offset -24, but a sliding block
// moves 16 and ends at offset -16. Probes report a touched or pushable object by its index without
// moving anything, and they record a wall as contact but not an object.
const scene scenes[] = {
    // what                       solid/trig/walk/h     other x, solid, trig, walk, wc, h   wall high commit  result contact co anim  mover    other
    {"free",                      solid, 0, 0, 0.0,      9, solid, 0, 0, 0, 0.0,            O, O, true,   -2, 0, 0, false, 6, -24,  9, 0},
    {"free probe",                solid, 0, 0, 0.0,      9, solid, 0, 0, 0, 0.0,            O, O, false,  -2, 0, 0, false, 5, 0,    9, 0},
    {"solid blocks",              solid, 0, 0, 0.0,      6, solid, 0, 0, 0, 0.0,            O, O, true,    1, 2, 1, true,  5, 0,    6, 0},
    {"solid blocks probe",        solid, 0, 0, 0.0,      6, solid, 0, 0, 0, 0.0,            O, O, false,   1, 0, 0, true,  5, 0,    6, 0},
    {"passthrough touches",       solid, 0, 0, 0.0,      6, passthrough, 0, 0, 0, 0.0,      O, O, true,   -2, 3, 1, false, 6, -24,  6, 0},
    {"passthrough probe",         solid, 0, 0, 0.0,      6, passthrough, 0, 0, 0, 0.0,      O, O, false,   1, 0, 0, false, 5, 0,    6, 0},
    {"mover passthrough",         passthrough, 0, 0, 0.0, 6, solid, 0, 0, 0, 0.0,           O, O, true,   -2, 3, 1, false, 6, -24,  6, 0},
    {"push moves",                solid, 0, 0, 0.0,      6, pushable, 0, 0, 0, 0.0,         O, O, true,   -2, 2, 1, false, 6, -24,  7, -24},
    {"push probe moves nothing",  solid, 0, 0, 0.0,      6, pushable, 0, 0, 0, 0.0,         O, O, false,   1, 0, 0, false, 5, 0,    6, 0},
    {"push against a wall",       solid, 0, 0, 0.0,      6, pushable, 0, 0, 0, 0.0,         7, O, true,    1, 2, 1, true,  5, 0,    6, 0},
    {"push onto a higher cell",   solid, 0, 0, 0.0,      6, pushable, 0, 0, 0, 0.0,         O, 7, true,    1, 2, 1, true,  5, 0,    6, 0},
    {"sliding block pushed",      solid, 0, 0, 0.0,      6, pushable, 0, slidingblock, 0, 0.0, O, O, true, -2, 2, 1, false, 6, -24,  7, -16},
    {"sliding block climbs",      solid, 0, 0, 0.0,      6, pushable, 0, slidingblock, 0, 0.0, O, 7, true, -2, 2, 1, false, 6, -24,  7, -16},
    {"sliding block at a wall",   solid, 0, 0, 0.0,      6, pushable, 0, slidingblock, 0, 0.0, 7, O, true,  1, 2, 1, true,  5, 0,    6, 0},
    {"sliding block sliding",     solid, 0, 0, 0.0,      6, pushable, 0, slidingblock, 1, 0.0, O, O, true,  1, 0, 0, true,  5, 0,    6, 0},
    {"pushable mover blocked",    pushable, 0, 0, 0.0,   6, solid, 0, 0, 0, 0.0,            O, O, true,    1, 2, 1, true,  5, 0,    6, 0},
    {"pushable against pushable", pushable, 0, 0, 0.0,   6, pushable, 0, 0, 0, 0.0,         O, O, true,    1, 2, 1, true,  5, 0,    6, 0},
    {"other kind has no effect",  solid, 0, 0, 0.0,      6, 5, 0, 0, 0, 0.0,                O, O, true,   -2, 0, 0, false, 6, -24,  6, 0},
    {"other ghost is never met",  solid, 0, 0, 0.0,      6, solid, ghost, 0, 0, 0.0,        O, O, true,   -2, 0, 0, false, 6, -24,  6, 0},
    {"met 3.625 above",           solid, 0, 0, 0.0,      6, solid, 0, 0, 0, 3.625,          O, O, true,    1, 2, 1, true,  5, 0,    6, 0},
    {"passed 3.75 above",         solid, 0, 0, 0.0,      6, solid, 0, 0, 0, 3.75,           O, O, true,   -2, 0, 0, false, 6, -24,  6, 0},
    {"passed 3.75 below",         solid, 0, 0, 3.75,     6, solid, 0, 0, 0, 0.0,            O, O, true,   -2, 0, 0, false, 6, -24,  6, 0},
    {"stepon met at any height",  solid, 0, 0, 0.0,      6, passthrough, stepon, 0, 0, 20.0, O, O, true,  -2, 3, 1, false, 6, -24,  6, 0},
    {"wall",                      solid, 0, 0, 0.0,      9, solid, 0, 0, 0, 0.0,            6, O, true,   -1, 1, 0, true,  5, 0,    9, 0},
    {"wall probe",                solid, 0, 0, 0.0,      9, solid, 0, 0, 0, 0.0,            6, O, false,  -1, 1, 0, true,  5, 0,    9, 0},
    {"higher cell",               solid, 0, 0, 0.0,      9, solid, 0, 0, 0, 0.0,            O, 6, true,   -1, 1, 0, true,  5, 0,    9, 0},
    {"cell at the mover's height", solid, 0, 0, 2.0,     9, solid, 0, 0, 0, 0.0,            O, 6, true,   -2, 0, 0, false, 6, -24,  9, 0},
    {"ghost through a wall",      solid, ghost, 0, 0.0,  9, solid, 0, 0, 0, 0.0,            6, O, true,   -2, 0, 0, false, 6, -24,  9, 0},
    {"ghost onto a higher cell",  solid, ghost, 0, 0.0,  9, solid, 0, 0, 0, 0.0,            O, 6, true,   -2, 0, 0, false, 6, -24,  9, 0},
    {"solid ghost still blocked", solid, ghost, 0, 0.0,  6, solid, 0, 0, 0, 0.0,            O, O, true,    1, 2, 1, true,  5, 0,    6, 0},
    {"sliding mover climbs",      pushable, 0, slidingblock, 0.0, 9, solid, 0, 0, 0, 0.0,   O, 6, true,   -2, 0, 0, false, 6, -24,  9, 0},
    {"sliding mover at a wall",   pushable, 0, slidingblock, 0.0, 9, solid, 0, 0, 0, 0.0,   6, O, true,   -1, 1, 0, true,  5, 0,    9, 0},
};

TEST_F(Collision, Scenes)
{
    for (const scene& s : scenes) {
        SCOPED_TRACE(s.what);
        // Each row needs a new map, because walls, heights and pushed objects would otherwise
        // carry over. The references below are taken after this call for the same reason.
        SetUp();
        fieldobject& mover = o(0);
        mover.solidtype = s.moversolid;
        mover.triggertype = s.movertrigger;
        mover.walktype = s.moverwalk;
        mover.height = s.moverheight;
        fieldobject& other = o(1);
        place(1, s.otherx, 0, 5, 0);
        other.solidtype = s.othersolid;
        other.triggertype = s.othertrigger;
        other.walktype = s.otherwalk;
        other.walkcounter = s.otherwalkcounter;
        other.height = s.otherheight;
        // Cells are changed only after both objects are placed and before walk, so the one call to
        // passability sees the finished scene.
        if (s.wallx >= 0)
            map->setnormal(s.wallx, 5, -3);
        if (s.highx >= 0)
            map->setheight(s.highx, 5, 2);

        EXPECT_EQ(walk(0, right, 8, s.commit), s.result);
        EXPECT_EQ(mover.contact, s.contact);
        EXPECT_EQ(mover.contactobject, s.contactobject);
        EXPECT_EQ(mover.animated, s.animated);
        EXPECT_EQ(mover.x, s.moverx);
        EXPECT_EQ(mover.xoffset, s.moverxoffset);
        EXPECT_EQ(mover.y, 5);
        EXPECT_EQ(other.x, s.otherxafter);
        EXPECT_EQ(other.xoffset, s.otherxoffsetafter);
        // The walk kinds in the table are not enemies, so bumping into an object must cost
        // nothing.
        EXPECT_EQ(mover.hp, 15);
        if (s.otherxafter != s.otherx || s.otherxoffsetafter != 0) {
            EXPECT_EQ(other.dir, right); // a pushed object faces the push
        }
    }
}

TEST_F(Collision, SlidingBlockPushedTwice)
{
    place(1, 6, 0, 5, 0);
    o(1).solidtype = pushable;
    o(1).walktype = slidingblock;
    ASSERT_EQ(walk(0, right, 8, true), -2);
    EXPECT_EQ(o(1).walkcounter, 1);
    EXPECT_EQ(o(1).x, 7);
    EXPECT_EQ(o(1).xoffset, -16);
    EXPECT_EQ(o(0).contact, objectcontact);

    // Still sliding: the next push is refused and leaves the contact alone.
    o(0).contact = touchcontact;
    // Cleared so that the check below shows the refused push setting it again; the first push left
    // it false.
    o(0).animated = false;
    // The boxes are not computed again, so object 1 is still met at 192..223 although it now
    // stands at 208. The mover goes from 168 to 176 and overlaps that old box.
    o(0).move(right, 8, false);
    EXPECT_EQ(map->passability(0, sounds(), true), 1);
    EXPECT_EQ(o(0).contact, touchcontact);
    EXPECT_TRUE(o(0).animated);
    EXPECT_EQ(o(1).x, 7);
    EXPECT_EQ(o(1).xoffset, -16);
}

TEST_F(Collision, BoxesAreHalfOpenAndOfTheTick)
{
    place(1, 6, 0, 5, 0); // box 192..223 by 160..191
    map->calculatecornercoor();
    // The two sides differ by a pixel. A mover at 161 covers 161..192 and is met for sharing
    // column 192 alone, while one at 223 shares only column 223 and is not. So the object is met
    // from 161 to 222, and the same holds for rows.
    struct { int left, top; bool met; } targets[] = {
        {192 + 31, 160, false}, {192 + 30, 160, true},  // from the right
        {192 - 31, 160, true},  {192 - 32, 160, false}, // from the left
        {192, 160 + 31, false}, {192, 160 + 30, true},  // from below
        {192, 160 - 31, true},  {192, 160 - 32, false}, // from above
    };
    for (auto& t : targets) {
        SCOPED_TRACE(testing::Message() << t.left << "," << t.top);
        fieldobject& m = o(0);
        // The target is written directly, without move, to hit exact pixels. A multiple of 32 gets
        // offset -32 here: 192 becomes tile 7, offset -32, the same pixel as tile 6, offset 0.
        m.x = m.newx = t.left / 32 + 1;
        m.xoffset = m.newxoffset = t.left - m.newx * 32;
        m.y = m.newy = t.top / 32 + 1;
        m.yoffset = m.newyoffset = t.top - m.newy * 32;
        // A probe, so that no target is committed and no contact with object 1 is recorded between
        // rows.
        EXPECT_EQ(map->passability(0, sounds(), false), t.met ? 1 : -2);
    }

    // Object 1 walked away earlier in the tick: its box still counts.
    o(1).x = 12;
    place(0, 5, 0, 5, 0);
    o(0).move(right, 8, false);
    EXPECT_EQ(map->passability(0, sounds(), true), 1);
}

TEST_F(Collision, FirstStepIntoAnObjectThirtyTwoPixelsAway)
{
    place(1, 6, 0, 5, 0);
    // The boxes 160..191 and 192..223 lie side by side without overlapping, so the very first step
    // of 8 must already be refused.
    EXPECT_EQ(walk(0, right, 8, true), 1);
    EXPECT_EQ(o(0).contact, objectcontact);
}

TEST_F(Collision, AClearedObjectMeetsNothingUntilTheNextTick)
{
    map->calculatecornercoor();
    map->clearnpc(1);
    // At the map's origin the hero would overlap a box whose corners had merely been set to zero,
    // so this also catches a cleared object being met there.
    place(0, 0, 0, 0, 0);
    // A move of 0 pixels still has to be made, since passability reads the new position and not x
    // and y.
    o(0).move(right, 0, false);
    EXPECT_EQ(map->passability(0, sounds(), true), -2);
}

TEST_F(Collision, MapEdgeBlocks)
{
    place(0, 0, 0, 0, 0);
    EXPECT_EQ(walk(0, left, 8, true), -1);
    EXPECT_EQ(o(0).contact, mapcontact);
    EXPECT_EQ(walk(0, up, 8, true), -1);
    // The last column and row of the 20 by 15 map. A blocked walk leaves the hero in place, so the
    // second direction starts from the same corner, and a single pixel beyond the edge is enough.
    place(0, 19, 0, 14, 0);
    EXPECT_EQ(walk(0, right, 8, true), -1);
    EXPECT_EQ(walk(0, down, 1, true), -1);
}

TEST_F(Collision, LaterObjectsOverwriteTheContact)
{
    place(1, 6, 0, 5, 0);
    o(1).solidtype = passthrough;
    place(2, 6, 0, 5, 0);
    o(2).solidtype = pushable;
    // Objects are met in index order: the touch of object 1 is recorded first, then the push of
    // object 2 replaces it. Neither stops the hero, so the result is -2.
    EXPECT_EQ(walk(0, right, 8, true), -2);
    EXPECT_EQ(o(0).contact, objectcontact);
    EXPECT_EQ(o(0).contactobject, 2);
    EXPECT_EQ(o(2).x, 7);
    EXPECT_EQ(o(2).xoffset, -24);
    // The pushed block's own test touched object 1.
    EXPECT_EQ(o(2).contact, touchcontact);
    EXPECT_EQ(o(2).contactobject, 1);
}

TEST_F(Collision, APushedBlockIsBlockedByItsPushersBoxOfTheTick)
{
    // The block starts at pixel 176 and would be pushed to 184..215, which still overlaps the
    // hero's box 160..191. Its own test therefore fails, and the hero stays too. A block a full
    // tile away goes to 200 and clears that box.
    place(1, 6, -16, 5, 0); // 16 pixels from the hero
    o(1).solidtype = pushable;
    EXPECT_EQ(walk(0, right, 8, true), 1);
    EXPECT_EQ(o(1).contact, objectcontact);
    EXPECT_EQ(o(1).contactobject, 0);
    EXPECT_EQ(o(1).xoffset, -16);
    EXPECT_EQ(o(0).x, 5);
}

TEST_F(Collision, BadMoverIndexIsBlockedAndWritesNothing)
{
    // An index outside the table gives the same answer as a wall, so a caller treats the step as
    // refused.
    EXPECT_EQ(map->passability(-1, sounds(), true), -1);
    EXPECT_EQ(map->passability(maxnpcs, sounds(), true), -1);
    EXPECT_EQ(map->passability(-2, sounds(), false), -1);
}

// Contact damage: an enemy (walk kind above 5) at tile (6, 5), the hero
// walking into it from (5, 5).
class ContactDamage : public Collision
{
protected:
    void SetUp() override
    {
        // The base must run first, because it builds the map that the enemy is then placed on.
        Collision::SetUp();
        place(1, 6, 0, 5, 0);
        o(1).walktype = enemy;
    }
    void expecthurt(int x, int xoffset)
    {
        EXPECT_EQ(o(0).x, x);
        EXPECT_EQ(o(0).xoffset, xoffset);
        // The hero is thrown to the left but keeps facing right, towards the enemy.
        EXPECT_EQ(o(0).dir, right);
        EXPECT_EQ(o(0).hurttimer, 70);
        EXPECT_EQ(o(0).hp, 14);
    }
};

TEST_F(ContactDamage, KnocksTheHeroBack)
{
    EXPECT_EQ(walk(0, right, 8, true), 1);
    expecthurt(4, 0);
    EXPECT_EQ(o(0).contact, objectcontact);
    EXPECT_EQ(o(0).contactobject, 1);
    EXPECT_TRUE(o(0).animated);
}

TEST_F(ContactDamage, AlsoInProbeModeAndWhenTheEnemyMoves)
{
    // Probe mode holds back the step, not the damage: the hero still lands a whole tile back, from
    // pixel 160 to 128.
    EXPECT_EQ(walk(0, right, 16, false), 1);
    expecthurt(4, 0);

    SetUp();
    // Only the enemy moves here, so nothing else turns the hero to the right, as expecthurt
    // demands.
    o(0).dir = right;
    // Two pixels bring the enemy to 190..221, over the hero's box that ends at 191. The result 0
    // is the hero's index, not a free way.
    EXPECT_EQ(walk(1, left, 2, true), 0);
    expecthurt(4, 0);
    EXPECT_EQ(o(1).contact, objectcontact);
    EXPECT_EQ(o(1).contactobject, 0);
}

TEST_F(ContactDamage, AgainstAWallTheHeroStaysAndStillPays)
{
    // This cell is where the knock-back would land, so the hero cannot be moved but still loses
    // its point and gets the timer.
    map->setnormal(4, 5, -1);
    EXPECT_EQ(walk(0, right, 8, true), 1);
    expecthurt(5, 0);
}

TEST_F(ContactDamage, NoneWhileHurtOrStriking)
{
    // Each row sets a single one of the three conditions, which shows that any of them alone
    // prevents the damage. The enemy still blocks the way.
    struct { const char* what; int herotimer, enemytimer; bool striking; } cases[] = {
        {"hero hurt", 1, 0, false}, {"enemy hurt", 0, 20, false}, {"striking", 0, 0, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        o(0).hurttimer = c.herotimer;
        o(1).hurttimer = c.enemytimer;
        // Set after SetUp, which resets the game's shared state.
        attacking = c.striking;
        EXPECT_EQ(walk(0, right, 8, true), 1);
        EXPECT_EQ(o(0).x, 5);
        EXPECT_EQ(o(0).hp, 15);
        EXPECT_EQ(o(0).hurttimer, c.herotimer);
    }
}

TEST_F(ContactDamage, OnlyTheHeroIsHurt)
{
    // Object 0 now walks into the enemy as an ordinary object, so neither it nor the real hero,
    // far away, may lose health.
    hero = 2;
    EXPECT_EQ(walk(0, right, 8, true), 1);
    EXPECT_EQ(o(0).x, 5);
    EXPECT_EQ(o(0).hp, 15);
    EXPECT_EQ(o(2).hp, 3);
}

TEST_F(ContactDamage, KnockBackBetweenTwoEnemiesEndsAfterTwoHits)
{
    // A second enemy where the knock-back would land: it knocks the hero
    // back towards the first, where the chain is cut.
    place(2, 4, -16, 5, 0);
    o(2).walktype = enemy;
    EXPECT_EQ(walk(0, right, 8, true), 1);
    EXPECT_EQ(o(0).x, 5);
    EXPECT_EQ(o(0).xoffset, 0);
    EXPECT_EQ(o(0).dir, right);
    EXPECT_EQ(o(0).hurttimer, 70);
    EXPECT_EQ(o(0).hp, 13);
    EXPECT_EQ(o(0).contact, objectcontact);
    EXPECT_EQ(o(0).contactobject, 1);
}

// The cut is our choice, and it also ends chains that would end by
// themselves. Here a sliding block lies where the first knock-back throws the
// hero, with an enemy he passes through behind it: the first knock-back
// pushes the block and meets the enemy, the second throws him back into the
// first enemy, and a third would find the block sliding and stop there, at
// 12 hit points. The cut ends the chain at the second, at 13.
TEST_F(ContactDamage, TheChainIsCutAtTheSecondKnockBackEvenWhereItWouldEnd)
{
    map->npccount = 4;
    place(2, 4, 0, 5, 0);
    o(2).solidtype = pushable;
    o(2).walktype = slidingblock;
    place(3, 4, 0, 5, 0);
    o(3).walktype = enemy;
    o(3).solidtype = passthrough;
    EXPECT_EQ(walk(0, right, 8, true), 1);
    EXPECT_EQ(o(0).hp, 13);
    EXPECT_EQ(o(0).hurttimer, 70);
    EXPECT_EQ(o(0).x * 32 + o(0).xoffset, 5 * 32);
    EXPECT_EQ(o(0).dir, right);
    // The first knock-back pushed the block, which slides.
    EXPECT_EQ(o(2).walkcounter, 1);
    EXPECT_EQ(o(2).x * 32 + o(2).xoffset, 4 * 32 - 16);
}

TEST_F(ContactDamage, HeroPassingThroughAnEnemyStaysWhereTheKnockBackPutIt)
{
    o(1).solidtype = passthrough;
    // The way counts as free, yet the step to tile 6, offset -24 must not be committed afterwards,
    // or it would undo the knock-back.
    EXPECT_EQ(walk(0, right, 8, true), -2);
    expecthurt(4, 0);
    EXPECT_EQ(o(0).contact, touchcontact);
    EXPECT_EQ(o(0).contactobject, 1);

    // Knocked back against a wall: it stays where it stood, not at the target.
    SetUp();
    o(1).solidtype = passthrough;
    map->setnormal(4, 5, -1);
    EXPECT_EQ(walk(0, right, 8, true), -2);
    expecthurt(5, 0);
}

} // namespace
