// The UPS WorldShip connector's decisions, apart from windows: version
// classes, control names per generation, and the rules that turn control
// texts into a shipment and decide when it is written.
#include "connectors/UpsScreen.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Versions below 7 share class 6, even 0.0. Version 8 splits at minor 5: 8.4 stays 8, while 8.5 is
// already 9. Class 9 then runs up to 13.9, and from 14 on the major version is its own class.
TEST(UpsVersionTest, ClassFromFileVersion) {
    const struct {
        int major, minor, versionClass;
    } cases[] = {
        {0, 0, 6},  {6, 9, 6},  {7, 0, 7},   {7, 9, 7},   {8, 0, 8},   {8, 4, 8},   {8, 5, 9},
        {8, 9, 9},  {9, 0, 9},  {13, 9, 9},  {14, 0, 14}, {15, 0, 15}, {16, 0, 16}, {21, 3, 21},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.versionClass, UpsVersionClass(c.major, c.minor)) << c.major << "." << c.minor;
    EXPECT_EQ(9, kUpsDefaultVersionClass);
    // The blank after the first \xAE also ends the escape, which would otherwise take in further
    // hex digits.
    EXPECT_STREQ("UPS OnLine\xAE WorldShip\xAE", UpsWindowTitle(6));
    EXPECT_STREQ("UPS WorldShip", UpsWindowTitle(7));
    EXPECT_STREQ("UPS WorldShip", UpsWindowTitle(9));
}

TEST(UpsVersionTest, ControlNamesByGeneration) {
    // A null entry means that this generation has no such control name, and EXPECT_STREQ lets null
    // match only null, not an empty text. The build matters in one place here: 14 with build 8
    // finds the city by path, while 14 with build 2 and 15 with build 8 use the plain identifier.
    const struct {
        int versionClass, build;
        const char *name, *email, *city, *reference1, *weightUnit, *weightEdit, *length;
    } cases[] = {
        {6, 0, "Edit3105", nullptr, "Edit3110", "Edit3961", nullptr, "Edit3079", nullptr},
        {7, 0, "Edit3105", "Edit6177", "Edit3110", "Edit3961", nullptr, "Edit3079", nullptr},
        {8, 0, "Edit3105", "Edit6177", "Edit3110", "Edit3961", nullptr, "Edit3079", nullptr},
        {9, 0, "Edit13105", "Edit16673", "Edit13110", "Edit13961", nullptr, "Edit13079", "Edit17344"},
        {14, 2, "Edit13105", "Edit16673", "Edit13110", "Edit13961", nullptr, "Edit13079", "Edit17344"},
        {14, 8, "Edit13105", "Edit16673", "Edit#1;1;1;29;1;22", "Edit13961", nullptr, "Edit13079", "Edit17344"},
        {15, 8, "Edit13105", "Edit16673", "Edit13110", "Edit13961", nullptr, "Edit13079", "Edit17344"},
        {16, 8, "Edit13105", "Edit16673", "Edit13110", "Edit13193", "16602", "Edit13079", "Edit17344"},
    };
    for (const auto& c : cases) {
        const UpsControlNames names = UpsControlsFor(c.versionClass, c.build);
        const std::string label = std::to_string(c.versionClass) + "/" + std::to_string(c.build);
        EXPECT_STREQ(c.name, names.name) << label;
        EXPECT_STREQ(c.email, names.email) << label;
        EXPECT_STREQ(c.city, names.city) << label;
        EXPECT_STREQ(c.reference1, names.reference1) << label;
        EXPECT_STREQ(c.weightUnit, names.weightUnit) << label;
        EXPECT_STREQ(c.weightEdit, names.weightEdit) << label;
        EXPECT_STREQ(c.length, names.length) << label;
    }
}

// A screen as a map of control names to texts.
class Screen {
public:
    std::map<std::string, std::string> texts;
    // The reader holds a pointer to this Screen, so the Screen must outlive it. Texts are looked
    // up at each call, so later changes to the map are seen. A name not in the map answers false
    // and leaves the output as it was.
    ControlReader Reader() {
        return [this](std::string& output, const char* name) {
            auto found = texts.find(name);
            if (found == texts.end()) return false;
            output = found->second;
            return true;
        };
    }
};

const std::string kNoReferences[5];

