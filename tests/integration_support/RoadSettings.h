#pragma once
// The order lookup (keyed by "order_no") and the database post-back of the
// road and fault tests, saved into the settings file the next lookup or
// program run reads: data source, the test login, table and field map.
// False when a save failed.
#include <string>
#include <vector>

namespace dbtest {

struct RoadMap {
    std::vector<std::string> fields;   // shipment field names
    std::vector<std::string> columns;  // the table's columns, in the same order
};

bool SaveRoadLookup(const std::string& dsn, const std::string& table, const RoadMap& map, bool weightInPounds);
// Post-back mode 1 with a 30 s wait for the label program's output.
bool SaveRoadPostBack(const std::string& dsn, const std::string& table, const RoadMap& map, bool alwaysInsert);

}  // namespace dbtest
