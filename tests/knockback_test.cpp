// Contact damage through real ticks: shades chasing a hero who stands still.
#include "fieldfixture.h"

namespace {

class Knockback : public fieldtest
{
protected:
    // A shade already born, so it chases from the first tick.
    int shade(int x, int y)
    {
        int i = place(x, y, "shade", enemy);
        map->npc[i].sprite = 108;
        return i;
    }
    // Ticks until the hero is first hurt; -1 if not within the limit.
    int untilhurt(int limit)
    {
        for (int t = 1; t <= limit; t++) {
            tick({});
            if (map->npc[0].hp < 15)
                return t;
        }
        return -1;
    }
    fieldobject& h() { return map->npc[0]; }
};

// A shade coming up from two rows below reaches the hero after sixteen
// ticks. Facing it, he is knocked back once, away from it. Facing away, his
// knock-back runs into the shade behind him, which knocks him back again
// before either blow is counted; he pays for both.
TEST_F(Knockback, ShadeFromBelowAtFirstContact)
{
    const struct {
        const char* what;
        int dir;
        bool wall;  // an impassable cell above the hero
        int hp, row;
    } cases[] = {
        {"facing it", down, false, 14, 4},
        {"facing it, wall behind", down, true, 14, 5},
        {"facing away", up, false, 13, 4},
        {"facing away, wall ahead", up, true, 13, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        h().dir = c.dir;
        if (c.wall)
            wall(5, 4);
        shade(5, 7);
        EXPECT_EQ(untilhurt(50), 17);
        EXPECT_EQ(h().hp, c.hp);
        EXPECT_EQ(px(0), 5 * 32);
        EXPECT_EQ(py(0), c.row * 32);
        EXPECT_EQ(h().dir, c.dir);
        EXPECT_EQ(h().hurttimer, 70);
    }
}

TEST_F(Knockback, ShadeFromBehindDrivesTheHeroUp)
{
    h().dir = up;
    shade(5, 7);
    for (int t = 0; t < 200; t++)
        tick({});
    EXPECT_EQ(h().hp, 9);
    EXPECT_EQ(py(0), 2 * 32);
}

// Between two shades the chain would go back and forth for ever; the hero
// is knocked back twice, pays for both, and the tick goes on.
TEST_F(Knockback, BetweenTwoShadesTheChainEndsAfterTwoKnockBacks)
{
    h().dir = right;
    shade(4, 5);
    shade(6, 5);
    EXPECT_EQ(untilhurt(5), 1);
    EXPECT_EQ(h().hp, 13);
    EXPECT_EQ(px(0), 5 * 32);
    EXPECT_EQ(py(0), 5 * 32);
    EXPECT_EQ(h().dir, right);
    EXPECT_EQ(h().hurttimer, 70);
    tick({});
    EXPECT_EQ(h().hp, 13);
}

// While the sword swings, a shade's contact does no harm; once the swing
// has ended it does.
TEST_F(Knockback, NoDamageDuringASwing)
{
    h().dir = up;
    shade(5, 7);
    for (int t = 1; t < 10; t++)
        tick({});
    tick({KEY_RCONTROL});
    for (int t = 11; attacking; t++) {
        ASSERT_LT(t, 30);
        EXPECT_EQ(h().hp, 15) << "tick " << t;
        tick({});
    }
    EXPECT_EQ(untilhurt(20), 1) << "the shade stood against the hero all through the swing";
}

} // namespace
