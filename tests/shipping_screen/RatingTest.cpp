// Every listed class priced for the shipment on screen: prices, "-", "*" and
// "0.00", the rating snapshot, and the default class ("Lowest cost" included).
#include "tests/screen_support/ScreenFixture.h"

#include "foundation/MailClassVocabulary.h"
#include "resources/MainDialogIds.h"
#include "tests/support/TestRegistry.h"

namespace {

using Names = std::vector<std::string>;

void ExpectEveryRowUnpriced(const std::vector<ClassRow>& rows) {
    for (const ClassRow& row : rows) EXPECT_EQ("-", row.rate) << row.name;
}

}  // namespace

TEST_F(PlainScreen, NoWeightOrNoZipLeavesEveryRowUnpricedWithoutAskingTheEngine) {
    EnterDomestic("30301");
    int calls = EngineCalls("GetDomesticRate2015", [&] { TypeWeight("0", "0"); });
    ExpectEveryRowUnpriced(Classes());
    EXPECT_EQ(0, calls);
    EXPECT_EQ("$0.00", Text(IDC_POSTAGE_TOTAL));
    EXPECT_EQ("", Text(IDC_ZONE));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_PROCESS_SHIPMENT)));

    calls = EngineCalls("GetDomesticRate2015", [&] {
        EnterDomestic("12");
        TypeWeight("2", "0");
    });
    ExpectEveryRowUnpriced(Classes());
    EXPECT_EQ(0, calls);
}

// Origin 10001 to 30301 is zone 3 in the test chart; sample prices.
TEST_F(PlainScreen, EachListedClassShowsItsPriceOrWhyItHasNone) {
    EnterDomestic("30301");
    TypeWeight("2", "0");
    const std::vector<ClassRow> expected = {
        {"Priority Mail Express", "31.85"},
        {"Priority Mail Express Flat Rate Env", "26.35"},
        {"Priority Mail Express Flat Rate Legal Env", "26.55"},
        {"Priority Mail Express Flat Rate Padded Env", "27.05"},
        {"Priority Mail", "11.95"},
        {"Priority Flat Rate Large Box", "19.95"},
        {"Priority Flat Rate Medium Box", "15.50"},
        {"Priority Flat Rate Small Box", "9.10"},
        {"Priority Flat Rate Env", "8.45"},
        {"Priority Flat Rate Legal Env", "8.75"},
        {"Priority Flat Rate Padded Env", "9.20"},
        {"Priority Flat Rate Game Board Box", "22.35"},
        {"Priority Regional Box A", "10.05"},
        {"Priority Regional Box B", "11.20"},
        {"First Class Letter", "-"},  // too heavy for the class
        {"First Class Flats", "-"},
        {"First Class Parcel", "-"},
        {"Retail Ground", "12.30"},
        {"Parcel Select", "10.80"},
        {"Media Mail", "4.16"},
        {"Library Mail", "3.96"},
        {"Mail Innovations", "0.00"},  // a consolidator label, no USPS postage
    };
    EXPECT_EQ(expected, Classes());
    EXPECT_EQ("Zone 3", Text(IDC_ZONE));

    // An account that may not use Parcel Select gets no price for it.
    testsupport::SetQrb("CanUseParcelSelect", "NO");
    TypeWeight("2", "1");
    EXPECT_EQ("-", RateOf("Parcel Select"));
    EXPECT_EQ("13.70", RateOf("Retail Ground"));
}

TEST_F(PlainScreen, ConsolidatorParcelRowsByThePoundsField) {
    SetKey("Setup", "EnableConsolidator", "1");
    EnterDomestic("30301");
    const struct Case {
        const char* pounds;
        const char* ounces;
        const char* parcels;
        const char* parcelPlus;
    } cases[] = {
        {"1", "0", "*", "0.00"},
        {"0", "15", "0.00", "*"},
        {"0", "20", "0.00", "*"},  // still under a pound by the pounds field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pounds) + " lb " + c.ounces + " oz");
        TypeWeight(c.pounds, c.ounces);
        EXPECT_EQ(c.parcels, RateOf("DHLGM SM Parcels Ground"));
        EXPECT_EQ(c.parcels, RateOf("DHLGM SM Parcels Expedited"));
        EXPECT_EQ(c.parcelPlus, RateOf("DHLGM SM Parcel Plus Ground"));
        EXPECT_EQ("0.00", RateOf("DHLGM SM BPM Ground"));
        EXPECT_EQ("0.00", RateOf("Consolidator Parcel Select"));
    }
}

TEST_F(PlainScreen, TheSameShipmentIsNotPricedAgain) {
    EnterDomestic("30301");
    TypeWeight("2", "0");
    ClickClass("Priority Mail");
    // Typing the same weight again only prices the selected class's services.
    const std::string trace = EngineTrace([&] { Type(IDC_OUNCES, "0"); });
    EXPECT_EQ(0, Calls(trace, "GetDomesticRate2015"));
    EXPECT_GT(Calls(trace, "GetOptionalServiceFee2015"), 0);
    EXPECT_EQ(21, EngineCalls("GetDomesticRate2015", [&] { Type(IDC_LENGTH, "10"); }));
    // Non-Rectangular changes the shape the Priority classes are rated in.
    const std::string nonRectangular =
        EngineTrace([&] { SendMessageA(Item(IDC_NON_RECTANGULAR), BM_CLICK, 0, 0); });
    EXPECT_EQ(21, Calls(nonRectangular, "GetDomesticRate2015"));
    EXPECT_NE(std::string::npos, nonRectangular.find("ratekit:GetDomesticRate2015|2|4|"));  // Priority Mail, shape 4

    // Abroad the postal code is not part of the shipment's rating.
    EnterAbroad("Spain");
    TypeWeight("2", "0");
    EXPECT_EQ(0, EngineCalls("GetIntlRate2018", [&] {
        EnterAddress({"Ana Lopez", "", "1 Calle", "Madrid", "", "28002", "", "Spain"});
    }));
    EXPECT_GT(EngineCalls("GetIntlRate2018", [&] { Type(IDC_POUNDS, "3"); }), 0);
}

