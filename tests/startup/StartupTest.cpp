// The program from its start to its end, as a separate process.
#include "foundation/CWYVregistry.h"
#include "tests/support/ShipperRun.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TextSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::Contains;
using testsupport::RecordedMessage;
using testsupport::ShipperRun;

// Caption of the main window when the program gets no parameter, and also the caption of its
// refusal messages below.
const char kTitle[] = "Corvana Quenloft Shipper";

class Startup : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so every test begins with its own
    // run.
    ShipperRun run;

    // Starts the program and expects it to end by itself without ever showing
    // the main window; answers the messages it showed.
    std::vector<RecordedMessage> RunWindowless(int answer = IDOK) {
        // EXPECT and not ASSERT, because ASSERT can only leave a function that returns void and
        // this one returns the messages.
        EXPECT_TRUE(run.Start({}, answer));
        DWORD code = 0;
        // Also fills code with the exit code, which must be 0 even when the program refuses to
        // start.
        EXPECT_FALSE(run.WindowShownBeforeExit(kTitle, code)) << "the main window opened";
        EXPECT_EQ(0u, code);
        return run.Messages();
    }

    // Waits for the main window, closes it as the operator would and expects a clean end.
    void CloseAndExpectCleanEnd(HWND window) {
        // A failed ASSERT leaves only this helper and not the test that called it. The tests
        // therefore check the window themselves before they come here.
        ASSERT_NE(nullptr, window);
        // Posted, so the test does not wait inside the other process while that one shuts down.
        PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
        EXPECT_EQ(0u, run.WaitForExit());
        EXPECT_TRUE(Contains(run.DebugLog(), "CJUXXVNApp::InitInstance Completed")) << run.DebugLog();
    }
};

std::string FileBytes(const std::string& path) { return testsupport::ReadFileText(path); }

TEST_F(Startup, OpensTheWindowWithTheFirstParameterAsCaptionAndEndsCleanly) {
    run.InstallLabelProgram();
    // Only the first parameter becomes the caption. The second is there to show that it has no
    // effect.
    ASSERT_TRUE(run.Start({"Shipping Desk 2", "ignored"}));
    HWND window = run.WaitForWindow("Shipping Desk 2");
    ASSERT_NE(nullptr, window) << run.DebugLog();
    EXPECT_TRUE(run.Messages().empty());

    // The program alone carries what rating loads, written into its own folder.
    const std::string bin = ShipperRun::BinFolder();
    for (const char* name : {"zonedata.txt", "zone_exceptions.txt", "zonekit.dll", "ratekit.dll", "Country.dat",
                             "country-aliases.txt"}) {
        const std::string written = FileBytes(run.program + name);
        // Two empty texts would compare equal on the next line, so the content is checked for
        // being there first.
        EXPECT_FALSE(written.empty()) << name;
        // Compared inside EXPECT_TRUE, so that a difference does not print whole libraries into
        // the test output.
        EXPECT_TRUE(written == FileBytes(bin + name)) << name << " differs from the build's";
    }
    std::string folder;
    ASSERT_TRUE(CWYVregistry::ReadString(HKEY_CURRENT_USER, "SOFTWARE\\Corvana\\Jux", "InstallationFolder", folder));
    EXPECT_EQ(run.program, folder);

    const std::string log = run.DebugLog();
    // The program has written a ratekit.dll of its own, yet the engine it binds is the one in the
    // label program's folder.
    EXPECT_TRUE(Contains(log, "RATEKIT (" + run.zarvel + "ratekit.dll) version: 18.2.0.0")) << log;
    EXPECT_TRUE(Contains(log, "CJUXXVNApp::InitInstance: Background threads started. Launching UI.")) << log;
    CloseAndExpectCleanEnd(window);
    // Reads the log again, because this line is written only after the window has closed and the
    // copy in log is older.
    EXPECT_TRUE(Contains(run.DebugLog(), "CJUXXVNApp::InitInstance: UI closed. Cleaning up."));
}

