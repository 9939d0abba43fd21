#include "app/ServiceCounterThread.h"

#include "foundation/CSettings.h"
#include "foundation/CWYVlib.h"
#include "foundation/CWYVregistry.h"
#include "foundation/MachineIdentity.h"
#include "framework/Seams.h"
#include "integration/SavingsLogText.h"
#include "standins/webservice/WebServiceStandIn.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

using webstandin::Request;

using testsupport::kPatience;

// One shipment as handed to the thread. A null connector field leaves the matching global as it
// was, while an empty string overwrites it.
struct Handover {
    const char* serviceName;
    const char* charge;
    const char* connectorName;
    const char* connectorCharge;
};

// A started usage-report thread aimed at the stand-in, with a label program
// (the stand-in Zarvel.exe, version 14.2.0.5) and a meter account installed.
class UsageReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testsupport::MakeTempFolder("usage_report");
        fw::SetFolderOverride(fw::Folder::CommonAppData, folder_);
        fw::SetFolderOverride(fw::Folder::Temporary, folder_);
        ASSERT_TRUE(webstandin::AimCommandService(CSettings().GetIniPath())) << "the web service stand-in is not running";
        // Drops what an earlier test sent, so the request counts in each test start at zero.
        webstandin::ClearRequests();

        testsupport::RemoveTolvaneKeys();
        CWYVregistry::WriteString(HKEY_LOCAL_MACHINE, testsupport::kZarvelMachine, "DesignCommand",
                                  testsupport::ProgramFolder() + "Zarvel.exe");
        // These two values come back in the expected report: Type as 12 and SerialNumber as the
        // account number SAMPLE0001.
        CWYVregistry::WriteString(HKEY_CURRENT_USER, testsupport::kZarvelUser, "Type", "12");
        CWYVregistry::WriteString(HKEY_CURRENT_USER, testsupport::kQrb, "SerialNumber", "SAMPLE0001");

        // Both events are manual-reset and start unsignalled. A signal therefore stays set until
        // it is reset, so one given before the thread waits is not lost, and Taken can watch for
        // the reset.
        g_CounterEvents[0] = CreateEventA(nullptr, TRUE, FALSE, "Local\\QUENLOFT_SHIPPER_COUNTER_STOP_EVENT");
        g_CounterEvents[1] = CreateEventA(nullptr, TRUE, FALSE, "Local\\QUENLOFT_SHIPPER_COUNTER_EVENT");
        ASSERT_TRUE(g_CounterEvents[0] && g_CounterEvents[1]);
    }

    // The thread has to end before its event handles are closed and its folder is removed, so Stop
    // comes first. It does nothing when the test has already stopped the thread.
    void TearDown() override {
        Stop();
        for (HANDLE& event : g_CounterEvents) {
            if (event) CloseHandle(event);
            event = nullptr;
        }
        testsupport::RemoveTolvaneKeys();
        fw::SetClockHook(nullptr);
        fw::SetFolderOverride(fw::Folder::CommonAppData, "");
        fw::SetFolderOverride(fw::Folder::Temporary, "");
        testsupport::RemoveFolder(folder_);
    }

    void Start() { thread_ = CreateThread(nullptr, 0, ServiceCounterThread, nullptr, 0, nullptr); }

    // Ends the thread; true when it ended within a second.
    bool Stop() {
        // No handle means never started or already stopped, which counts as a success.
        if (!thread_) return true;
        SetEvent(g_CounterEvents[0]);
        const bool ended = WaitForSingleObject(thread_, 1000) == WAIT_OBJECT_0;
        // A slow thread still gets the long time-out so that it does not run on into the next
        // test, but the result stays false.
        if (!ended) WaitForSingleObject(thread_, kPatience);
        // Starting at 1 makes a failed query fail the check. A thread still running reports
        // STILL_ACTIVE (259), which fails it too.
        DWORD code = 1;
        GetExitCodeThread(thread_, &code);
        EXPECT_EQ(0u, code);
        CloseHandle(thread_);
        thread_ = nullptr;
        return ended;
    }

    // What print does after a live label.
    static void Signal(const Handover& report) {
        // The event is set last and under the lock, so a reader that wakes and takes the lock
        // finds the complete report, not half of it.
        std::lock_guard<std::mutex> lock(g_CounterLock);
        g_CounterServiceName = report.serviceName;
        g_CounterCharge = report.charge;
        if (report.connectorName) g_CounterConnectorName = report.connectorName;
        if (report.connectorCharge) g_CounterConnectorCharge = report.connectorCharge;
        SetEvent(g_CounterEvents[1]);
    }

    // Waits until the thread has taken the report (it resets the event).
    static bool Taken() {
        // A wait of 0 only probes the event: WAIT_TIMEOUT means it is no longer signalled. Probing
        // does not reset a manual-reset event.
        return testsupport::WaitFor([] { return WaitForSingleObject(g_CounterEvents[1], 0) == WAIT_TIMEOUT; });
    }

    static bool HandoverEmpty() {
        // Takes the same lock as Signal, so the four strings are read as one consistent state.
        std::lock_guard<std::mutex> lock(g_CounterLock);
        return g_CounterServiceName.empty() && g_CounterCharge.empty() && g_CounterConnectorName.empty() &&
               g_CounterConnectorCharge.empty();
    }

    // The whole report as the service must receive it; the request id is taken from the body.
    static std::string Expected(const std::string& received, const std::string& data) {
        // Copying the id from the received body makes that part match by itself; its form is
        // checked separately. When a tag is missing, "?" stands in and the comparison fails with
        // both texts shown. The 11 below is the length of the opening tag.
        const size_t open = received.find("<RequestId>");
        const size_t close = received.find("</RequestId>");
        std::string id = open == std::string::npos || close == std::string::npos
                             ? "?"
                             : received.substr(open + 11, close - open - 11);
        // The address, Windows name, bitness and browser depend on the machine, so they are looked
        // up at test time instead of being written out.
        MachineIdentity identity;
        identity.ReadAdapterAddresses();
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><OnDemand><Request><Command>ServiceCounter</Command>"
               "<Version>1</Version><RequestId>" + id + "</RequestId></Request><Data>"
               "<MAC>" + identity.GetLastAddress() + "</MAC>"
               "<ExecutableName>Corvana Quenloft Shipper</ExecutableName><Account>104729</Account>"
               "<AdapterFileName>Corvana_Ambrel</AdapterFileName>" + data +
               "<AccountNumber>SAMPLE0001</AccountNumber>"
               "<Version><Release>14</Release><Major>2</Major><Minor>0</Minor><Build>5</Build></Version>"
               "<Type>12</Type><OS><Name>" + CWYVlib::GetWindowsVersionName() + "</Name><Is64Bit>" +
               (CWYVlib::IsWow64() ? "TRUE" : "FALSE") + "</Is64Bit></OS><DefaultBrowser>" +
               CWYVlib::GetDefaultBrowserExe() + "</DefaultBrowser></Data></OnDemand>";
    }

    // Accepts an optional minus followed by at least one digit: "-12" passes, while "", "-" and
    // "+5" do not.
    static bool IsWholeNumber(const std::string& text) {
        size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
        if (i == text.size()) return false;
        for (; i < text.size(); ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        return true;
    }

    std::string folder_;
    HANDLE thread_ = nullptr;
};

}  // namespace

