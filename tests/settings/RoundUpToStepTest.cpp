#include "foundation/RoundUpToStep.h"

#include <gtest/gtest.h>

#include <limits>

struct RoundCase {
    double value, step, expected;
};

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

TEST(RoundUpToStep, QuotientsBeyond32BitsStillRoundUp) {
    EXPECT_DOUBLE_EQ(3000000001.0, RoundUpToStep(3000000000.5, 1));
    EXPECT_DOUBLE_EQ(-3000000000.0, RoundUpToStep(-3000000000.5, 1));
}
