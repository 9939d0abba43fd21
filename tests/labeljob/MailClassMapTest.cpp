// Display names to the label program's codes, layouts and weight texts.
#include "JobTestSupport.h"

#include "labelbridge/CZarvel.h"
#include "labelbridge/ZarvelMailClassMap.h"

namespace {

using jobtest::JobTest;

// Checks the step from a display name to what the job needs: code, package type, layout and two
// flags, then the weight text and the non-machinable flag. Most tests are tables of names run
// through SetMailClass on one shared job, which is Reset between rows. Layouts come from the
// settings handed to SetMailClass, so they must be filled in before it is called. Weight rounding
// and the demo mapping are free functions and are tested without the fixture.
class MailClassTest : public JobTest {
protected:
    // Only these five layouts are given. Classes that use another key come out with an empty
    // layout, which the table of codes below expects for Library Mail and others.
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

// The first two fields go into SetMailClass, the rest is what the job must report afterwards. The
// non-rectangular choice is a wish, not a result: some classes ignore it.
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
    // Non-rectangular turns the Medium Box from FLATRATEBOX into NONRECTPARCEL, but Regional Box C
    // and international mail keep their own type. Several consolidator names share the code
    // PARCELSELECT with ordinary mail, so that flag cannot be derived from the code.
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
        // An unknown name keeps the code set before it, so without Reset a misspelt row could pass
        // on the code of its predecessor.
        m_job.Reset();
        m_job.SetMailClass(c.name, m_settings, c.nonRectangular);
        // The message gives just the name, and the two Medium Box rows share theirs; the expected
        // package type tells which one failed.
        EXPECT_EQ(c.mailClass, m_job.GetMailClass()) << c.name;
        EXPECT_EQ(c.packageType, m_job.GetPackageType()) << c.name;
        EXPECT_EQ(c.layout, m_job.GetLayout()) << c.name;
        EXPECT_EQ(c.military, m_job.TakesMilitaryLayout()) << c.name;
        EXPECT_EQ(c.consolidator, m_job.IsConsolidatorLabel()) << c.name;
    }
}

