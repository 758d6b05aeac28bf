/*
 * Runs game ticks on a tile field and checks, tick by tick, how swings, effects, wanderers,
 * sliding blocks and enemies change. A test sets up objects and globals by hand, drives them
 * through tick with the keys given, or calls effects, behaviours or thunderbirth directly, and
 * then reads map->npc and globals such as attacking and lightning. Positions are compared in map
 * pixels, 32 to a tile. Tests with a table of cases call SetUp again for each one, so that no case
 * starts from the objects and globals the last one left.
 */
#include <cstdlib>

#include "fieldfixture.h"
#include "shell/behaviour.h"
#include "shell/hero.h"

namespace {

class Behaviour : public fieldtest
{
protected:
    void SetUp() override
    {
        fieldtest::SetUp();
        field(40, 40);
    }
    // An enemy as a script's npcinit leaves it: not yet born.
    int enemyat(int x, int y)
    {
        int i = place(x, y, "beast", enemy);
        // A sprite of -1 is what marks the enemy as unborn; tests that need it chasing, recoiling
        // or dying from the start set 108 instead and so skip the birth.
        map->npc[i].sprite = -1;
        return i;
    }
};

TEST_F(Behaviour, SwingShowsItsFramesForTwelveTicks)
{
    // The pose trails the effect by one tick: pose[t] is 12 + effectframe[t - 1]. In the third
    // tick (t = 2) that is 12 + effectframe[1] = 13, while the effect has shown frame 1 since the
    // tick before.
    const int effectframe[11] = {0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
    const int pose[12] = {12, 12, 13, 13, 14, 14, 14, 14, 14, 14, 14, 14};
    map->npc[0].dir = down;
    // The key is given for the first tick only; the swing has to run through the other eleven
    // without it.
    tick({KEY_RCONTROL});
    for (int t = 0; t < 12; t++) {
        if (t > 0)
            tick({});
        EXPECT_EQ(map->npc[0].frame, pose[t]) << "tick " << t + 1;
        if (t < 11) {
            ASSERT_EQ(map->npc[0].effectcount, 1) << "tick " << t + 1;
            EXPECT_EQ(map->npc[0].effect[0].frame, effectframe[t]) << "tick " << t + 1;
            EXPECT_TRUE(attacking && playerlock);
        }
    }
    EXPECT_EQ(map->npc[0].effectcount, 0);
    EXPECT_FALSE(attacking);
    EXPECT_FALSE(playerlock);
}

TEST_F(Behaviour, SwingWhoseAttackEndedGoesWithoutAdvancing)
{
    // The third argument is 1 here and 0 for the plain effects of the next test; only this kind
    // depends on attacking. With the flag down, the first call drops the effect and must leave the
    // object's frame at 5.
    map->npc[0].addeffect(0, 0, 1, 0, 2, 2, 8, true);
    map->npc[0].frame = 5;
    attacking = false;
    effects(*map);
    EXPECT_EQ(map->npc[0].effectcount, 0);
    EXPECT_EQ(map->npc[0].frame, 5);
}

TEST_F(Behaviour, PlainEffectLastsItsFramesThenGoes)
{
    // Each frame before the last stays for framedelay ticks and the last one for lastdelay: 2 * 3
    // + 5 = 11 and 1 * 1 + 1 = 2. An effect whose last frame is 0 lasts framedelay instead, so the
    // second case takes 4 ticks, not 9.
    struct Case {
        int lastframe, framedelay, lastdelay, ticks;
    } cases[] = {{2, 3, 5, 11}, {0, 4, 9, 4}, {1, 1, 1, 2}};
    for (const Case& c : cases) {
        SetUp();
        map->npc[0].addeffect(0, 0, 0, 0, c.lastframe, c.framedelay, c.lastdelay, true);
        int t = 0;
        // The limit of 100 turns an effect that never ends into a failed comparison instead of a
        // hang.
        while (map->npc[0].effectcount > 0 && t < 100) {
            effects(*map);
            t++;
        }
        EXPECT_EQ(t, c.ticks) << c.lastframe << " " << c.framedelay << " " << c.lastdelay;
        EXPECT_FALSE(attacking);
    }
}

TEST_F(Behaviour, WandererTurnsThenTakes24StepsOf2Pixels)
{
    srand(7);
    int w = place(20, 20, "walker", wander);
    for (int cycle = 0; cycle < 2; cycle++) {
        int x0 = px(w), y0 = py(w);
        // The tick that picks a direction only turns the object and loads the counter, so a full
        // cycle is 25 ticks: one turn and 24 steps.
        tick();
        EXPECT_EQ(map->npc[w].walkcounter, 24);
        EXPECT_EQ(px(w), x0);
        EXPECT_EQ(py(w), y0);
        int d = map->npc[w].dir;
        for (int t = 0; t < 24; t++)
            tick();
        EXPECT_EQ(map->npc[w].walkcounter, 0);
        // Indexed by dir, in the order down, up, left, right; 24 steps of 2 pixels make 48.
        // Looking the distance up by the direction taken keeps the test independent of what rand
        // returns.
        const int dx[4] = {0, 0, -48, 48}, dy[4] = {48, -48, 0, 0};
        EXPECT_EQ(px(w) - x0, dx[d]) << "cycle " << cycle;
        EXPECT_EQ(py(w) - y0, dy[d]) << "cycle " << cycle;
    }
}

TEST_F(Behaviour, BoxedInWandererStillTurnsEvery25Ticks)
{
    field(1, 1);
    map->npc[0].x = map->npc[0].y = 0;
    int w = place(0, 0, "walker", wander);
    // The counter runs down although no step succeeds on the single tile, so turns fall on ticks
    // 1, 26 and 51.
    for (int t = 1; t <= 51; t++) {
        tick();
        int expected = (t - 1) % 25 == 0 ? 24 : 24 - (t - 1) % 25;
        EXPECT_EQ(map->npc[w].walkcounter, expected) << "tick " << t;
    }
    EXPECT_EQ(px(w), 0);
}

TEST_F(Behaviour, PushedSlidingBlockSlidesToTheWall)
{
    struct Case {
        int blockx;                  // the hero stands just left of it
        std::vector<int> positions;  // the block's pixel x after each tick
    } cases[] = {
        // 16 by the push and 16 by the slide in the first tick, then 16 per tick to the edge
        {2, {96, 112, 128, 144, 160, 176, 192, 208, 224, 240, 256, 272, 288, 288, 288}},
        {9, {288, 288}},
    };
    for (const Case& c : cases) {
        SetUp();
        field(10, 3);
        map->npc[0].x = c.blockx - 1;
        map->npc[0].y = 1;
        int b = place(c.blockx, 1, "block", slidingblock, pushable);
        tick({KEY_RIGHT});
        for (size_t t = 0; t < c.positions.size(); t++) {
            if (t > 0)
                tick({});
            EXPECT_EQ(px(b), c.positions[t]) << "block at " << c.blockx << ", tick " << t;
            EXPECT_EQ(py(b), 32);
        }
        // A block with a non-zero walkcounter refuses further pushes, so the counter must return
        // to 0 at the wall.
        EXPECT_EQ(map->npc[b].walkcounter, 0) << "the slide ended";
    }
}

TEST_F(Behaviour, EnemyIsBornWithinFiveRowsAndSevenColumns)
{
    // The limits are inclusive and count in both directions: 7 columns and 5 rows away is still
    // born, 8 columns or 6 rows is not.
    struct Case {
        int dx, dy;
        bool born;
    } cases[] = {{7, 5, true}, {-7, -5, true}, {0, 0, true}, {8, 0, false}, {0, 6, false}, {-8, 3, false}};
    for (const Case& c : cases) {
        SetUp();
        map->npc[0].x = map->npc[0].y = 20;
        int e = enemyat(20 + c.dx, 20 + c.dy);
        map->npc[e].hp = 9;
        tick();
        EXPECT_EQ(map->npc[e].sprite, c.born ? 108 : -1) << c.dx << "," << c.dy;
        // Birth overwrites the hit points, so the 9 set above becomes 3; an enemy out of range
        // keeps its 9.
        EXPECT_EQ(map->npc[e].hp, c.born ? 3 : 9);
        EXPECT_EQ(lightning, c.born);
        EXPECT_EQ(lightningframe, c.born ? 4 : 0);
    }
}

TEST_F(Behaviour, BornEnemyChasesRowThenColumnInTheSameTick)
{
    map->npc[0].x = map->npc[0].y = 20;
    int e = enemyat(27, 25);
    tick();
    // Both steps belong to the tick of the birth: 2 pixels up towards row 20, then 2 left towards
    // column 20. The column step comes last and so decides dir.
    EXPECT_EQ(px(e), 27 * 32 - 2);
    EXPECT_EQ(py(e), 25 * 32 - 2);
    EXPECT_EQ(map->npc[e].dir, left) << "faces the last step asked";
}

TEST_F(Behaviour, EnemyInTheHerosRowOnlyMovesSideways)
{
    map->npc[0].x = map->npc[0].y = 20;
    int e = enemyat(16, 20);
    for (int t = 0; t < 10; t++)
        tick();
    // The tick of the birth already moves it, so ten ticks give 10 * 2 = 20 pixels.
    EXPECT_EQ(px(e), 16 * 32 + 20);
    EXPECT_EQ(py(e), 20 * 32);
    EXPECT_EQ(map->npc[e].dir, right);
}

TEST_F(Behaviour, EnemyBornFromAMapFileStaysInItsRow)
{
    // The reader leaves the move target at (0, 0); tile (0, 0) is free.
    std::string dir = tempdir();
    std::string cells;
    for (int i = 0; i < 20 * 15; i++)
        cells += "1 -1 0\n";
    writefile(dir + "/field.map", "1\n10 5 beast\n20 15 20 15\n" + cells);
    map->loadmap(dir + "/field", *textboxes, *images, sounds());
    ASSERT_EQ(map->npccount, 2);
    map->npc[1].walktype = enemy;
    map->npc[1].sprite = -1;
    map->npc[0].x = 12;
    map->npc[0].y = 5;
    tick();
    ASSERT_EQ(map->npc[1].sprite, 108);
    // With no row step to take, a stale target row of 0 must not be committed; nothing at the free
    // tile (0, 0) would block such a jump.
    EXPECT_EQ(py(1), 5 * 32);
    EXPECT_EQ(px(1), 10 * 32 + 2);
    tick();
    EXPECT_EQ(py(1), 5 * 32);
    EXPECT_EQ(px(1), 10 * 32 + 4);
}

TEST_F(Behaviour, EnemyDoesNotReturnToWhereABlockedPushAimed)
{
    // The hero pushes a pushable, recoiling enemy against a guard; the push is blocked.
    map->npc[0].x = 9;
    map->npc[0].y = 5;
    int e = enemyat(10, 5);
    map->npc[e].sprite = 108;
    map->npc[e].solidtype = pushable;
    // Two ticks of recoil keep the enemy from chasing during the push, and also keep the contact
    // from hurting the hero and knocking him back.
    map->npc[e].hurttimer = 2;
    int guard = place(11, 5, "guard");
    tick({KEY_RIGHT});
    ASSERT_EQ(px(e), 320) << "the push was blocked";
    ASSERT_EQ(map->npc[e].newx * 32 + map->npc[e].newxoffset, 328) << "its target still aims there";
    // The guard leaves (as a script's delete would), the recoil ends, the chase begins.
    map->removenpc(guard);
    map->npc[0].x = 14;
    tick({});
    EXPECT_EQ(map->npc[e].hurttimer, 0);
    tick({});
    EXPECT_EQ(py(e), 160);
    EXPECT_EQ(px(e), 322) << "one 2-pixel step towards the hero, no jump to 328";
}

TEST_F(Behaviour, StruckEnemyRecoilsForItsHurtTime)
{
    map->npc[0].x = map->npc[0].y = 20;
    int e = enemyat(16, 20);
    map->npc[e].sprite = 108;
    map->npc[e].hurttimer = 20;
    for (int t = 0; t < 20; t++) {
        tick();
        EXPECT_EQ(map->npc[e].frame, 12);
    }
    EXPECT_EQ(px(e), 16 * 32);
    // The timer reaches 0 in the twentieth tick, still without a step; the chase starts in the one
    // after.
    tick();
    EXPECT_EQ(px(e), 16 * 32 + 2);
}

TEST_F(Behaviour, DyingEnemyTakesThirteenTicksThenIsRemoved)
{
    map->npc[0].x = map->npc[0].y = 20;
    int e = enemyat(18, 20);
    map->npc[e].sprite = 108;
    map->npc[e].hp = 0;
    map->npc[e].hurttimer = 4;   // the death goes before the recoil
    int next = place(30, 30, "walker", wander);
    int last = place(10, 10, "walker2", wander);
    ASSERT_EQ(next, e + 1);
    const int frames[12] = {0, 0, 0, 0, 0, 0, 13, 13, 13, 14, 14, 14};
    for (int t = 0; t < 12; t++) {
        tick();
        ASSERT_EQ(map->npccount, 4);
        EXPECT_EQ(map->npc[e].frame, frames[t]) << "tick " << t + 1;
        // The hit points serve as the death clock: they fall by one per tick from 0 to -12, and
        // the thirteenth tick removes the object.
        EXPECT_EQ(map->npc[e].hp, -1 - t);
        EXPECT_EQ(px(e), 18 * 32) << "a dying enemy does not chase";
    }
    // Clearing both counters makes a turn visible in the next tick: a walker whose behaviour runs
    // jumps to 24, one that is passed over stays at 0.
    map->npc[next].walkcounter = 0;
    map->npc[last].walkcounter = 0;
    tick();
    ASSERT_EQ(map->npccount, 3);
    // Removal moves later objects down one index while the loop goes on to the next, so "walker"
    // misses this tick and "walker2", now at e + 1, does not.
    EXPECT_EQ(map->npc[e].name, "walker");
    EXPECT_EQ(map->npc[e].walkcounter, 0) << "moved into the freed slot: no behaviour this tick";
    EXPECT_EQ(map->npc[e + 1].name, "walker2");
    EXPECT_EQ(map->npc[e + 1].walkcounter, 24);
    tick();
    EXPECT_EQ(map->npc[e].walkcounter, 24);
}

TEST_F(Behaviour, EnemyIgnoresAHeroBeyondTheArray)
{
    int e = enemyat(6, 5);
    hero = 103;
    thunderbirth(e, *map, sounds());
    behaviours(*map, sounds());
    EXPECT_EQ(map->npc[e].sprite, -1);
    // Nothing is compared after this call; an object index outside the array simply has to return.
    thunderbirth(200, *map, sounds());
}

TEST_F(Behaviour, MenuModeStopsEveryFieldStep)
{
    srand(3);
    int w = place(10, 10, "walker", wander);
    int e = enemyat(7, 5);
    map->npc[e].sprite = 108;
    map->npc[e].hp = 0;
    // Each value set here would change in a field tick: the jump, the effect's delay, the walker's
    // counter and the dying enemy's hit points. Only hurttimer may run, from 10 to 5 in five
    // ticks.
    fieldobject& h = map->npc[0];
    h.jumping = true;
    h.jumppower = 4;
    h.jumpdelay = 1;
    h.height = 1.0;
    h.hurttimer = 10;
    h.addeffect(0, 0, 0, 0, 3, 5, 5, true);
    gametype = menumode;
    controltype = menucontrol;
    for (int t = 0; t < 5; t++)
        tick({KEY_LEFT, KEY_RSHIFT});
    EXPECT_EQ(px(0), 160);
    EXPECT_EQ(h.height, 1.0);
    EXPECT_EQ(h.jumppower, 4);
    EXPECT_EQ(h.effect[0].delay, 5);
    EXPECT_EQ(map->npc[w].walkcounter, 0);
    EXPECT_EQ(map->npc[e].hp, 0);
    EXPECT_EQ(map->npccount, 3);
    EXPECT_EQ(h.hurttimer, 5) << "the hurt blink goes on";
}

}  // namespace
