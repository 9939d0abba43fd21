/*
 * Fills a lookup or post-back object from the arguments and the test login and saves it, taking a
 * result of 1 from SaveSettings as success. The object is then dropped, so only the saved settings
 * reach later code.
 */
#include "tests/integration_support/RoadSettings.h"

#include "integration/CLookup.h"
#include "integration/CPostBack.h"
#include "tests/integration_support/OrderDatabases.h"

namespace dbtest {

bool SaveRoadLookup(const std::string& dsn, const std::string& table, const RoadMap& map, bool weightInPounds) {
    CLookup lookup;
    lookup.SetDataSource(dsn);
    lookup.SetUsername(User());
    lookup.SetPassword(Password());
    lookup.SetTable(table);
    lookup.SetLookupField("order_no");
    lookup.SetWeightIsInPounds(weightInPounds);
    // Fields and columns are paired by position, so both lists need the same length and order.
    lookup.SetFieldMap(map.fields, map.columns);
    return lookup.SaveSettings() == 1;
}

bool SaveRoadPostBack(const std::string& dsn, const std::string& table, const RoadMap& map, bool alwaysInsert) {
    CPostBack postBack;
    postBack.SetDataSource(dsn);
    postBack.SetUsername(User());
    postBack.SetPassword(Password());
    postBack.SetTable(table);
    postBack.SetTimeout(30);
    postBack.SetAlwaysInsert(alwaysInsert);
    postBack.SetFieldMap(map.fields, map.columns);
    return postBack.SaveSettings() == 1;
}

}  // namespace dbtest
