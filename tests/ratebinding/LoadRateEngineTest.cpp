// Binding of the rate engine through the real LoadLibrary/GetProcAddress
// path, with the stand-in engine and its variants in a scratch installation.
#include <gtest/gtest.h>

#include "ScratchZarvel.h"
#include "rating/LoadRateEngine.h"
#include "rating/RateEngineBindings.h"

namespace {

// gtest builds a new fixture object for every test, so each test has its own scratch installation.
// A test puts an engine variant into it, calls LoadRateEngine and reads the outcome from three
// places: the return value, the shared RateEngineBindings table, and the log, trace and message
// boxes recorded through z. The table is not a member of the fixture, so what a load binds stays
// visible to the helpers below without being passed in.
class LoadRateEngineTest : public ::testing::Test {
protected:
    ScratchZarvel z;
};

// True when all twelve entries of direct mode are bound. One null pointer makes it false, so an
// engine that loads successfully without GetIntlRate2018 would still fail this check.
bool DirectEntriesBound()
{
    const RateEngineBindingTable& t = RateEngineBindings;
    return t.GetDomesticRate2015 && t.SetRateVersion2015 && t.GetIntlRate2018 && t.GetIntlRate2015Apr &&
           t.GetOptionalServiceFee2015 && t.GetOptionalServiceRate2015 && t.GetCorvanaInsuranceFee2015 &&
           t.RegisterBannedCountryEMI && t.RegisterBannedCountryPMI && t.RegisterBannedCountryFCMI &&
           t.RegisterRateFileAtPath2015 && t.GetOptionalServiceRate;
}

// This is not the negation of DirectEntriesBound(): a half-filled table makes both functions
// false. An entry added to one list has to be added to the other, or a leftover pointer goes
// unnoticed.
bool DirectEntriesNull()
{
    const RateEngineBindingTable& t = RateEngineBindings;
    return !t.GetDomesticRate2015 && !t.SetRateVersion2015 && !t.GetIntlRate2018 && !t.GetIntlRate2015Apr &&
           !t.GetOptionalServiceFee2015 && !t.GetOptionalServiceRate2015 && !t.GetCorvanaInsuranceFee2015 &&
           !t.RegisterBannedCountryEMI && !t.RegisterBannedCountryPMI && !t.RegisterBannedCountryFCMI &&
           !t.RegisterRateFileAtPath2015 && !t.GetOptionalServiceRate;
}

// These entries are expected in direct and in wrapper mode. The check is stricter than the loader,
// which accepts an engine that has InitializeRE but lacks InitializeRE2015.
bool BothModeEntriesBound()
{
    const RateEngineBindingTable& t = RateEngineBindings;
    return t.LoadCountryFileAtPath && t.LoadIntlZoneFileAtPath && t.LoadCountryAliasFileAtPath && t.GetCountryInfo &&
           t.InitializeRE && t.InitializeRE2015;
}

// GetModuleFileNameA returns the number of characters written, and 0 on failure, which gives an
// empty string. For a null module it answers with the path of the running program, so an unbound
// handle shows up as a wrong path in the comparison.
std::string ModulePath(HMODULE module)
{
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(module, path, sizeof(path));
    return std::string(path, n);
}

}  // namespace

