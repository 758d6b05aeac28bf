/*
 * Pins the helper functions down at their edges: odd words, borders, values that are not numbers
 * and directions out of range. The helpers are called directly, without a fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shell/util.h"

TEST(Sti, TurnsWordsIntoNumbersByThePlaceValueRule)
{
    // Each character counts as its code minus 48 times its place value, digit or not: "1a" is 10 +
    // 49 = 59, "+5" is -5 * 10 + 5 = -45, and "1.5" is 100 - 20 + 5 = 85. Only a leading minus is
    // a sign.
    struct Case {
        const char* word;
        int value;
    } cases[] = {
        {"42", 42}, {"-7", -7}, {"007", 7}, {"", 0}, {"-", 0}, {"2147483647", 2147483647},
        {"-2147483647", -2147483647}, {"1a", 59}, {"+5", -45}, {"--5", 25}, {"1.5", 85}, {"10}", 177},
        {"0", 0}, {"-0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sti(c.word), c.value) << "word \"" << c.word << "\"";
}

TEST(Sti, HighBytesCountAsNegativeCodes)
{
    // 0xC8 is -56 as a signed byte: (-56 - 48) = -104
    EXPECT_EQ(sti(std::string("\xC8")), -104);
}

TEST(Sti, LongWordsDoNotCrash)
{
    // The values are not checked, only that the calls return.
    sti(std::string(5000, '9'));
    sti(std::string(5000, 'z'));
    sti("-" + std::string(300, '1'));
}

TEST(Inbox, LeftAndTopEdgesBelongRightAndBottomDoNot)
{
    EXPECT_TRUE(inbox(0, 0, 32, 32, 0, 0));
    EXPECT_TRUE(inbox(0, 0, 32, 32, 31, 31));
    EXPECT_FALSE(inbox(0, 0, 32, 32, 32, 0));
    EXPECT_FALSE(inbox(0, 0, 32, 32, 0, 32));
    EXPECT_FALSE(inbox(0, 0, 32, 32, -1, 5));
    EXPECT_FALSE(inbox(0, 0, 32, 32, 5, -1));
    // The numbers are two corners, so equal or reversed corners hold no point.
    EXPECT_FALSE(inbox(10, 0, 10, 32, 10, 5));
    EXPECT_FALSE(inbox(0, 10, 32, 5, 3, 7));
}

TEST(Diff, AbsoluteDifferenceAndZeroForNotANumber)
{
    double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_DOUBLE_EQ(diff(3.5, 1.0), 2.5);
    EXPECT_DOUBLE_EQ(diff(1.0, 3.5), 2.5);
    EXPECT_DOUBLE_EQ(diff(2.0, 2.0), 0.0);
    EXPECT_DOUBLE_EQ(diff(nan, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(diff(1.0, nan), 0.0);
}

TEST(Backwards, SwapsOppositeDirections)
{
    EXPECT_EQ(backwards(0), 1);
    EXPECT_EQ(backwards(1), 0);
    EXPECT_EQ(backwards(2), 3);
    EXPECT_EQ(backwards(3), 2);
    for (int d = 0; d < 4; d++)
        EXPECT_EQ(backwards(backwards(d)), d);
    // Any result will do that cannot be taken for a direction.
    int outside = backwards(9);
    EXPECT_TRUE(outside < 0 || outside > 3);
}

TEST(Its, WritesDecimalText)
{
    EXPECT_EQ(its(0), "0");
    EXPECT_EQ(its(-15), "-15");
    EXPECT_EQ(its(2147483647), "2147483647");
}
