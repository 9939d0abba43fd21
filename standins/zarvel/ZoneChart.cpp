/*
 * Finds a zone by fixed-column lookups in text files, which are read from the start on each call
 * that needs them. Pacific destinations are settled first, without the files. Otherwise the chart
 * row of the origin's three-digit prefix holds a digit and an indicator for each destination
 * prefix, and the indicator may hand the pair to ExceptionZone, whose answer then replaces the
 * digit, even when it is 0. A file that cannot be opened yields no lines and so 0.
 */
#include "standins/zarvel/ZoneChart.h"

#include <cstdlib>
#include <fstream>

namespace {

const char kPacificZips[] = "96939,96940,96941,96942,96943,96944,96960,96970";

int Zip3(const std::string& zip) { return std::atoi(zip.substr(0, 3).c_str()); }

// The exception zone of the first record that holds both ZIP codes; 0 for none.
int ExceptionZone(const std::string& path, long origin, long destination, bool wantKind1) {
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        // Columns 0-9 hold the origin range, 10-19 the destination range, 20-21 the zone and 22-23
        // the kind, hence at least 24 characters.
        if (line.size() < 24 || line[9] == ' ') continue;
        const long lowOrigin = std::atol(line.substr(0, 5).c_str()), highOrigin = std::atol(line.substr(5, 5).c_str());
        const long lowDestination = std::atol(line.substr(10, 5).c_str());
        const long highDestination = std::atol(line.substr(15, 5).c_str());
        const int kind = std::atoi(line.substr(22, 2).c_str());
        // With wantKind1 only kind 0 is passed over; without it only kind 1 is.
        if (wantKind1 ? kind == 0 : kind == 1) continue;
        if (origin >= lowOrigin && origin <= highOrigin && destination >= lowDestination &&
            destination <= highDestination)
            return std::atoi(line.substr(20, 2).c_str());
    }
    return 0;
}

}  // namespace

int ZoneBetween(const std::string& dataFolder, const std::string& originZip, const std::string& destinationZip,
                int postageClass) {
    const int origin = Zip3(originZip), destination = Zip3(destinationZip);
    // An empty text is found in every string, hence the separate test for it.
    if (std::string(kPacificZips).find(destinationZip) != std::string::npos && !destinationZip.empty() &&
        (origin < 962 || origin > 969))
        return 9;
    if (origin < 5 || destination < 5 || destination > 999) return 0;
    std::ifstream chart(dataFolder + "zonedata.txt", std::ios::binary);
    std::string line;
    while (std::getline(chart, line)) {
        if (line.size() < 10 || line[9] == ' ' || std::atoi(line.substr(0, 3).c_str()) != origin) continue;
        // Destination 100 has its digit at 3 + 2 * 99 = 201 and its indicator at 202.
        const size_t at = 3 + 2 * static_cast<size_t>(destination - 1);
        if (line.size() < at + 2) return 0;
        const int zone = line[at] >= '0' && line[at] <= '9' ? line[at] - '0' : 0;
        const char indicator = line[at + 1];
        const long from = std::atol(originZip.c_str()), to = std::atol(destinationZip.c_str());
        if (indicator == 'e') return ExceptionZone(dataFolder + "zone_exceptions.txt", from, to, false);
        if ((indicator == '1' || indicator == 'a') && (postageClass == 1 || postageClass == 2))
            return ExceptionZone(dataFolder + "zone_exceptions.txt", from, to, true);
        return zone;
    }
    return 0;
}