TEST(UpsScreenTest, MultiPackageShipmentsAreNotRead) {
    for (int versionClass : {6, 9}) {
        const bool newer = versionClass >= 9;
        // One number at a time is set to 2 with the other at 1, so each of them must be enough by
        // itself to refuse the read.
        for (const char* which : {"package", "count"}) {
            Screen screen;
            const UpsControlNames names = UpsControlsFor(versionClass, 0);
            screen.texts[names.currentPackage] = std::string(which) == "package" ? "2" : "1";
            screen.texts[names.packageCount] = std::string(which) == "count" ? "2" : "1";
            screen.texts[names.name] = "Jane";
            ShipmentRecord record;
            EXPECT_FALSE(ReadUpsScreen(screen.Reader(), versionClass, 0, kNoReferences, record));
            EXPECT_EQ("", record.Name);
            // Class 9 leaves the current package in the record even when it refuses the shipment,
            // while class 6 leaves it empty. The name stays unread in both.
            EXPECT_EQ(newer ? screen.texts[names.currentPackage] : "", record.CurrentPackage);
        }
    }
}

TEST(UpsScreenTest, PhoneOfOnlyTheMaskBecomesEmpty) {
    EXPECT_EQ("", CleanUpsPhone("(   )    -    "));
    EXPECT_EQ("", CleanUpsPhone("[]-()"));
    EXPECT_EQ("(555) 123-4567", CleanUpsPhone("(555) 123-4567"));
    // One character beyond the mask is enough to keep the text whole, so the leading blank stays
    // too.
    EXPECT_EQ(" 5", CleanUpsPhone(" 5"));
    EXPECT_EQ("", CleanUpsPhone(""));
}

TEST(UpsScreenTest, ThreeAddressLinesArriveAsTwo) {
    const struct {
        const char *in1, *in2, *in3, *out1, *out2;
    } cases[] = {
        {"1 Main", "Suite 2", "Bldg 3", "1 Main Suite 2", "Bldg 3"},
        {"1 Main", "", "Bldg 3", "1 Main", "Bldg 3"},
        {"1 Main", "Suite 2", "", "1 Main Suite 2", ""},
        {"1 Main", "", "", "1 Main", ""},
    };
    for (const auto& c : cases) {
        ShipmentRecord r;
        r.Address1 = c.in1;
        r.Address2 = c.in2;
        r.Address3 = c.in3;
        MergeUpsAddressLines(r);
        EXPECT_EQ(c.out1, r.Address1);
        EXPECT_EQ(c.out2, r.Address2);
        EXPECT_EQ("", r.Address3);
    }
}

TEST(UpsScreenTest, ZipAndMilitaryAddresses) {
    // A lone hyphen is what an empty ZIP field reads as. Only then, and only with an empty state,
    // is the city searched for a military address: "apo ae 09012-1234" becomes APO, AE, 09012 and
    // 1234, in capitals. With "XX" the ZIP is still taken, but city and state stay as they were. A
    // code without a hyphen, such as "M5V 2T6", is kept whole.
    const struct {
        const char *city, *state, *zip;
        const char *outCity, *outState, *postal, *zip4;
    } cases[] = {
        {"Springfield", "IL", "12345-6789", "Springfield", "IL", "12345", "6789"},
        {"Springfield", "IL", " 12345 ", "Springfield", "IL", "12345", ""},
        {"Springfield", "IL", "-", "Springfield", "IL", "", ""},
        {"apo ae 09012-1234", "", "-", "APO", "AE", "09012", "1234"},
        {"FPO AP 96349", "", " - ", "FPO", "AP", "96349", ""},
        {"dpo  aa   34001", "", "-", "DPO", "AA", "34001", ""},
        {"APO XX 09012", "", "-", "APO XX 09012", "", "09012", ""},
        {"Springfield", "", "-", "Springfield", "", "", ""},
        {"APO AE 09012", "NY", "-", "APO AE 09012", "NY", "", ""},
        {"Toronto", "ON", "M5V 2T6", "Toronto", "ON", "M5V 2T6", ""},
    };
    for (const auto& c : cases) {
        ShipmentRecord r;
        // City and state go in before the call, because SplitUpsZip reads them as well as changing
        // them.
        r.City = c.city;
        r.State = c.state;
        SplitUpsZip(c.zip, r);
        EXPECT_EQ(c.outCity, r.City) << c.city;
        EXPECT_EQ(c.outState, r.State) << c.city;
        EXPECT_EQ(c.postal, r.PostalCode) << c.city;
        EXPECT_EQ(c.zip4, r.Zip4) << c.city;
    }
}

