// Legacy prices of zonekit.dll (2006 edition), through its exports. The
// expected prices are written out: the published anchor rows, and otherwise
// the sample figures of the table source worked out by hand, so that a price
// taken from the wrong row or zone column fails.
#include "ZoneKitLoader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// What one GetRate call returns: its result code and the three values it writes through pointers.
struct Price {
    int result;
    int zone;
    int postage;
    int maxLbs;
};

// All tests of the suite share one loaded library, set once to the 2006 rates. No test may switch
// the edition, or those after it would see other prices.
class LegacyRates : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        kit_ = new ZoneKit(ProgramFolder() + "zonekit.dll");
        ASSERT_TRUE(kit_->Bound());
        EXPECT_TRUE(kit_->Use2006Rates());
    }
    static void TearDownTestSuite() {
        delete kit_;
        kit_ = nullptr;
    }

    // Copies the country into a writable, zero-terminated buffer, cut at 255 characters. The zone
    // goes in and comes out through the same field. Postage and maxLbs start at -1, so a 0 in them
    // was written by the library.
    static Price Rate(const char* country, int ratetype, int weightoz, bool oversize = false, int zone = 0) {
        char text[256] = {};
        std::strncpy(text, country, sizeof text - 1);
        Price p{0, zone, -1, -1};
        p.result = kit_->GetRate(text, ratetype, weightoz, oversize, &p.zone, &p.postage, &p.maxLbs);
        return p;
    }

    static ZoneKit* kit_;
};
ZoneKit* LegacyRates::kit_ = nullptr;

}  // namespace

TEST_F(LegacyRates, CountryTextIsReadNotRewritten) {
    // The text may be a constant: lower case is priced as upper case, and the
    // caller's text stays as it was.
    char lower[] = "usa";
    // Calls the library directly, because Rate would hand it a copy and hide a change to the text.
    Price p{0, 0, 0, 0};
    p.result = kit_->GetRate(lower, 1, 13, false, &p.zone, &p.postage, &p.maxLbs);
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.postage, 327);
    EXPECT_STREQ(lower, "usa");

    // A constant may lie in read-only memory, where a write by the library would fault.
    static const char constant[] = "CANADA";
    p.result = kit_->GetRate(const_cast<char*>(constant), 13, 8, false, &p.zone, &p.postage, &p.maxLbs);
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.zone, 1);
}

TEST_F(LegacyRates, FirstClassLetters) {
    // One ounce costs 39 and each further ounce 24, so 13 oz make 39 + 12 * 24 = 327. Oversize
    // adds 13 to the first ounce (52) but nothing at two ounces, where 39 + 24 = 63 stands.
    EXPECT_EQ(Rate("USA", 1, 1).postage, 39);
    EXPECT_EQ(Rate("USA", 1, 1, true).postage, 52);
    EXPECT_EQ(Rate("USA", 1, 2, true).postage, 63);
    Price p13 = Rate("USA", 1, 13, false, 5);
    EXPECT_EQ(p13.postage, 327);
    // The zone passed in was 5: this type takes no zone and sets it back to 0.
    EXPECT_EQ(p13.zone, 0);
    EXPECT_EQ(p13.maxLbs, 0);
    EXPECT_EQ(Rate("USA", 1, 14).result, ZK_TOO_HEAVY);
}

TEST_F(LegacyRates, PriorityByZone) {
    // The entries are for zones 1 to 8 at 32 oz; the first three are equal because those zones
    // share a column.
    const int expected[] = {420, 420, 420, 480, 515, 530, 570, 605};
    for (int zone = 1; zone <= 8; ++zone) {
        Price p = Rate("USA", 2, 32, false, zone);
        EXPECT_EQ(p.result, 0);
        EXPECT_EQ(p.postage, expected[zone - 1]) << "zone " << zone;
        EXPECT_EQ(p.zone, zone);
        EXPECT_EQ(p.maxLbs, 70);
        // Up to a pound the price is the same in every zone.
        EXPECT_EQ(Rate("USA", 2, 16, false, zone).postage, 405);
    }
    EXPECT_EQ(Rate("USA", 2, 9, false, 4).postage, 405);  // the next row up
    EXPECT_EQ(Rate("USA", 2, 16, false, 9).result, ZK_BAD_ZONE);
    EXPECT_EQ(Rate("USA", 2, 16, false, -1).result, ZK_BAD_ZONE);
    // Zone 0 is no error: the result is 0 and so is the price. A caller that tests the result
    // alone would take it for a free parcel.
    Price zone0 = Rate("USA", 2, 16, false, 0);
    EXPECT_EQ(zone0.result, 0);
    EXPECT_EQ(zone0.postage, 0);
    EXPECT_EQ(Rate("USA", 2, 2, true, 4).postage, 1260);  // priced as 240 oz
    EXPECT_EQ(Rate("USA", 2, 240, false, 4).postage, 1260);
    // The last row is 70 pounds, 70 * 16 = 1120 oz, so one ounce more is refused.
    EXPECT_EQ(Rate("USA", 2, 1121, false, 4).result, ZK_TOO_HEAVY);
    EXPECT_EQ(Rate("USA", 2, 1120, false, 8).postage, 7745);
}

