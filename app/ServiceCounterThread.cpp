/*
 * Runs a worker that sleeps until an event is signalled, takes the strings left in the shared
 * globals, wraps them in XML and sends them over HTTP. The facts about the machine and the
 * installation are gathered once before the loop and reused for each report. Both events must
 * exist before the thread starts, because a failed wait ends it. The stop event is looked at only
 * between reports, so a request already under way is finished first.
 */
#include "app/ServiceCounterThread.h"

#include "foundation/CWYVhttpTool.h"
#include "foundation/CWYVlib.h"
#include "foundation/CWYVwebTool.h"
#include "foundation/CWYVxml.h"
#include "foundation/MachineIdentity.h"
#include "foundation/ZarvelRegistry.h"
#include "integration/CJUXLog.h"
#include "labelbridge/CZarvel.h"

#include <objbase.h>

#include <cstdlib>

HANDLE g_CounterEvents[2] = {nullptr, nullptr};
std::mutex g_CounterLock;
std::string g_CounterServiceName;
std::string g_CounterCharge;
std::string g_CounterConnectorName;
std::string g_CounterConnectorCharge;

namespace {

const char kCommand[] = "ServiceCounter";
const char kExecutableName[] = "Corvana Quenloft Shipper";
const char kAdapterFileName[] = "Corvana_Ambrel";
const char kContentType[] = "text//xml";

// One report as print handed it over.
struct Report {
    std::string serviceName;
    // Stays text and is sent exactly as handed over; only WorthSending reads it as a number.
    std::string charge;
    std::string connectorName;
    std::string connectorCharge;
};

// What the thread reads once when it starts.
struct Sender {
    std::string mac;
    std::string account;
    std::string meterAccount;
    std::string zarvelType;
    // Filled and sent by position: slot 0 goes out as Release and slot 3 as Build.
    int version[4] = {};
    std::string windowsName;
    bool is64Bit = false;
    std::string defaultBrowser;
};

// Copies the strings, clears them and resets the event under one hold of the lock. A writer that
// fills the strings and sets the event under the same lock then lands wholly in this report or
// wholly in the next. Resetting after the lock is released could wipe out the signal for strings
// just written.
Report TakeReport() {
    std::lock_guard<std::mutex> lock(g_CounterLock);
    Report report{g_CounterServiceName, g_CounterCharge, g_CounterConnectorName, g_CounterConnectorCharge};
    g_CounterServiceName.clear();
    g_CounterCharge.clear();
    g_CounterConnectorName.clear();
    g_CounterConnectorCharge.clear();
    ResetEvent(g_CounterEvents[1]);
    return report;
}

// atof gives 0 for text that does not start with a number, so a charge of "", "abc" or "0.00" is
// dropped, as is a negative one, while "4.95" passes. A wake-up that finds the strings already
// cleared therefore sends nothing.
bool WorthSending(const Report& report) {
    return !report.serviceName.empty() && std::atof(report.charge.c_str()) > 0;
}

std::string BuildReport(CWYVxml& xml, const Sender& sender, const Report& report, int requestId) {
    std::string data;
    data += xml.MakeElement("MAC", sender.mac);
    data += xml.MakeElement("ExecutableName", kExecutableName);
    data += xml.MakeElement("Account", sender.account);
    data += xml.MakeElement("AdapterFileName", kAdapterFileName);
    data += xml.MakeElement("ServiceName", report.serviceName);
    data += xml.MakeElement("Charge", report.charge);
    // Connector, Version and OS enclose the elements made between their two null-valued calls, so
    // each such call needs its partner with the slash. Charge appears twice, and only its place
    // inside Connector tells the second from the first.
    data += xml.MakeElement("Connector", nullptr);
    data += xml.MakeElement("Name", report.connectorName);
    data += xml.MakeElement("Charge", report.connectorCharge);
    data += xml.MakeElement("/Connector", nullptr);
    data += xml.MakeElement("AccountNumber", sender.meterAccount);
    data += xml.MakeElement("Version", nullptr);
    const char* const parts[] = {"Release", "Major", "Minor", "Build"};
    for (int i = 0; i < 4; ++i) data += xml.MakeElementInt(parts[i], sender.version[i]);
    data += xml.MakeElement("/Version", nullptr);
    data += xml.MakeElement("Type", sender.zarvelType);
    data += xml.MakeElement("OS", nullptr) + xml.MakeElement("Name", sender.windowsName) +
            xml.MakeElement("Is64Bit", sender.is64Bit ? "TRUE" : "FALSE") + xml.MakeElement("/OS", nullptr) +
            xml.MakeElement("DefaultBrowser", sender.defaultBrowser);
    return CWYVwebTool::BuildEnvelope(xml, kCommand, requestId, data);
}

}  // namespace

DWORD WINAPI ServiceCounterThread(LPVOID) {
    // The objects live in an inner block so that they are destroyed before CoUninitialize, while
    // COM is still available to whatever they hold.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        CZarvel zarvel;
        MachineIdentity identity;
        CWYVhttpTool http;
        CWYVwebTool web;
        CWYVxml xml;
        // Built for its construction alone: it prepares this month's savings-log files.
        CJUXLog savingsLog;

        Sender sender;
        identity.ReadAdapterAddresses();
        sender.mac = identity.GetLastAddress();
        sender.account = web.GetReportingAccount();
        sender.meterAccount = ReadQrbAccountNumber();
        sender.zarvelType = ReadZarvelType();
        sender.version[0] = zarvel.GetVersionMajor();
        sender.version[1] = zarvel.GetVersionMinor();
        sender.version[2] = zarvel.GetVersionBuild();
        sender.version[3] = zarvel.GetVersionRevision();
        // Read now, put into XML only for a report: MSXML is not loaded
        // while the screen starts.
        sender.windowsName = CWYVlib::GetWindowsVersionName();
        sender.is64Bit = CWYVlib::IsWow64();
        sender.defaultBrowser = CWYVlib::GetDefaultBrowserExe();
        web.PrepareRequest(http, sender.account);

        for (;;) {
            // Either handle wakes the thread. When both are signalled the lower index is returned,
            // so a stop wins over a waiting report.
            const DWORD woken = WaitForMultipleObjects(2, g_CounterEvents, FALSE, INFINITE);
            if (woken == WAIT_OBJECT_0) break;
            // Handles that cannot be waited on would make this loop spin for ever.
            if (woken == WAIT_FAILED) break;
            if (woken != WAIT_OBJECT_0 + 1) continue;
            const Report report = TakeReport();
            if (!WorthSending(report)) continue;
            // The content type lasts one request: every report sets it again.
            http.SetContentType(kContentType);
            // The outcome is not reported and not retried.
            http.SendRequest(BuildReport(xml, sender, report, CWYVwebTool::NewRequestId()));
        }
    }
    // Only a successful start is balanced. S_FALSE, for a thread already initialised, counts as
    // success and needs this call too.
    if (SUCCEEDED(com)) CoUninitialize();
    return 0;
}