// Every class finds its layout under its own key of section Layouts of the
// settings file: a key written wrongly would leave the job without a layout.
TEST_F(MailClassTest, EveryClassTakesTheLayoutOfItsKey) {
    // Many names share one key, and the key does not always resemble the name: "Standard Post"
    // uses "Retail Ground", and the international Medium Box uses "Global Priority - Large", not
    // "Global Priority - Large Box".
    const struct {
        const char* name;
        const char* key;
    } rows[] = {
        {"Priority Mail Express", "Priority Mail Express"},
        {"Priority Mail Express Flat Rate Env", "Priority Mail Express"},
        {"Priority Mail Express Flat Rate Legal Env", "Priority Mail Express"},
        {"Priority Mail Express Flat Rate Padded Env", "Priority Mail Express"},
        {"Priority Mail Express Flat Rate Box", "Priority Mail Express"},
        {"Priority Mail", "PriorityMail"},
        {"Priority Flat Rate Large Box", "PriorityMail"},
        {"Priority Flat Rate Medium Box", "PriorityMail"},
        {"Priority Flat Rate Small Box", "PriorityMail"},
        {"Priority Flat Rate Env", "PriorityMail"},
        {"Priority Flat Rate Legal Env", "PriorityMail"},
        {"Priority Flat Rate Padded Env", "PriorityMail"},
        {"Priority Flat Rate Game Board Box", "PriorityMail"},
        {"Priority Regional Box A", "PriorityMail"},
        {"Priority Regional Box B", "PriorityMail"},
        {"Priority Regional Box C", "PriorityMail"},
        {"Critical Mail Letter", "CriticalMailLetter"},
        {"Critical Mail Flats", "CriticalMailFlats"},
        {"First Class Letter", "FirstClassLetter"},
        {"First Class Flats", "FirstClassFlats"},
        {"First Class Parcel", "FirstClassParcel"},
        {"Standard Post", "Retail Ground"},
        {"Retail Ground", "Retail Ground"},
        {"Parcel Select", "Parcel Select"},
        {"Media Mail", "MediaMail"},
        {"Library Mail", "LibraryMail"},
        {"Mail Innovations", "MailInnovations"},
        {"Priority Mail Intl", "Global Priority - Var."},
        {"Priority Mail Intl Large Box", "Global Priority - Large Box"},
        {"Priority Mail Intl Small Box", "Global Priority - Small Box"},
        {"Priority Mail Intl Medium Box", "Global Priority - Large"},
        {"Priority Mail Intl DVD Box", "Global Priority - Small Box"},
        {"Priority Mail Intl Large Video Box", "Global Priority - Small Box"},
        {"Priority Mail Intl Env", "Global Priority - Small"},
        {"Priority Mail Intl Padded Env", "Global Priority - Small"},
        {"Priority Mail Express Intl", "Global Priority Mail Express"},
        {"Priority Mail Express Intl Env", "Global Priority Mail Express Envelope"},
        {"Priority Mail Express Intl Flat Rate Box", "Global Priority Mail Express Envelope"},
        {"Priority Mail Express Intl Flat Rate Padded Env", "Global Priority Mail Express Envelope"},
        {"First Class Mail Intl", "Global First Class"},
        {"First Class Mail Intl Flats", "Global First Class"},
        {"Mail Innovations Intl", "Global Mail Innovations"},
        {"DHLGM SM BPM Ground", "DHL Global Mail Bound Printed Matter Ground"},
        {"DHLGM SM BPM Expedited", "DHL Global Mail Bound Printed Matter Expedited"},
        {"DHLGM SM Catalog BPM Ground", "DHL Global Mail Catalog Bound Printed Matter Ground"},
        {"DHLGM SM Catalog BPM Expedited", "DHL Global Mail Catalog Bound Printed Matter Expedited"},
        {"DHLGM SM Marketing Parcel Ground", "DHL Global Mail Marketing Parcel Ground"},
        {"DHLGM SM Marketing Parcel Expedited", "DHL Global Mail Marketing Parcel Expedited"},
        {"DHLGM SM Media Mail Ground", "DHL Global Mail Media Mail"},
        {"DHLGM SM Parcels Ground", "DHL Global Mail Parcels Ground"},
        {"DHLGM SM Parcels Expedited", "DHL Global Mail Parcels Expedited"},
        {"DHLGM SM Parcel Plus Ground", "DHL Global Mail Parcel Plus Ground"},
        {"DHLGM SM Parcel Plus Expedited", "DHL Global Mail Parcel Plus Expedited"},
        {"DHLGM SM Priority Mail", "DHL Global Mail Priority"},
        {"DHLGM SM First Class Product", "DHL Global Mail First Class Product"},
        {"DHLGM SM First Class Parcels", "DHL Global Mail First Class Parcels"},
        {"Consolidator Intl Priority Airmail", "Consolidated Intl Priority Airmail M-Bags"},
        {"Consolidator Intl Surface Air Lift", "Consolidated Intl Surface Air Lift M-Bags"},
        {"Consolidator Intl Generic CN22", "Consolidated Intl CN22"},
        {"Consolidator Parcel Select", "Consolidated Parcel Select"},
    };
    std::string ini = "[Layouts]\r\n";
    // The file name repeats the key, so a wrong layout in a failure shows which key was read
    // instead. "Media Mail", for instance, gives MediaMail=C:\Layouts\MediaMail.lyt. A key shared
    // by several rows is written several times with the same value, which changes nothing.
    for (const auto& row : rows) ini += std::string(row.key) + "=C:\\Layouts\\" + row.key + ".lyt\r\n";
    // No row expects these two keys. They are filled so that a class reading one of them by
    // mistake gets a visible wrong path instead of an empty one.
    ini += "APOFPO=C:\\Layouts\\APOFPO.lyt\r\nParcelPost=C:\\Layouts\\ParcelPost.lyt\r\n";
    CSettings settings = SettingsFromFile(ini);
    for (const auto& row : rows) {
        // Clears the layout of the row before, so each path compared below was found by this row's
        // own name.
        m_job.Reset();
        m_job.SetMailClass(row.name, settings, 0);
        EXPECT_EQ(std::string("C:\\Layouts\\") + row.key + ".lyt", m_job.GetLayout()) << row.name;
    }
}

TEST_F(MailClassTest, UnknownNameKeepsTheCodeAndClearsTheRest) {
    m_job.SetMailClass("Media Mail", m_settings, 0);
    // Asks for a non-rectangular parcel, yet an unknown name falls back to RECTPARCEL.
    m_job.SetMailClass("Carrier Pigeon", m_settings, 1);
    EXPECT_EQ("MEDIAMAIL", m_job.GetMailClass());  // the code is not cleared
    EXPECT_EQ("RECTPARCEL", m_job.GetPackageType());
    EXPECT_EQ("", m_job.GetLayout());
    EXPECT_FALSE(m_job.TakesMilitaryLayout());
    // After Reset there is no earlier code to keep, so the same unknown name now leaves the code
    // empty.
    m_job.Reset();
    m_job.SetMailClass("Carrier Pigeon", m_settings, 0);
    EXPECT_EQ("", m_job.GetMailClass());
}