// Zones 1 to 3 share the first column of the six; zone z from 4 on is
// column z - 2. The seven-column tables share the first between zones 1 and
// 2; zone z from 3 on is column z - 1.
TEST_F(LegacyRates, RowPricesComeFromTheZonesColumn) {
    // Zones on both sides of a shared column are paired: for type 2, zone 3 still costs 455 and
    // zone 4 already 540. The 33 oz case has the price of 48 oz, as a started pound counts in
    // full.
    struct Case {
        int type, weight, zone, postage;
    } cases[] = {
        {2, 48, 1, 455},   {2, 48, 3, 455},   {2, 48, 4, 540},   {2, 48, 5, 590},  {2, 48, 6, 615},
        {2, 48, 7, 665},   {2, 48, 8, 710},   {2, 33, 8, 710},   {2, 1120, 1, 2800},
        {5, 16, 1, 230},   {5, 16, 2, 230},   {5, 16, 3, 235},   {5, 240, 8, 1290}, {5, 240, 1, 510},
        {20, 32, 8, 363},
    };
    for (const Case& c : cases) {
        Price p = Rate("USA", c.type, c.weight, false, c.zone);
        EXPECT_EQ(p.result, 0) << "type " << c.type;
        EXPECT_EQ(p.postage, c.postage) << "type " << c.type << ", " << c.weight << " oz, zone " << c.zone;
    }
}

TEST_F(LegacyRates, SevenColumnTablesStopAtTheirEdges) {
    // Both types end at 15 pounds, 15 * 16 = 240 oz, so 241 is the first weight refused. Zone 0
    // gives a price of 0 and zone 9 an error, as with type 2.
    for (int type : {5, 20}) {
        EXPECT_EQ(Rate("USA", type, 16, false, 0).postage, 0);
        EXPECT_EQ(Rate("USA", type, 16, false, 9).result, ZK_BAD_ZONE);
        Price p = Rate("USA", type, 16, false, 8);
        EXPECT_EQ(p.maxLbs, 15);
        EXPECT_GT(p.postage, 0);
        EXPECT_EQ(Rate("USA", type, 241, false, 3).result, ZK_TOO_HEAVY);
    }
    EXPECT_EQ(Rate("USA", 5, 16, false, 2).postage, 230);
    EXPECT_EQ(Rate("USA", 5, 16, false, 3).postage, 235);
    EXPECT_EQ(Rate("USA", 20, 32, false, 8).postage, 363);
}

TEST_F(LegacyRates, FlatAndPerPoundDomesticPrices) {
    // The weights stand on both sides of a pound: for type 6, 16 oz cost 159 and 17 oz are two
    // pounds at 207. The second pound adds 48 and the seventieth only 34 (2589 - 2555), so one
    // price per pound does not give the whole table. A weight of 0 gives a price of 0 without an
    // error.
    struct Case {
        int type, weight, postage;
    } cases[] = {
        {21, 5, 405},   {22, 5, 1365},  {23, 5, 810},  {3, 8, 1440},  {6, 16, 159},
        {6, 17, 207},   {35, 16, 151},  {35, 32, 196}, {7, 16, 130},  {8, 16, 195},
        {7, 2, 130},    {6, 0, 0},      {8, 1088, 2171},  // 2171.5 cents, cut to a whole cent
        {8, 1089, 0},   // beyond the 68 pounds of the 2006 table
        {6, 1104, 2555}, {6, 1105, 2589}, {6, 1120, 2589},  // pounds rounded up
    };
    for (const Case& c : cases) {
        Price p = Rate("USA", c.type, c.weight, false, 4);
        EXPECT_EQ(p.result, 0) << c.type;
        EXPECT_EQ(p.postage, c.postage) << "type " << c.type << ", " << c.weight << " oz";
        // Zone 4 was passed in; these prices do not depend on it and the library returns 0.
        EXPECT_EQ(p.zone, 0) << c.type;
        EXPECT_EQ(p.maxLbs, 70) << c.type;
    }
    EXPECT_EQ(Rate("USA", 7, 2, true).postage, 469);  // 15 pounds: 469.5 cut
    // Type 6 reports an error past its limit, while type 8 at 1089 oz above returns result 0 and a
    // price of 0.
    EXPECT_EQ(Rate("USA", 6, 1121).result, ZK_TOO_HEAVY);
    // An unknown type is no error and costs 0, but its zone is still checked, so zone 9 fails
    // below.
    Price unknown = Rate("USA", 99, 16, false, 3);
    EXPECT_EQ(unknown.result, 0);
    EXPECT_EQ(unknown.postage, 0);
    EXPECT_EQ(Rate("USA", 99, 16, false, 9).result, ZK_BAD_ZONE);
}

