// The engine's data files, contract-rate, dimensional and "*.rate" file
// registration, and the copy of Zarvel's run-time libraries.
#include <gtest/gtest.h>

#include "ScratchZarvel.h"
#include "rating/CRateWrapper.h"
#include "rating/LoadRateEngine.h"
#include "rating/RateEngineBindings.h"

namespace {

// A format string for snprintf: "%%" becomes a single percent sign and %d takes the price. The
// fields are separated by tabs, and the class 2, shape 3 and weight 160 of the row match what
// PriorityOnePoundZoneOne() asks for.
const char kRateFile[] =
    "%% test rate file\r\nEFFECTIVE\t01/01/2020\r\nD\t2\t3\t160\t%d\r\n";

std::string RateFileText(int price)
{
    char text[128];
    snprintf(text, sizeof(text), kRateFile, price);
    return text;
}

// Every test starts with the engine bound in direct mode, then sets up data files or settings,
// calls one of the registration functions and compares the engine's trace with the calls expected.
// The trace holds arguments and answers, so order, dates and refusals can be checked together,
// while the log and the message boxes show what the user would learn of them.
class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        int useLocalCopy = 0;
        // Direct mode, because RegisterRateFileAtPath2015 is not bound in wrapper mode. A failed
        // assertion here makes gtest skip the test body, so no test calls through a null entry.
        ASSERT_EQ(RATE_ENGINE_BOUND, LoadRateEngine(z.InstallEngine("ratekit", z.zarvel), &useLocalCopy, 0));
    }

    // The sample files match *.rate and would be registered along with a test's own. A failed
    // ASSERT leaves just this helper, not the test that called it.
    void RemoveSampleRateFiles()
    {
        for (const char* name : {"sample-domestic.rate", "sample-international.rate", "sample-services.rate"})
            ASSERT_TRUE(DeleteFileA((z.data + name).c_str()));
    }

    // Builds the trace line for one registration. A null date is traced as "(null)" and an empty
    // one as nothing between the bars, so the two cases stay distinct.
    std::string RegisteredLine(const std::string& path, const char* start, const char* end, int answer)
    {
        return "ratekit:RegisterRateFileAtPath2015|" + path + "|" + start + "|" + end + "|-> " + std::to_string(answer);
    }

    // Asks the engine directly, where 0 means success, unlike the wrapper's 1. A failure code
    // comes back negated, so code 1 gives -1 and cannot pass for a price.
    int PriorityOnePoundZoneOne()
    {
        int weight = 160, oversize = 0, machinable = 1, balloon = 0, postage = 0, rateClass = 1, cubic = 0;
        char stealth[256] = "", state[256] = "NY", date[32] = "03/15/2026";
        const int answer = RateEngineBindings.GetDomesticRate2015(2, 3, 1, 0, &weight, 0, 0, 0, &oversize,
                                                                  &machinable, &balloon, &postage, stealth, state, 0,
                                                                  &rateClass, &cubic, 0, 0, 0, date);
        return answer == 0 ? postage : -answer;
    }

    ScratchZarvel z;
};

}  // namespace

TEST_F(RegistrationTest, CountryFilesAreHandedOverInOrder)
{
    EXPECT_EQ(1, LoadRateEngineCountryFiles(z.data));

    const std::vector<std::string> expected = {
        "ratekit:LoadCountryFileAtPath|" + z.data + "Country.dat|-> 1",
        "ratekit:LoadCountryAliasFileAtPath|" + z.data + "country-aliases.txt|-> 1",
        "ratekit:LoadIntlZoneFileAtPath|" + z.data + "intlzone.dat|-> 1",
    };
    // The common start "ratekit:Load" picks up all three loading calls, so the comparison also
    // fixes their order: countries, aliases, zones.
    EXPECT_EQ(expected, z.TraceLines("ratekit:Load"));
    EXPECT_TRUE(z.messages.empty());
}

