// Display names to the label program's codes, layouts and weight texts.
#include "JobTestSupport.h"

#include "labelbridge/CZarvel.h"
#include "labelbridge/ZarvelMailClassMap.h"

namespace {

using jobtest::JobTest;

class MailClassTest : public JobTest {
protected:
    void SetUp() override {
        JobTest::SetUp();
        m_settings.SetLayoutPriorityMail("C:\\Layouts\\priority.lyt");
        m_settings.SetLayoutParcelSelect("C:\\Layouts\\parcel select.lyt");
        m_settings.SetLayoutGlobalPriorityLarge("C:\\Layouts\\intl large.lyt");
        m_settings.SetLayoutGlobalPrioritySmallBox("C:\\Layouts\\intl small box.lyt");
        m_settings.SetLayoutRetailGround("C:\\Layouts\\ground.lyt");
    }
    CZarvel m_job;
};

struct MappingCase {
    const char* name;
    int nonRectangular;
    const char* mailClass;
    const char* packageType;
    const char* layout;
    bool military;
    bool consolidator;
};

TEST_F(MailClassTest, NamesMapToCodesLayoutsAndFlags) {
    const MappingCase cases[] = {
        {"Priority Mail", 0, "PRIORITY", "RECTPARCEL", "C:\\Layouts\\priority.lyt", true, false},
        // Found without regard to case, but the Priority set compares exactly.
        {"priority mail", 1, "PRIORITY", "RECTPARCEL", "C:\\Layouts\\priority.lyt", true, false},
        {"parcel select", 1, "PARCELSELECT", "NONRECTPARCEL", "C:\\Layouts\\parcel select.lyt", true, false},
        {"Priority Flat Rate Medium Box", 1, "PRIORITY", "NONRECTPARCEL", "C:\\Layouts\\priority.lyt", true, false},
        {"Priority Flat Rate Medium Box", 0, "PRIORITY", "FLATRATEBOX", "C:\\Layouts\\priority.lyt", true, false},
        {"Priority Regional Box C", 1, "PRIORITY", "REGIONALRATEBOXC", "C:\\Layouts\\priority.lyt", true, false},
        {"Priority Mail Intl", 1, "INTLPRIORITY", "RECTPARCEL", "", false, false},
        {"Priority Mail Intl Medium Box", 0, "INTLPRIORITY", "FLATRATEBOX", "C:\\Layouts\\intl large.lyt", false, false},
        {"Priority Mail Intl DVD Box", 0, "INTLPRIORITY", "FLATRATEDVDBOX", "C:\\Layouts\\intl small box.lyt", false, false},
        {"Library Mail", 0, "LIBRARYMAIL", "RECTPARCEL", "", false, false},
        {"Mail Innovations", 0, "PARCELSELECT", "RECTPARCEL", "", false, true},
        {"Mail Innovations Intl", 0, "PARCELSELECT", "RECTPARCEL", "", false, true},
        {"DHLGM SM Priority Mail", 0, "DHLGMSMPRIORITYMAIL", "RECTPARCEL", "", false, true},
        {"Consolidator Intl Surface Air Lift", 0, "ISAL", "RECTPARCEL", "", false, true},
        {"Critical Mail Flats", 0, "CRITICALMAIL", "FLAT", "", true, false},
    };
    for (const MappingCase& c : cases) {
        m_job.Reset();
        m_job.SetMailClass(c.name, m_settings, c.nonRectangular);
        EXPECT_EQ(c.mailClass, m_job.GetMailClass()) << c.name;
        EXPECT_EQ(c.packageType, m_job.GetPackageType()) << c.name;
        EXPECT_EQ(c.layout, m_job.GetLayout()) << c.name;
        EXPECT_EQ(c.military, m_job.TakesMilitaryLayout()) << c.name;
        EXPECT_EQ(c.consolidator, m_job.IsConsolidatorLabel()) << c.name;
    }
}

TEST_F(MailClassTest, UnknownNameKeepsTheCodeAndClearsTheRest) {
    m_job.SetMailClass("Media Mail", m_settings, 0);
    m_job.SetMailClass("Carrier Pigeon", m_settings, 1);
    EXPECT_EQ("MEDIAMAIL", m_job.GetMailClass());  // the code is not cleared
    EXPECT_EQ("RECTPARCEL", m_job.GetPackageType());
    EXPECT_EQ("", m_job.GetLayout());
    EXPECT_FALSE(m_job.TakesMilitaryLayout());
    m_job.Reset();
    m_job.SetMailClass("Carrier Pigeon", m_settings, 0);
    EXPECT_EQ("", m_job.GetMailClass());
}

TEST(ZarvelWeightText, RoundsAsTheLabelProgramExpects) {
    struct Case {
        double ounces;
        const char* text;
        double stored;
    } cases[] = {
        {3.2, "4", 3.2},    {15.0, "15", 15.0},  {15.01, "15.1", 15.01}, {15.95, "15.9", 15.9},
        {16.0, "16.0", 16.0}, {32.04, "32.1", 32.04}, {0.0, "0", 0.0},     {15.9, "15.9", 15.9},
    };
    for (const Case& c : cases) {
        double ounces = c.ounces;
        EXPECT_EQ(c.text, ZarvelWeightText(ounces)) << c.ounces;
        EXPECT_DOUBLE_EQ(c.stored, ounces) << c.ounces;
    }
}

TEST_F(MailClassTest, WeightSetsTextAndStoredWeight) {
    m_job.SetWeight(2, 0.04);
    EXPECT_EQ("32.1", m_job.GetWeightText());
    m_job.SetWeight(0, 15.95);
    EXPECT_EQ("15.9", m_job.GetWeightText());
    EXPECT_DOUBLE_EQ(15.9, m_job.GetWeight());
}

TEST_F(MailClassTest, HeavyGroundParcelIsNonMachinable) {
    m_job.SetMailClass("Retail Ground", m_settings, 0);
    m_job.SetWeight(35, 1.0);
    EXPECT_EQ("TRUE", m_job.GetNonMachinable());
    m_job.SetWeight(35, 0.0);
    EXPECT_EQ("FALSE", m_job.GetNonMachinable());

    // Mail Innovations is coded PARCELSELECT: the weight rule leaves the choice.
    m_job.SetWeight(40, 0.0);
    m_job.SetMailClass("Mail Innovations", m_settings, 0);
    EXPECT_EQ("TRUE", m_job.GetNonMachinable());
    m_job.SetWeight(40, 0.0);
    EXPECT_EQ("FALSE", m_job.GetNonMachinable());
    m_job.SetNonMachinable("true");
    m_job.SetWeight(1, 0.0);
    EXPECT_EQ("TRUE", m_job.GetNonMachinable());
}

TEST(ZarvelDemoMailClass, HasItsOwnShorterTable) {
    struct Case {
        const char* name;
        const char* mailClass;
        const char* packageType;
    } cases[] = {
        {"Mail Innovations", "PARCELPOST", "RECTPARCEL"},
        {"mail innovations intl", "NONE", "RECTPARCEL"},
        {"Critical Mail Letter", "", "RECTPARCEL"},
        {"First Class Mail Intl Flats", "", "RECTPARCEL"},
        {"DHLGM SM BPM Ground", "", "RECTPARCEL"},
        {"Priority Flat Rate Env", "PRIORITY", "FLATRATEENVELOPE"},
        {"First Class Mail Intl", "INTLFIRST", "RECTPARCEL"},
    };
    for (const Case& c : cases) {
        std::string mailClass, packageType;
        MapDemoMailClass(c.name, mailClass, packageType);
        EXPECT_EQ(c.mailClass, mailClass) << c.name;
        EXPECT_EQ(c.packageType, packageType) << c.name;
    }
}

TEST_F(MailClassTest, SettersNormaliseTheirTexts) {
    m_job.SetNonMachinable("yes");
    m_job.SetMailClass("Priority Mail", m_settings, 0);
    EXPECT_EQ("FALSE", m_job.GetNonMachinable());
    // Reset clears codes and layout, keeps the installation facts.
    m_job.Reset();
    EXPECT_EQ("", m_job.GetMailClass());
    EXPECT_EQ("", m_job.GetLayout());
    EXPECT_EQ("", m_job.GetWeightText());
    EXPECT_EQ("FALSE", m_job.GetNonMachinable());
    EXPECT_FALSE(m_job.IsInstalled());
}

}  // namespace
