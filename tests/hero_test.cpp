/*
 * Runs the hero through single logic ticks and checks swinging, talking, walking, jumping, the
 * weather and menu keys and the hurt blink. Tests place objects, set the shared globals, pass the
 * keys held during one tick, then read object 0 and the globals back. A key missing from the next
 * tick call counts as released, which is why an empty tick stands between two presses of the same
 * key. Object 0 starts at cell (5, 5), pixel (160, 160), with tiles of 32 pixels.
 */
#include <cmath>

#include "fieldfixture.h"
#include "shell/hero.h"

namespace {

class Hero : public fieldtest
{
protected:
    fieldobject& h() { return map->npc[0]; }
};

// bob's scripts wait, so the one that started is still running after the tick.
const std::vector<std::string> bobscripts = {"script bob {", "wait 10;", "script bob_attack {", "wait 20;"};

// The two distances bracket the two reaches: a look of 16 pixels finds bob at 192 but not at 208,
// while the 32 pixels of a swing find him at both. The swing starts the script whose name ends in
// _attack, the talk the plain one.
TEST_F(Hero, ConfirmStartsTheScriptOfTheTalkerAheadInTheSameTick)
{
    struct Case {
        const char* what;
        bool locked;   // a script's lockhero: no swing, a 16-pixel look
        int bobx;      // bob's left edge; the hero's box starts at pixel 160
        const char* script;
        int wait;
    } cases[] = {
        {"free hero strikes", false, 192, "bob_attack", 20},
        {"locked hero talks", true, 192, "bob", 10},
        {"swing reaches 32 pixels", false, 208, "bob_attack", 20},
        {"talk reaches 16 pixels", true, 208, "NULL", 0},
    };
    for (const Case& c : cases) {
        // GoogleTest calls SetUp once per test, so each further case has to call it again or it
        // would inherit the lock, script and effects of the case before.
        SetUp();
        statements(bobscripts);
        h().dir = right;
        int bob = place(0, 5, "bob");
        atpixel(bob, c.bobx, 160);
        playerlock = c.locked;
        tick({KEY_RCONTROL});
        EXPECT_EQ(scriptname, c.script) << c.what;
        EXPECT_EQ(scripttime, c.wait) << c.what;
        EXPECT_EQ(attacking, !c.locked) << c.what;
        EXPECT_EQ(h().effectcount, c.locked ? 0 : 1) << c.what;
        // Comparing with a std::string compares the text; two const char pointers would compare
        // addresses. With no script started there is no holder to check.
        if (c.script != std::string("NULL")) {
            EXPECT_EQ(scriptholder, bob) << c.what;
        }
    }
}

// The first swing locks the hero, and a locked hero normally looks only 16 pixels ahead. Bob at
// 208 can therefore be found only if a running swing takes precedence over the lock. He is placed
// after the first tick, as that tick would otherwise start his script already.
TEST_F(Hero, SecondConfirmDuringTheSwingLooks32PixelsAhead)
{
    statements(bobscripts);
    h().dir = right;
    tick({KEY_RCONTROL});
    ASSERT_TRUE(attacking);
    EXPECT_EQ(scriptname, "NULL");
    // bob appears where only the swing's reach finds him
    atpixel(place(0, 0, "bob"), 208, 160);
    tick({});
    tick({KEY_RCONTROL});
    EXPECT_EQ(scriptname, "bob_attack");
    EXPECT_EQ(h().effectcount, 1) << "no second swing";
}

TEST_F(Hero, ConfirmOnAWaitingBoxClosesItWithoutASwing)
{
    // A script can sit in textwait with a box on screen or with none left; confirm has to release
    // it in both cases, or the script would hang.
    for (int boxes : {1, 0}) {
        SetUp();
        statements({"script bob {", "wait 30;"});
        int bob = place(6, 5, "bob");
        h().dir = right;
        scriptname = "bob";
        scriptholder = bob;
        map->startposition();
        scripttime = textwait;
        if (boxes) {
            textboxes->addline("Hello");
            textboxes->create(false, 10, 10, 1, 0, 0, instant, instant, 0);
        }
        ASSERT_EQ(textboxes->boxcount, boxes);
        tick({KEY_RCONTROL});
        EXPECT_EQ(textboxes->boxcount, 0);
        // The statement after the header is reached in the same tick, so the 30 it sets replaces
        // textwait.
        EXPECT_EQ(scripttime, 30) << "the script went on in the same tick";
        EXPECT_FALSE(attacking);
        EXPECT_EQ(h().effectcount, 0);
    }
}

TEST_F(Hero, ConfirmDuringAScriptWaitOnlySwings)
{
    statements(bobscripts);
    int bob = place(6, 5, "bob");
    h().dir = right;
    scriptname = "bob";
    scriptholder = bob;
    map->startposition();
    scripttime = 5;
    // 77 is a marker that belongs to no placed object. Bob stands right in front of the hero, so a
    // look-ahead would find him and overwrite it.
    scriptholder = 77;
    tick({KEY_RCONTROL});
    EXPECT_TRUE(attacking);
    EXPECT_EQ(scriptname, "bob");
    EXPECT_EQ(scriptholder, 77) << "no look-ahead";
}

// Each facing owns three consecutive frames, starting at 0, 3, 6 and 9, and lastframe 2 counts
// from that start: facing down plays 6, 7 and 8. Only the upward swing lies behind the sprite.
TEST_F(Hero, SwingEffectByFacing)
{
    struct Case {
        int dir;
        int xoffset, yoffset, firstframe;
        bool front;
    } cases[] = {{up, -16, -14, 0, false}, {right, 3, 4, 3, true}, {down, -16, 14, 6, true}, {left, -32, 0, 9, true}};
    for (const Case& c : cases) {
        SetUp();
        h().dir = c.dir;
        tick({KEY_RCONTROL});
        ASSERT_EQ(h().effectcount, 1);
        const smalleffectsclass& e = h().effect[0];
        EXPECT_EQ(e.type, 1);
        EXPECT_EQ(e.xoffset, c.xoffset) << c.dir;
        EXPECT_EQ(e.yoffset, c.yoffset) << c.dir;
        EXPECT_EQ(e.firstframe, c.firstframe) << c.dir;
        EXPECT_EQ(e.front, c.front) << c.dir;
        EXPECT_EQ(e.lastframe, 2);
        EXPECT_EQ(e.framedelay, 2);
        EXPECT_EQ(e.lastdelay, 8);
    }
    // A facing that no sprite has: no effect, but the hero is locked all the same.
    SetUp();
    h().dir = 9;
    tick({KEY_RCONTROL});
    EXPECT_EQ(h().effectcount, 0);
    EXPECT_TRUE(attacking && playerlock);
}

// Opposite keys do not cancel out: left beats right and up beats down. With both axes held the
// vertical step is handled last, so it decides the facing.
TEST_F(Hero, WalkingTakesOneStepPerAxisHorizontalFirst)
{
    struct Case {
        std::vector<int> keys;
        int dx, dy, dir;
    } cases[] = {
        {{KEY_RIGHT, KEY_DOWN}, 8, 8, down},
        {{KEY_LEFT, KEY_UP}, -8, -8, up},
        {{KEY_LEFT, KEY_RIGHT}, -8, 0, left},
        {{KEY_UP, KEY_DOWN}, 0, -8, up},
        {{KEY_RIGHT}, 8, 0, right},
    };
    for (const Case& c : cases) {
        SetUp();
        tick(c.keys);
        EXPECT_EQ(px(0) - 160, c.dx);
        EXPECT_EQ(py(0) - 160, c.dy);
        EXPECT_EQ(h().dir, c.dir);
        EXPECT_EQ(h().animcounter, 1) << "the cycle advances once per tick";
    }
}

// Four steps of 8 pixels make 32, which must move the cell from 5 to 6 and leave no offset.
// Walking has to follow the held state, because khit pulses only in the first of these ticks.
TEST_F(Hero, HeldArrowWalksATileInFourTicks)
{
    for (int t = 0; t < 4; t++)
        tick({KEY_DOWN});
    EXPECT_EQ(h().y, 6);
    EXPECT_EQ(h().yoffset, 0);
}

TEST_F(Hero, TurningEndsASwingThatAScriptUnlocked)
{
    h().dir = right;
    tick({KEY_RCONTROL});
    // Without the unlock the arrow keys would be ignored and no turn could happen.
    playerlock = false;   // unlockhero
    tick({KEY_RIGHT});
    EXPECT_TRUE(attacking) << "same facing";
    tick({KEY_UP});
    EXPECT_FALSE(attacking);
    EXPECT_EQ(h().effectcount, 0) << "the swing goes in the same tick";
}

TEST_F(Hero, LockedHeroIgnoresEveryKeyButConfirm)
{
    playerlock = true;
    tick({KEY_RIGHT, KEY_RSHIFT, KEY_ALTGR, KEY_ENTER});
    EXPECT_EQ(px(0), 160);
    EXPECT_FALSE(h().jumping);
    EXPECT_FALSE(raining);
    EXPECT_FALSE(lightning);
    EXPECT_EQ(gametype, fieldmode);
}

TEST_F(Hero, RunningIntoTheEdgeShowsTheStandingPose)
{
    h().x = 0;
    h().dir = left;
    // Set to a value other than 0 so that the check below proves the blocked step reset it.
    h().frame = 1;
    tick({KEY_LEFT});
    EXPECT_EQ(px(0), 0);
    EXPECT_EQ(h().contact, mapcontact);
    EXPECT_EQ(h().frame, 0);
}

TEST_F(Hero, ObjectsThatDidNotAnimateStand)
{
    int bob = place(10, 10, "bob");
    map->npc[bob].frame = 2;
    h().frame = 1;
    tick({});
    EXPECT_EQ(map->npc[bob].frame, 0);
    EXPECT_EQ(h().frame, 0);
}

TEST_F(Hero, SquareKeyTogglesRainWithAFlash)
{
    tick({KEY_ALTGR});
    EXPECT_TRUE(raining);
    EXPECT_TRUE(lightning);
    EXPECT_EQ(lightningframe, 4) << "counted down in the same tick";
    tick({});
    tick({KEY_ALTGR});
    EXPECT_FALSE(raining);
}

// Ticks 0 to 11 are the jump: take-off at 0, two ticks for each power from 5 to 1, one for power
// 0. The fall follows at 0.5 a tick: 1.5956, 1.0956, 0.5956, 0.0956, then the ground.
TEST_F(Hero, JumpRisesBySquareRootStepsThenFalls)
{
    // heights after each tick from the take-off on
    std::vector<double> expected;
    double height = 0;
    expected.push_back(0);
    // Height is gained on the first of a power's two ticks and held on the second: power 5 adds
    // 0.559, power 1 adds 0.25, power 0 nothing.
    for (int power = 5; power >= 0; power--) {
        height += std::sqrt((double)power) / 4.0;
        expected.push_back(height);
        if (power > 0)
            expected.push_back(height);
    }
    EXPECT_NEAR(height, 2.0956, 1e-4);
    for (double fall = height - 0.5; fall > 0; fall -= 0.5)
        expected.push_back(fall);
    // The last step would end below the ground and is cut to 0. The second 0 shows that the key
    // still held does not start another jump.
    expected.push_back(0);
    expected.push_back(0);

    tick({KEY_RSHIFT});
    EXPECT_TRUE(h().jumping);
    for (size_t t = 0; t < expected.size(); t++) {
        if (t > 0)
            tick({KEY_RSHIFT});   // held: no new pulse
        EXPECT_NEAR(h().height, expected[t], 1e-9) << "tick " << t;
        EXPECT_EQ(h().jumping, t < 12) << "tick " << t;
        if (h().height > 0) {
            EXPECT_EQ(h().frame, 2) << "tick " << t;
        }
    }
}

TEST_F(Hero, CancelInTheAirDoesNothing)
{
    h().height = 1.5;   // falling
    tick({KEY_RSHIFT});
    EXPECT_FALSE(h().jumping);
    EXPECT_EQ(h().jumppower, 0);
}

// The flag is set on odd calls while time remains: 1, 3, up to 69, which makes 35. Call 71 is odd
// too, but the timer ran out at 70.
TEST_F(Hero, HurtBlinkFlipsWhileTheTimerRuns)
{
    h().hurttimer = 70;
    h().sprite = 24;
    int shown = 0;
    for (int t = 1; t <= 71; t++) {
        hurtblink(*map);
        EXPECT_EQ(orventhurt, t % 2 == 1 && t < 70) << "tick " << t;
        shown += orventhurt;
    }
    EXPECT_EQ(shown, 35);
    EXPECT_EQ(h().hurttimer, 0);
    EXPECT_EQ(h().sprite, 0);
}

TEST_F(Hero, HurtBlinkFollowsTheHeroIndexAndSurvivesAStrayOne)
{
    place(8, 8, "guard");
    map->npc[1].sprite = 36;
    hero = 1;
    hurtblink(*map);
    EXPECT_EQ(map->npc[1].sprite, 0);
    hero = 500;   // a script's camera on a number beyond the array
    // Confirm, walking and jumping each look up the hero by index; the stray index must neither be
    // followed nor fall back to object 0.
    for (int t = 0; t < 3; t++)
        tick({KEY_RCONTROL, KEY_RIGHT, KEY_RSHIFT});
    EXPECT_EQ(map->npc[0].effectcount, 0);
}

// The mode change does not cut the tick short: the walk still adds its 8 pixels to 160.
TEST_F(Hero, MenuKeyOpensTheMenuAndTheTickStillWalks)
{
    tick({KEY_ENTER, KEY_RIGHT});
    EXPECT_EQ(gametype, menumode);
    EXPECT_EQ(px(0), 168);
}

}  // namespace