TEST(UpsScreenTest, ReferencesGoWhereTheMappingSays) {
    // The position is the screen's reference and the text is the record field it goes to. The
    // fourth has no key and the fifth names a field that is not a reference, so their texts reach
    // no field.
    const std::string references[5] = {"CostCenter", "rubberstamp10", "Description", "", "Company"};
    Screen screen;
    // The second reference has text of its own, so the list beside it is passed over.
    screen.texts = {{"Edit13961", "   "}, {"Combo13897", "From list"}, {"Edit13071", "PO 7  "},
                    {"Combo15321", "unused"}, {"Edit13073", "Desc  "}, {"Edit13075", "ignored"},
                    {"Edit13077", "not a reference field"}};
    ShipmentRecord r;
    // This screen has no package controls at all, and that does not count as a shipment of several
    // packages.
    ASSERT_TRUE(ReadUpsScreen(screen.Reader(), 9, 0, references, r));
    EXPECT_EQ("From list", r.CostCenter);   // blank field: the list beside it
    EXPECT_EQ("PO 7", r.RubberStamp10);     // trailing blanks cut
    EXPECT_EQ("Desc  ", r.Description);     // references 3 to 5 as read
    EXPECT_EQ("", r.Company);               // no reference key

    // The oldest screens have no lists beside references 1 and 2.
    Screen old;
    old.texts = {{"Edit3961", ""}, {"Edit3071", "PO 7  "}};
    ShipmentRecord o;
    ASSERT_TRUE(ReadUpsScreen(old.Reader(), 8, 0, references, o));
    EXPECT_EQ("", o.CostCenter);
    // On class 8 the trailing blanks stay, unlike on class 9 above.
    EXPECT_EQ("PO 7  ", o.RubberStamp10);
}

TEST(UpsScreenTest, WeightInOuncesBecomesPounds) {
    for (int versionClass : {15, 16}) {
        Screen screen;
        // The weight is asked for by its bare number here, not as "Edit13079". The unit's label is
        // on both screens, but only class 16 heeds it: 20 oz / 16 = 1.25 lb, written with four
        // decimals. Class 15 passes the 20 through.
        screen.texts = {{"13079", "20"}, {"16602", "Weight (oz)"}};
        ShipmentRecord r;
        ASSERT_TRUE(ReadUpsScreen(screen.Reader(), versionClass, 0, kNoReferences, r));
        EXPECT_EQ(versionClass >= 16 ? "1.2500" : "20", r.Weight) << versionClass;
    }
    Screen pounds;
    pounds.texts = {{"13079", "20"}, {"16602", "Weight (lbs)"}};
    ShipmentRecord r;
    ASSERT_TRUE(ReadUpsScreen(pounds.Reader(), 16, 0, kNoReferences, r));
    // A weight in pounds keeps its text as read and is not reformatted to four decimals.
    EXPECT_EQ("20", r.Weight);
}

TEST(UpsWriteRuleTest, ANewWeightIsWrittenOnceItSettled) {
    // The first argument of Decide tells of a new postal code, the second of a new weight. The
    // caller reports each write back through Done, as the counter depends on whether it succeeded.
    UpsWriteRule rule;
    // Poll of the change, then four polls of the same weight: the fourth writes.
    EXPECT_EQ(UpsWrite::IfChanged, rule.Decide(false, true));
    EXPECT_EQ(UpsWrite::IfChanged, rule.Decide(false, false));
    EXPECT_EQ(UpsWrite::IfChanged, rule.Decide(false, false));
    EXPECT_EQ(UpsWrite::IfChanged, rule.Decide(false, false));
    EXPECT_EQ(UpsWrite::Forced, rule.Decide(false, false));
    rule.Done(UpsWrite::Forced, false);  // a failed write is forced again on the next poll
    EXPECT_EQ(UpsWrite::Forced, rule.Decide(false, false));
    rule.Done(UpsWrite::Forced, true);
    EXPECT_EQ(0, rule.counter);
    // With the counter back at 0 a quiet poll no longer counts up, so a settled weight is forced
    // once and not again every four polls.
    EXPECT_EQ(UpsWrite::IfChanged, rule.Decide(false, false));

    // A further change meanwhile restarts the count; a new postal code writes at once.
    rule.Decide(false, true);
    rule.Decide(false, false);
    rule.Decide(false, true);
    // The second change sets the count back to 1, so the quiet poll before it no longer counts
    // towards the four.
    EXPECT_EQ(1, rule.counter);
    EXPECT_EQ(UpsWrite::Always, rule.Decide(true, true));
    // Writing at once also drops the pending weight count, so no forced write follows for the same
    // change.
    EXPECT_EQ(0, rule.counter);
}

}  // namespace
