// Amounts as operators and other programs type them, read into the plain
// decimal that the declaration and the label job carry.
#include "foundation/ParseAmount.h"
#include "labelbridge/ZarvelJobText.h"

#include <gtest/gtest.h>

namespace {

struct AmountCase {
    const char* typed;
    const char* plain;  // null: not an amount
};

const AmountCase kAmounts[] = {
    {"25", "25"},
    {"25.00", "25.00"},
    {"$25.00", "25.00"},
    {"$ 25.00", "25.00"},
    {"  $1,000.00 ", "1000.00"},
    {"1,000", "1000"},
    {"12,345,678.9", "12345678.9"},
    {".5", "0.5"},
    {"25.", "25"},
    {"007", "007"},
    {"", ""},
    {"   ", ""},
    // Not amounts: each would otherwise turn into another number.
    {"25,00", nullptr},
    {"1.000,00", nullptr},
    {"1,00", nullptr},
    {"1,0000", nullptr},
    {",500", nullptr},
    {"1,000,", nullptr},
    {"1.2.3", nullptr},
    {"-5", nullptr},
    {"+5", nullptr},
    {"5 00", nullptr},
    {"25$", nullptr},
    {"$$25", nullptr},
    {"abc", nullptr},
    {"12abc", nullptr},
    {"1e5", nullptr},
    {"$", nullptr},
    {".", nullptr},
    {"$ .", nullptr},
    {"5</Value><Value>999", nullptr},
};

}  // namespace

TEST(Amount, ReadsWhatOperatorsTypeAndRefusesTheRest) {
    for (const AmountCase& c : kAmounts) {
        const std::optional<std::string> amount = ParseAmount(c.typed);
        if (c.plain) {
            ASSERT_TRUE(amount.has_value()) << "\"" << c.typed << "\"";
            EXPECT_EQ(c.plain, *amount) << "\"" << c.typed << "\"";
        } else {
            EXPECT_FALSE(amount.has_value()) << "\"" << c.typed << "\" read as " << amount.value_or("");
        }
    }
}

TEST(Amount, TheLabelJobTakesATypedDeclaredValueAsAPlainNumberAndNothingElse) {
    for (const AmountCase& c : kAmounts)
        EXPECT_EQ(c.plain ? c.plain : "", ZarvelDeclaredNumber(c.typed)) << "\"" << c.typed << "\"";
}
