// Settings sections, value sources, the lookup request file and the wait for
// the label program's output, without a database.
#include "tests/main/RunAllTests.h"
#include "foundation/CWYVxml.h"
#include "integration/CLookup.h"
#include "integration/CPostBack.h"
#include "integration/IntegrationSettings.h"
#include "integration/LookupRequestFile.h"
#include "integration/PostBackOutput.h"
#include "tests/integration_support/IntegrationSandbox.h"
#include "tests/support/ComEnvironment.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own sandbox and
// message catcher. The tests plant keys in the sandbox's ini file, run the settings classes, then
// read the same file back, which shows what a save wrote, kept or dropped.
class SettingsTest : public ::testing::Test {
protected:
    dbtest::IntegrationSandbox sandbox{"integration_logic"};
    // Declared after the sandbox, so it is built later and destroyed first: the catcher's whole
    // life lies within the sandbox's.
    dbtest::MessageCatcher messages;
};

TEST_F(SettingsTest, TranslationsMatchKeysWithoutRegardToCase) {
    SettingsFile file(sandbox.IniPath());
    // Keys and values pair up by position, so "Gone" is stored with an empty value.
    integrationsettings::WriteTranslations(file, "LookupTransformMailClass", {"PM", "Gone"}, {"Priority Mail", ""});
    EXPECT_EQ("Priority Mail", integrationsettings::Translate(file, "LookupTransformMailClass", "pm"));
    // An entry with an empty value translates to nothing, while a key with no entry, as "Other"
    // below, comes back unchanged. The two cases must stay distinct.
    EXPECT_EQ("", integrationsettings::Translate(file, "LookupTransformMailClass", "GONE"));
    EXPECT_EQ("Other", integrationsettings::Translate(file, "LookupTransformMailClass", "Other"));
    // The "absent" mark is compared without regard to case too.
    EXPECT_EQ("v", integrationsettings::ChooseTranslation("v", "@j#u$x%"));
    // Writing replaces the whole section.
    integrationsettings::WriteTranslations(file, "LookupTransformMailClass", {"FC"}, {"First Class"});
    std::vector<std::string> keys, values;
    // The vectors are compared whole, so a "PM" or "Gone" left over from the first write would
    // fail here.
    integrationsettings::ReadTranslations(file, "LookupTransformMailClass", keys, values);
    EXPECT_EQ(std::vector<std::string>{"FC"}, keys);
    EXPECT_EQ(std::vector<std::string>{"First Class"}, values);
}

TEST_F(SettingsTest, LookupSaveWritesProtectedPasswordAndDropsHandSetKeys) {
    // Planted by hand before the save. Finding both keys absent afterwards shows that saving
    // removes them and does not merely leave them unwritten.
    sandbox.WriteIni("Lookup", "IdentifierQuote", "[");
    sandbox.WriteIni("Lookup", "LookupFieldPrefix", "'");
    CLookup lookup;
    lookup.SetDataSource("Orders");
    lookup.SetUsername("clerk");
    // Long enough that its protected form outgrows the 255 characters of the other keys.
    const std::string password = "p;w'd" + std::string(120, 'x');
    lookup.SetPassword(password);
    lookup.SetTable("orders");
    lookup.SetLookupField("order_no");
    lookup.SetWeightIsInPounds(true);
    lookup.SetFieldMap({"ToName", "ToCity"}, {"name", "city"});
    EXPECT_EQ("city", lookup.GetMappedColumn("ToCity"));
    lookup.SaveSettings();
    EXPECT_EQ("<absent>", sandbox.ReadIni("Lookup", "IdentifierQuote"));
    EXPECT_EQ("<absent>", sandbox.ReadIni("Lookup", "LookupFieldPrefix"));
    // A switch that was not set leaves no key at all. It appears as "1" only once it is set and
    // saved again below.
    EXPECT_EQ("<absent>", sandbox.ReadIni("Lookup", "UseFullName"));
    EXPECT_EQ("1", sandbox.ReadIni("Lookup", "WeightIsInPounds"));
    EXPECT_EQ("2", sandbox.ReadIni("Lookup", "MapCount"));
    // Map entries are numbered from 1, so the second pair, ToCity and city, lands in Field2Zarvel
    // and Field2Table.
    EXPECT_EQ("ToCity", sandbox.ReadIni("Lookup", "Field2Zarvel"));
    EXPECT_EQ("city", sandbox.ReadIni("Lookup", "Field2Table"));
    std::string stored = sandbox.ReadIni("Lookup", "Password");
    // Position 0 means the stored text begins with the mark. The next two checks show that the
    // start of the password is not readable in it and that it was not cut at 255 characters.
    EXPECT_EQ(0u, stored.find("DPAPI:"));
    EXPECT_EQ(std::string::npos, stored.find("p;w'd"));
    EXPECT_GT(stored.size(), 255u);

    lookup.SetUseFullName(true);
    lookup.SaveSettings();
    EXPECT_EQ("1", sandbox.ReadIni("Lookup", "UseFullName"));

    // Loading with no reachable source keeps the login but not the map.
    CLookup loaded;
    // A fresh object has only the ini file to go by, so the 125-character password must survive
    // both the protecting and the reading back.
    loaded.LoadSettings();
    EXPECT_EQ(password, loaded.GetPassword());
    EXPECT_EQ("clerk", loaded.GetUsername());
    EXPECT_TRUE(loaded.GetUseFullName());
    EXPECT_TRUE(loaded.GetWeightIsInPounds());
    EXPECT_EQ("", loaded.GetMappedColumn("ToCity"));
}