TEST_F(LegacyRates, CountriesAreFoundByPrefixAndAmpersand) {
    Price canada = Rate("CANADA", 13, 8);
    EXPECT_EQ(canada.result, 0);
    EXPECT_EQ(canada.zone, 1);
    EXPECT_EQ(canada.maxLbs, 66);
    EXPECT_EQ(canada.postage, 2100);

    EXPECT_EQ(Rate("TRINIDAD AND TOBAGO", 13, 8).result, 0);
    // The line above has shown that the spelling with AND succeeds, so equal prices here cannot
    // come from two failed calls.
    EXPECT_EQ(Rate("trinidad & tobago", 13, 8).postage, Rate("TRINIDAD AND TOBAGO", 13, 8).postage);
    // The beginning of a name is enough to find the country.
    EXPECT_EQ(Rate("CANA", 13, 8).zone, 1);
    EXPECT_EQ(Rate("UNITED KINGDOM", 13, 8).zone, 3);

    EXPECT_EQ(Rate("ATLANTIS", 13, 8).result, ZK_UNKNOWN_COUNTRY);
    // An empty text is a prefix of every name, so it has to be refused before the search could
    // match it.
    EXPECT_EQ(Rate("", 13, 8).result, ZK_UNKNOWN_COUNTRY);  // not the first country
    // Longer than a country name but short enough for Rate's buffer, so the library gets all 200
    // characters.
    EXPECT_EQ(Rate(std::string(200, 'A').c_str(), 13, 8).result, ZK_UNKNOWN_COUNTRY);
}

TEST_F(LegacyRates, InternationalGroupsLimitsAndPrices) {
    EXPECT_EQ(Rate("JAPAN", 33, 8).result, ZK_NO_SERVICE);
    EXPECT_EQ(Rate("AFGHANISTAN", 13, 8).result, ZK_NO_SERVICE);

    // One ounce over 66 pounds. The group and the limit are filled in despite the error, so a
    // caller can tell the user what is allowed.
    Price heavy = Rate("CANADA", 13, 66 * 16 + 1);
    EXPECT_EQ(heavy.result, ZK_TOO_HEAVY);
    EXPECT_EQ(heavy.zone, 1);
    EXPECT_EQ(heavy.maxLbs, 66);
    // The limit itself, 1056 oz, is still accepted.
    EXPECT_EQ(Rate("CANADA", 13, 66 * 16).result, 0);

    EXPECT_EQ(Rate("CANADA", 10, 4).postage, 425);
    EXPECT_EQ(Rate("UNITED KINGDOM", 10, 4).postage, 525);
    EXPECT_EQ(Rate("MEXICO", 11, 4).postage, 750);
    EXPECT_EQ(Rate("JAPAN", 11, 4).postage, 950);
    Price gpm = Rate("MEXICO", 12, 8);
    EXPECT_EQ(gpm.postage, 750);
    // Four pounds are 64 oz, hence the refusal at 65 below.
    EXPECT_EQ(gpm.maxLbs, 4);
    EXPECT_EQ(Rate("MEXICO", 12, 65).result, ZK_TOO_HEAVY);

    // The returned zone depends on the type: the same country gives its letter group 5 here and
    // its parcel group 7 for type 17.
    Price air = Rate("AFGHANISTAN", 14, 1);  // letter group 5, air parcel group 7
    EXPECT_EQ(air.zone, 5);
    EXPECT_EQ(air.maxLbs, 44);
    EXPECT_EQ(air.postage, 84);
    // The same 13 cents that oversize adds to a one-ounce domestic letter.
    EXPECT_EQ(Rate("AFGHANISTAN", 14, 1, true).postage, air.postage + 13);
    // Refused at 65 oz although maxLbs is 44 pounds at one ounce: maxLbs is not the only limit on
    // this type.
    EXPECT_EQ(Rate("AFGHANISTAN", 14, 65).result, ZK_TOO_HEAVY);
    EXPECT_EQ(Rate("AFGHANISTAN", 17, 16).zone, 7);
    EXPECT_EQ(Rate("AFGHANISTAN", 16, 16).postage, 1450);  // group 7
    EXPECT_EQ(Rate("MEXICO", 15, 4).postage, 180);          // letter group 2
    EXPECT_EQ(Rate("MEXICO", 15, 44 * 16 + 1).result, ZK_TOO_HEAVY);
    EXPECT_EQ(Rate("NORTH KOREA", 17, 16).result, ZK_NO_SERVICE);
}

