/*
 * Checks how a service reply and the typed address become a result code, message and text block,
 * and which raw reply texts are accepted as XML. Found and TypedApo build the two sides in memory
 * with the same city, state and ZIP code, so a test varies only the status, the street, the ZIP+4
 * and the military flag.
 */
#include "app/AddressValidationResult.h"
#include "foundation/WebReplyText.h"

#include <gtest/gtest.h>

namespace {

// AddressMatch is 1, so each reply built here counts as found; the message is looked up from the
// status, not written out.
AddressServiceReply Found(int status, const std::string& street, const std::string& zip4 = "") {
    AddressServiceReply reply;
    reply.Status = status;
    reply.StatusMessage = AddressStatusMessage(status);
    reply.AddressMatch = 1;
    reply.Address.Address1 = street;
    reply.Address.City = "APO";
    reply.Address.State = "AE";
    reply.Address.PostalCode = "09001";
    reply.Address.Zip4 = zip4;
    return reply;
}

// City and state are in lower case while Found gives capitals, so an "OK" also shows that the
// comparison ignores case.
AddressRecord TypedApo(const std::string& street) {
    AddressRecord typed;
    typed.Address1 = street;
    typed.City = "apo";
    typed.State = "ae";
    typed.PostalCode = "09001";
    return typed;
}

}  // namespace

TEST(AddressReply, StatusThirtyTwoAgreeingKeepsItsOwnMessage) {
    const AddressValidationResult result = InterpretAddressReply(Found(32, "PSC 1 BOX 2", "0001"), TypedApo("psc 1 box 2"),
                                                                 false);
    EXPECT_EQ("OK", result.ResultCode);
    EXPECT_EQ("More information may give a more specific zip+4.", result.ResultMessage);
    EXPECT_EQ("APO AE 09001", result.ValidatedLastLine);  // the ZIP+4 nobody typed is dropped
    EXPECT_EQ("PSC 1 BOX 2\r\nAPO AE 09001-0001", result.ValidatedBlock);
}

TEST(AddressReply, AMilitaryAddressWithAnotherStreetIsConfirmedOnlyByCityStateAndZip) {
    const AddressValidationResult military = InterpretAddressReply(Found(31, "UNIT 2050 BOX 4190"), TypedApo("PSC 1"), true);
    EXPECT_EQ("A", military.ResultCode);
    EXPECT_EQ("Validated ONLY city, state and ZIP.", military.ResultMessage);
    EXPECT_EQ("UNIT 2050 BOX 4190\r\nAPO AE 09001", military.ValidatedBlock);

    // Same reply and same typed street as above; only the military flag turns "A" into "2".
    const AddressValidationResult ordinary = InterpretAddressReply(Found(31, "UNIT 2050 BOX 4190"), TypedApo("PSC 1"), false);
    EXPECT_EQ("2", ordinary.ResultCode);
}

// The two typed lines are compared as one text joined by a space: "PSC 1" and "Box 2" agree with
// "psc 1 box 2".
TEST(AddressReply, TheSecondStreetLineIsPartOfTheTypedStreet) {
    AddressRecord typed = TypedApo("PSC 1");
    typed.Address2 = "Box 2";
    EXPECT_EQ("OK", InterpretAddressReply(Found(31, "psc 1 box 2"), typed, false).ResultCode);
    typed.Address2 = "Box 3";
    EXPECT_EQ("2", InterpretAddressReply(Found(31, "psc 1 box 2"), typed, false).ResultCode);
}

TEST(ReplyText, OnlyWhatBeginsLikeXmlIsReadAndUtf8BecomesTheCodePage) {
    std::string text;
    EXPECT_FALSE(ReplyToXmlText("C:\\windows\\win.ini", text));  // never read as a file
    EXPECT_FALSE(ReplyToXmlText("", text));
    EXPECT_FALSE(ReplyToXmlText("Service Unavailable", text));

    // The byte order mark and line break before the first tag are dropped. The literal is split
    // because the "e" after the escape would be read as another hex digit.
    ASSERT_TRUE(ReplyToXmlText("\xEF\xBB\xBF\r\n<r>Mayag\xC3\xBC" "ez</r>", text));
    EXPECT_EQ("<r>Mayag\xFC" "ez</r>", text);
    ASSERT_TRUE(ReplyToXmlText("<?xml version='1.0' encoding='UTF-8'?><r>\xE2\x82\xAC \xE4\xB8\x80</r>", text));
    EXPECT_EQ("<?xml version='1.0' encoding='UTF-8'?><r>\x80 ?</r>", text);  // the euro is in 1252, the CJK letter not
    // Text declared as windows-1252 passes through unchanged.
    ASSERT_TRUE(ReplyToXmlText("<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\xFC</r>", text));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\xFC</r>", text);
}
