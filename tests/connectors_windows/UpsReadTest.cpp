// The UPS WorldShip connector reading the stand-in: one row per version
// class that the file version selects, each against the screen of its
// generation, each giving the exact exchange file.
#include "connectors/CUps.h"
#include "tests/connectors_support/CarrierFixture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

using namespace connectortest;

namespace {

// The five ReferenceN keys say which name feeds each reference. SetUp writes them before any test
// builds a CUps.
const char kReferenceSettings[] =
    "[Connector-Ups]\nReference1=CostCenter\nReference2=RubberStamp10\nReference3=Description\n"
    "Reference4=ReferenceID\nReference5=rubberstamp1\nClearDelay=150\nFocusDelay=0\n";

// Screen fields and their texts for one complete package. The company name holds an ampersand and
// angle brackets, so comparing the exchange file exactly also covers how markup characters are
// written. The ZIP code carries a +4 part, and Reference2 is blank while Reference2List has a
// text.
const std::vector<std::pair<std::string, std::string>> kShipment = {
    {"CurrentPackage", "1"},   {"PackageCount", "1"},          {"Service", "UPS Ground"},
    {"Company", "Smith & Sons <West>"}, {"Name", "Jane Roe"},  {"Address1", "12 Main St"},
    {"Address2", "Suite 4"},   {"Address3", "Bldg C"},         {"City", "Springfield"},
    {"State", "IL"},           {"Zip", "62701-1234"},          {"Country", "United States"},
    {"Phone", "(555) 123-4567"}, {"Email", "jane@example.com"}, {"Residential", "1"},
    {"Length", "10"},          {"Width", "8"},                 {"Height", "4"},
    {"Value", "100.00"},       {"Billing", "Shipper"},         {"Weight", "2.5"},
    {"Reference1", "CC-100"},  {"Reference2", "  "},           {"Reference2List", "PO-77"},
    {"Reference3", "Desc 3"},  {"Reference4", "REF-9"},        {"Reference5", "Five"},
};

class UpsTest : public ::testing::Test {
protected:
    // INIs left over from an earlier run would decide the version class, so they go before the
    // test as well as after it.
    void SetUp() override {
        m_scratch.Enter("connectors-ups");
        m_scratch.WriteSettings(kReferenceSettings);
        RemoveUpsInis();
    }
    void TearDown() override {
        m_worldShip.Close();
        RemoveUpsInis();
        m_scratch.Leave();
    }
    ConnectorScratch m_scratch;
    carrierkit::StandInProcess m_worldShip;
};

struct VersionRow {
    const char* ini;      // the INI that names the program file; null: none
    const char* version;  // the program file's version; null: a file that does not exist
    // Not simply the major version: 8.4.0 is class 8, but 8.5.0 and 13.0.0 are both class 9, which
    // is also the class when no version can be read.
    int versionClass;
    // The third part of the version, so 14.0.8 gives 8; -1 when there is no program file to read
    // it from.
    int build;
    const char* layout;
    const char* golden;
    bool ounces;  // the screen shows the weight in ounces
};

const VersionRow kVersionRows[] = {
    {"upswship.ini", "6.0.0", 6, 0, "worldship-6", "ups-6.xml", false},
    {"upswship.ini", "7.0.0", 7, 0, "worldship-7", "ups-7.xml", false},
    {"upswship.ini", "8.4.0", 8, 0, "worldship-7", "ups-7.xml", false},
    {"upswship.ini", "8.5.0", 9, 0, "worldship-9", "ups-9.xml", false},
    {"wstdupswship.ini", "13.0.0", 9, 0, "worldship-9", "ups-9.xml", false},
    {"upswship.ini", "14.0.2", 14, 2, "worldship-9", "ups-9.xml", false},
    {"upswship.ini", "14.0.8", 14, 8, "worldship-14b8", "ups-9.xml", false},
    {"upswship.ini", "15.0.0", 15, 0, "worldship-9", "ups-9.xml", false},
    {"wstdupswship.ini", "16.0.0", 16, 0, "worldship-16", "ups-9.xml", false},
    {"upswship.ini", "16.0.0", 16, 0, "worldship-16", "ups-9.xml", true},
    {nullptr, nullptr, 9, -1, "worldship-9", "ups-9.xml", false},
    {"upswship.ini", nullptr, 9, -1, "worldship-9", "ups-9.xml", false},
};

TEST_F(UpsTest, EachVersionClassReadsItsScreenIntoTheExactExchangeFile) {
    for (const VersionRow& row : kVersionRows) {
        const std::string label = std::string(row.ini ? row.ini : "no INI") + " " + (row.version ? row.version : "-");
        SCOPED_TRACE(label);
        // All rows run inside one test, so the INI of the row before has to go first.
        RemoveUpsInis();
        if (row.ini) {
            const std::string program = row.version ? testsupport::ProgramFolder() + "wsversion-" + row.version + ".dll"
                                                    : testsupport::ProgramFolder() + "no-such-worldship.exe";
            // The second INI is read only when the first has no entry.
            if (std::string(row.ini) == "wstdupswship.ini") WriteUpsIni("upswship.ini", nullptr);
            WriteUpsIni(row.ini, program.c_str());
        }
        ASSERT_TRUE(LaunchWorldShip(m_worldShip, m_scratch, row.layout));
        Fill(m_worldShip, kShipment);
        // The second Fill replaces the weight of the first: 40 oz are 2.5 lb, so this row must
        // match the same golden file as the rows in pounds.
        if (row.ounces) Fill(m_worldShip, {{"WeightUnit", "Weight (oz)"}, {"Weight", "40"}});

        // Built only after the INI is written and the screen is up, and anew for each row, so
        // nothing remembered from the last hand-off can hold back this one.
        CUps ups;
        EXPECT_EQ(row.versionClass, ups.GetVersionClass());
        EXPECT_EQ(row.build, ups.GetFileBuildNumber());
        EXPECT_EQ(row.versionClass == 6 ? "UPS OnLine\xAE WorldShip\xAE" : "UPS WorldShip", ups.GetWindowTitle());
        // Poll takes the number of the last connector and returns 1 once WorldShip is found;
        // without it the argument comes back unchanged.
        EXPECT_EQ(1, ups.Poll(0));
        EXPECT_EQ(Golden("connectors_windows", row.golden), m_scratch.TakeExchangeFile());
        m_worldShip.Close();
    }
}

TEST_F(UpsTest, NoWorldShipLeavesTheLastConnector) {
    CUps ups;
    EXPECT_EQ(3, ups.Poll(3));
    EXPECT_EQ(0, ups.Poll(0));
    EXPECT_EQ("", m_scratch.TakeExchangeFile());
    // The sevens show that a failed call leaves the caller's rectangle as it was.
    int left = 7, top = 7, right = 7, bottom = 7;
    EXPECT_FALSE(ups.GetProgramWindowRect(left, top, right, bottom));
    EXPECT_EQ(7, left);
    EXPECT_EQ(7, bottom);
}

TEST_F(UpsTest, MultiPackageShipmentIsNotHandedOver) {
    ASSERT_TRUE(LaunchWorldShip(m_worldShip, m_scratch, "worldship-9"));
    Fill(m_worldShip, kShipment);
    Fill(m_worldShip, {{"PackageCount", "2"}});
    CUps ups;
    // The screen is still found, so Poll claims the connector although it writes nothing.
    EXPECT_EQ(1, ups.Poll(0));
    EXPECT_EQ("", m_scratch.TakeExchangeFile());
}

TEST_F(UpsTest, WritesANewZipAtOnceAndANewWeightOnceItSettled) {
    ASSERT_TRUE(LaunchWorldShip(m_worldShip, m_scratch, "worldship-9"));
    Fill(m_worldShip, kShipment);
    CUps ups;
    ASSERT_EQ(1, ups.Poll(0));
    ASSERT_NE("", m_scratch.TakeExchangeFile());
    EXPECT_EQ(1, ups.Poll(1));
    EXPECT_EQ("", m_scratch.TakeExchangeFile()) << "nothing changed";

    Fill(m_worldShip, {{"Weight", "3"}});
    // Each of these four polls sees the new weight but must not hand it over yet; the call after
    // the loop writes it.
    for (int poll = 0; poll < 4; ++poll) {
        ups.Poll(1);
        EXPECT_EQ("", m_scratch.TakeExchangeFile()) << "poll " << poll;
    }
    ups.Poll(1);  // the fourth poll after the change
    EXPECT_NE(std::string::npos, m_scratch.TakeExchangeFile().find("<WEIGHT>3.0000</WEIGHT>"));

    // A new ZIP code goes at once, whatever the weight does.
    Fill(m_worldShip, {{"Zip", "62702"}, {"Weight", "4"}});
    ups.Poll(1);
    const std::string text = m_scratch.TakeExchangeFile();
    EXPECT_NE(std::string::npos, text.find("<TOPOSTALCODE>62702</TOPOSTALCODE>\r\n<TOZIP4></TOZIP4>"));
    EXPECT_NE(std::string::npos, text.find("<WEIGHT>4.0000</WEIGHT>"));

    // Another carrier polled in between: the same screen is handed over again.
    ups.Poll(1);
    EXPECT_EQ("", m_scratch.TakeExchangeFile());
    // Passing 3 instead of 1 tells the connector that another one was last, which makes an
    // unchanged screen count as new.
    EXPECT_EQ(1, ups.Poll(3));
    EXPECT_NE("", m_scratch.TakeExchangeFile());
}

TEST_F(UpsTest, AFailedWriteIsRepeatedOnTheNextPoll) {
    ASSERT_TRUE(LaunchWorldShip(m_worldShip, m_scratch, "worldship-9"));
    Fill(m_worldShip, kShipment);
    // An exchange file still lying there makes the hand-off fail, and its text must survive.
    testsupport::WriteFileText(m_scratch.ExchangePath(), "not yet taken");
    PauseUntil counted([](int) { return true; });  // the hand-off's retries, not sat out
    CUps ups;
    EXPECT_EQ(1, ups.Poll(0));
    EXPECT_EQ("not yet taken", m_scratch.TakeExchangeFile());
    // Taking the old file has cleared the way. The screen has not changed, so this write happens
    // only because the failed one was not remembered as done.
    EXPECT_EQ(1, ups.Poll(1));
    EXPECT_EQ(Golden("connectors_windows", "ups-9.xml"), m_scratch.TakeExchangeFile());
}

}  // namespace