TEST_F(UsageReportTest, ReportOfAShipmentNotImportedFromACarrier) {
    Start();
    Signal({"USPS Priority Mail", "8.95", nullptr, nullptr});
    std::vector<Request> requests = webstandin::WaitForRequests(1, kPatience);
    ASSERT_EQ(1u, requests.size());
    const Request& request = requests[0];
    EXPECT_EQ("POST", request.method);
    EXPECT_EQ("/wyvexe_files/command.aspx", request.target);
    EXPECT_EQ("text//xml", request.Header("Content-Type"));
    // Without a connector the report still carries the Connector element, with an empty name and
    // charge.
    EXPECT_EQ(Expected(request.body, "<ServiceName>USPS Priority Mail</ServiceName><Charge>8.95</Charge>"
                                     "<Connector><Name></Name><Charge></Charge></Connector>"),
              request.body);
    const size_t open = request.body.find("<RequestId>") + 11;
    EXPECT_TRUE(IsWholeNumber(request.body.substr(open, request.body.find("</RequestId>") - open)));
    // The request has arrived by now, so the shared strings must have been taken and cleared.
    EXPECT_TRUE(HandoverEmpty());
}

TEST_F(UsageReportTest, ReportOfAnImportedShipmentEscapesEveryValue) {
    Start();
    // The service name holds a less-than sign, an ampersand and a greater-than sign, which must
    // arrive as entities for the body to stay well-formed.
    Signal({"USPS Priority Mail Express International <Flat & Rate>", "61.50", "UPS WorldShip", "47.10"});
    std::vector<Request> requests = webstandin::WaitForRequests(1, kPatience);
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(Expected(requests[0].body,
                       "<ServiceName>USPS Priority Mail Express International &lt;Flat &amp; Rate&gt;</ServiceName>"
                       "<Charge>61.50</Charge><Connector><Name>UPS WorldShip</Name><Charge>47.10</Charge></Connector>"),
              requests[0].body);
}

