// Order lookup by number in an indexed table of 1,000,000 orders through ODBC
// under Wine: the connect time (the first log-on, then each later one: the
// program keeps no connection between lookups), and the time of one whole
// lookup (connect, query, read, close) as the shipping screen makes it, p50
// and p95.
#include "bench/BenchClock.h"
#include "framework/Seams.h"
#include "integration/CLookup.h"
#include "integration/OrderDatabase.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Env(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

bool Bench(const char* label, const std::string& dsn, const std::string& table) {
    const std::string user = Env("QS_DB_USER", ""), password = Env("QS_DB_PASSWORD", "");
    std::vector<double> connects;
    for (int i = 0; i < 30; ++i) {
        double start = bench::Milliseconds();
        OrderDatabase database;
        if (!database.Open(dsn, user, password)) {
            std::printf("%s: cannot connect: %s\n", label, database.GetError().c_str());
            return false;
        }
        connects.push_back(bench::Milliseconds() - start);
    }

    CLookup setup;
    setup.SetDataSource(dsn);
    setup.SetUsername(user);
    setup.SetPassword(password);
    setup.SetTable(table);
    setup.SetLookupField("order_no");
    setup.SetFieldMap({"ToName", "ToAddress1", "ToCity", "ToState", "ToPostalCode", "Weight"},
                      {"ship_name", "addr1", "city", "state", "zip", "weight"});
    setup.SaveSettings();
    CLookup lookup;
    lookup.LoadSettings();

    std::mt19937 random(42);
    std::uniform_int_distribution<int> order(1, 1000000);
    std::vector<double> lookups;
    for (int i = 0; i < 400; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "ORD%07d", order(random));
        double start = bench::Milliseconds();
        bool found = lookup.LookupOdbc(number);
        lookups.push_back(bench::Milliseconds() - start);
        if (!found) {
            std::printf("%s: %s not found: %s\n", label, number, lookup.GetErrorText().c_str());
            return false;
        }
    }
    const double logOn = connects.front();
    connects.erase(connects.begin());
    std::printf("%-10s log-on %6.2f ms, later log-ons p50 %5.2f ms | lookup p50 %5.2f ms p95 %5.2f ms "
                "(goal p95 < 20 ms)\n",
                label, logOn, bench::Median(connects), bench::Median(lookups), bench::Percentile(lookups, 0.95));
    return true;
}

}  // namespace

int main() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The lookup's settings live in a scratch folder, not the prefix's own.
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "bench_lookup\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    fw::SetFolderOverride(fw::Folder::CommonAppData, folder);
    std::printf("order lookup by number, 1,000,000 orders, %d lookups each\n", 400);
    bool ok = Bench("SQLite", "QS_Bench_SQLite", "orders");
    ok = Bench("PostgreSQL", "QS_PostgreSQL", "bench_orders") && ok;
    CoUninitialize();
    return ok ? 0 : 1;
}