// Up to 15 ounces the text is rounded up to a whole ounce, so 3.2 gives "4"; above that it is
// rounded up to a tenth, so 15.01 gives "15.1" and 32.04 gives "32.1". 15.95 would round up to a
// full pound and is held at "15.9" instead.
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
        // The function takes the weight by reference and may change it, so it gets a copy. Of
        // these rows just 15.95 is changed, to 15.9; the others keep their exact weight although
        // the text is rounded.
        double ounces = c.ounces;
        EXPECT_EQ(c.text, ZarvelWeightText(ounces)) << c.ounces;
        EXPECT_DOUBLE_EQ(c.stored, ounces) << c.ounces;
    }
}

TEST_F(MailClassTest, WeightSetsTextAndStoredWeight) {
    // 2 x 16 + 0.04 = 32.04 ounces, which rounds up to 32.1.
    m_job.SetWeight(2, 0.04);
    EXPECT_EQ("32.1", m_job.GetWeightText());
    m_job.SetWeight(0, 15.95);
    EXPECT_EQ("15.9", m_job.GetWeightText());
    // The cut to 15.9 must reach the stored weight as well as the text, so that the two agree.
    EXPECT_DOUBLE_EQ(15.9, m_job.GetWeight());
}

TEST_F(MailClassTest, HeavyGroundParcelIsNonMachinable) {
    m_job.SetMailClass("Retail Ground", m_settings, 0);
    // 35 lb 1 oz is 561 ounces, one more than the limit of 35 lb.
    m_job.SetWeight(35, 1.0);
    EXPECT_EQ("TRUE", m_job.GetNonMachinable());
    // Exactly 35 lb, or 560 ounces, is still within the limit. The call also has to take back the
    // TRUE left by the heavier weight.
    m_job.SetWeight(35, 0.0);
    EXPECT_EQ("FALSE", m_job.GetNonMachinable());

    // Mail Innovations is coded PARCELSELECT: the weight rule leaves the choice.
    m_job.SetWeight(40, 0.0);
    m_job.SetMailClass("Mail Innovations", m_settings, 0);
    // A change of class does not work the flag out again: this TRUE still stems from the 40 lb set
    // under Retail Ground. It is the next SetWeight that applies the rule for the new class.
    EXPECT_EQ("TRUE", m_job.GetNonMachinable());
    m_job.SetWeight(40, 0.0);
    EXPECT_EQ("FALSE", m_job.GetNonMachinable());
    // A TRUE asked for explicitly survives a later SetWeight, even at 1 lb, where weight alone
    // would not call for it.
    m_job.SetNonMachinable("true");
    m_job.SetWeight(1, 0.0);
    EXPECT_EQ("TRUE", m_job.GetNonMachinable());
}

// Names the main mapping knows may be absent here and then give an empty code with RECTPARCEL, as
// for "Critical Mail Letter". Others differ in code: "Mail Innovations" is PARCELPOST here and
// PARCELSELECT there. Case is ignored in both.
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
        // Declared inside the loop so that both texts start empty and no result of an earlier row
        // can be taken for this one's.
        std::string mailClass, packageType;
        MapDemoMailClass(c.name, mailClass, packageType);
        EXPECT_EQ(c.mailClass, mailClass) << c.name;
        EXPECT_EQ(c.packageType, packageType) << c.name;
    }
}

TEST_F(MailClassTest, SettersNormaliseTheirTexts) {
    // Any text that is not a form of "true" has to become "FALSE"; "yes" stands for such a text,
    // and choosing a class afterwards must not alter it.
    m_job.SetNonMachinable("yes");
    m_job.SetMailClass("Priority Mail", m_settings, 0);
    EXPECT_EQ("FALSE", m_job.GetNonMachinable());
    // Reset clears codes and layout, keeps the installation facts.
    m_job.Reset();
    EXPECT_EQ("", m_job.GetMailClass());
    EXPECT_EQ("", m_job.GetLayout());
    EXPECT_EQ("", m_job.GetWeightText());
    // The cleared state of this flag is the text "FALSE", unlike the code, layout and weight text,
    // which become empty.
    EXPECT_EQ("FALSE", m_job.GetNonMachinable());
    EXPECT_FALSE(m_job.IsInstalled());
}

}  // namespace
