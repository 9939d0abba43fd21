#include "foundation/RegistryValueText.h"

#include <gtest/gtest.h>

using namespace RegistryValueText;

TEST(RegistryValueText, WholeNumberTakesTheLeadingDecimalNumber) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"24", 24}, {"  12", 12}, {"-3", -3}, {"+7", 7}, {"8 pieces", 8},
                 {"abc", 0}, {"", 0},      {"0x10", 0}, {"010", 10}};
    for (const Case& c : cases) EXPECT_EQ(c.expected, WholeNumber(c.text)) << c.text;
}

TEST(RegistryValueText, FolderGetsOneTrailingBackslash) {
    EXPECT_EQ("C:\\Apps\\Zarvel\\", AsFolder("C:\\Apps\\Zarvel"));
    EXPECT_EQ("C:\\Apps\\Zarvel\\", AsFolder("C:\\Apps\\Zarvel\\"));
    EXPECT_EQ("", AsFolder(""));
}

TEST(RegistryValueText, BalanceReadsThousandthsInTheBaseOfTheirPrefix) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {{"123456", "$123.46"}, {"", "$0.00"},        {"0x3E8", "$1.00"},  {"01750", "$1.00"},
                 {"-2500", "$-2.50"},   {"junk", "$0.00"},    {"0", "$0.00"},      {"0xFFFFFC18", "$-1.00"},
                 {"2147483647", "$2147483.65"}};
    for (const Case& c : cases) EXPECT_EQ(c.expected, Balance(c.text)) << c.text;
}

TEST(RegistryValueText, StatusDateReordersYearMonthDay) {
    EXPECT_EQ("03/15/2024", StatusDate("20240315 10:11:12"));
    EXPECT_EQ("03/15/2024", StatusDate("20240315"));
    EXPECT_EQ("03/1/2024", StatusDate("2024031"));
    EXPECT_EQ("//2024", StatusDate("2024"));
    EXPECT_EQ("//20", StatusDate("20"));
    EXPECT_EQ("", StatusDate(""));
}

TEST(RegistryValueText, AccountLevelOfEachType) {
    EXPECT_EQ(10, AccountLevel(4));
    EXPECT_EQ(20, AccountLevel(8));
    EXPECT_EQ(30, AccountLevel(12));
    EXPECT_EQ(40, AccountLevel(24));
    for (int other : {0, 1, 10, 16, 25, -4}) {
        int level = AccountLevel(other);
        EXPECT_TRUE(level != 10 && level != 20 && level != 30 && level != 40) << other;
    }
}