TEST_F(LoadRateEngineTest, CurrentEngineIsBoundAndToldTheBannedCountries)
{
    // The lists must be set before the load, because LoadRateEngine itself hands them to the
    // engine while binding in direct mode.
    SetQrb("BlockedEMICountries", "CA;MX");
    SetQrb("BlockedPMICountries", "GB");
    // An empty list is still handed over: the trace below expects the FCMI call with nothing
    // between the bars.
    SetQrb("BlockedFCMICountries", "");
    const std::string path = z.InstallEngine("ratekit", z.zarvel);
    int useLocalCopy = 0;

    ASSERT_EQ(RATE_ENGINE_BOUND, LoadRateEngine(path, &useLocalCopy, 0));

    EXPECT_EQ(0, useLocalCopy);
    EXPECT_TRUE(DirectEntriesBound());
    EXPECT_TRUE(BothModeEntriesBound());
    EXPECT_NE(nullptr, RateEngineBindings.GetZone);
    EXPECT_TRUE(SameText(path, ModulePath(RateEngineBindings.hRateKit)));
    // The engine comes from Zarvel's folder, but the zone library is expected from the program's
    // own folder.
    EXPECT_TRUE(SameText(z.program + "zonekit.dll", ModulePath(RateEngineBindings.hZoneKit)));
    const std::vector<std::string> expected = {
        "ratekit:RegisterBannedCountryEMI|CA;MX|-> 1",
        "ratekit:RegisterBannedCountryPMI|GB|-> 1",
        "ratekit:RegisterBannedCountryFCMI||-> 1",
    };
    // Comparing whole vectors fixes the order and the number of calls as well as their arguments,
    // so a second registration of the same list would fail here.
    EXPECT_EQ(expected, z.TraceLines("ratekit:RegisterBanned"));
    EXPECT_EQ(1, z.LogCount("RATEKIT (" + path + ") version: 18.2.0.0"));
    EXPECT_TRUE(z.messages.empty());
}

TEST_F(LoadRateEngineTest, EngineBelowVersion18IsRefusedWithAMessage)
{
    const std::string path = z.InstallEngine("ratekit_v17", z.zarvel);
    int useLocalCopy = 0;

    EXPECT_EQ(RATE_ENGINE_NOT_BOUND, LoadRateEngine(path, &useLocalCopy, 0));

    ASSERT_EQ(1u, z.messages.size());
    EXPECT_EQ("Unable to load rating functions.", z.messages[0].text);
    EXPECT_EQ("Error", z.messages[0].caption);
    // The mask leaves just the icon bits, so the buttons and other flags of the box may change
    // without breaking the test.
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), z.messages[0].type & MB_ICONMASK);
    EXPECT_EQ(0, useLocalCopy);
    EXPECT_EQ(nullptr, RateEngineBindings.GetDomesticRate2015);
    // The version is logged even for an engine that is then refused, which tells a reader of the
    // log why the message appeared.
    EXPECT_EQ(1, z.LogCount("RATEKIT (" + path + ") version: 17.9.0.0"));
    // No engine call is traced, so the refusal comes before the banned countries are registered.
    EXPECT_TRUE(z.TraceLines("ratekit:").empty());
}

// One row of the table below: an engine variant, a mode and what the load should leave behind. The
// two intl flags are compared after a successful load alone, so their values in a
// RATE_ENGINE_NOT_BOUND row have no effect.
struct MissingEntryCase {
    const char* variant;
    int wrapperMode;
    int expectedResult;
    int expectedUseLocalCopy;
    const char* expectedLogLine;  // with %s for the path; null: no such line
    bool intl2018Bound;           // the international entries after a successful load
    bool intl2015AprBound;
    const char* message;          // the message box shown; null: none
};

// The mode suffix keeps the names unique, as gtest requires: ratekit_nointl appears in both modes
// and becomes ratekit_nointl_Direct and ratekit_nointl_Wrapper.
std::string MissingEntryName(const MissingEntryCase& c) {
    return std::string(c.variant) + (c.wrapperMode ? "_Wrapper" : "_Direct");
}
// gtest finds this overload through the namespace of the struct and prints the name in failure
// texts instead of the raw bytes. It has to stay in the same namespace as MissingEntryCase.
void PrintTo(const MissingEntryCase& c, std::ostream* out) { *out << MissingEntryName(c); }

class MissingEntryTest : public ::testing::TestWithParam<MissingEntryCase> {
protected:
    ScratchZarvel z;
};