TEST_F(SettingsTest, PostBackSaveKeepsOverridesTranslationsAndPostEmptyData) {
    sandbox.WriteIni("PostBackOverride", "Field1Prefix", "#");
    sandbox.WriteIni("PostbackTransformMailClass", "Priority Mail", "PM");
    sandbox.WriteIni("PostBack", "PostEmptyData", "0");
    sandbox.WriteIni("PostBack", "Timeout", "soon");
    // The map saved below has two entries and fills only Field1 and Field2. Field9 disappears only
    // if the save clears the old section first.
    sandbox.WriteIni("PostBackZarvelField", "Field9", "stale");
    CPostBack postBack;
    postBack.LoadSettings();
    EXPECT_EQ(0, postBack.GetTimeout());  // no number counts as 0
    EXPECT_FALSE(postBack.GetPostEmptyData());
    // The ini file holds no date formats at this point, so these are the defaults.
    EXPECT_EQ("MM/DD/YYYY", postBack.GetPostmarkDateFormat());
    EXPECT_EQ("MM/DD/YYYY hh:mm:ss", postBack.GetTransactionDateFormat());
    postBack.SetTimeout(45);
    postBack.SetPassword("secret");
    postBack.SetFieldMap({"ReferenceID", "PIC"}, {"order_no", "tracking"});
    postBack.SaveSettings();
    EXPECT_EQ("#", sandbox.ReadIni("PostBackOverride", "Field1Prefix"));
    EXPECT_EQ("PM", sandbox.ReadIni("PostbackTransformMailClass", "Priority Mail"));
    EXPECT_EQ("0", sandbox.ReadIni("PostBack", "PostEmptyData"));
    EXPECT_EQ("45", sandbox.ReadIni("PostBack", "Timeout"));
    EXPECT_EQ("<absent>", sandbox.ReadIni("PostBackZarvelField", "Field9"));
    // The map is split over two sections joined by the field number: PIC and tracking are a pair
    // because both are Field2.
    EXPECT_EQ("PIC", sandbox.ReadIni("PostBackZarvelField", "Field2"));
    EXPECT_EQ("tracking", sandbox.ReadIni("PostBackTableField", "Field2"));
    EXPECT_EQ(0u, sandbox.ReadIni("PostBack", "Password").find("DPAPI:"));
    // Never set in this test, yet written as "0", unlike the lookup's UseFullName, which is left
    // out while off.
    EXPECT_EQ("0", sandbox.ReadIni("PostBack", "AlwaysInsert"));
}

