// One workstation of the post-back load run, in a Wine prefix of its own:
// the built program set to look orders up and post every label back, driven
// as an operator drives it: order number, Lookup, wait for the rates,
// Process Shipment, wait for the cleared screen; SHIPMENTS times.
//   postback_station STATION SHIPMENTS DATA_SOURCE ORDERS_TABLE RESULTS_TABLE
// Prints "station S shipments N start_ms E end_ms E messages M" (Unix
// milliseconds around the print loop) and answers 0 when every shipment
// went through without a message box.
#include "integration/CLookup.h"
#include "integration/CPostBack.h"
#include "tests/support/OtherScreen.h"
#include "tests/support/ShipperRun.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Waiting.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

const char kTitle[] = "Corvana Quenloft Shipper";
const DWORD kLimit = 60000;  // generous: eight programs share the machine
const int kIdleGate = 499;
const int kOrderNumber = 1001;
const int kLookup = 1005;
const int kProcessShipment = 1007;
const int kPostageTotal = 1070;

long long UnixMilliseconds() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const unsigned long long ticks = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return static_cast<long long>(ticks / 10000ULL - 11644473600000ULL);
}

bool Configure(const std::string& output, const std::string& dataSource, const std::string& orders,
               const std::string& results) {
    testsupport::WriteDatabaseRoadSettings(output);
    const char* user = std::getenv("QS_DB_USER");
    const char* password = std::getenv("QS_DB_PASSWORD");
    CLookup lookup;
    lookup.SetDataSource(dataSource);
    lookup.SetUsername(user ? user : "");
    lookup.SetPassword(password ? password : "");
    lookup.SetTable(orders);
    lookup.SetLookupField("order_no");
    lookup.SetWeightIsInPounds(true);
    lookup.SetFieldMap({"ToName", "ToAddress1", "ToCity", "ToState", "ToPostalCode", "Weight"},
                       {"ship_name", "addr1", "city", "state", "zip", "weight"});
    CPostBack postBack;
    postBack.SetDataSource(dataSource);
    postBack.SetUsername(user ? user : "");
    postBack.SetPassword(password ? password : "");
    postBack.SetTable(results);
    postBack.SetTimeout(30);
    postBack.SetAlwaysInsert(true);  // one new row per label: a lost or doubled post-back shows in the count
    postBack.SetFieldMap({"ReferenceID", "PIC", "FinalPostage"}, {"order_no", "tracking", "postage"});
    return lookup.SaveSettings() == 1 && postBack.SaveSettings() == 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: postback_station STATION SHIPMENTS DATA_SOURCE ORDERS_TABLE RESULTS_TABLE\n");
        return 2;
    }
    const int station = std::atoi(argv[1]);
    const int shipments = std::atoi(argv[2]);
    testsupport::ShipperRun run;
    run.InstallLabelProgram();
    const std::string output = run.root + "output\\";
    CreateDirectoryA(output.c_str(), nullptr);
    if (!Configure(output, argv[3], argv[4], argv[5])) {
        std::fprintf(stderr, "station %d: the settings could not be written\n", station);
        return 1;
    }
    if (!run.Start()) {
        std::fprintf(stderr, "station %d: the program did not start\n", station);
        return 1;
    }
    HWND screen = run.WaitForWindow(kTitle, kLimit);
    if (!screen || !testsupport::WaitFor([&] { return testsupport::OtherItemText(screen, kIdleGate) == "Clear"; }, kLimit)) {
        std::fprintf(stderr, "station %d: no shipping screen\n%s\n", station, run.DebugLog().c_str());
        return 1;
    }

    int done = 0;
    const long long start = UnixMilliseconds();
    for (int shipment = 1; shipment <= shipments; ++shipment) {
        const std::string order = "S" + std::to_string(station) + "-" + std::to_string(shipment);
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(GetDlgItem(screen, kOrderNumber), WM_SETTEXT, 0,
                            reinterpret_cast<LPARAM>(order.c_str()), SMTO_ABORTIFHUNG, 5000, &ignored);
        testsupport::PressButton(screen, kLookup);
        // Rated: a postage total; the screen was cleared before.
        if (!testsupport::WaitFor([&] { return testsupport::OtherItemText(screen, kIdleGate) == "Clear" && testsupport::OtherItemText(screen, kPostageTotal) != "$0.00"; },
                     kLimit)) {
            std::fprintf(stderr, "station %d: order %s was not rated\n", station, order.c_str());
            break;
        }
        testsupport::PressButton(screen, kProcessShipment);
        // Printed and posted back: the screen clears after the post-back.
        if (!testsupport::WaitFor([&] { return testsupport::OtherItemText(screen, kIdleGate) == "Clear" && testsupport::OtherItemText(screen, kPostageTotal) == "$0.00"; },
                     kLimit)) {
            std::fprintf(stderr, "station %d: order %s was not printed\n", station, order.c_str());
            break;
        }
        ++done;
    }
    const long long end = UnixMilliseconds();
    const size_t messages = run.Messages().size();
    for (const auto& m : run.Messages())
        std::fprintf(stderr, "station %d: %s %s: %s\n", station, m.kind.c_str(), m.caption.c_str(), m.text.c_str());
    std::printf("station %d shipments %d start_ms %lld end_ms %lld messages %u\n", station, done, start, end,
                static_cast<unsigned>(messages));
    std::fflush(stdout);
    PostMessageA(screen, WM_SYSCOMMAND, SC_CLOSE, 0);
    run.WaitForExit(kLimit);
    return done == shipments && messages == 0 ? 0 : 1;
}