// Only the ZIP changes: every class is priced for the new zone.
TEST_F(PlainScreen, ANewZipAtTheSameWeightPricesTheClassesAndTheZoneAgain) {
    EnterDomestic("30301");
    TypeWeight("2", "0");
    ASSERT_EQ("Zone 3", Text(IDC_ZONE));
    ASSERT_EQ("11.95", RateOf("Priority Mail"));
    EXPECT_EQ(21, EngineCalls("GetDomesticRate2015", [&] { EnterDomestic("05001"); }));
    EXPECT_EQ("Zone 1", Text(IDC_ZONE));
    EXPECT_EQ("10.05", RateOf("Priority Mail"));
    EXPECT_EQ("10.30", RateOf("Retail Ground"));
    EXPECT_EQ("8.45", RateOf("Priority Flat Rate Env"));  // the same in every zone
}

TEST_F(PlainScreen, AbroadEveryInternationalClassIsPriced) {
    SetKey("Setup", "EnableConsolidator", "1");
    EnterAbroad("spain");
    TypeWeight("2", "0");
    EXPECT_EQ("Priority Mail Intl", Selected());
    EXPECT_EQ("42.90", RateOf("Priority Mail Intl"));  // Spain is in price group 4
    EXPECT_EQ("0.00", RateOf("Consolidator Intl Priority Airmail"));
    EXPECT_EQ("", Text(IDC_ZONE));
}

namespace {

class LowestCostScreen : public ScreenTest {
protected:
    static void SetUpTestSuite() {
        OpenSuiteScreen([](CSettings& s) {
            s.SetDefaultDomesticService("Lowest cost");
            s.SetDefaultOption("None");
        });
    }
    static void TearDownTestSuite() { CloseSuiteScreen(); }

    void ShowOnly(std::initializer_list<const char*> shown) {
        for (const char* name : vocabulary::kDomesticClasses) SetKey("DisplayDomestic", name, "0");
        for (const char* name : shown) SetKey("DisplayDomestic", name, "1");
    }
};

}  // namespace

TEST_F(LowestCostScreen, TheCheapestPricedClassIsSelectedUntilTheOperatorPicksOne) {
    EnterDomestic("30301");
    TypeWeight("2", "0");
    EXPECT_EQ("Library Mail", Selected());  // Mail Innovations' "0.00" never wins

    ClickClass("Media Mail");
    TypeWeight("3", "0");
    EXPECT_EQ("Media Mail", Selected());
}

TEST_F(LowestCostScreen, OfEqualTotalsTheHigherRowWins) {
    ShowOnly({"Priority Mail Express", "Priority Mail Express Flat Rate Env"});
    EnterDomestic("05001");  // zone 1: 1 lb of Express costs what the envelope costs
    TypeWeight("1", "0");
    ASSERT_EQ(RateOf("Priority Mail Express"), RateOf("Priority Mail Express Flat Rate Env"));
    EXPECT_EQ("Priority Mail Express", Selected());
}

TEST_F(LowestCostScreen, TheTickedServicesCountInTheTotal) {
    ShowOnly({"Priority Flat Rate Env", "Retail Ground"});
    EnterDomestic("30301");
    TypeWeight("1", "0");
    ASSERT_EQ("Priority Flat Rate Env", Selected());  // 8.45 against 10.90
    ClickCheckBox("Certified Mail");
    TypeWeight("2", "0");
    // 8.45 and 4.15 for the certified mail against 12.30 with no such fee.
    EXPECT_EQ("Retail Ground", Selected());
}

namespace {

class ParcelSelectDefaultScreen : public ScreenTest {
protected:
    static void SetUpTestSuite() {
        OpenSuiteScreen([](CSettings& s) { s.SetDefaultDomesticService("parcel select"); });
    }
    static void TearDownTestSuite() { CloseSuiteScreen(); }
};

}  // namespace

TEST_F(ParcelSelectDefaultScreen, TheDefaultClassIsSelectedUnlessHiddenOrPicked) {
    EnterDomestic("30301");
    EXPECT_EQ("Parcel Select", Selected());

    // A picked class stays until the destination changes between domestic and abroad.
    ClickClass("Media Mail");
    TypeWeight("3", "0");
    EXPECT_EQ("Media Mail", Selected());
    EnterAbroad("Spain");
    EXPECT_EQ("Priority Mail Intl", Selected());
    EnterDomestic("30301");
    EXPECT_EQ("Parcel Select", Selected());

    SetKey("DisplayDomestic", "Parcel Select", "0");
    m_dialog->ResetShipment();
    EXPECT_EQ("Priority Mail Express", Selected());
}
