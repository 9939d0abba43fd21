#pragma once
// The zone chart held in memory from start-up on, its lookup, and the zone
// decision of a domestic rating (Pacific rule, chart, five-digit exceptions,
// and zonekit's _GetZone when the chart has no zone).
#include "zonekit/ZoneKitApi.h"

#include <functional>
#include <map>
#include <string>

// Origin ZIP3 -> that origin's chart line without its first three characters:
// zone digit of destination ZIP3 d at index 2d-2, its indicator at 2d-1.
extern std::map<int, std::string> ZoneChart;

struct ZoneLookupResult {
    int zone;           // 0: no zone
    int exceptionZone;  // 0: none sought or none matched
    char indicator;     // NUL: rejected before the chart was read
};

// Reads "zonedata.txt" from the current directory into ZoneChart (rows
// replaced by key); a missing file leaves the chart as it is. The five-digit
// exceptions of "zone_exceptions.txt" beside it are read at the same time and
// held, indexed, until the next load (none when that file is missing).
void LoadZoneChart();

// The chart's zone between two ZIP texts, with the exception zone for the
// indicators "1", "a" and "e" from the exceptions held since the last load:
// the first record in file order that matches, of the kinds the indicator
// considers.
ZoneLookupResult LookupZoneFromChart(std::string origin, std::string destination);

// zonekit's _GetZone for the zone decision (null unbinds). Unbound, the
// decision never calls it.
void BindZoneLibrary(GetZoneProc getZone);
bool IsZoneLibraryBound();

// The engine binding and the rate wrapper each load zonekit on their own and
// offer their _GetZone here whenever they bind or release it (null when
// released). The decision takes the engine's while it is offered, else the
// wrapper's, so it never keeps a pointer into a released zonekit.
enum class ZoneLibraryOwner { Engine, Wrapper };
void OfferZoneLibrary(ZoneLibraryOwner owner, GetZoneProc getZone);

// Results of DecideDomesticZone other than _GetZone's own answers.
enum ZoneDecisionResult {
    ZONE_DECIDED = 0,
    ZONE_NO_DESTINATION = -101,   // destination shorter than a ZIP3
    ZONE_LIBRARY_UNBOUND = -102,  // the chart has no zone and _GetZone is not bound
};

struct ZoneDecision {
    int result = ZONE_DECIDED;    // non-zero: no postage
    int zone = 0;
    int bmc = 0;                  // intra-BMC flag; only _GetZone sets it
    // The ZIP texts as the rest of the rating sees them: ten-character copies,
    // cut to three characters when _GetZone was asked.
    std::string origin;
    std::string destination;
};

using ZoneLogWriter = std::function<void(const std::string& line)>;

// Postage classes whose zone follows the "1" and "a" exceptions.
constexpr int kFirstClassPostage = 1;
constexpr int kPriorityPostage = 2;

// The zone of a domestic rating from the settings' origin ZIP to the ship-to
// ZIP (cut here before its first "-"). log receives the debug-log lines.
ZoneDecision DecideDomesticZone(const std::string& originZip, const std::string& shipToZip, int postageClass,
                                const ZoneLogWriter& log = nullptr);
