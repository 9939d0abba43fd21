// The scale's weight text turned into pounds and ounces, and the double read
// that keeps a half-written weight file from being taken.
#include "app/ScaleWeight.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ScaleWeight, PoundsTextToPoundsAndOunces) {
    const struct Case {
        const char* text;
        int pounds;
        double ounces;
    } cases[] = {
        {"2.5", 2, 8.0}, {"0.0001", 0, 0.01}, {"-1", -1, 0.0}, {"1.99999", 2, 0.0},
        {"0", 0, 0.0},   {"", 0, 0.0},        {"scale", 0, 0.0},
    };
    for (const Case& c : cases) {
        const ScaleWeight weight = ScaleWeightFromPounds(c.text);
        EXPECT_EQ(c.pounds, weight.pounds) << c.text;
        EXPECT_NEAR(c.ounces, weight.ounces, 1e-9) << c.text;
    }
}

TEST(ScaleWeight, TwoReadsMustAgree) {
    // Agreeing on the third attempt.
    std::vector<std::string> texts = {"1", "2", "3", "4", "2.5", "2.5"};
    size_t next = 0;
    int pauses = 0;
    ScaleWeight weight = ReadAgreeingScaleWeight([&] { return texts[next++]; }, [&] { ++pauses; });
    EXPECT_EQ(2, weight.pounds);
    EXPECT_EQ(8.0, weight.ounces);
    EXPECT_EQ(3, pauses);

    // Never agreeing: 101 attempts, then nothing.
    int reads = 0;
    weight = ReadAgreeingScaleWeight([&] { return std::to_string(++reads); }, [] {});
    EXPECT_EQ(202, reads);
    EXPECT_EQ(0, weight.pounds);
    EXPECT_EQ(0.0, weight.ounces);
}

}  // namespace
