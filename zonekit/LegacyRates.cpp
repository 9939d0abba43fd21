// Legacy prices from the compiled-in tables of two price editions; newrates
// picks the 2006 edition at every call.
#include "zonekit/ZoneKit.h"

#include "RateTableData.h"
#include "zonekit/TextHelpers.h"

#include <cctype>
#include <cstddef>
#include <cstring>

// DllMain turns this on at load when the date is after 20060107, and _Use2006Rates can turn it on
// later. Neither turns it off.
bool newrates = false;

namespace {

// ---- row tables -------------------------------------------------------------

template <int N>
struct Table {
    // Borrowed pointer into a compiled-in array; copying a Table copies no prices.
    const RateRow<N>* rows;
    size_t count;
};

// Both the column count and the row count are deduced from the array, so a table can change its
// length without any caller being edited.
template <int N, size_t R>
constexpr Table<N> T(const RateRow<N> (&rows)[R]) {
    return {rows, R};
}

// The first row whose weight reaches the given weight; -1 past the last row.
template <int N>
int RowIndex(Table<N> weights, int weightoz) {
    // Weights between two rows go up to the heavier one: with rows at 16 and 32 oz, 17 oz takes
    // the 32 oz row. The scan relies on ascending weights, and a weight of 0 or less lands on the
    // first row.
    for (size_t i = 0; i < weights.count; ++i) {
        if (weights.rows[i].weightoz < 1) return -1;
        if (weights.rows[i].weightoz >= weightoz) return static_cast<int>(i);
    }
    return -1;
}

// The row is found by the earlier edition's weights; both editions list the same ones.
template <int N>
int RowPrice(Table<N> weights, Table<N> prices, int weightoz, int column) {
    // A price of 0 stands for "no price". Callers pass -1 for a zone or group without a column and
    // rely on this test to turn it into 0.
    if (column < 0 || column >= N) return 0;
    int row = RowIndex(weights, weightoz);
    // The row number comes from the weights table, so it has to be checked against the length of
    // the price table too.
    if (row < 0 || static_cast<size_t>(row) >= prices.count) return 0;
    return prices.rows[row].rate[column];
}

template <int N>
int EditionPrice(Table<N> earlier, Table<N> current, int weightoz, int column) {
    return RowPrice(earlier, newrates ? current : earlier, weightoz, column);
}

// Column of a zone in a table whose first column covers zones 1..lastShared
// and then one column per zone; -1 for zone 0 or below.
int BandColumn(int zone, int lastShared) {
    // With lastShared 3, zones 1 to 3 give column 0, zone 4 gives 1 and zone 8 gives 5. With
    // lastShared 2, zone 8 gives 6.
    if (zone < 1) return -1;
    return zone <= lastShared ? 0 : zone - lastShared;
}

// ---- per-pound tables -------------------------------------------------------

template <typename Price, size_t N>
int PoundPrice(const Price (&table)[N], int weightoz) {
    if (weightoz < 1) return 0;
    // Started pounds count in full: 16 oz is 1 lb and 17 oz is 2 lb. Entry 0 holds the price for 1
    // lb, hence the index lbs - 1.
    int lbs = (weightoz + 15) / 16;
    if (lbs > static_cast<int>(N)) return 0;
    return static_cast<int>(table[lbs - 1]);
}

// The editions are separate template parameters because their arrays may differ in length and
// element type. Each is checked against its own length, so a weight can have a price in one
// edition and 0 in the other.
template <typename A, size_t NA, typename B, size_t NB>
int EditionPoundPrice(const A (&earlier)[NA], const B (&current)[NB], int weightoz) {
    return newrates ? PoundPrice(current, weightoz) : PoundPrice(earlier, weightoz);
}

int Pick(int earlier, int current) {
    return newrates ? current : earlier;
}

// Price of one zone (index = zone) from a fixed list; 0 outside it.
template <size_t N>
int ZonePrice(const int (&earlier)[N], const int (&current)[N], int zone) {
    if (zone < 0 || static_cast<size_t>(zone) >= N) return 0;
    return Pick(earlier[zone], current[zone]);
}

// An oversize piece pays at least the 15 lb price (240 oz): 100 oz becomes 240, while 300 oz stays
// as it is.
int RaiseOversize(int weightoz, bool oversize) {
    return oversize && weightoz < 240 ? 240 : weightoz;
}

// ---- domestic services ("USA") -------------------------------------------------

int LetterPrice(int zone, int w, bool oversize) {
    if (w < 1) return 0;
    // The oversize price applies at exactly 1 oz. From 2 oz on the flag makes no difference: 3 oz
    // costs 37 + 23 * 2 = 83 cents in the earlier edition and 39 + 24 * 2 = 87 in the 2006 one.
    if (oversize && w == 1) return Pick(49, 52);
    return Pick(37, 39) + Pick(23, 24) * (w - 1);
}
int MediaPrice(int, int w, bool) { return EditionPoundPrice(MediaMail, MediaMail2006, w); }
int LibraryPrice(int, int w, bool) { return EditionPoundPrice(Library, Library2006, w); }
// This and the next two are flat prices in cents, whatever the zone and weight. Their rows in
// kDomestic have tooHeavyFrom 0, so no weight is refused.
int Fixed21(int, int, bool) { return Pick(385, 405); }
int Fixed22(int, int, bool) { return Pick(1440, 1365); }
int Fixed23(int, int, bool) { return Pick(770, 810); }
int PriorityPrice(int zone, int w, bool oversize) {
    // Zone 0 passes the range check in DomesticRate but has no column here, so it yields ZK_OK
    // with a price of 0.
    return EditionPrice(T(MyPriorityRates), T(MyPriorityRates2006), RaiseOversize(w, oversize),
                        BandColumn(zone, 3));
}
int BoundPrintedPrice(int zone, int w, bool) {
    return EditionPrice(T(MyBoundPrintedRates), T(MyBoundPrintedRates2006), w, BandColumn(zone, 2));
}
int BoundPrintedParcelPrice(int zone, int w, bool) {
    return EditionPrice(T(MyBoundPrintedParcelRates), T(MyBoundPrintedParcelRates2006), w,
                        BandColumn(zone, 2));
}
int ExpressPrice(int, int w, bool) {
    // The column is fixed at 2, the third price of each row, so the zone plays no part.
    return EditionPrice(T(MyExpressRates), T(MyExpressRates2006), w, 2);
}
int DduPrice(int, int w, bool oversize) {
    return EditionPoundPrice(ParcelSelectDDU, ParcelSelectDDU2006, RaiseOversize(w, oversize));
}
int ScfPrice(int, int w, bool oversize) {
    return EditionPoundPrice(ParcelSelectSCF, ParcelSelectSCF2006, RaiseOversize(w, oversize));
}

// One row per service, so that the order of zone check, weight check and pricing lives in
// DomesticRate and RunDomestic alone. A new service needs a row and a price function with this
// signature.
struct DomesticService {
    int ratetype;
    bool beforeZoneCheck;  // priced before the zone is checked
    bool zeroZone;         // answers zone 0
    int maxweightlbs;
    int tooHeavyFrom;      // weight (oz) that answers -3; 0: no limit
    int (*price)(int zone, int weightoz, bool oversize);
};

// tooHeavyFrom is the first refused weight, one ounce above the limit: 70 * 16 + 1 = 1121 and 15 *
// 16 + 1 = 241. Letters are accepted up to 13 oz and report a maximum of 0 pounds.
constexpr DomesticService kDomestic[] = {
    {1, true, true, 0, 14, LetterPrice},
    {6, true, true, 70, 1121, MediaPrice},
    {35, true, true, 70, 1121, LibraryPrice},
    {21, true, true, 70, 0, Fixed21},
    {23, true, true, 70, 0, Fixed23},
    {22, true, true, 70, 0, Fixed22},
    {2, false, false, 70, 1121, PriorityPrice},
    {5, false, false, 15, 241, BoundPrintedPrice},
    {20, false, false, 15, 241, BoundPrintedParcelPrice},
    {3, false, true, 70, 1121, ExpressPrice},
    {7, false, true, 70, 1121, DduPrice},
    {8, false, true, 70, 1121, ScfPrice},
};

int RunDomestic(const DomesticService& s, int weightoz, bool oversize, int* zone, int* postage,
                int* maxweightlbs) {
    // The zone and the maximum are written before the weight test, so the caller gets them with
    // ZK_TOO_HEAVY as well. The postage then keeps the 0 that _GetRate stored.
    if (s.zeroZone) *zone = 0;
    *maxweightlbs = s.maxweightlbs;
    if (s.tooHeavyFrom && weightoz >= s.tooHeavyFrom) return ZK_TOO_HEAVY;
    *postage = s.price(*zone, weightoz, oversize);
    return ZK_OK;
}

// The zone is input as well as output here. Whoever calls _GetRate directly must fill it for the
// zone-priced types; _GetDomesticRate takes it from _GetZone.
int DomesticRate(int ratetype, int weightoz, bool oversize, int* zone, int* postage, int* maxweightlbs) {
    const DomesticService* service = nullptr;
    for (const DomesticService& s : kDomestic)
        if (s.ratetype == ratetype) service = &s;
    if (service && service->beforeZoneCheck)
        return RunDomestic(*service, weightoz, oversize, zone, postage, maxweightlbs);
    // Services marked beforeZoneCheck have already been answered, so a zone outside 0..8 fails
    // just the remaining types, including those that go on to report zone 0.
    if (*zone < 0 || *zone > 8) return ZK_BAD_ZONE;
    if (service) return RunDomestic(*service, weightoz, oversize, zone, postage, maxweightlbs);
    return ZK_OK;  // 4 and 9 and unknown types: no price here
}

// ---- international services ---------------------------------------------------

int GpmFixedEnvelope(int group, int, bool) {
    // Groups 1-2 share one price and groups 3-5 another; the weight is not looked at.
    if (group >= 1 && group <= 2) return Pick(400, 425);
    return group >= 3 && group <= 5 ? Pick(500, 525) : 0;
}
int GpmFixedPak(int group, int, bool) {
    if (group >= 1 && group <= 2) return Pick(700, 750);
    return group >= 3 && group <= 5 ? Pick(900, 950) : 0;
}

// Earlier variable-weight GPM prices: 8-ounce bands up to 64 oz, groups 1-5.
constexpr int kGpmBands[8][5] = {
    {600, 700, 800, 900, 800},       {800, 900, 1000, 1100, 1200},
    {900, 1000, 1200, 1300, 1400},   {1100, 1300, 1500, 1600, 1700},
    {1200, 1600, 1800, 1900, 2100},  {1400, 1900, 2100, 2200, 2400},
    {1600, 2200, 2300, 2400, 2800},  {1800, 2500, 2600, 2700, 3100},
};

int GpmVariable(int group, int w, bool) {
    // The 2006 table serves as its own weight list here, because the earlier prices are not a row
    // table with weights to search.
    if (newrates) return RowPrice(T(MyGPMRates2006), T(MyGPMRates2006), w, group - 1);
    if (group < 1 || group > 5 || w > 64) return 0;
    // Bands end on multiples of 8: 8 oz is band 0, 9 oz band 1 and 64 oz band 7. The separate case
    // for w <= 8 also keeps zero and negative weights from producing a negative index.
    int band = w <= 8 ? 0 : (w - 1) / 8;
    return kGpmBands[band][group - 1];
}
int GemPrice(int group, int w, bool) {
    // Groups count from 1 and columns from 0. Group 0 or a group beyond the last column falls out
    // of range in RowPrice and gives 0; the other group-priced functions below work the same way.
    return EditionPrice(T(MyGEMRates), T(MyGEMRates2006), w, group - 1);
}
int GxgDocPrice(int group, int w, bool) {
    return EditionPrice(T(MyGXGDocRates), T(MyGXGDocRates2006), w, group - 1);
}
int GxgNonDocPrice(int group, int w, bool) {
    return EditionPrice(T(MyGXGNonDocRates), T(MYGXGNonDocRates2006), w, group - 1);
}
int AirLetterPrice(int group, int w, bool oversize) {
    int price = EditionPrice(T(MyAirRates), T(MyAirRates2006), w, group - 1);
    // The surcharge is added to the table price at exactly 1 oz; heavier oversize letters pay the
    // plain price.
    return oversize && w == 1 ? price + Pick(12, 13) : price;
}
int AirParcelPrice(int group, int w, bool) {
    return EditionPrice(T(MyAirParcelPostRates), T(MyAirParcelPostRates2006), w, group - 1);
}
int EconomyLetterPrice(int group, int w, bool) {
    return EditionPrice(T(MyEconomyRates), T(MyEconomyRates2006), w, group - 1);
}
int EconomyParcelPrice(int group, int w, bool) {
    return EditionPrice(T(MyEconomyParcelPostRates), T(MyEconomyParcelPostRates2006), w, group - 1);
}

// Per-pound prices of types 30..32 by letter group 1, 2, 3 and 4-5: [earlier, 2006].
constexpr int kPerPound[3][2][4] = {
    {{150, 160, 250, 350}, {160, 205, 265, 370}},
    {{105, 130, 145, 150}, {130, 135, 155, 160}},
    {{80, 80, 90, 100}, {100, 85, 95, 105}},
};

// Charges at least 11 pounds, then every started pound. For type 30, group 2, earlier edition (160
// a pound), 176 oz costs 11 * 160 = 1760, and 177 oz counts as 12 lb and costs 1920. The rate type
// indexes kPerPound directly, so it must be 30, 31 or 32.
int PerPoundAtLeast11(int ratetype, int group, int w) {
    if (group < 1 || group > 5) return 0;
    int perPound = kPerPound[ratetype - 30][newrates ? 1 : 0][group >= 4 ? 3 : group - 1];
    if (w < 177) return 11 * perPound;
    int lbs = (w + 15) / 16;
    return (lbs - 11) * perPound + 11 * perPound;
}
int PerPound30(int group, int w, bool) { return PerPoundAtLeast11(30, group, w); }
int PerPound31(int group, int w, bool) { return PerPoundAtLeast11(31, group, w); }
int PerPound32(int group, int w, bool) { return PerPoundAtLeast11(32, group, w); }

// Pointers to members let one loop read a different country field for each service. The field that
// decides whether a service exists need not be the one that prices it: types 14 and 15 test a
// parcel group but price by lettergroup.
struct InternationalService {
    int ratetype;
    int MYCOUNTRY::*required;     // 0 here: the service does not go there
    int MYCOUNTRY::*group;        // becomes zone and picks the price column
    int MYCOUNTRY::*maxPounds;    // null: fixedMaxPounds
    int fixedMaxPounds;
    int tooHeavyFrom;             // weight (oz) that answers -3; 0: the maximum decides
    bool limitByMax;              // -3 above 16 x maximum pounds
    int (*price)(int group, int weightoz, bool oversize);
};

// Fixed limits are again one ounce above the maximum: 4 * 16 + 1 = 65 and 66 * 16 + 1 = 1057. Type
// 14 reports the country's airweight as its maximum but is refused from 65 oz on. Types 10 and 11
// have neither limit, so they refuse no weight.
constexpr InternationalService kInternational[] = {
    {10, &MYCOUNTRY::GPMGroup, &MYCOUNTRY::GPMGroup, nullptr, 4, 0, false, GpmFixedEnvelope},
    {11, &MYCOUNTRY::GPMGroup, &MYCOUNTRY::GPMGroup, nullptr, 4, 0, false, GpmFixedPak},
    {12, &MYCOUNTRY::GPMGroup, &MYCOUNTRY::GPMGroup, nullptr, 4, 65, false, GpmVariable},
    {13, &MYCOUNTRY::emsgroup, &MYCOUNTRY::emsgroup, &MYCOUNTRY::emsweight, 0, 0, true, GemPrice},
    {33, &MYCOUNTRY::GXGGroup, &MYCOUNTRY::GXGGroup, &MYCOUNTRY::emsweight, 0, 0, true, GxgDocPrice},
    {34, &MYCOUNTRY::GXGGroup, &MYCOUNTRY::GXGGroup, &MYCOUNTRY::emsweight, 0, 0, true, GxgNonDocPrice},
    {14, &MYCOUNTRY::airparcelgroup, &MYCOUNTRY::lettergroup, &MYCOUNTRY::airweight, 0, 65, false,
     AirLetterPrice},
    {17, &MYCOUNTRY::airparcelgroup, &MYCOUNTRY::airparcelgroup, &MYCOUNTRY::airweight, 0, 0, true,
     AirParcelPrice},
    {15, &MYCOUNTRY::economygroup, &MYCOUNTRY::lettergroup, &MYCOUNTRY::economyweight, 0, 0, true,
     EconomyLetterPrice},
    {16, &MYCOUNTRY::economygroup, &MYCOUNTRY::economygroup, &MYCOUNTRY::economyweight, 0, 0, true,
     EconomyParcelPrice},
    {30, &MYCOUNTRY::lettergroup, &MYCOUNTRY::lettergroup, nullptr, 66, 1057, false, PerPound30},
    {31, &MYCOUNTRY::lettergroup, &MYCOUNTRY::lettergroup, nullptr, 66, 1057, false, PerPound31},
    {32, &MYCOUNTRY::lettergroup, &MYCOUNTRY::lettergroup, nullptr, 66, 1057, false, PerPound32},
};

int InternationalRate(const MYCOUNTRY& country, int ratetype, int weightoz, bool oversize, int* zone,
                      int* postage, int* maxweightlbs) {
    for (const InternationalService& s : kInternational) {
        if (s.ratetype != ratetype) continue;
        // Returning here leaves the caller's zone as it was; from the next step on it holds the
        // country's group.
        if (country.*s.required == 0) return ZK_NO_SERVICE;
        *zone = country.*s.group;
        *maxweightlbs = s.maxPounds ? country.*s.maxPounds : s.fixedMaxPounds;
        if (s.tooHeavyFrom && weightoz >= s.tooHeavyFrom) return ZK_TOO_HEAVY;
        // The maximum itself is still accepted: with 44 pounds, 704 oz is priced and 705 oz is
        // refused.
        if (s.limitByMax && weightoz > 16 * *maxweightlbs) return ZK_TOO_HEAVY;
        *postage = s.price(*zone, weightoz, oversize);
        return ZK_OK;
    }
    // An unknown rate type is not an error: the result is ZK_OK, with the postage and maximum
    // still 0 from _GetRate.
    return ZK_OK;
}

// ---- countries ------------------------------------------------------------------

constexpr size_t kCountryText = 128;

// The caller's text upper-cased into our own buffer: callers may pass constants.
bool UpperCopy(const char* text, char (&out)[kCountryText]) {
    size_t i = 0;
    for (; text[i]; ++i) {
        // Keeps one place for the terminator, so 127 characters fit. A longer text is rejected
        // rather than cut, and _GetRate answers ZK_UNKNOWN_COUNTRY.
        if (i + 1 >= kCountryText) return false;
        // toupper is undefined for negative values other than EOF, which a plain char above 127
        // may become, hence the cast.
        out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    }
    out[i] = '\0';
    return true;
}

// First row whose name begins with the text, also with " & " read as " AND ".
const MYCOUNTRY* FindCountry(const char* text) {
    size_t len = std::strlen(text);
    // A length of 0 would match the very first row, since strncmp over no characters reports
    // equality.
    if (len == 0) return nullptr;
    for (const MYCOUNTRY& row : Countries) {
        if (row.name[0] == '\0') break;
        // Comparing just the length of the text makes the blank padding of the names harmless and
        // lets a shortened name match. When several names share that beginning, table order
        // decides.
        if (std::strncmp(row.name, text, len) == 0) return &row;
        if (std::strstr(row.name, " & ")) {
            char spelled[kCountryText];
            std::strcpy(spelled, row.name);  // 50 characters; " AND " adds 2 per ampersand
            strschg(spelled, " & ", " AND ");
            if (std::strncmp(spelled, text, len) == 0) return &row;
        }
    }
    return nullptr;
}

// ---- parcels priced by _GetDomesticRate ---------------------------------------------

// Oversize non-machinable prices by zone (index = zone; 0 has none).
constexpr int kOversizeInter[2][9] = {
    {0, 4170, 4170, 4673, 5412, 6583, 7969, 9281, 12072},
    {0, 4395, 4395, 4925, 5704, 6940, 8399, 9997, 12724},
};
// Indexed by edition, then zone. The list ends at zone 5, so ZonePrice answers 0 for zones 6 to 8
// and the caller keeps the price from the weight table.
constexpr int kOversizeIntra[2][6] = {
    {0, 3447, 3447, 3479, 3548, 3653},
    {0, 3633, 3633, 3667, 3740, 3850},
};
constexpr int kOversizeIntraLocal[2] = {2378, 2506};
constexpr int kOversizeBmc[2][6] = {
    {0, 1814, 1814, 1931, 2078, 2339},
    {0, 1912, 1912, 2035, 2190, 2465},
};

// Prices type 4. The weight is raised for oversize first, then checked, then looked up in one of
// four table pairs, chosen by intraBmc and machinable. Oversize non-machinable parcels finally
// swap the table price for a fixed one where their zone has it.
int ParcelRate(int weightoz, bool oversize, bool machinable, bool intraBmc, bool sameZip3, int zone,
               int* postage, int* maxweightlbs) {
    *maxweightlbs = machinable ? 35 : 70;
    weightoz = RaiseOversize(weightoz, oversize);
    // The limits are the reported maxima in ounces: 35 * 16 = 560 and 70 * 16 = 1120.
    if (weightoz > (machinable ? 560 : 1120)) return ZK_TOO_HEAVY;
    if (!intraBmc) {
        *postage = machinable
            ? EditionPrice(T(MyMachineableInterParcelRates), T(MyMachineableInterParcelRates2006),
                           weightoz, BandColumn(zone, 2))
            : EditionPrice(T(MyNonMachineableInterParcelRates), T(MyNonMachineableInterParcelRates2006),
                           weightoz, BandColumn(zone, 2));
        if (!machinable && oversize) {
            // 0 means that the zone has no fixed price, and the table price set above then stands.
            if (int fixed = ZonePrice(kOversizeInter[0], kOversizeInter[1], zone)) *postage = fixed;
        }
        return ZK_OK;
    }
    bool local = zone == 1 && sameZip3;
    // Column 0 belongs to local parcels, so the others move up by one: zones 1 and 2 use column 1,
    // zone 5 column 4. Zone 0 needs its own -1, because BandColumn's -1 plus 1 would pick the
    // local price.
    int column = local ? 0 : (zone < 1 ? -1 : BandColumn(zone, 2) + 1);
    *postage = machinable
        ? EditionPrice(T(MyMachineableIntraParcelRates), T(MyMachineableIntraParcelRates2006), weightoz,
                       column)
        : EditionPrice(T(MyNonMachineableIntraParcelRates), T(MyNonMachineableIntraParcelRates2006),
                       weightoz, column);
    if (!machinable && oversize) {
        if (local)
            *postage = Pick(kOversizeIntraLocal[0], kOversizeIntraLocal[1]);
        else if (int fixed = ZonePrice(kOversizeIntra[0], kOversizeIntra[1], zone))
            *postage = fixed;
    }
    return ZK_OK;
}

// Prices type 9. Oversize parcels get a price by zone alone, machinable or not; the rest go
// through the weight table.
int ParcelSelectBmcRate(int weightoz, bool oversize, bool machinable, int zone, int* postage,
                        int* maxweightlbs) {
    *maxweightlbs = machinable ? 35 : 70;
    if (weightoz > (machinable ? 560 : 1120)) return ZK_TOO_HEAVY;
    weightoz = RaiseOversize(weightoz, oversize);
    // Zones above 5 are refused, while zone 0 goes on and ends with ZK_OK and a price of 0.
    if (zone > 5) return ZK_BAD_ZONE;
    if (oversize) {
        *postage = ZonePrice(kOversizeBmc[0], kOversizeBmc[1], zone);
        return ZK_OK;
    }
    // The earlier edition has one table for both kinds of parcel; the 2006 one splits them by
    // machinable. The row is still found by the earlier weights.
    Table<4> prices = !newrates  ? T(MyParcelSelectBMCRates)
                      : machinable ? T(MyParcelSelectBMCRates2006)
                                   : T(MyParcelSelectBMCNonMachRates2006);
    *postage = RowPrice(T(MyParcelSelectBMCRates), prices, weightoz, BandColumn(zone, 2));
    return ZK_OK;
}

}  // namespace

