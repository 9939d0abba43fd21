/*
 * Checks rounding up to a multiple of a step, including noise, large quotients and the sign of
 * zero.
 */
#include "foundation/RoundUpToStep.h"

#include "framework/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

struct RoundCase {
    double value, step, expected;
};

// The noise is judged on the quotient: 1.200004 / 0.1 is 12.00004 and stays 12, giving 1.2, while
// 1.20004 / 0.1 is 12.0004 and becomes 13, giving 1.3. A zero, negative or NaN step returns the
// value unchanged.
TEST(RoundUpToStep, RoundsUpIgnoringNoiseBelowTheFourthDecimal) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const RoundCase cases[] = {
        {1.21, 0.1, 1.3},   {1.2, 0.1, 1.2},      {0.7, 0.1, 0.7},    {12.345, 0.01, 12.35},
        {15.95, 0.1, 16},   {3.0000001, 1, 3},    {-1.21, 0.1, -1.2}, {5, 0, 5},
        {5, -1, 5},         {5, nan, 5},          {0, 0.1, 0},        {0, 7, 0},
        {1.200004, 0.1, 1.2}, {1.20004, 0.1, 1.3}, {16.01, 1, 17},     {0.3, 0.1, 0.3},
    };
    for (const RoundCase& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, RoundUpToStep(c.value, c.step)) << c.value << " step " << c.step;
}

// 3000000000 exceeds the signed 32-bit maximum of 2147483647.
TEST(RoundUpToStep, QuotientsBeyond32BitsStillRoundUp) {
    EXPECT_DOUBLE_EQ(3000000001.0, RoundUpToStep(3000000000.5, 1));
    EXPECT_DOUBLE_EQ(-3000000000.0, RoundUpToStep(-3000000000.5, 1));
}

TEST(RoundUpToStep, ZeroResultsArePositiveZero) {
    const RoundCase cases[] = {{0, 0.1, 0}, {0, 1, 0}, {-0.05, 0.1, 0}, {-0.4, 1, 0}, {0, 0, 0}};
    for (const RoundCase& c : cases) {
        double rounded = RoundUpToStep(c.value, c.step);
        // Negative zero compares equal to zero, so the sign bit is tested; it would print as
        // "-0.00".
        EXPECT_FALSE(std::signbit(rounded)) << c.value << " step " << c.step;
        EXPECT_EQ("0.00", fw::Format("%0.2f", rounded)) << c.value << " step " << c.step;
    }
}
