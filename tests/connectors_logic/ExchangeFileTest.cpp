// The exchange file as a connector writes it: exact text, escaping, UTF-8,
// the weight's format, and the hand-over by rename.
#include "connectors/ExchangeFileText.h"
#include "framework/Seams.h"
#include "tests/connectors_support/ConnectorScratch.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

using connectortest::ConnectorScratch;
using connectortest::ProbeConnector;
using connectortest::WithCrLf;

namespace {

// Gives each test a scratch folder of its own for the exchange file. TearDown runs even after a
// failed ASSERT, so the folder is left in that case too.
class ExchangeFileTest : public ::testing::Test {
protected:
    void SetUp() override { m_scratch.Enter("connectors-exchange"); }
    void TearDown() override { m_scratch.Leave(); }

    // Sets the record that kExpected spells out. Address2, Address3 and RubberStamp2 to
    // RubberStamp9 stay unset on purpose, to show that empty fields still get their elements.
    static void Fill(ShipmentRecord& r) {
        r.Company = "Smith & Sons <West>";
        r.Name = "Ren\xE9" " O'Hara \"Jr\"";  // e acute in the Western code page
        r.Address1 = "12 Main St";
        r.City = "Springfield";
        r.State = "IL";
        r.PostalCode = "62701";
        r.Zip4 = "1234";
        r.Country = "United States";
        r.Residential = "checked";
        r.Value = "100.00";
        r.CostCenter = "CC1";
        r.Description = "Desc";
        r.ReferenceID = "R1";
        r.Email = "a@b.example";
        r.Phone = "(555) 123-4567";
        r.RubberStamp1 = "S1";
        r.RubberStamp10 = "S10";
        r.Weight = "2.5";
        r.Length = "10";
        r.Width = "8";
        r.Height = "4";
        r.Service = "UPS Ground";
        r.Rate = "12.34";
        r.Billing = "Shipper";
        r.CurrentPackage = "1";
        r.PackageCount = "1";
    }

