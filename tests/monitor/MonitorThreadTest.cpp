// The monitor thread itself: waiting for the screen's window, a serial scale
// through the stand-in scale on its COM port, and the stop while the scale
// has not answered yet.
#include "connectors/MainWindowSource.h"
#include "connectors/MonitorThread.h"
#include "connectors/WorkerEventNames.h"
#include "foundation/CSettings.h"
#include "framework/Seams.h"
#include "tests/monitor/MonitorFixture.h"
#include "tests/scale_support/ScaleSimulator.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace monitortest;

namespace {

std::atomic<HWND> g_screen{nullptr};

HWND TestScreen() { return g_screen; }

// The thread procedure on the test's desktop: Wine starts new threads on the
// "Default" desktop, not on the one the process was started on.
DWORD WINAPI MonitorOnThisDesktop(LPVOID desktop) {
    SetThreadDesktop(static_cast<HDESK>(desktop));
    return MonitorThread(nullptr);
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class MonitorThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.Enter("monitor-thread");
        g_screen = nullptr;
        SetMainWindowReader(TestScreen);
        m_stop = CreateEventA(nullptr, TRUE, FALSE, kStopEventName);
        fw::SetMessageBoxHook([this](const std::string& text, const std::string&, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
        // Start-up makes the program folder the current one (the debug log
        // is not written there).
        char folder[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, folder);
        m_savedFolder = folder;
        SetCurrentDirectoryA((scratch.Root() + "program").c_str());
    }
    void TearDown() override {
        if (m_thread) StopAndWait();
        ResetEvent(m_stop);
        CloseHandle(m_stop);
        SetMainWindowReader(nullptr);
        fw::SetMessageBoxHook(nullptr);
        SetCurrentDirectoryA(m_savedFolder.c_str());
        scratch.Leave();
    }

    void Start() {
        m_thread = CreateThread(nullptr, 0, MonitorOnThisDesktop, GetThreadDesktop(GetCurrentThreadId()), 0, nullptr);
        ASSERT_NE(nullptr, m_thread);
    }
    // Sets the stop event; answers how long the thread took to end.
    DWORD StopAndWait() {
        const DWORD start = GetTickCount();
        SetEvent(m_stop);
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_thread, testsupport::kPatience)) << "the thread did not end";
        const DWORD took = GetTickCount() - start;
        DWORD code = 1;
        GetExitCodeThread(m_thread, &code);
        EXPECT_EQ(0u, code);
        CloseHandle(m_thread);
        m_thread = nullptr;
        return took;
    }
    std::string Log() const { return testsupport::ReadFileText(CSettings::SharedFolder() + "\\juxdebug.log"); }
    // The thread has looked for the screen's window twice and not found it.
    bool StillWaitingForTheWindow() const {
        return Count(Log(), "MonitorThread() - waiting for g_JuxWindow to != NULL") >= 2;
    }

    MonitorScratch scratch;
    ScreenStandIn screen;
    std::vector<std::string> boxes;

private:
    HANDLE m_stop = nullptr;
    HANDLE m_thread = nullptr;
    std::string m_savedFolder;
};

TEST_F(MonitorThreadTest, AStopBeforeTheWindowEndsItWithoutOpeningTheScale) {
    // A scale whose port does not open: configuring it would show a message.
    scratch.WriteSettings("[Setup]\nDebugLog=1\n[ScaleSetup]\nName=Toledo PS60\nPort=COM88\n");
    Start();
    ASSERT_TRUE(testsupport::WaitFor([this] { return StillWaitingForTheWindow(); })) << Log();
    EXPECT_LT(StopAndWait(), 1000u);
    const std::string log = Log();
    EXPECT_EQ(1, Count(log, "MonitorThread() - starting..."));
    EXPECT_EQ(1, Count(log, "MonitorThread() - stopEvent is "));
    EXPECT_GE(Count(log, "MonitorThread() - waiting for g_JuxWindow to != NULL"), 2) << log;
    EXPECT_EQ(1, Count(log, "MonitorThread() - JUX window is NULL!!!"));
    EXPECT_EQ(0, Count(log, "about to WaitForSingleObject"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MonitorThreadTest, ItStartsWorkingAsSoonAsTheWindowIsThere) {
    scratch.WriteSettings("[Setup]\nDebugLog=1\n");
    scratch.DropExchangeFile();
    Start();
    ASSERT_TRUE(testsupport::WaitFor([this] { return StillWaitingForTheWindow(); })) << Log();
    EXPECT_TRUE(MonitorScratch::Exists(scratch.ExchangePath())) << "handed over with no window";
    g_screen = screen.Handle();
    EXPECT_EQ(std::vector<int>{699}, screen.WaitForCommands());
    EXPECT_TRUE(MonitorScratch::Exists(scratch.HandOffPath()));
    StopAndWait();
    const std::string log = Log();
    const std::string window = "MonitorThread() - JUX window is " +
                               std::to_string(static_cast<int>(reinterpret_cast<INT_PTR>(screen.Handle())));
    EXPECT_LT(log.find("waiting for g_JuxWindow"), log.find(window)) << log;
    EXPECT_NE(std::string::npos, log.find("MonitorThread() - about to WaitForSingleObject"));
    EXPECT_NE(std::string::npos, log.find("MonitorThread() - exchange file handed over"));
    EXPECT_TRUE(boxes.empty()) << "no scale configured, none told";
}

TEST_F(MonitorThreadTest, ASerialScaleOnItsComPortAndAStopWhileItIsSilent) {
    testsupport::ScaleSimulator sim;
    ASSERT_TRUE(sim.IsReady()) << "no stand-in scale: " << sim.IniPath();
    ASSERT_TRUE(sim.SetScale("5 2.5"));
    scratch.WriteSettings("[ScaleSetup]\nName=Toledo PS30\nPort=" + sim.Port() + "\n");
    g_screen = screen.Handle();
    Start();
    EXPECT_EQ(std::vector<int>{696}, screen.WaitForCommands());
    EXPECT_EQ("2.5000", scratch.WeightFileValue());

    ASSERT_TRUE(sim.SetScale("5 3.25"));
    EXPECT_EQ(std::vector<int>{696}, screen.WaitForCommands());
    EXPECT_EQ("3.2500", scratch.WeightFileValue());

    // The scale stops answering: each reading waits for its 3-second time-out.
    // The second request shows the first reading over, and nothing announced.
    ASSERT_TRUE(sim.SetScale("5 3.25 silent"));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return Count(sim.Received(), "W") >= 2; })) << sim.Received();
    EXPECT_EQ(std::vector<int>{}, screen.TakeCommands());
    EXPECT_EQ("3.2500", scratch.WeightFileValue());
    EXPECT_LT(StopAndWait(), 1000u) << "the stop ends the reading in progress";
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