TEST_P(MissingEntryTest, ChecksTheEntriesOfTheMode)
{
    const MissingEntryCase& c = GetParam();
    const std::string path = z.InstallEngine(c.variant, z.zarvel);
    int useLocalCopy = 0;

    EXPECT_EQ(c.expectedResult, LoadRateEngine(path, &useLocalCopy, c.wrapperMode));

    EXPECT_EQ(c.expectedUseLocalCopy, useLocalCopy);
    if (c.expectedLogLine) {
        char line[1024];
        // The expected line serves as the format string, so a row must hold exactly one %s and
        // double any literal percent sign.
        snprintf(line, sizeof(line), c.expectedLogLine, path.c_str());
        EXPECT_EQ(1, z.LogCount(line)) << z.LogText();
    }
    // A load can fail for a missing entry, which is logged, or for an old version, which shows a
    // message. No message on a failed load therefore means a missing entry: ratekit_nodomestic in
    // direct mode expects one such log line, ratekit_v17 expects none.
    const bool missingEntries = c.expectedResult == RATE_ENGINE_NOT_BOUND && !c.message;
    // The text starts at " not exported" so that it matches both wordings, the one for a single
    // name and the "are all not exported" one.
    EXPECT_EQ(missingEntries ? 1 : 0, z.LogCount(" not exported from " + path + "!")) << z.LogText();
    if (c.expectedResult == RATE_ENGINE_BOUND) {
        EXPECT_EQ(c.intl2018Bound, RateEngineBindings.GetIntlRate2018 != nullptr);
        EXPECT_EQ(c.intl2015AprBound, RateEngineBindings.GetIntlRate2015Apr != nullptr);
    }
    if (c.message) {
        ASSERT_EQ(1u, z.messages.size());
        EXPECT_EQ(c.message, z.messages[0].text);
    } else {
        EXPECT_TRUE(z.messages.empty());
    }
}

// In direct mode ratekit_nointl is the one variant that raises useLocalCopy to 1, because both
// international entries are gone; ratekit_nodomestic fails too but leaves it at 0.
// ratekit_noinit2015 still binds since InitializeRE is enough, while ratekit_noinit lacks both and
// fails in either mode.
INSTANTIATE_TEST_SUITE_P(
    Variants, MissingEntryTest,
    ::testing::Values(
        // Without the current international entry the older one is kept.
        MissingEntryCase{"ratekit_nointl2018", 0, RATE_ENGINE_BOUND, 0, nullptr, false, true, nullptr},
        MissingEntryCase{"ratekit_nointl", 0, RATE_ENGINE_NOT_BOUND, 1,
                         "GetIntlRate2018, GetIntlRate2015Apr are all not exported from %s!", false, false, nullptr},
        MissingEntryCase{"ratekit_nodomestic", 0, RATE_ENGINE_NOT_BOUND, 0, "GetDomesticRate2015 not exported from %s!",
                         true, true, nullptr},
        MissingEntryCase{"ratekit_noinit2015", 0, RATE_ENGINE_BOUND, 0, nullptr, true, true, nullptr},
        MissingEntryCase{"ratekit_nocountry", 0, RATE_ENGINE_NOT_BOUND, 0, "LoadCountryFileAtPath not exported from %s!",
                         true, true, nullptr},
        MissingEntryCase{"ratekit_noinit", 0, RATE_ENGINE_NOT_BOUND, 0,
                         "InitializeRE2015 && InitializeRE not exported from %s!", true, true, nullptr},
        // Wrapper mode binds and checks only the country and initialisation entries.
        MissingEntryCase{"ratekit_nodomestic", 1, RATE_ENGINE_BOUND, 0, nullptr, false, false, nullptr},
        MissingEntryCase{"ratekit_nointl", 1, RATE_ENGINE_BOUND, 0, nullptr, false, false, nullptr},
        MissingEntryCase{"ratekit_nocountry", 1, RATE_ENGINE_NOT_BOUND, 0, "LoadCountryFileAtPath not exported from %s!",
                         false, false, nullptr},
        MissingEntryCase{"ratekit_noinit", 1, RATE_ENGINE_NOT_BOUND, 0,
                         "InitializeRE2015 && InitializeRE not exported from %s!", false, false, nullptr},
        // An engine older than version 18 is refused in both modes, with a message.
        MissingEntryCase{"ratekit_v17", 0, RATE_ENGINE_NOT_BOUND, 0, nullptr, false, false,
                         "Unable to load rating functions."},
        MissingEntryCase{"ratekit_v17", 1, RATE_ENGINE_NOT_BOUND, 0, nullptr, false, false,
                         "Unable to load rating functions."}),
    [](const ::testing::TestParamInfo<MissingEntryCase>& info) { return MissingEntryName(info.param); });