TEST_F(Startup, TheTermsNoticeShowsBeforeTheScreenWhileItsSettingIsOnAndKeepsItsAnswer) {
    const char kNotice[] = "Action Required: Updated Terms and Conditions";
    const int kDontShowAgain = 1150, kNo = 1151;
    run.InstallLabelProgram();
    const std::string settings = run.SettingsPath();
    // Turns the notice on before the first start. The program itself has to turn it off again.
    ASSERT_TRUE(WritePrivateProfileStringA("Setup", "ShowTermsAndConditionsWarning", "1", settings.c_str()));
    ASSERT_TRUE(run.Start());
    HWND notice = run.WaitForWindow(kNotice, testsupport::kPatience);
    ASSERT_NE(nullptr, notice) << run.DebugLog();
    EXPECT_EQ(nullptr, ShipperRun::FindWindowOnDesktop(kTitle)) << "the screen waits for the answer";

    // Sent, so the box is ticked before the click on No is posted to the same window.
    SendMessageA(GetDlgItem(notice, kDontShowAgain), BM_SETCHECK, BST_CHECKED, 0);
    PostMessageA(notice, WM_COMMAND, MAKEWPARAM(kNo, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(notice, kNo)));
    HWND window = run.WaitForWindow(kTitle, testsupport::kPatience);
    ASSERT_NE(nullptr, window) << run.DebugLog();
    // The default of 1 makes a missing entry fail too: the program must really have written 0. The
    // screen opened although the answer was No.
    EXPECT_EQ(0u, GetPrivateProfileIntA("Setup", "ShowTermsAndConditionsWarning", 1, settings.c_str()));
    CloseAndExpectCleanEnd(window);

    // Answered: the next start opens the screen alone.
    ASSERT_TRUE(run.Start());
    window = run.WaitForWindow(kTitle, testsupport::kPatience);
    ASSERT_NE(nullptr, window) << run.DebugLog();
    EXPECT_EQ(nullptr, ShipperRun::FindWindowOnDesktop(kNotice));
    CloseAndExpectCleanEnd(window);
}

TEST_F(Startup, ASecondStartRestoresTheFirstWindowAndEnds) {
    run.InstallLabelProgram();
    ASSERT_TRUE(run.Start());
    HWND window = run.WaitForWindow(kTitle);
    ASSERT_NE(nullptr, window) << run.DebugLog();
    // Minimised first, so that the second start has something visible to restore.
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window));
    // Kept before the second start, because run follows the second copy from then on: WaitForExit
    // below waits for that one. This handle is the only way left to watch the first.
    HANDLE first = run.Process();

    // The second copy shows nothing and ends at once.
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(0u, run.WaitForExit());
    EXPECT_TRUE(run.Messages().empty());
    // Waits instead of checking once, since the first copy may handle the restoring only after the
    // second has ended.
    EXPECT_TRUE(testsupport::WaitFor([window] { return !IsIconic(window); })) << "not restored";
    EXPECT_TRUE(IsWindowVisible(window));
    // A wait of 0 only asks for the state: WAIT_TIMEOUT means that the process is still running.
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(first, 0)) << "the first copy ended";

    // Closed by hand here, because CloseAndExpectCleanEnd would wait for the second copy, which is
    // already gone.
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(first, testsupport::kPatience));
}

TEST_F(Startup, WithoutTheLabelProgramItSaysSoAndOpensNoWindow) {
    // No label program was installed in this run, which is all it takes to get the refusal.
    const std::vector<RecordedMessage> messages = RunWindowless();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("Zarvel not installed. Please install Zarvel to continue using this software.", messages[0].text);
    EXPECT_EQ(kTitle, messages[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_SYSTEMMODAL), messages[0].type);
    // The worker threads are started and stopped again.
    const std::string log = run.DebugLog();
    EXPECT_TRUE(Contains(log, "CJUXXVNApp::InitInstance: Creating background threads.")) << log;
    EXPECT_TRUE(Contains(log, "CJUXXVNApp::InitInstance Completed")) << log;
}