TEST_F(LegacyRates, PerPoundAtLeastElevenPounds) {
    // 100 oz round up to 7 pounds and are raised to 11, so 11 * 130 = 1430. 200 oz round up to 13
    // pounds, above the minimum: 13 * 130 = 1690.
    EXPECT_EQ(Rate("CANADA", 31, 100).postage, 1430);
    EXPECT_EQ(Rate("CANADA", 31, 200).postage, 1690);
    EXPECT_EQ(Rate("CANADA", 30, 16).postage, 11 * 160);
    // 177 oz is one ounce over 11 pounds, so twelve are charged.
    EXPECT_EQ(Rate("JAPAN", 32, 177).postage, 12 * 105);  // groups 4 and 5 share a price
    // 1057 oz is 66 * 16 + 1, the first weight over the limit.
    Price p = Rate("CANADA", 30, 1057);
    EXPECT_EQ(p.result, ZK_TOO_HEAVY);
    EXPECT_EQ(p.maxLbs, 66);
}

namespace {

// A copy of the DLL over a small zone file: origin 006 reaches 006 (zone 1,
// same BMC), 010 (zone 6), 011 (zone 3, same BMC), 012 (zone 9) and 013 (0).
class DomesticRates : public ::testing::Test {
protected:
    // Writes the zone file before the copied library is loaded, so the data is there whenever the
    // library first reads it. A second file name keeps this copy apart from the zonekit.dll of the
    // other suite.
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        std::string row = "006";
        // The row has three origin characters and then 999 cells of two, so cell 10 starts at 3 +
        // 2 * 9 = 21. A "*" as the second character marks the same BMC.
        for (int d = 1; d <= 999; ++d) row += "0 ";
        auto set = [&](int d, const char* cell) { row.replace(3 + 2 * (d - 1), 2, cell); };
        set(6, "1*");
        set(10, "6 ");
        set(11, "3*");
        set(12, "9 ");
        folder_->Write("ZONEDATA.TXT", "20060101\r\n" + row + "\r\n");
        kit_ = new ZoneKit(CopyZoneKitTo(*folder_, "zk_domestic.dll"));
        ASSERT_TRUE(kit_->Bound());
        kit_->Use2006Rates();
    }
    static void TearDownTestSuite() {
        // The library goes before the folder, because Windows does not delete the file of a DLL
        // that is still loaded.
        delete kit_;
        delete folder_;
    }

    // Besides the price, keeps both ZIP texts as the library left them.
    struct Answer {
        int result, zone, postage, maxLbs;
        bool bmc;
        std::string origin, destination;
    };
    // The library cuts the ZIPs in place, so it gets writable copies; each text must fit 15
    // characters and the terminator. The numbers start at -1 to show which of them the library
    // wrote.
    static Answer Rate(const char* origin, const char* destination, int type, int weightoz, bool oversize,
                       bool machinable) {
        char o[16] = {}, d[16] = {};
        std::strcpy(o, origin);
        std::strcpy(d, destination);
        Answer a{0, -1, -1, -1, false, "", ""};
        a.result = kit_->GetDomesticRate(o, d, type, weightoz, oversize, machinable, &a.zone, &a.postage,
                                         &a.maxLbs, &a.bmc);
        a.origin = o;
        a.destination = d;
        return a;
    }

    static TempFolder* folder_;
    static ZoneKit* kit_;
};
TempFolder* DomesticRates::folder_ = nullptr;
ZoneKit* DomesticRates::kit_ = nullptr;

}  // namespace