TEST_F(RegistrationTest, OlderAliasFileIsTakenWhenTheCurrentOneIsMissing)
{
    // Renaming keeps the contents the same, so the name is the one thing that differs from the
    // normal case.
    ASSERT_TRUE(MoveFileA((z.data + "country-aliases.txt").c_str(), (z.data + "country-aliases-jan-2016.txt").c_str()));

    EXPECT_EQ(1, LoadRateEngineCountryFiles(z.data));
    EXPECT_EQ(std::vector<std::string>{"ratekit:LoadCountryAliasFileAtPath|" + z.data +
                                       "country-aliases-jan-2016.txt|-> 1"},
              z.TraceLines("ratekit:LoadCountryAlias"));
}

// A file the engine refuses is shown and ends the hand-over: the files after
// it are not handed over. Without either alias file the older name is asked for.
TEST_F(RegistrationTest, RefusedCountryFileIsShownAndStopsTheHandOver)
{
    // The rows follow the hand-over order, so notCalled shrinks from two calls to none. In the
    // alias row the removed file and the file named in the message differ, because the loader
    // falls back to the older name before it fails.
    const struct {
        const char* removed;
        const char* message;  // %s: the data folder
        std::vector<const char*> notCalled;
    } cases[] = {
        {"Country.dat", "Error loading Country data file (%sCountry.dat). Code: -1",
         {"ratekit:LoadCountryAlias", "ratekit:LoadIntlZone"}},
        {"country-aliases.txt", "Error loading Country alias file (%scountry-aliases-jan-2016.txt). Code: -1",
         {"ratekit:LoadIntlZone"}},
        {"intlzone.dat", "Error loading INTL Zone data file (%sintlzone.dat). Code: -1", {}},
    };
    for (const auto& c : cases) {
        const std::string removed = z.data + c.removed;
        ASSERT_TRUE(DeleteFileA(removed.c_str()));
        // Trace and messages build up over the loop. Without clearing them, calls traced in an
        // earlier round would break the notCalled check.
        DeleteFileA(z.tracePath.c_str());
        z.messages.clear();

        EXPECT_EQ(0, LoadRateEngineCountryFiles(z.data)) << c.removed;

        char message[1024];
        snprintf(message, sizeof(message), c.message, z.data.c_str());
        ASSERT_EQ(1u, z.messages.size()) << c.removed;
        EXPECT_EQ(message, z.messages[0].text);
        EXPECT_EQ("Error", z.messages[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), z.messages[0].type & MB_ICONMASK);
        for (const char* call : c.notCalled)
            EXPECT_TRUE(z.TraceLines(call).empty()) << c.removed << ": " << call << " was called";
        // Puts the file back so that the next round lacks one file alone. FALSE lets CopyFileA
        // overwrite an existing target.
        ASSERT_TRUE(CopyFileA((testsupport::ProgramFolder() + "sampledata\\zarveldata\\" + c.removed).c_str(),
                              removed.c_str(), FALSE));
    }
}

TEST_F(RegistrationTest, RateFilesAreRegisteredNewestFirstAndTheNewestPrices)
{
    RemoveSampleRateFiles();
    // Created in this order (and so dated), with names that sort otherwise.
    const std::string older = z.data + "b-older.rate", middle = z.data + "c-middle.rate",
                      newest = z.data + "a-newest.rate";
    // By name the order would be newest, older, middle, so neither sorting by name nor its reverse
    // gives the expected newest, middle, older.
    const struct {
        const std::string& path;
        int price;
        int day;
    } files[] = {{older, 5000, 1}, {middle, 6000, 10}, {newest, 7000, 20}};
    for (const auto& file : files) {
        WriteFileText(file.path, RateFileText(file.price));
        // The file has to exist before its creation date can be set. The short sleep afterwards
        // keeps the writes apart as well.
        SetCreationDay(file.path, file.day);
        Sleep(50);
    }

    RegisterAllRateFiles();

    const std::vector<std::string> expected = {
        RegisteredLine(newest, "(null)", "(null)", 1),
        RegisteredLine(middle, "(null)", "(null)", 1),
        RegisteredLine(older, "(null)", "(null)", 1),
    };
    EXPECT_EQ(expected, z.TraceLines("ratekit:RegisterRateFileAtPath2015"));
    EXPECT_EQ(3, z.LogCount("Successfully loaded rate file."));
    EXPECT_EQ(1, z.LogCount("RegisterAllRateFiles() - End"));
    // All three files price the same row. 7000 shows that the newest wins although it was
    // registered first: later registrations do not replace its price.
    EXPECT_EQ(7000, PriorityOnePoundZoneOne());
}