// Clears postage and maximum first, so that each early return leaves them at 0. The zone is left
// alone, because domestic services read it.
extern "C" int __cdecl _GetRate(char* country, int ratetype, int weightoz, bool oversize, int* zone,
                                int* postage, int* maxweightlbs) {
    *postage = 0;
    *maxweightlbs = 0;
    char name[kCountryText];
    if (!UpperCopy(country, name)) return ZK_UNKNOWN_COUNTRY;
    // Tested on the upper-cased copy, so "usa" works too. It must match in full; "US" would go on
    // to the country table.
    if (std::strcmp(name, "USA") == 0)
        return DomesticRate(ratetype, weightoz, oversize, zone, postage, maxweightlbs);
    const MYCOUNTRY* row = FindCountry(name);
    if (!row) return ZK_UNKNOWN_COUNTRY;
    return InternationalRate(*row, ratetype, weightoz, oversize, zone, postage, maxweightlbs);
}

extern "C" int __cdecl _GetDomesticRate(char* originZIP, char* destZIP, int ratetype, int weightoz,
                                        bool oversize, bool machinable, int* zone, int* postage,
                                        int* maxweightlbs, bool* IntraBMC) {
    // Checked before anything is written, so without zone data the caller's outputs stay
    // untouched.
    if (!bZoneLoaded) return ZK_NO_ZONE_DATA;
    // _GetZone writes a terminator at index 3 of both ZIP texts. They must therefore be writable
    // buffers of at least four characters, and they stay shortened for the caller.
    _GetZone(originZIP, destZIP, zone, IntraBMC);
    if (ratetype != 4 && ratetype != 9) {
        // _GetRate takes a non-const char*, so it is given a local array rather than a string
        // literal.
        char usa[] = "USA";
        return _GetRate(usa, ratetype, weightoz, oversize, zone, postage, maxweightlbs);
    }
    *postage = 0;
    *maxweightlbs = 0;
    // The comparison sees ZIP3 texts because _GetZone has already cut them to three characters;
    // run before that call, it would compare the full ZIPs.
    if (ratetype == 4)
        return ParcelRate(weightoz, oversize, machinable, *IntraBMC, std::strcmp(originZIP, destZIP) == 0,
                          *zone, postage, maxweightlbs);
    return ParcelSelectBmcRate(weightoz, oversize, machinable, *zone, postage, maxweightlbs);
}

// Switches the whole process over, whatever the date; the next price asked for already uses it.
extern "C" bool __cdecl _Use2006Rates() {
    newrates = true;
    return true;
}
