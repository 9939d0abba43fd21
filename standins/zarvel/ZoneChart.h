#pragma once
// The label program's zone between two ZIP codes, from the zone chart
// ("zonedata.txt") and its five-digit exceptions ("zone_exceptions.txt") in
// its data folder, with the fixed zone 9 for the Pacific islands' ZIP codes.
#include <string>

// 0 when the chart gives no zone. `postageClass` decides whether the chart's
// indicators "1" and "a" send the pair to the exceptions (First-Class and
// Priority Mail only); "e" always does.
int ZoneBetween(const std::string& dataFolder, const std::string& originZip, const std::string& destinationZip,
                int postageClass);