    ConnectorScratch m_scratch;
};

// The whole rate request for the record of Fill, with the elements in their fixed order. Only &, <
// and > are escaped, while quotes and the apostrophe stay. Value appears twice, as VALUE and as
// DECLAREDVALUE, and CONNECTOR is the 3 given to ProbeConnector. The lines end in LF here;
// WithCrLf turns them into the CR LF of the file.
const char kExpected[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<QUENLOFTSHIPPERDATA VERSION=\"2\">\n"
    "<TOCOMPANY>Smith &amp; Sons &lt;West&gt;</TOCOMPANY>\n"
    "<TONAME>Ren\xC3\xA9 O'Hara \"Jr\"</TONAME>\n"
    "<TOADDRESS1>12 Main St</TOADDRESS1>\n"
    "<TOADDRESS2></TOADDRESS2>\n"
    "<TOADDRESS3></TOADDRESS3>\n"
    "<TOCITY>Springfield</TOCITY>\n"
    "<TOSTATE>IL</TOSTATE>\n"
    "<TOPOSTALCODE>62701</TOPOSTALCODE>\n"
    "<TOZIP4>1234</TOZIP4>\n"
    "<TOCOUNTRY>United States</TOCOUNTRY>\n"
    "<TORESIDENTIAL>checked</TORESIDENTIAL>\n"
    "<VALUE>100.00</VALUE>\n"
    "<COSTCENTER>CC1</COSTCENTER>\n"
    "<DESCRIPTION>Desc</DESCRIPTION>\n"
    "<REFERENCEID>R1</REFERENCEID>\n"
    "<TOEMAIL>a@b.example</TOEMAIL>\n"
    "<TOPHONE>(555) 123-4567</TOPHONE>\n"
    "<RUBBERSTAMP1>S1</RUBBERSTAMP1>\n"
    "<RUBBERSTAMP2></RUBBERSTAMP2>\n"
    "<RUBBERSTAMP3></RUBBERSTAMP3>\n"
    "<RUBBERSTAMP4></RUBBERSTAMP4>\n"
    "<RUBBERSTAMP5></RUBBERSTAMP5>\n"
    "<RUBBERSTAMP6></RUBBERSTAMP6>\n"
    "<RUBBERSTAMP7></RUBBERSTAMP7>\n"
    "<RUBBERSTAMP8></RUBBERSTAMP8>\n"
    "<RUBBERSTAMP9></RUBBERSTAMP9>\n"
    "<RUBBERSTAMP10>S10</RUBBERSTAMP10>\n"
    "<WEIGHT>2.5000</WEIGHT>\n"
    "<LENGTH>10</LENGTH>\n"
    "<WIDTH>8</WIDTH>\n"
    "<HEIGHT>4</HEIGHT>\n"
    "<DECLAREDVALUE>100.00</DECLAREDVALUE>\n"
    "<CONNECTORSERVICE>UPS Ground</CONNECTORSERVICE>\n"
    "<CONNECTORRATE>12.34</CONNECTORRATE>\n"
    "<CONNECTORBILLING>Shipper</CONNECTORBILLING>\n"
    "<CONNECTOR>3</CONNECTOR>\n"
    "<COMMAND>Rate</COMMAND>\n"
    "<CURRENTPACKAGE>1</CURRENTPACKAGE>\n"
    "<PACKAGECOUNT>1</PACKAGECOUNT>\n"
    "</QUENLOFTSHIPPERDATA>\n";

TEST_F(ExchangeFileTest, RateRequestIsWrittenWholeUnderTheExchangeName) {
    ProbeConnector connector(3);
    Fill(connector.Record());
    ASSERT_TRUE(connector.WriteRateRequest());
    EXPECT_EQ(m_scratch.ExchangePath(), connector.ExchangePath());
    const std::string text = m_scratch.TakeExchangeFile();
    EXPECT_EQ(WithCrLf(kExpected), text);  // CR LF once per line, 42 lines
    // The text is written under a temporary name and then renamed, so after a success no temporary
    // file may remain.
    EXPECT_EQ(0, m_scratch.StrayTemporaryFiles());
}

// Leading blanks and a sign are accepted, and reading stops at the first character that does not
// fit: "  -1.5e1x" is -1.5 times 10, written as -15.0000, and "1e" counts as 1 because no exponent
// follows. Unlike strtod, "0x10" is 0 and not 16, and "inf" is 0. The result is rounded to four
// decimals.
TEST_F(ExchangeFileTest, WeightIsReadAsTheNumberItBeginsWith) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"2.5", "2.5000"},   {"", "0.0000"},       {"12 lb", "12.0000"},   {"  -1.5e1x", "-15.0000"},
        {"abc", "0.0000"},   {".5", "0.5000"},     {"1e", "1.0000"},       {"3.14159", "3.1416"},
        {"+7.", "7.0000"},   {"0x10", "0.0000"},   {"inf", "0.0000"},
    };
    for (const auto& c : cases) {
        ShipmentRecord record;
        record.Weight = c.text;
        const std::string text = BuildRateRequestText(record, 1);
        EXPECT_NE(std::string::npos, text.find(std::string("<WEIGHT>") + c.written + "</WEIGHT>\r\n")) << c.text;
    }
}

TEST_F(ExchangeFileTest, EveryFieldTextIsEscaped) {
    ShipmentRecord record;
    // Walks the field table, so a field added there is covered without a change to this loop; the
    // count below then has to follow.
    for (int i = 0; i < kShipmentFieldCount; ++i) record.*kShipmentFields[i].member = "a<b>&c";
    // The weight is written as a number, so it has no text that could be escaped.
    record.Weight.clear();
    const std::string text = BuildRateRequestText(record, 4);
    EXPECT_EQ(std::string::npos, text.find("a<b>&c"));
    // 36 elements carry a text field (VALUE twice); the weight is a number.
    size_t count = 0;
    for (size_t at = text.find("a&lt;b&gt;&amp;c"); at != std::string::npos; at = text.find("a&lt;b&gt;&amp;c", at + 1))
        ++count;
    // A rate request has 39 elements inside its root; without WEIGHT, CONNECTOR and COMMAND 36 are
    // left.
    EXPECT_EQ(36u, count);
    EXPECT_NE(std::string::npos, text.find("<CONNECTOR>4</CONNECTOR>\r\n<COMMAND>Rate</COMMAND>\r\n"));
}

