// Zone lookup of zonekit.dll, loaded as callers load it.
#include "ZoneKitLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// One GetZone call as the caller sees it afterwards: the return value, both outputs, and the two
// ZIP buffers as the DLL left them.
struct ZoneAnswer {
    int result;
    int zone;
    bool bmc;
    std::string origin;
    std::string destination;
};

ZoneAnswer AskZone(const ZoneKit& kit, const char* origin, const char* destination) {
    // The DLL gets writable copies because it may shorten the ZIP codes in place. Arguments can
    // have at most 15 characters.
    char o[16] = {}, d[16] = {};
    std::strcpy(o, origin);
    std::strcpy(d, destination);
    // Presets that differ from the "no zone" answer of 0 and false, so a test can tell an output
    // the DLL wrote from one it left alone.
    int zone = -7;
    bool bmc = true;
    int result = kit.GetZone(o, d, &zone, &bmc);
    return {result, zone, bmc, o, d};
}

// A chart row: 999 pairs, all "no zone" except the given destinations.
std::string Row(const char* origin, std::initializer_list<std::pair<int, const char*>> cells,
                const char* fill = "0 ") {
    // The origin must be three characters and each fill or cell two, or the offsets below shift. A
    // full row is 3 + 999 * 2 = 2001 characters.
    std::string row = origin;
    for (int d = 1; d <= 999; ++d) row += fill;
    // Destination 1 sits right after the origin at offset 3, destination 6 at 3 + 2 * 5 = 13.
    for (const auto& cell : cells) row.replace(3 + 2 * (cell.first - 1), 2, cell.second);
    return row;
}

}  // namespace

TEST(ZoneKitExports, ExactlyTheFourNamesWithTheirUnderscore) {
    ZoneKit kit(ProgramFolder() + "zonekit.dll");
    ASSERT_NE(kit.module, nullptr);
    EXPECT_TRUE(kit.Bound());
    std::vector<std::string> names = kit.ExportNames();
    // Sorted to match the order of the expected list, so the comparison checks the set of names
    // and not their order in the table.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"_GetDomesticRate", "_GetRate", "_GetZone", "_Use2006Rates"}));
}

TEST(ZoneKitSampleData, AnswersFromZonedataBesideTheDll) {
    ZoneKit kit(ProgramFolder() + "zonekit.dll");
    ASSERT_TRUE(kit.Bound());

    ZoneAnswer same = AskZone(kit, "00601", "00612");
    EXPECT_EQ(same.result, 0);
    EXPECT_EQ(same.zone, 1);
    EXPECT_TRUE(same.bmc);
    // A successful lookup cuts both buffers to the three-digit prefix it searched by.
    EXPECT_EQ(same.origin, "006");
    EXPECT_EQ(same.destination, "006");

    ZoneAnswer coast = AskZone(kit, "10001", "90210");
    EXPECT_EQ(coast.result, 0);
    EXPECT_EQ(coast.zone, 8);
    EXPECT_FALSE(coast.bmc);
}

TEST(ZoneKitSampleData, PairsWithoutACellAnswerZoneZero) {
    ZoneKit kit(ProgramFolder() + "zonekit.dll");
    ASSERT_TRUE(kit.Bound());
    struct Case {
        const char* origin;
        const char* destination;
    } cases[] = {
        {"09901", "10001"},  // origin without a line
        {"10001", "00012"},  // destination 000
        {"10001", "ABCDE"},  // no digits
        {"-1", "10001"},     // outside the table
        {"10001", ""},       // empty destination
    };
    // A pair without a zone is not an error: the result stays 0, and the DLL must overwrite the
    // presets -7 and true with 0 and false.
    for (const Case& c : cases) {
        ZoneAnswer a = AskZone(kit, c.origin, c.destination);
        EXPECT_EQ(a.result, 0) << c.origin << " " << c.destination;
        EXPECT_EQ(a.zone, 0) << c.origin << " " << c.destination;
        EXPECT_FALSE(a.bmc) << c.origin << " " << c.destination;
    }
}

TEST(ZoneKitLoading, WithoutZoneDataAnswersMinus5AndLeavesTheBuffers) {
    TempFolder folder;
    // Declared after the folder, so it is destroyed first and the DLL is unloaded before the
    // folder deletes its file.
    ZoneKit kit(CopyZoneKitTo(folder, "zk_nodata.dll"));
    ASSERT_TRUE(kit.Bound());

    ZoneAnswer a = AskZone(kit, "00601", "00612");
    EXPECT_EQ(a.result, ZK_NO_ZONE_DATA);
    // Still the preset from AskZone: on this error the zone is not written, and the ZIP codes keep
    // all five digits.
    EXPECT_EQ(a.zone, -7);
    EXPECT_EQ(a.origin, "00601");
    EXPECT_EQ(a.destination, "00612");

    char o[] = "00601", d[] = "00612";
    int zone = 0, postage = 0, maxLbs = 0;
    bool bmc = false;
    // The rate call needs the zone too, so it reports the same error code.
    EXPECT_EQ(kit.GetDomesticRate(o, d, 2, 16, false, true, &zone, &postage, &maxLbs, &bmc), ZK_NO_ZONE_DATA);
}

TEST(ZoneKitLoading, ReadsLinesAsTheFileHoldsThem) {
    TempFolder folder;
    // A line far longer than a row: its tail must not count as a line for 020.
    std::string longLine = Row("009", {{1, "3 "}});
    // Pads the 2001-character row with 198 more, so the false "020" begins at offset 2199.
    longLine.append(2199 - longLine.size(), 'x');
    // If the tail were read as a line of its own, origin 020 would get cells full of sevens; the
    // 02001 case below expects zone 0.
    longLine += "020" + std::string(400, '7');
    // The fill of "5 " exposes a merge of the two 006 lines: destination 007 would then answer 5
    // instead of 0.
    std::string data = "20050101\r\n" + Row("006", {}, "5 ") + "\r\n" +  // replaced below
                       Row("006", {{6, "1*"}, {10, "6 "}, {11, "3*"}}) + "\r\n" +
                       "0081*2*\r\n" +  // short line: two cells
                       longLine + "\r\n" +
                       Row("005", {{6, "4 "}});  // last line without a line break
    // Written before the DLL is loaded, so the data is in place whenever the DLL reads it.
    folder.Write("ZONEDATA.TXT", data);
    ZoneKit kit(CopyZoneKitTo(folder, "zk_lines.dll"));
    ASSERT_TRUE(kit.Bound());

    struct Case {
        const char* origin;
        const char* destination;
        int zone;
        bool bmc;
    } cases[] = {
        {"00601", "00612", 1, true},  {"00601", "01001", 6, false}, {"00601", "01101", 3, true},
        {"00601", "00701", 0, false},  // the later line for 006 replaced the earlier
        {"00801", "00101", 1, true},  {"00801", "00201", 2, true},  {"00801", "00301", 0, false},
        {"00901", "00101", 3, false}, {"02001", "00101", 0, false}, {"00501", "00601", 4, false},
    };
    // The cell's digit is the zone and a star sets bmc: "1*" at destination 006 answers 1 and
    // true, "6 " at 010 answers 6 and false. The short 008 line ends after destination 002, so 003
    // answers 0.
    for (const Case& c : cases) {
        ZoneAnswer a = AskZone(kit, c.origin, c.destination);
        EXPECT_EQ(a.result, 0);
        EXPECT_EQ(a.zone, c.zone) << c.origin << " -> " << c.destination;
        EXPECT_EQ(a.bmc, c.bmc) << c.origin << " -> " << c.destination;
    }
}