TEST_F(SettingsTest, ValueSourcesOfTheOutputFile) {
    sandbox.WriteIni("PostbackTransformMailClass", "priority mail", "PM");
    CPostBack postBack;
    postBack.SetPostmarkDateFormat("MMM DD YY");
    postBack.SetTransactionDateFormat("YYYY-MM-DD hh:mm");
    // ValueOf takes an index into this list, so the numbers below depend on its order. The column
    // list is empty because only the values are read here.
    postBack.SetFieldMap({"FullXml", "MailClass", "WeightOz", "PostmarkDate", "TransactionDateTime",
                          "__juxtext Shipped", "PIC", "Depth", "Custom", "__juxtext", "MailClass"},
                         {});
    const std::string output =
        "<Zarvel><Package><MailClass>PRIORITY</MailClass><PackageType>RECTPARCEL</PackageType><WeightOz>40</WeightOz>"
        "<PostmarkDate>20240816</PostmarkDate><TransactionDateTime>20240816134509</TransactionDateTime>"
        "<PIC>9400</PIC><Depth>4</Depth><Custom>hand</Custom></Package><Package><PIC>second</PIC></Package></Zarvel>";
    CWYVxml xml;
    ASSERT_TRUE(xml.Load(output));
    // FullXml gives back the raw text passed as the last argument, which is why ValueOf takes both
    // the parsed document and its source.
    EXPECT_EQ(output, postBack.ValueOf(0, xml, output).text);
    EXPECT_EQ("PM", postBack.ValueOf(1, xml, output).text);  // Priority Mail, translated
    EXPECT_EQ("40", postBack.ValueOf(2, xml, output).text);
    // 20240816 is formatted by "MMM DD YY" for text columns, while the parts keep year, month and
    // day as numbers for date columns.
    postback::MapValue postmark = postBack.ValueOf(3, xml, output);
    EXPECT_EQ("AUG 16 24", postmark.text);
    EXPECT_TRUE(postmark.hasParts);
    EXPECT_EQ(8, postmark.parts.month);
    postback::MapValue stamp = postBack.ValueOf(4, xml, output);
    EXPECT_EQ("2024-08-16 13:45", stamp.text);
    // The chosen format stops at the minutes, but the parts still carry the 09 seconds of
    // 20240816134509.
    EXPECT_EQ(9, stamp.parts.second);
    EXPECT_EQ("Shipped", postBack.ValueOf(5, xml, output).text);
    EXPECT_EQ("9400", postBack.ValueOf(6, xml, output).text);  // the first element of the name
    EXPECT_EQ("4", postBack.ValueOf(7, xml, output).text);
    EXPECT_EQ("hand", postBack.ValueOf(8, xml, output).text);
    EXPECT_EQ("", postBack.ValueOf(9, xml, output).text);  // "__juxtext" without its blank names an element

    postBack.SetUsePounds(true);
    // 40 ounces divided by 16 are 2.5 pounds, written with two decimals.
    EXPECT_EQ("2.50", postBack.ValueOf(2, xml, output).text);

    CWYVxml empty;
    ASSERT_TRUE(empty.Load("<Zarvel><PostmarkDate></PostmarkDate></Zarvel>"));
    postback::MapValue none = postBack.ValueOf(3, empty, "");
    EXPECT_EQ("", none.text);  // an empty date is not formatted
    EXPECT_FALSE(none.hasParts);
    EXPECT_EQ("", postBack.ValueOf(1, empty, "").text);  // no class token: no translation either
}

TEST_F(SettingsTest, LookupRequestFileIsOneEscapedLine) {
    EXPECT_EQ("<CORVANA><LOOKUP>A&amp;B&lt;1&gt; 'x'</LOOKUP></CORVANA>", BuildLookupRequest("A&B<1> 'x'"));
    std::string path = sandbox.Folder() + "jux_lookup.xml";
    // The file exists already, so the write must replace its content and not add to it.
    testsupport::WriteFileText(path, "older and longer request");
    ASSERT_TRUE(WriteLookupRequest(path, "1001"));
    EXPECT_EQ("<CORVANA><LOOKUP>1001</LOOKUP></CORVANA>", testsupport::ReadFileText(path));
}

TEST_F(SettingsTest, OutputWaitTakesTheFirstTextThatParses) {
    std::string path = sandbox.Folder() + "jux_output.xml";
    int rounds = 0;
    std::string text;
    // Stands in for both the clock and the label program: each call counts as one pause of 100 ms
    // and may write the file, so the test need not really wait.
    auto sleeper = [&](unsigned ms) {
        EXPECT_EQ(100u, ms);
        ++rounds;
        if (rounds == 2) testsupport::WriteFileText(path, "<Zarvel><ReferenceID>A-1</Refer");  // half written
        if (rounds == 4) testsupport::WriteFileText(path, "<Zarvel><ReferenceID>A-1</ReferenceID></Zarvel>");
    };
    ASSERT_TRUE(WaitForPostBackOutput(path, 2, text, sleeper));
    // The half-written file of round 2 is passed over in rounds 2 and 3, and the complete one is
    // taken right after round 4, well within the 20 rounds that 2 seconds allow.
    EXPECT_EQ(4, rounds);
    EXPECT_EQ("<Zarvel><ReferenceID>A-1</ReferenceID></Zarvel>", text);

    DeleteFileA(path.c_str());
    rounds = 0;
    EXPECT_FALSE(WaitForPostBackOutput(path, 3, text, [&](unsigned) { ++rounds; }));
    // 3 seconds in steps of 100 ms make 30 pauses.
    EXPECT_EQ(30, rounds);
    // The text still held the XML of the successful wait, so a failed wait must empty it.
    EXPECT_EQ("", text);
    rounds = 0;
    EXPECT_FALSE(WaitForPostBackOutput(path, 0, text, [&](unsigned) { ++rounds; }));
    EXPECT_EQ(0, rounds);

    ReportMissingPostBackOutput("A-1", 3);
    // ASSERT stops the test here, since reading messages[0] of an empty vector would be undefined.
    ASSERT_EQ(1u, messages.messages.size());
    EXPECT_EQ("Post Back Error", messages.messages[0].caption);
    EXPECT_NE(std::string::npos, messages.messages[0].text.find("3 seconds"));
    EXPECT_NE(std::string::npos, messages.messages[0].text.find("Order number: A-1"));
}

}  // namespace

// The environment is registered before the run because GoogleTest sets it up ahead of the first
// test. GoogleTest also takes ownership of it, so it must not be deleted here.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new testsupport::ComEnvironment);
    return testsupport::RunAllTestsReportingSkips();
}