TEST_F(LoadRateEngineTest, WrapperModeBindsOnlyTheCountryAndInitialisationEntries)
{
    int useLocalCopy = 0;
    ASSERT_EQ(RATE_ENGINE_BOUND, LoadRateEngine(z.InstallEngine("ratekit", z.zarvel), &useLocalCopy, 1));

    EXPECT_TRUE(DirectEntriesNull());
    EXPECT_TRUE(BothModeEntriesBound());
    EXPECT_NE(nullptr, RateEngineBindings.GetZone);
    // The registration entries belong to direct mode, so nothing may be handed over here.
    EXPECT_TRUE(z.TraceLines("ratekit:RegisterBanned").empty());
}

TEST_F(LoadRateEngineTest, UseLocalCopyFlagIsNeverClearedByTheLoader)
{
    // Starting at 1 with a complete engine shows that success does not reset the flag. A caller
    // has to set it to 0 before the first attempt, and a 1 from a failed attempt survives later
    // loads.
    int useLocalCopy = 1;
    EXPECT_EQ(RATE_ENGINE_BOUND, LoadRateEngine(z.InstallEngine("ratekit", z.zarvel), &useLocalCopy, 0));
    EXPECT_EQ(1, useLocalCopy);
}

TEST_F(LoadRateEngineTest, MissingEngineOrZoneLibraryFailsSilently)
{
    int useLocalCopy = 0;
    // Nothing has been installed yet, so the path names a file that does not exist.
    EXPECT_EQ(RATE_ENGINE_NOT_BOUND, LoadRateEngine(z.zarvel + "ratekit.dll", &useLocalCopy, 0));

    const std::string path = z.InstallEngine("ratekit", z.zarvel);
    // Now the engine is there and the zone library is not. The load must still fail as a whole,
    // without logging the engine's version or leaving an entry bound.
    z.RemoveZoneKit();
    EXPECT_EQ(RATE_ENGINE_NOT_BOUND, LoadRateEngine(path, &useLocalCopy, 0));

    EXPECT_TRUE(z.messages.empty());
    EXPECT_EQ(0, z.LogCount("version: 18.2.0.0"));
    EXPECT_EQ(nullptr, RateEngineBindings.GetDomesticRate2015);
}

// What start-up does in direct mode: Zarvel's engine, again after copying
// Zarvel's run-time libraries, then the program's own copy when Zarvel's
// engine lacks the international entries.
TEST_F(LoadRateEngineTest, FallsBackToTheProgramsOwnCopyAndReleasesZarvelsEngine)
{
    const std::string zarvelEngine = z.InstallEngine("ratekit_nointl", z.zarvel);
    const std::string ownEngine = z.InstallEngine("ratekit", z.program);
    int useLocalCopy = 0;

    int result = LoadRateEngine(zarvelEngine, &useLocalCopy, 0);
    ASSERT_EQ(RATE_ENGINE_NOT_BOUND, result);
    CopyZarvelDependencies();
    // Copying libraries cannot add exports to the engine, so the second attempt fails in the same
    // way and the flag stays 1, which is the sign to try the program's own copy.
    result = LoadRateEngine(zarvelEngine, &useLocalCopy, 0);
    ASSERT_EQ(RATE_ENGINE_NOT_BOUND, result);
    ASSERT_EQ(1, useLocalCopy);
    result = LoadRateEngine(ownEngine, &useLocalCopy, 0);

    EXPECT_EQ(RATE_ENGINE_BOUND, result);
    EXPECT_TRUE(DirectEntriesBound());
    EXPECT_TRUE(SameText(ownEngine, ModulePath(RateEngineBindings.hRateKit)));
    // Windows counts the loads of a module. A null handle after two attempts shows that both were
    // released, not just the last one.
    EXPECT_EQ(nullptr, GetModuleHandleA(zarvelEngine.c_str())) << "Zarvel's engine is still loaded";
    // Two lines for two attempts on Zarvel's engine; the third load uses another path and adds
    // none.
    EXPECT_EQ(2, z.LogCount("GetIntlRate2018, GetIntlRate2015Apr are all not exported from " + zarvelEngine + "!"));
}