TEST_F(RegistrationTest, RefusedRateFileIsOnlyLogged)
{
    RemoveSampleRateFiles();
    const std::string bad = z.data + "empty.rate";
    // Written as it stands, not through snprintf, so one percent sign is enough. The file exists
    // but has no price row, which the engine answers with -2; a missing file gives -1.
    WriteFileText(bad, "% nothing to price\r\n");

    RegisterAllRateFiles();

    EXPECT_EQ(1, z.LogCount("Error loading Rate File (" + bad + "). Code: -2"));
    EXPECT_TRUE(z.messages.empty());
}

TEST_F(RegistrationTest, NoRateFileLogsTheErrorAndNoEndLine)
{
    RemoveSampleRateFiles();

    RegisterAllRateFiles();

    EXPECT_EQ(1, z.LogCount("Error getting *.rate files!"));
    // The end line is missing because the function returns early when it finds no file, so its
    // absence from a log does not mean a crash.
    EXPECT_EQ(0, z.LogCount("RegisterAllRateFiles() - End"));
    EXPECT_TRUE(z.TraceLines("ratekit:RegisterRateFileAtPath2015").empty());
}

TEST_F(RegistrationTest, ContractRatesAreRegisteredInBlockOrderWithTheirDates)
{
    const std::string emi = z.root + "emi contract.rate", pm3 = z.root + "pm3.rate", em2 = z.root + "em2.rate",
                      ps1 = z.root + "ps1.rate", ps2 = z.root + "ps2.rate", missing = z.root + "missing.rate";
    // Every file except missing is created; that one stays a path to nothing so that the FCPS
    // registration is refused.
    for (const std::string& path : {emi, pm3, em2, ps1, ps2})
        WriteFileText(path, RateFileText(4000));
    SetQrb("EMIFileLocation", emi);
    SetQrb("EMIStartDate", "01/01/2026");
    SetQrb("EMIEndDate", "12/31/2026");
    // Number 3 is set without number 2: a gap in the numbering must not end the search for further
    // files.
    SetQrb("PMFileLocation3", pm3);  // PMFileLocation2 left empty
    SetQrb("PMStartDate3", "02/01/2026");
    SetQrb("PMEndDate3", "02/28/2027");
    // No dates are set for this file, and the engine is expected to receive empty strings, not
    // null.
    SetQrb("EMFileLocation2", em2);
    SetQrb("FCPSFileLocation", missing);
    // Two paths separated by a semicolon share one pair of dates and become two registrations.
    SetQrb("PSFileLocation", ps1 + ";" + ps2);
    SetQrb("PSStartDate", "03/01/2026");
    SetQrb("PSEndDate", "03/31/2026");

    RegisterContractRates();

    // The refused FCPS file stands before both PS files, so a refusal here does not stop the
    // blocks after it, unlike the country files.
    const std::vector<std::string> expected = {
        RegisteredLine(emi, "01/01/2026", "12/31/2026", 1),
        RegisteredLine(pm3, "02/01/2026", "02/28/2027", 1),
        RegisteredLine(em2, "", "", 1),
        RegisteredLine(missing, "", "", -1),
        RegisteredLine(ps1, "03/01/2026", "03/31/2026", 1),
        RegisteredLine(ps2, "03/01/2026", "03/31/2026", 1),
    };
    EXPECT_EQ(expected, z.TraceLines("ratekit:RegisterRateFileAtPath2015"));
    const std::vector<std::string> trace = z.TraceLines("ratekit:");
    ASSERT_FALSE(trace.empty());
    // at(0) throws when no such call was traced, which gtest reports as a failure; indexing with
    // brackets would be undefined.
    EXPECT_EQ("ratekit:SetRateVersion2015|03/15/2026|-> 1", z.TraceLines("ratekit:SetRateVersion2015").at(0));
    EXPECT_EQ(1, z.LogCount("Additional rate file path key: PMFileLocation3. File Location: " + pm3));
    EXPECT_EQ(1, z.LogCount("Additional rate file path key: EMFileLocation2. File Location: " + em2));
    // Counts the numbered files, pm3 and em2. The plain class locations are not logged with this
    // text.
    EXPECT_EQ(2, z.LogCount("Additional rate file path loaded in rate DLL successfully."));
    EXPECT_EQ(2, z.LogCount("StartDate: 03/01/2026, EndDate: 03/31/2026"));
    // One box for one refused file; the accepted ones are reported in the log alone.
    ASSERT_EQ(1u, z.messages.size());
    EXPECT_EQ("Error loading FCPS Rate File (" + missing + "). Code: -1", z.messages[0].text);
    EXPECT_EQ("Error", z.messages[0].caption);
}

