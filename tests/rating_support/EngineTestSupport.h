#pragma once
// Binds the rate stand-ins for the rating tests and the benchmark, through
// the program's own loaders: ratekit.dll in direct mode (LoadRateEngine) and
// RateBridge.dll in wrapper mode (CRateWrapper), both priced from the
// generated sample data. A fixed zone-chart row for origin ZIP3 100 gives
// destination ZIP3 d the zone d / 100 (1 below 100).
#include <string>

namespace enginetest {

std::string SampleDataFolder();  // Zarvel's data folder of the sample data, ends in "\"

// Empty on success, else what failed.
std::string BindStandIns();

// The meter values that the raters read, set the same for every test.
void SetMeterDefaults();

}  // namespace enginetest
