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
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {{"C:\\Apps\\Zarvel", "C:\\Apps\\Zarvel\\"}, {"C:\\Apps\\Zarvel\\", "C:\\Apps\\Zarvel\\"}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(c.expected, AsFolder(c.text)) << c.text;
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
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {{"20240315 10:11:12", "03/15/2024"}, {"20240315", "03/15/2024"}, {"2024031", "03/1/2024"},
                 {"2024", "//2024"},                  {"20", "//20"},               {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(c.expected, StatusDate(c.text)) << c.text;
}

TEST(RegistryValueText, AccountLevelOfEachType) {
    struct Case {
        int type;
        int level;
    } cases[] = {{4, 10}, {8, 20}, {12, 30}, {24, 40}};
    for (const Case& c : cases) EXPECT_EQ(c.level, AccountLevel(c.type)) << c.type;
    for (int other : {0, 1, 10, 16, 25, -4}) {
        int level = AccountLevel(other);
        EXPECT_TRUE(level != 10 && level != 20 && level != 30 && level != 40) << other;
    }
}
