// Replies of every framed protocol, good and bad, read without a port.
#include "connectors/ScaleReplyNumber.h"
#include "connectors/ScaleReplyParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace std::string_literals;

namespace {

// Feeds whole replies, as text, to the parsers and compares the pounds they return, so no port or
// timing is involved. One table covers the protocols that ParseScaleReply handles by number; three
// further formats have parsers of their own and their own tests. The last test covers the number
// reader by itself. A reply that is cut short, in motion or in the wrong unit must give no weight
// rather than a wrong one.
const double kFailed = NAN;

struct ReplyCase {
    int protocol;
    std::string reply;
    double pounds;  // NaN: no weight
    const char* what;
};

// Byte positions count from 0, so in most rows byte 0 is the control character and the weight
// starts at 1. Ounces are divided by 16: 12 pounds 5.50 ounces are 12 + 0.34375 = 12.34375.
// Protocol 12 packs the same weight as 12055: pounds 12, ounces 05, tenths 5. Case matters to some
// protocols and not to others, so the LB and lb rows are not duplicates. The s suffix keeps a 0x00
// inside a reply, which a plain literal would end at.
const ReplyCase kReplies[] = {
    // 1: NCI, decimal or pounds and ounces from byte 1; repeat on no CR.
    {1, "\n  2.345LB\r", 2.345, "decimal"},
    {1, "\n12LB  5.50OZ\r", 12.34375, "pounds and ounces"},
    {1, "\n12lb  5.50oz\r", 12.34375, "units in any case"},
    {1, "\n12LB  5.50\r", 12.0, "LB without OZ reads a decimal from byte 1"},
    {1, "\n23LB 14.68OZ\r", 23 + 14.68 / 16, "every digit of pounds and ounces counts"},
    {1, "\n?  2.345LB\r", kFailed, "question mark"},
    {1, "\n  2.345LB", kFailed, "no CR"},
    {1, "\n\r", kFailed, "no digits"},
    {1, "\r", kFailed, "too short for its weight"},
    {1, "\nxxLB  5.50OZ\r", kFailed, "pounds field without digits"},
    // 2: NCI 3825/3835.
    {2, "\n  4.250LB\r", 4.25, "decimal"},
    {2, "\n  0.000LB\r", 0.0, "an empty scale weighs 0"},
    {2, "\n-  0.250LB\r", kFailed, "sign apart from its digits"},
    {2, "\n -0.250LB\r", -0.25, "below zero"},
    {2, "\n?\r", kFailed, "question mark"},
    // 3: Fairbanks, "lb" at 8 and "GR" at 11, up to EOT.
    {3, "   2.345lb GR\r\n\x04", 2.345, "gross weight"},
    {3, "   2.345lb MO\r\n\x04", kFailed, "lb without GR"},
    {3, "   2.345LB GR\r\n\x04", kFailed, "upper-case LB"},
    {3, "   2.345lb GR\r\n", kFailed, "no EOT"},
    {3, "   2\x04", kFailed, "cut short"},
    // 4: Fairbanks P2, LF first, "LB" at 8, CR before ETX.
    {4, "\n  2.345LB\r\x03", 2.345, "good"},
    {4, "\n  2.345lb\r\x03", 2.345, "unit in any case"},
    {4, "\n? 2.345LB\r\x03", kFailed, "question mark"},
    {4, "\r  2.345LB\n\x03", kFailed, "does not start with LF"},
    {4, "\n  2.345LB\x03", kFailed, "no CR"},
    {4, "\n  2.345KG\r\x03", kFailed, "not pounds"},
    // 5 and 6: Toledo, STX first.
    {5, "\x02  6.500\r", 6.5, "good"},
    {5, "\x02?A\r", kFailed, "question mark"},
    {5, "\x02  6.5", kFailed, "cut off before CR: 6.5 is not the weight"},
    {5, "  6.500\r", kFailed, "no STX"},
    {5, "\x02\r", kFailed, "no digits"},
    {6, "\x02  2.500\r", 2.5, "good"},
    {6, "\x02?\r", kFailed, "question mark"},
    // 7: Detecto AS400, pounds 3-6, ounces 10-14, status at 18.
    {7, "\x02    12LB  5.50OZ  \r\x03", 12.34375, "pounds and ounces"},
    {7, "\x02   123LB 14.68OZ  \r\x03", 123 + 14.68 / 16, "every digit of pounds and ounces counts"},
    {7, "\x02    12LB  5.50OZ M\r\x03", kFailed, "in motion"},
    {7, "\x02    12KG  5.50OZ  \r\x03", kFailed, "no LB"},
    {7, "\x02    12LB  5.50\x03", kFailed, "too short for its status byte"},
    // 8: Detecto AS420, ACK, decimal 1-8, status at 9.
    {8, "\x06   7.500 \r\x03", 7.5, "good"},
    {8, "\x06   7.500M\r\x03", kFailed, "in motion"},
    {8, "\x15   7.500 \r\x03", kFailed, "NAK"},
    {8, "\x06   7.5\x03", kFailed, "cut short before its status byte"},
    // 12: NCI 7010, pounds 4-5, ounces 6-7, tenths from 8.
    {12, "\n   12055\r", 12.34375, "pounds, ounces, tenths"},
    {12, "\n   00000\r", 0.0, "zero"},
    {12, "\n   23147\r", 23 + 14.7 / 16, "every digit counts"},
    {12, "\n   12\r", kFailed, "cut short"},
    {12, "\n   12055", kFailed, "no CR"},
    // 13: Toledo for FedEx, "LB" at 8.
    {13, "\x02  1.750LB\r", 1.75, "good"},
    {13, "\x02  1.750lb\r", kFailed, "lower case"},
    {13, "\x02  1.750  \r", kFailed, "no unit"},
    // 14: Toledo for UPS, "lb" at 8.
    {14, "\x02  9.125lb\r", 9.125, "good"},
    {14, "\x02  9.125LB\r", kFailed, "upper case"},
    // 15: NCI 7880 lo-res: ounces with one decimal in 6-9, OZ at 10.
    {15, "\n  2.345LB\r", 2.345, "decimal"},
    {15, "\n12LB  5.5OZ\r", 12.34375, "pounds and ounces"},
    {15, "\n23LB 14.7OZ\r", 23 + 14.7 / 16, "every digit of pounds and ounces counts"},
    {15, "\n12LB  5.50OZ\r", kFailed, "LB without OZ at 10"},
    {15, "\n?  2.345LB\r", kFailed, "question mark"},
    // 17: Pelouze, STX then status; weight 4 bytes after STX.
    {17, "\x02\xa0LB  1.250\r\n", 1.25, "good"},
    {17, "xx\x02\xa0LB  1.250\r\n", 1.25, "STX later in the line"},
    {17, "\x02\xb0LB  1.250\r\n", -1.25, "status 0xB: below zero"},
    {17, "\x02\xc0LB  1.250\r\n", kFailed, "status 0xC: in motion"},
    {17, "\x02\xf0LB  1.250\r\n", kFailed, "status 0xF"},
    {17, "LB  1.250\r\n", kFailed, "no STX"},
    {17, "\0\x02\xa0LB  1.250\r\n"s, kFailed, "STX only after a 0x00"},
    {17, "0123456789abcdef\x02\xa0\r\n", kFailed, "STX near the end: no weight after it"},
    {17, "0123456789abcdefgh\x02\n", kFailed, "STX last but one: nothing after its status"},
    {17, "\x02\xa0LB  1.250", kFailed, "no LF"},
};

TEST(ScaleReplies, EachProtocolReadsItsReplies) {
    for (const ReplyCase& c : kReplies) {
        SCOPED_TRACE(std::to_string(c.protocol) + ": " + c.what);
        const ScaleReading reading = ParseScaleReply(c.protocol, c.reply);
        if (std::isnan(c.pounds)) {
            EXPECT_FALSE(reading.HasWeight()) << reading.Pounds();
        } else {
            EXPECT_TRUE(reading.HasWeight());
            // Checked again because EXPECT_TRUE does not stop the test: Pounds is compared only
            // when there is a weight, and the remaining rows still run.
            if (reading.HasWeight()) {
                EXPECT_NEAR(reading.Pounds(), c.pounds, 1e-9);
            }
        }
    }
}

TEST(ScaleReplies, ProtocolsWithoutFrameReadNothing) {
    // The text is a good reply for protocol 1, so the protocol number alone causes the refusal.
    // Numbers 9, 11 and 16 belong to models whose replies the parsers tested below read.
    for (int protocol : {0, 9, 10, 11, 16, 18}) EXPECT_FALSE(ParseScaleReply(protocol, "\n  2.345LB\r").HasWeight());
}

TEST(ScaleReplies, FailedReadingCarriesNoWeight) {
    const ScaleReading failed = ScaleReading::Failed();
    EXPECT_FALSE(failed.HasWeight());
    EXPECT_TRUE(std::isnan(failed.Pounds()));
    // Zero is a real weight, that of an empty scale, and must stay distinct from a failed reading.
    EXPECT_TRUE(ScaleReading::Weight(0.0).HasWeight());
}

TEST(ScaleReplies, DigiWeightFollowsTheStableMark) {
    // S after the first byte marks a stable weight and U an unstable one. The reply has to end in
    // 0x00, which the s suffix keeps in the string.
    EXPECT_NEAR(ParseDigiReply("\x01S     2.500LB\0"s).Pounds(), 2.5, 1e-9);
    EXPECT_FALSE(ParseDigiReply("\x01U     2.500LB\0"s).HasWeight());  // unstable
    EXPECT_FALSE(ParseDigiReply("\x01S     2.500LB"s).HasWeight());    // no 0x00
    EXPECT_FALSE(ParseDigiReply("\x01S\0"s).HasWeight());               // no weight
}

TEST(ScaleReplies, OhausGramsLine) {
    EXPECT_TRUE(IsOhausGramsLine("    1134.00 g \r\n"));
    // Grams are multiplied by 0.00220462262, so 1134 grams come to about 2.50004 pounds. The line
    // test and the parser are separate: a line with the unit but no digits gives no weight.
    EXPECT_NEAR(ParseOhausGramsLine("    1134.00 g \r\n").Pounds(), 1134.0 * 0.00220462262, 1e-12);
    EXPECT_NEAR(ParseOhausGramsLine("     -12.50 g \r\n").Pounds(), -12.5 * 0.00220462262, 1e-12);
    EXPECT_FALSE(IsOhausGramsLine("1134.00 g \r\n"));       // no leading blank
    EXPECT_FALSE(IsOhausGramsLine("    2.50 lb \r\n"));     // not grams
    EXPECT_FALSE(IsOhausGramsLine("    1134.00 g \r"));     // no LF
    EXPECT_FALSE(ParseOhausGramsLine(" g \r\n").HasWeight());  // the unit line
    EXPECT_FALSE(ParseOhausGramsLine("      g \r\n").HasWeight());
}

TEST(ScaleReplies, ExpressCubeFieldsFollowTheirFlags) {
    ExpressCubeValues values;
    // After PC,GET the reply is a list of number and value pairs. They are stored in a fixed order
    // whatever their order in the reply: 48 goes to index 0, then 49, 47, 46 and 45 to indexes 1
    // to 4.
    ParseExpressCubeReply("PC,GET,41,1,42,1,45,12.0,46,10.5,47,8.0,49,194.0,48,5.25\r\n", values);
    ASSERT_TRUE(values[0]);
    EXPECT_DOUBLE_EQ(*values[0], 5.25);
    EXPECT_DOUBLE_EQ(*values[1], 194.0);
    EXPECT_DOUBLE_EQ(*values[2], 8.0);
    EXPECT_DOUBLE_EQ(*values[3], 10.5);
    EXPECT_DOUBLE_EQ(*values[4], 12.0);

    ExpressCubeValues noWeight;
    // Pair 42 is 0 here, which drops the value of 48 although it is present, while 45 is still
    // read. The lower-case prefix is accepted.
    ParseExpressCubeReply("pc,get,41,1,42,0,45,12.0,46,10.5,47,8.0,49,194.0,48,5.25\r\n", noWeight);
    EXPECT_FALSE(noWeight[0]);
    EXPECT_TRUE(noWeight[4]);

    ExpressCubeValues missing;
    // Pair 48 is absent, so index 0 stays empty even though both flags are 1.
    ParseExpressCubeReply("PC,GET,41,1,42,1,45,12.0\r\n", missing);
    EXPECT_FALSE(missing[0]);
    ParseExpressCubeReply("PC,GET,41,1,42,1,48,5.25", missing);  // no LF: cut short
    EXPECT_FALSE(missing[0]);
    ParseExpressCubeReply("PX,GET,41,1,42,1,48,5.25\r\n", missing);
    EXPECT_FALSE(missing[0]);
}

TEST(ScaleReplyNumbers, ReadAsTextFromTheirPosition) {
    // Reading starts at the given position, skips blanks, takes a sign and stops at the first
    // character that cannot belong to the number, here the k. So "1.2.3" gives 1.2, and Whole
    // stops at the point.
    EXPECT_DOUBLE_EQ(*ReadReplyNumber("x  -2.5kg", 1, ReplyNumber::Decimal), -2.5);
    EXPECT_DOUBLE_EQ(*ReadReplyNumber("12.5", 0, ReplyNumber::Whole), 12.0);
    EXPECT_DOUBLE_EQ(*ReadReplyNumber("1.2.3", 0, ReplyNumber::Decimal), 1.2);
    EXPECT_DOUBLE_EQ(*ReadReplyNumber(".5", 0, ReplyNumber::Decimal), 0.5);
    // Only "23" is read; the digits after the field must not run into the number.
    EXPECT_DOUBLE_EQ(*ReadReplyField("123456", 1, 2, ReplyNumber::Whole), 23.0);
    EXPECT_FALSE(ReadReplyNumber("abc", 0, ReplyNumber::Decimal));
    EXPECT_FALSE(ReadReplyNumber("  .", 0, ReplyNumber::Decimal));
    EXPECT_FALSE(ReadReplyNumber("12", 2, ReplyNumber::Decimal));  // past the end
    EXPECT_FALSE(ReadReplyField("12", 5, 9, ReplyNumber::Whole));
}

}  // namespace