TEST_F(LoadRateEngineTest, RebindingReleasesTheEarlierLoadAndUnloadReleasesEverything)
{
    const std::string path = z.InstallEngine("ratekit", z.zarvel);
    int useLocalCopy = 0;
    ASSERT_EQ(RATE_ENGINE_BOUND, LoadRateEngine(path, &useLocalCopy, 0));
    // The second load raises the module's reference count unless the first is released. Without
    // that release, the single unload below would bring the count from 2 to 1 and the module would
    // stay in memory.
    ASSERT_EQ(RATE_ENGINE_BOUND, LoadRateEngine(path, &useLocalCopy, 0));

    UnloadRateEngine();

    EXPECT_EQ(nullptr, GetModuleHandleA(path.c_str())) << "one load outlived the unload";
    EXPECT_EQ(nullptr, GetModuleHandleA((z.program + "zonekit.dll").c_str()));
    EXPECT_EQ(nullptr, RateEngineBindings.hRateKit);
    EXPECT_EQ(nullptr, RateEngineBindings.hZoneKit);
    EXPECT_EQ(nullptr, RateEngineBindings.GetZone);
    EXPECT_TRUE(DirectEntriesNull());
    EXPECT_EQ(nullptr, RateEngineBindings.InitializeRE2015);
}

TEST_F(LoadRateEngineTest, ResetNullsTheEntriesButKeepsTheModules)
{
    int useLocalCopy = 0;
    ASSERT_EQ(RATE_ENGINE_BOUND, LoadRateEngine(z.InstallEngine("ratekit", z.zarvel), &useLocalCopy, 0));
    // The handle is kept for comparison, since a reset that also cleared it would leave nothing to
    // pass to FreeLibrary later.
    const HMODULE engine = RateEngineBindings.hRateKit;

    ResetRateEngineBindings();

    EXPECT_EQ(engine, RateEngineBindings.hRateKit);
    EXPECT_NE(nullptr, RateEngineBindings.hZoneKit);
    EXPECT_TRUE(DirectEntriesNull());
    EXPECT_EQ(nullptr, RateEngineBindings.GetZone);
    EXPECT_EQ(nullptr, RateEngineBindings.GetCountryInfo);
}

TEST_F(LoadRateEngineTest, InitialisationVariantsAnswerAsStartUpExpects)
{
    int useLocalCopy = 0;
    ASSERT_EQ(RATE_ENGINE_BOUND, LoadRateEngine(z.InstallEngine("ratekit_initfail", z.zarvel), &useLocalCopy, 0));
    // Binding checks that the entry exists, not what it answers. The load succeeds and the
    // engine's own code, 7, reaches the caller unchanged.
    EXPECT_EQ(7, RateEngineBindings.InitializeRE2015());

    ASSERT_EQ(RATE_ENGINE_BOUND, LoadRateEngine(z.InstallEngine("ratekit_noinit2015", z.program), &useLocalCopy, 0));
    // The previous engine did export this entry, so null proves that rebinding cleared the old
    // pointer. A stale one would point into a released module.
    ASSERT_EQ(nullptr, RateEngineBindings.InitializeRE2015);
    char folder[MAX_PATH] = {}, today[16] = "03/15/2026";
    // std::string::copy writes no terminator. The zeroed buffer and the one byte held back supply
    // it.
    z.data.copy(folder, sizeof(folder) - 1);
    EXPECT_EQ(0, RateEngineBindings.InitializeRE(folder, today));
    // The bar at the end of the filter keeps InitializeRE2015 calls out of the result.
    EXPECT_EQ(std::vector<std::string>{"ratekit:InitializeRE|" + z.data + "|03/15/2026|-> 0"},
              z.TraceLines("ratekit:InitializeRE|"));
}
