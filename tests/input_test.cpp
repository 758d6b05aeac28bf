/*
 * Feeds simulated scancodes to processinput and checks the three arrays it fills per logical key:
 * khit for pulses, kpress for the held state and kdelay for the repeat countdown. One processinput
 * call is one tick, and the arrays carry state from call to call, so every test starts and ends
 * with resetgame. Direction keys repeat while held; action keys pulse once per press.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "shell/globals.h"
#include "shell/input.h"
#include "testutil.h"

namespace {

class Input : public ::testing::Test
{
protected:
    void SetUp() override { resetgame(); }
    void TearDown() override { resetgame(); }

    // Holds the key for the given ticks and returns the ticks in which it pulsed.
    std::vector<int> pulses(int scancode, int logical, const std::vector<bool>& held)
    {
        // State is not reset here, so a key held at the end of one call is still held for the
        // next.
        std::vector<int> out;
        for (size_t t = 0; t < held.size(); t++) {
            setkey(scancode, held[t]);
            processinput();
            if (khit[logical])
                out.push_back((int)t);
        }
        return out;
    }
};

TEST_F(Input, DirectionKeyRepeatsAtOnceThenAfterElevenThenEveryThirdTick)
{
    std::vector<bool> held(21, true);
    EXPECT_EQ(pulses(KEY_DOWN, kdown, held), (std::vector<int>{0, 11, 14, 17, 20}));
}

// A fresh press pulses and stores -7, the next tick loads 10, and reaching 0 at tick 11 pulses
// again. From then on the count reloads with 2, giving a pulse every third tick.
TEST_F(Input, DirectionCountdownFollowsTheTable)
{
    const int expected[] = {-7, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 2, 1, 0, 2, 1, 0};
    setkey(KEY_UP, true);
    for (int t = 0; t < 18; t++) {
        processinput();
        EXPECT_EQ(kdelay[kup], expected[t]) << "tick " << t;
        EXPECT_TRUE(kpress[kup]);
    }
}

TEST_F(Input, ReleaseForOneTickRestartsThePattern)
{
    std::vector<bool> held(30, true);
    held[15] = false;
    // pulses 0, 11, 14, then up at 15, new press at 16 pulses, next 11 ticks later at 27
    EXPECT_EQ(pulses(KEY_LEFT, kleft, held), (std::vector<int>{0, 11, 14, 16, 27}));
}

TEST_F(Input, ActionKeysPulseOncePerPress)
{
    struct Case {
        int scancode;
        int logical;
    } keys[] = {{KEY_ENTER, kmenu}, {KEY_RCONTROL, kconfirm}, {KEY_RSHIFT, kcancel}, {KEY_ALTGR, ksquare}};
    for (const Case& k : keys) {
        // The previous key ends its pattern held down, so the state is cleared before the next
        // one.
        resetgame();
        std::vector<bool> held = {true, true, true, false, true, true};
        EXPECT_EQ(pulses(k.scancode, k.logical, held), (std::vector<int>{0, 4})) << "key " << k.logical;
        EXPECT_EQ(kdelay[k.logical], 0);
    }
}

TEST_F(Input, KeyHeldInTheFirstTickCountsAsAFreshPress)
{
    setkey(KEY_RIGHT, true);
    setkey(KEY_RCONTROL, true);
    processinput();
    EXPECT_TRUE(khit[kright]);
    EXPECT_TRUE(khit[kconfirm]);
}

TEST_F(Input, KeysAreIndependent)
{
    setkey(KEY_LEFT, true);
    processinput();
    setkey(KEY_RIGHT, true);
    processinput();
    EXPECT_FALSE(khit[kleft]);
    EXPECT_TRUE(khit[kright]);
    EXPECT_TRUE(kpress[kleft] && kpress[kright]);
    EXPECT_EQ(kdelay[kleft], 10);
    EXPECT_EQ(kdelay[kright], -7);
}

// A countdown of 0 also occurs in a repeat tick of a held key, so only kpress tells the two apart.
TEST_F(Input, ReleasedKeyIsAllZero)
{
    setkey(KEY_UP, true);
    processinput();
    setkey(KEY_UP, false);
    processinput();
    EXPECT_FALSE(khit[kup]);
    EXPECT_FALSE(kpress[kup]);
    EXPECT_EQ(kdelay[kup], 0);
}

// The pulses of the current tick survive, so code that runs later in that tick still sees them.
TEST_F(Input, ClearInputZeroesOnlyTheCountdowns)
{
    setkey(KEY_DOWN, true);
    setkey(KEY_ENTER, true);
    processinput();
    clearinput();
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(kdelay[i], 0);
    EXPECT_TRUE(khit[kdown]);
    EXPECT_TRUE(kpress[kdown]);
    EXPECT_TRUE(khit[kmenu]);
}

// Confirm is bound to the right control key alone; the left one must not reach any of the eight
// logical keys.
TEST_F(Input, OtherKeysAreIgnored)
{
    setkey(KEY_LCONTROL, true);
    setkey(KEY_SPACE, true);
    setkey(KEY_ESC, true);
    processinput();
    for (int i = 0; i < 8; i++)
        EXPECT_FALSE(kpress[i]);
}

}  // namespace