// One byte of code page 1252 becomes two or three in UTF-8: E9 gives C3 A9, and 80 gives E2 82 AC.
// Converting a second time would treat each of those bytes as a character of its own and garble
// the text, hence once only.
TEST_F(ExchangeFileTest, TextsAreConvertedToUtf8Once) {
    EXPECT_EQ("", CConnector::ToUtf8(""));
    EXPECT_EQ("Ren\xC3\xA9", CConnector::ToUtf8("Ren\xE9"));
    EXPECT_EQ("\xE2\x82\xAC 5", CConnector::ToUtf8("\x80 5"));  // the euro sign of code page 1252
    EXPECT_EQ("plain", CConnector::ToUtf8("plain"));
}

// A clear request carries only its command: no VERSION on the root, no connector number and no
// shipment.
TEST_F(ExchangeFileTest, ClearRequest) {
    ProbeConnector connector;
    ASSERT_TRUE(connector.WriteClearRequest());
    EXPECT_EQ(WithCrLf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QUENLOFTSHIPPERDATA>\n<COMMAND>Clear</COMMAND>\n"
                       "</QUENLOFTSHIPPERDATA>\n"),
              m_scratch.TakeExchangeFile());
}

// The first three attempts find the earlier file and pause for 100 ms each; the file goes during
// the third pause, so the fourth attempt succeeds and no further pause is recorded.
TEST_F(ExchangeFileTest, WaitsForAnEarlierFileToBeTakenAway) {
    testsupport::WriteFileText(m_scratch.ExchangePath(), "earlier");
    // The monitor thread takes the earlier file during the third pause.
    std::vector<DWORD> pauses;
    fw::SetPauseHook([&](DWORD milliseconds) {
        pauses.push_back(milliseconds);
        if (pauses.size() == 3) DeleteFileA(m_scratch.ExchangePath().c_str());
    });
    ProbeConnector connector;
    connector.Record().Name = "Later";
    const bool written = connector.WriteRateRequest();
    // The hook refers to the local `pauses`, so it is removed before ASSERT_TRUE, which may return
    // from the test at once. That is why the result is first kept in `written`.
    fw::SetPauseHook(nullptr);
    EXPECT_EQ(std::vector<DWORD>(3, 100), pauses);
    ASSERT_TRUE(written);
    EXPECT_NE(std::string::npos, m_scratch.TakeExchangeFile().find("<TONAME>Later</TONAME>"));
    EXPECT_EQ(0, m_scratch.StrayTemporaryFiles());
}

// Without the hook this would take 30 times 100 ms, three seconds.
TEST_F(ExchangeFileTest, GivesUpAfterThirtyAttemptsAndLeavesNothingBehind) {
    testsupport::WriteFileText(m_scratch.ExchangePath(), "earlier");
    ProbeConnector connector;
    connector.Record().Name = "Later";
    std::vector<DWORD> pauses;  // counted, not sat out
    fw::SetPauseHook([&](DWORD milliseconds) { pauses.push_back(milliseconds); });
    EXPECT_FALSE(connector.WriteRateRequest());
    fw::SetPauseHook(nullptr);
    EXPECT_EQ(std::vector<DWORD>(30, 100), pauses);  // 30 attempts, 100 ms after each
    // The earlier file must come through unchanged: a request that finds no room is dropped rather
    // than written over one not yet taken.
    EXPECT_EQ("earlier", m_scratch.TakeExchangeFile());
    EXPECT_EQ(0, m_scratch.StrayTemporaryFiles());
}

TEST_F(ExchangeFileTest, NoTemporaryFolderHandsNothingOver) {
    // Points the temporary folder at a path below the scratch root that is not created, so neither
    // request can put its file anywhere and both must report false.
    fw::SetFolderOverride(fw::Folder::Temporary, m_scratch.Root() + "missing\\");
    ProbeConnector connector;
    connector.Record().Name = "Nobody";
    EXPECT_FALSE(connector.WriteRateRequest());
    EXPECT_FALSE(connector.WriteClearRequest());
}

}  // namespace