TEST_F(DomesticRates, OtherTypesGoThroughTheZoneOfTheZips) {
    Answer a = Rate("00601", "01001", 2, 32, false, true);
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(a.zone, 6);
    // The same 530 that PriorityByZone expects for zone 6 at 32 oz: the ZIPs only supply the zone.
    EXPECT_EQ(a.postage, 530);
    EXPECT_EQ(a.origin, "006");
    EXPECT_EQ(a.destination, "010");
    // 012 has zone 9 in the file, which type 2 refuses just as when the zone is passed directly.
    EXPECT_EQ(Rate("00601", "01201", 2, 32, false, true).result, ZK_BAD_ZONE);
}

TEST_F(DomesticRates, ParcelSelectBmc) {
    // The cell for 010 has no "*", and type 9 is priced only inside one BMC, so even the valid
    // zone 6 is refused.
    Answer distant = Rate("00601", "01001", 9, 16, false, true);
    EXPECT_EQ(distant.result, ZK_BAD_ZONE);
    // 561 oz is one ounce over 35 pounds, the limit for machinable parcels. The same weight passes
    // as non-machinable, where the limit is 70 pounds and 1121 oz is the first refused.
    Answer heavy = Rate("00601", "00601", 9, 561, false, true);
    EXPECT_EQ(heavy.result, ZK_TOO_HEAVY);
    EXPECT_EQ(heavy.maxLbs, 35);
    EXPECT_EQ(Rate("00601", "00601", 9, 561, false, false).result, 0);
    EXPECT_EQ(Rate("00601", "00601", 9, 1121, false, false).result, ZK_TOO_HEAVY);

    EXPECT_EQ(Rate("00601", "00601", 9, 16, false, true).postage, 212);
    EXPECT_EQ(Rate("00601", "01101", 9, 16, false, true).postage, 238);
    // Only the machinable flag differs from the line above, and it adds 165.
    EXPECT_EQ(Rate("00601", "01101", 9, 16, false, false).postage, 403);
    EXPECT_EQ(Rate("00601", "00601", 9, 16, true, true).postage, 1912);
    EXPECT_EQ(Rate("00601", "01301", 9, 16, false, true).postage, 0);  // no zone
}

TEST_F(DomesticRates, ParcelsInsideOneBmc) {
    // Both ZIPs begin with 006, so this is the local case; 01101 lies in the same BMC but in
    // another ZIP3.
    Answer local = Rate("00601", "00612", 4, 16, false, true);
    EXPECT_TRUE(local.bmc);
    EXPECT_EQ(local.postage, 300);  // zone 1, same ZIP3: the local column
    EXPECT_EQ(Rate("00601", "01101", 4, 16, false, true).postage, 390);    // zone 3: its own column
    EXPECT_EQ(Rate("00601", "01101", 4, 32, false, false).postage, 615);

    // Oversize and not machinable has a price of its own, far above the ordinary one, and it still
    // depends on the zone: 2506 locally, 3667 in zone 3.
    EXPECT_EQ(Rate("00601", "00601", 4, 2, true, false).postage, 2506);
    EXPECT_EQ(Rate("00601", "01101", 4, 2, true, false).postage, 3667);
}

TEST_F(DomesticRates, ParcelsBetweenBmcs) {
    // Zone 6 without "*" means another BMC, which selects a different table.
    Answer a = Rate("00601", "01001", 4, 16, false, true);
    EXPECT_FALSE(a.bmc);
    EXPECT_EQ(a.maxLbs, 35);
    EXPECT_EQ(a.postage, 535);  // zone 6: column 5
    // The machinable flag decides how oversize is priced: without it the separate oversize price
    // applies, with it the 240 oz row does.
    EXPECT_EQ(Rate("00601", "01001", 4, 2, true, false).postage, 8399);
    EXPECT_EQ(Rate("00601", "01001", 4, 2, true, true).postage, 2635);  // priced as 240 oz

    Answer heavy = Rate("00601", "01001", 4, 561, false, true);
    EXPECT_EQ(heavy.result, ZK_TOO_HEAVY);
    // The zone is found before the weight is refused, so it is returned with the error.
    EXPECT_EQ(heavy.zone, 6);

    // Zone 9 and zone 0 lie outside the seven columns: no price.
    for (const char* destination : {"01201", "01301"}) {
        // Unlike type 2, which returns ZK_BAD_ZONE for 01201, type 4 succeeds with a price of 0. A
        // caller must treat that 0 as no price.
        Answer edge = Rate("00601", destination, 4, 16, false, true);
        EXPECT_EQ(edge.result, 0);
        EXPECT_EQ(edge.postage, 0) << destination;
        EXPECT_EQ(Rate("00601", destination, 4, 16, true, false).postage, 0) << destination;
    }
}