TEST_F(Startup, TheRefusedLabelProgramVersionOffersItsReplacement) {
    run.InstallLabelProgram("Zarvel1532");
    struct Case {
        int answer;
        bool opensInstaller;
    };
    for (const Case& c : {Case{IDCANCEL, false}, Case{IDOK, true}}) {
        // The log of messages outlives a start. Without this the message of the first pass would
        // be counted in the second.
        DeleteFileA((run.root + "messages.log").c_str());
        const std::vector<RecordedMessage> messages = RunWindowless(c.answer);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ("Version 15.3.02 of Zarvel is not compatible with Corvana Quenloft Shipper.\n"
                  "Please download and install version 15.3.01.\nClick OK to download now.",
                  messages[0].text);
        EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING), messages[0].type);
        // An opened link is recorded in the same list as the messages, so OK gives two entries and
        // Cancel one. As an ASSERT it also guards messages[1] below.
        ASSERT_EQ(c.opensInstaller ? 2u : 1u, messages.size()) << "answer " << c.answer;
        if (c.opensInstaller) {
            EXPECT_EQ("open", messages[1].kind);
            const std::string link = messages[1].text;
            EXPECT_EQ(0u, link.find("https://")) << link;
            EXPECT_TRUE(Contains(link, "Zarvel-Setup-15301.EXE")) << link;
        }
        // No engine was loaded for the refused version.
        EXPECT_FALSE(Contains(run.DebugLog(), "RATEKIT ("));
    }
}

TEST_F(Startup, AnEngineThatCannotBeBoundIsToldAndNoWindowOpens) {
    run.InstallLabelProgram("Zarvel", "ratekit_nodomestic");
    const std::vector<RecordedMessage> messages = RunWindowless();
    ASSERT_EQ(1u, messages.size());
    const std::string text = messages[0].text;
    // A find result of 0 means that the text begins with these words. What follows them is left
    // open and printed on failure.
    EXPECT_EQ(0u, text.find("Failed to load rating functions from Zarvel RATEKIT.DLL and local copy of RATEKIT.DLL"))
        << text;
    EXPECT_EQ(kTitle, messages[0].caption);
    // Zarvel's engine lacked a domestic entry, not the international ones: the
    // program's own copy is not tried.
    EXPECT_FALSE(Contains(run.DebugLog(), "RATEKIT (" + run.program));
}

TEST_F(Startup, AnEngineTooOldForInternationalRatingMakesTheProgramBindItsOwnCopy) {
    // The counterpart of the test above: here the international entries are missing, and only this
    // lack sends the program to its own copy.
    run.InstallLabelProgram("Zarvel", "ratekit_nointl");
    ASSERT_TRUE(run.Start());
    HWND window = run.WaitForWindow(kTitle);
    ASSERT_NE(nullptr, window) << run.DebugLog();
    EXPECT_TRUE(run.Messages().empty());
    EXPECT_TRUE(Contains(run.DebugLog(), "RATEKIT (" + run.program + "ratekit.dll) version: 18.2.0.0"))
        << run.DebugLog();
    CloseAndExpectCleanEnd(window);
}

TEST_F(Startup, ADataFileErrorIsToldAndTheWindowStillOpens) {
    run.InstallLabelProgram();
    run.RemoveDataFile("Country.dat");
    ASSERT_TRUE(run.Start());
    HWND window = run.WaitForWindow(kTitle);
    ASSERT_NE(nullptr, window) << run.DebugLog();
    // The country file is told; the alias file is then not tried; whatever
    // else the engine refuses is told too, and start-up goes on.
    const std::vector<RecordedMessage> messages = run.Messages();
    ASSERT_FALSE(messages.empty());
    // Only the beginning is compared, since the code at the end comes from the engine.
    EXPECT_EQ(0u, messages[0].text.find("Error loading Country data file (" + run.data + "Country.dat). Code: "))
        << messages[0].text;
    // The number of messages is left open, but each one must be an error box and none may mention
    // the alias file.
    for (const RecordedMessage& message : messages) {
        EXPECT_EQ("Error", message.caption);
        EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONERROR), message.type);
        EXPECT_FALSE(Contains(message.text, "alias")) << message.text;
    }
    CloseAndExpectCleanEnd(window);
}

TEST_F(Startup, AWrapperThatCannotLoadItsRatesEndsStartUpWithoutThreads) {
    run.InstallLabelProgram();
    run.InstallRateBridge("RateBridge_loadfail");
    // RunWindowless expects exit code 0 here too, so the failure shows only in the message and the
    // log.
    const std::vector<RecordedMessage> messages = RunWindowless();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(0u, messages[0].text.find("Error Calling LoadRates. ")) << messages[0].text;
    const std::string log = run.DebugLog();
    EXPECT_FALSE(Contains(log, "Creating background threads.")) << log;
    // A missing label program still reaches this line after starting and stopping its threads. A
    // failed wrapper ends start-up before either happens.
    EXPECT_FALSE(Contains(log, "CJUXXVNApp::InitInstance Completed")) << log;
}

}  // namespace
