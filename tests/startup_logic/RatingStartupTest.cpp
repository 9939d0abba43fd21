// The road of rating start-up as a function of what the label program, the
// wrapper and the engine answer.
#include "app/RatingStartup.h"
#include "app/StartupMessages.h"
#include "framework/Seams.h"
#include "rating/LoadRateEngine.h"
#include "tests/startup_logic/FakeRatingSteps.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One message box as the hook received it, kept so that text, caption and icon can be checked
// after the run.
struct Box {
    std::string text, caption;
    UINT type;
};

using Strings = std::vector<std::string>;

const char kCaption[] = "Corvana Quenloft Shipper";
const char kEngineNotBound[] = "Failed to load rating functions from Zarvel RATEKIT.DLL and local copy of RATEKIT.DLL";
// In the order the start-up loads them, since the recorded calls are compared as a sequence. The
// folder is the data directory the fake reports.
const Strings kDataFiles = {"Country C:\\D\\Country.dat", "Alias C:\\D\\country-aliases.txt",
                            "IntlZone C:\\D\\intlzone.dat"};
const Strings kRegistration = {"RegisterContractRates", "RegisterDimensionalConfiguration", "RegisterAllRateFiles"};

// Puts the lists behind one another into a single one, so a case spells out only the steps that
// differ and shares the data file and registration tails.
Strings Join(std::initializer_list<Strings> parts) {
    Strings all;
    for (const Strings& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class RatingRoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook replaces the real box, so no test waits for a click. It reads answer when the
        // box comes up, so a test can set its reply after SetUp has run.
        fw::SetMessageBoxHook([this](const std::string& text, const std::string& caption, UINT type) {
            boxes.push_back({text, caption, type});
            return answer;
        });
        // Links are noted instead of opened, and the start-up is told that opening them worked.
        fw::SetShellOpenHook([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
    }
    void TearDown() override {
        // Both hooks hold a pointer to this fixture, so they have to be taken off before the
        // object goes away.
        fw::SetMessageBoxHook(nullptr);
        fw::SetShellOpenHook(nullptr);
    }

    FakeRatingSteps steps;
    std::vector<Box> boxes;
    Strings opened;
    int answer = IDOK;
};

// One row of the table: arrange changes the fake's defaults, and the other fields give the
// expected outcome, the calls in order without log lines, and the box texts in order.
struct RoadCase {
    const char* name;
    std::function<void(FakeRatingSteps&)> arrange;
    StartupRoad road;
    Strings calls;
    Strings boxTexts;
};

// Without a wrapper the start-up tolerates much: an engine that can't be bound leads to a
// windowless run, while a failed initialisation or a refused data file is told and the window
// still opens. With a wrapper, a failed step ends the program, after whatever was loaded so far
// has been unloaded again.
TEST_F(RatingRoad, FollowsTheLoadersAnswers) {
    // A loader answer of 1 means bound. After a 2 on the direct road the run-time libraries are
    // copied and the same path is tried once more.
    const RoadCase cases[] = {
        {"engine bound at once", [](FakeRatingSteps&) {}, StartupRoad::OpenWindow,
         Join({{"FindWrapper", "LoadRateEngine C:\\Z\\ratekit.dll 0", "InitializeRE2015"}, kDataFiles, kRegistration}),
         {}},
        {"engine without InitializeRE2015",
         [](FakeRatingSteps& s) { s.entries[EngineEntry::InitializeRE2015] = false; }, StartupRoad::OpenWindow,
         Join({{"FindWrapper", "LoadRateEngine C:\\Z\\ratekit.dll 0", "InitializeRE C:\\D\\ 03/15/2026"}, kDataFiles,
               kRegistration}),
         {}},
        {"bound after Zarvel's run-time libraries were copied", [](FakeRatingSteps& s) { s.loadAnswers = {2, 1}; },
         StartupRoad::OpenWindow,
         Join({{"FindWrapper", "LoadRateEngine C:\\Z\\ratekit.dll 0", "CopyZarvelDependencies",
                "LoadRateEngine C:\\Z\\ratekit.dll 0", "InitializeRE2015"},
               kDataFiles, kRegistration}),
         {}},
        {"Zarvel's engine lacks the international entries: the own copy",
         [](FakeRatingSteps& s) {
             // Both tries with Zarvel's engine answer 2, and the second sets the out-flag. That
             // flag is what allows the third try, with the copy in the program folder.
             s.loadAnswers = {2, 2, 1};
             s.setsUseLocalCopyOnCall = 2;
         },
         StartupRoad::OpenWindow,
         Join({{"FindWrapper", "LoadRateEngine C:\\Z\\ratekit.dll 0", "CopyZarvelDependencies",
                "LoadRateEngine C:\\Z\\ratekit.dll 0", "LoadRateEngine C:\\P\\ratekit.dll 0", "InitializeRE2015"},
               kDataFiles, kRegistration}),
         {}},
        {"unusable engine, own copy not worth a try",
         [](FakeRatingSteps& s) {
             // The single answer repeats, so both tries fail, and as the flag is never set the own
             // copy isn't tried. The error code is not zero, so it is appended to the message
             // together with the system's text.
             s.loadAnswers = {2};
             s.lastError = 127;
         },
         StartupRoad::Windowless,
         {"FindWrapper", "LoadRateEngine C:\\Z\\ratekit.dll 0", "CopyZarvelDependencies",
          "LoadRateEngine C:\\Z\\ratekit.dll 0"},
         {std::string(kEngineNotBound) + ". Error Code: 127. Message: System text 127"}},
        {"own copy unusable too, no system error",
         [](FakeRatingSteps& s) {
             // The flag is set on the first call and the second leaves it alone, yet the own copy
             // is still tried. It therefore has to survive from one try to the next. With no
             // system error the message stays without a code.
             s.loadAnswers = {2};
             s.setsUseLocalCopyOnCall = 1;
         },
         StartupRoad::Windowless,
         {"FindWrapper", "LoadRateEngine C:\\Z\\ratekit.dll 0", "CopyZarvelDependencies",
          "LoadRateEngine C:\\Z\\ratekit.dll 0", "LoadRateEngine C:\\P\\ratekit.dll 0"},
         {kEngineNotBound}},
        {"initialisation fails: told, no data files, the window opens",
         [](FakeRatingSteps& s) { s.initAnswer = 7; }, StartupRoad::OpenWindow,
         {"FindWrapper", "LoadRateEngine C:\\Z\\ratekit.dll 0", "InitializeRE2015"},
         {"Rate dll initialization failed. Error: 7"}},
        {"country file refused: alias skipped, the rest goes on", [](FakeRatingSteps& s) { s.countryAnswer = 5; },
         StartupRoad::OpenWindow,
         Join({{"FindWrapper", "LoadRateEngine C:\\Z\\ratekit.dll 0", "InitializeRE2015", "Country C:\\D\\Country.dat",
                "IntlZone C:\\D\\intlzone.dat"},
               kRegistration}),
         {"Error loading Country data file (C:\\D\\Country.dat). Code: 5"}},
        {"alias and zone files refused; older alias name",
         [](FakeRatingSteps& s) {
             // A missing alias file makes the start-up use the older name, and the error text must
             // show the name really used. Only 1 counts as success for these files, so 0 and -3
             // are both refusals. Each gets its own box, and registration still follows.
             s.aliasFileExists = false;
             s.aliasAnswer = 0;
             s.zoneAnswer = -3;
         },
         StartupRoad::OpenWindow,
         Join({{"FindWrapper", "LoadRateEngine C:\\Z\\ratekit.dll 0", "InitializeRE2015", "Country C:\\D\\Country.dat",
                "Alias C:\\D\\country-aliases-jan-2016.txt", "IntlZone C:\\D\\intlzone.dat"},
               kRegistration}),
         {"Error loading Country alias file (C:\\D\\country-aliases-jan-2016.txt). Code: 0",
          "Error loading INTL Zone data file (C:\\D\\intlzone.dat). Code: -3"}},
        {"unbound data entries are skipped",
         [](FakeRatingSteps& s) {
             // Without LoadCountryFile the alias file is skipped too, although its own entry is
             // still bound. Without RegisterRateFile all three registration steps drop out. None
             // of this brings up a box.
             s.entries[EngineEntry::LoadCountryFile] = false;
             s.entries[EngineEntry::LoadIntlZoneFile] = false;
             s.entries[EngineEntry::RegisterRateFile] = false;
         },
         StartupRoad::OpenWindow, {"FindWrapper", "LoadRateEngine C:\\Z\\ratekit.dll 0", "InitializeRE2015"}, {}},
        {"wrapper bound", [](FakeRatingSteps& s) { s.wrapperFound = 1; }, StartupRoad::OpenWindow,
         {"FindWrapper", "WrapperInitialize", "WrapperLoadRates", "LoadRateEngine C:\\Z\\ratekit.dll 1", "InitializeRE2015",
          "LoadRateEngineCountryFiles C:\\D\\"},
         {}},
        {"wrapper does not load",
         [](FakeRatingSteps& s) {
             // The wrapper never got loaded, so no unload call is expected.
             s.wrapperFound = 1;
             s.wrapperInit = 0;
         },
         StartupRoad::EndNow, {"FindWrapper", "WrapperInitialize"}, {"Error loading Rate Bridge DLL. wrapper says no"}},
        {"wrapper's rates do not load",
         [](FakeRatingSteps& s) {
             // The wrapper itself is loaded by now and must be unloaded, but its rates are not, so
             // WrapperUnloadRates must not appear.
             s.wrapperFound = 1;
             s.wrapperLoadRates = 0;
         },
         StartupRoad::EndNow, {"FindWrapper", "WrapperInitialize", "WrapperLoadRates", "WrapperUnload"},
         {"Error Calling LoadRates. wrapper says no"}},
        {"wrapper's engine does not bind",
         [](FakeRatingSteps& s) {
             // On this road an answer of 2 is final: no libraries are copied and neither a second
             // try nor the own copy follows. The rates are unloaded before the wrapper that loaded
             // them.
             s.wrapperFound = 1;
             s.loadAnswers = {2};
         },
         StartupRoad::EndNow,
         {"FindWrapper", "WrapperInitialize", "WrapperLoadRates", "LoadRateEngine C:\\Z\\ratekit.dll 1",
          "WrapperUnloadRates", "WrapperUnload"},
         {"Failed to load rating functions from Zarvel RATEKIT.DLL for use with Rate Bridge."}},
        {"wrapper's engine does not initialise",
         [](FakeRatingSteps& s) {
             // The fallback to InitializeRE holds on the wrapper road as well. Unlike on the
             // direct road, a failed initialisation ends the program here.
             s.wrapperFound = 1;
             s.entries[EngineEntry::InitializeRE2015] = false;
             s.initAnswer = 3;
         },
         StartupRoad::EndNow,
         {"FindWrapper", "WrapperInitialize", "WrapperLoadRates", "LoadRateEngine C:\\Z\\ratekit.dll 1",
          "InitializeRE C:\\D\\ 03/15/2026", "WrapperUnloadRates", "WrapperUnload"},
         {"Rate dll initialization failed. Error: 3"}},
        {"wrapper's country files do not load",
         [](FakeRatingSteps& s) {
             // The only ending of the wrapper road in this table that shows no box; the calls and
             // the returned road are what give it away.
             s.wrapperFound = 1;
             s.countryFilesAnswer = 0;
         },
         StartupRoad::EndNow,
         {"FindWrapper", "WrapperInitialize", "WrapperLoadRates", "LoadRateEngine C:\\Z\\ratekit.dll 1", "InitializeRE2015",
          "LoadRateEngineCountryFiles C:\\D\\", "WrapperUnloadRates", "WrapperUnload"},
         {}},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake's call record and load counter run on for its whole life, so a shared object
        // would carry one case into the next.
        FakeRatingSteps fresh;
        c.arrange(fresh);
        boxes.clear();
        EXPECT_EQ(static_cast<int>(c.road), static_cast<int>(BindRating(fresh)));
        EXPECT_EQ(c.calls, fresh.Steps());
        // Only the texts are compared here; captions and icons have a test of their own below.
        Strings texts;
        for (const Box& box : boxes) texts.push_back(box.text);
        EXPECT_EQ(c.boxTexts, texts);
    }
}

TEST_F(RatingRoad, CaptionsAndIconsFollowTheRoad) {
    struct CaptionCase {
        const char* name;
        std::function<void(FakeRatingSteps&)> arrange;
        const char* caption;
        UINT type;
    };
    // The same failure can look different by road: a failed initialisation is captioned "Error" on
    // the direct road and carries the program's name on the wrapper road. The data file box
    // follows the direct one.
    const CaptionCase cases[] = {
        {"no label program", [](FakeRatingSteps& s) { s.installed = false; }, kCaption, MB_OK | MB_SYSTEMMODAL},
        {"engine not bound", [](FakeRatingSteps& s) { s.loadAnswers = {2}; }, kCaption, MB_OK | MB_SYSTEMMODAL},
        {"direct initialisation", [](FakeRatingSteps& s) { s.initAnswer = 1; }, "Error", MB_OK | MB_ICONERROR},
        {"data file", [](FakeRatingSteps& s) { s.countryAnswer = 0; }, "Error", MB_OK | MB_ICONERROR},
        {"wrapper initialisation",
         [](FakeRatingSteps& s) {
             s.wrapperFound = 1;
             s.initAnswer = 1;
         },
         kCaption, MB_OK | MB_ICONERROR},
        {"wrapper load",
         [](FakeRatingSteps& s) {
             s.wrapperFound = 1;
             s.wrapperInit = 0;
         },
         kCaption, MB_OK | MB_SYSTEMMODAL},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRatingSteps fresh;
        c.arrange(fresh);
        boxes.clear();
        BindRating(fresh);
        // Has to be an assertion, since the lines below read the first element. It also holds that
        // one failure brings up exactly one box.
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(c.caption, boxes[0].caption);
        EXPECT_EQ(c.type, boxes[0].type);
    }
}

TEST_F(RatingRoad, WithoutTheLabelProgramNothingIsLoaded) {
    steps.installed = false;
    EXPECT_EQ(StartupRoad::Windowless, BindRating(steps));
    // Not even FindWrapper was called, so the check for the label program comes before it.
    EXPECT_TRUE(steps.Steps().empty());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Zarvel not installed. Please install Zarvel to continue using this software.", boxes[0].text);
}

TEST_F(RatingRoad, TheRefusedVersionOffersItsReplacementOnOkOnly) {
    // Both replies lead to the same road; they differ only in whether the installer link is
    // opened.
    for (int reply : {IDOK, IDCANCEL}) {
        FakeRatingSteps fresh;
        fresh.major = 15;
        fresh.minor = 3;
        fresh.build = 2;
        answer = reply;
        boxes.clear();
        opened.clear();
        EXPECT_EQ(StartupRoad::Windowless, BindRating(fresh));
        // The wrapper is looked for before the version is checked, so this one step is still
        // recorded.
        EXPECT_EQ(Strings{"FindWrapper"}, fresh.Steps()) << "no engine is loaded";
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(std::string(startup::kRefusedZarvelVersion), boxes[0].text);
        EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING), boxes[0].type);
        EXPECT_EQ(reply == IDOK ? Strings{"https://example.test/Zarvel-Setup-15301.EXE"} : Strings{}, opened);
    }
}