TEST_F(RegistrationTest, ClassListWithARefusedPathShowsTheWholeLocation)
{
    const std::string good = z.root + "mm.rate", missing = z.root + "gone.rate";
    WriteFileText(good, RateFileText(4000));
    SetQrb("MMFileLocation", good + ";" + missing);

    RegisterContractRates();

    ASSERT_EQ(1u, z.messages.size());
    // The message quotes the whole setting, both paths included, so it does not tell which of them
    // was refused.
    EXPECT_EQ("Error loading MM Rate File (" + good + ";" + missing + "). Code: -1", z.messages[0].text);
}

TEST_F(RegistrationTest, DimensionalConfigurationsAreRegisteredPerClass)
{
    // The second file is never written, so EM covers the refusal while PM covers success.
    const std::string pm = z.root + "pm dims.rate", em = z.root + "em dims missing.rate";
    WriteFileText(pm, RateFileText(4000));
    SetQrb("DimensionConfiguratorsPMFileLocation", pm);
    SetQrb("DimensionConfiguratorsPMStartDate", "01/01/2026");
    SetQrb("DimensionConfiguratorsPMEndDate", "01/01/2027");
    SetQrb("DimensionConfiguratorsEMFileLocation", em);

    RegisterDimensionalConfiguration();

    // PS has no setting and must not reach the engine at all; it leaves a log line about being
    // skipped. The end line is still logged after the refused EM file.
    const std::vector<std::string> expected = {
        RegisteredLine(pm, "01/01/2026", "01/01/2027", 1),
        RegisteredLine(em, "", "", -1),
    };
    EXPECT_EQ(expected, z.TraceLines("ratekit:RegisterRateFileAtPath2015"));
    EXPECT_EQ(1, z.LogCount("Successfully loaded dimension configuration file."));
    EXPECT_EQ(1, z.LogCount(
                     "RegisterDimensionalConfiguration() - No dimensional configuration (file path) found for: PS. Skipping."));
    EXPECT_EQ(1, z.LogCount("RegisterDimensionalConfiguration() - End"));
    ASSERT_EQ(1u, z.messages.size());
    EXPECT_EQ("Error loading Dimension Configurators File (" + em + "). Code: -1", z.messages[0].text);
}

TEST_F(RegistrationTest, ZarvelsLibrariesAreCopiedAndTheWrappersOnlyWhenItIsInUse)
{
    WriteFileText(z.zarvel + "msvcr120.dll", "new runtime");
    // An older copy is already in place, so the test shows that copying overwrites it and does not
    // stop at an existing file.
    WriteFileText(z.program + "msvcr120.dll", "old runtime");
    WriteFileText(z.zarvel + "RateCore.dll", "wrapper library");

    CopyZarvelDependencies();
    EXPECT_EQ("new runtime", ReadFileText(z.program + "msvcr120.dll"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((z.program + "RateCore.dll").c_str()));
    EXPECT_EQ(1, z.LogCount("CopyZarvelDependencies() copying " + z.zarvel + "msvcr120.dll to " + z.program +
                            "msvcr120.dll."));
    // The test writes no libssl-1_1.dll, so this line covers the logged check for a library and
    // not a copy.
    EXPECT_EQ(1, z.LogCount("CopyZarvelDependencies() checking for " + z.zarvel + "libssl-1_1.dll."));

    // Setting the static flag directly stands in for FindWrapper, so no bridge has to be
    // installed. The second run then copies RateCore.dll, which the first left behind.
    CRateWrapper::m_bWrapperInUse = 1;
    CopyZarvelDependencies();
    EXPECT_EQ("wrapper library", ReadFileText(z.program + "RateCore.dll"));
}