TEST_F(UsageReportTest, NothingWorthReportingIsDroppedAndTheHandoverEmptied) {
    Start();
    // Covers a zero charge despite a connector charge, an empty service name, and a charge that is
    // empty, negative or not a number.
    const Handover dropped[] = {
        {"USPS Priority Mail", "0.00", "FedEx Ship Manager", "9.00"},
        {"", "8.95", nullptr, nullptr},
        {"USPS Priority Mail", "", nullptr, nullptr},
        {"USPS Priority Mail", "-1.00", nullptr, nullptr},
        {"USPS Priority Mail", "n/a", nullptr, nullptr},
    };
    for (const Handover& report : dropped) {
        Signal(report);
        // Waiting for the reset keeps the next Signal from overwriting a report the thread has not
        // yet taken.
        ASSERT_TRUE(Taken()) << report.serviceName << " / " << report.charge;
        // This follows the reset directly, so the strings must be cleared before the event is
        // reset or under the same hold of the lock.
        EXPECT_TRUE(HandoverEmpty()) << report.serviceName << " / " << report.charge;
    }
    // The thread works in order: once this one arrives, none of the others went out.
    Signal({"USPS Media Mail", "3.19", nullptr, nullptr});
    std::vector<Request> requests = webstandin::WaitForRequests(1, kPatience);
    ASSERT_EQ(1u, requests.size());
    EXPECT_NE(std::string::npos, requests[0].body.find("<ServiceName>USPS Media Mail</ServiceName><Charge>3.19</Charge>"
                                                       "<Connector><Name></Name><Charge></Charge></Connector>"))
        << requests[0].body;
}

TEST_F(UsageReportTest, EveryReportGoesOutAsTextXml) {
    Start();
    Signal({"USPS First Class Mail", "4.10", nullptr, nullptr});
    // The first report must be through before the second Signal, which writes to the same shared
    // strings.
    ASSERT_EQ(1u, webstandin::WaitForRequests(1, kPatience).size());
    Signal({"USPS Priority Mail", "9.35", "Clippership", "11.00"});
    // The count of 2 includes the first request, as nothing cleared the list in between.
    std::vector<Request> requests = webstandin::WaitForRequests(2, kPatience);
    ASSERT_EQ(2u, requests.size());
    for (const Request& request : requests) EXPECT_EQ("text//xml", request.Header("Content-Type"));
    EXPECT_NE(std::string::npos, requests[1].body.find("<Name>Clippership</Name><Charge>11.00</Charge>"));
}

TEST_F(UsageReportTest, StopEndsAWaitingThreadAtOnce) {
    const std::time_t now = testsupport::LocalTime(2024, 11, 30, 23, 59);
    // Fixed before the thread starts, so the month in the file names is 2024-11 whatever the real
    // date.
    fw::SetClockHook([now] { return now; });
    Start();
    // The month's summary is the last thing it prepares before its wait.
    const std::string summary = folder_ + "Corvana\\Logs\\2024-11-summary.ini";
    ASSERT_TRUE(testsupport::WaitFor([&] { return GetFileAttributesA(summary.c_str()) != INVALID_FILE_ATTRIBUTES; }));
    EXPECT_TRUE(Stop());
    EXPECT_TRUE(webstandin::Requests().empty());
}

TEST_F(UsageReportTest, StopWinsOverAReportSignalledAtTheSameTime) {
    // Both events are set before the thread exists, so it meets them together however the threads
    // are scheduled.
    Signal({"USPS Priority Mail", "8.95", nullptr, nullptr});
    SetEvent(g_CounterEvents[0]);
    Start();
    EXPECT_TRUE(Stop());
    EXPECT_TRUE(webstandin::Requests().empty());
    EXPECT_FALSE(HandoverEmpty());  // never taken
}

TEST_F(UsageReportTest, StartPreparesThisMonthsSavingsLogs) {
    const std::time_t now = testsupport::LocalTime(2024, 11, 30, 23, 59);
    fw::SetClockHook([now] { return now; });
    const std::string logs = folder_ + "Corvana\\Logs\\";
    const std::string summary = logs + "2024-11-summary.ini";
    // Shows that the file waited for below is made by this thread and is not a leftover.
    ASSERT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(summary.c_str()));

    Start();
    // The summary is the last file prepared.
    EXPECT_TRUE(testsupport::WaitFor([&] { return GetFileAttributesA(summary.c_str()) != INVALID_FILE_ATTRIBUTES; }));
    // Both new logs must hold the header line and nothing else.
    EXPECT_EQ(savingslog::HeaderLine(), testsupport::ReadFileText(logs + "2024-11-actual-log.csv"));
    EXPECT_EQ(savingslog::HeaderLine(), testsupport::ReadFileText(logs + "2024-11-potential-log.csv"));
    EXPECT_TRUE(Stop());
    EXPECT_TRUE(webstandin::Requests().empty());
}