TEST(StartupMessages, OnlyZarvel1532IsRefused) {
    struct Version {
        int major, minor, build;
        bool refused;
    };
    // The refused version is surrounded by neighbours that differ from it in a single number:
    // 15.3.1 and 15.3.3 in the build, 15.4.2 in the minor and 14.3.2 in the major. A check that
    // left out one of the three would fail here.
    for (const Version& v : {Version{15, 3, 2, true}, Version{15, 3, 1, false}, Version{15, 3, 3, false},
                             Version{15, 4, 2, false}, Version{14, 3, 2, false}, Version{0, 0, 0, false}})
        EXPECT_EQ(v.refused, startup::IsRefusedZarvelVersion(v.major, v.minor, v.build))
            << v.major << "." << v.minor << "." << v.build;
}

TEST(StartupMessages, TextsAsTheOperatorSeesThem) {
    // A code of 0 means there is no system error to report, so the message argument is dropped
    // even when it has text.
    EXPECT_EQ("Failed to load rating functions from Zarvel RATEKIT.DLL and local copy of RATEKIT.DLL",
              startup::EngineNotBoundText(0, "ignored"));
    // Any other code keeps the whole pattern, so an empty system text leaves "Message: " with
    // nothing behind it.
    EXPECT_EQ("Failed to load rating functions from Zarvel RATEKIT.DLL and local copy of RATEKIT.DLL. Error Code: 193. "
              "Message: ",
              startup::EngineNotBoundText(193, ""));
    // The wrapper's text must go in as plain data. Used as a printf format, "% g" in it would be
    // read as a conversion.
    EXPECT_EQ("Error loading Rate Bridge DLL. 100% gone", startup::WrapperLoadErrorText("100% gone"));
    // The arguments come as year, month, day, but the text puts the month first and pads month and
    // day to two digits: 2026, 3, 5 gives 03/05/2026.
    EXPECT_EQ("03/05/2026", startup::EngineDateText(2026, 3, 5));
    EXPECT_EQ("12/31/1999", startup::EngineDateText(1999, 12, 31));
}

}  // namespace
