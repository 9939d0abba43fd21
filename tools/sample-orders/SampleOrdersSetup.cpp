// Points the order lookup and the post-back at the sample orders database
// (data source "Sample Orders"): a lookup reads table "orders" by "order_no",
// a printed label inserts one row into table "shipments".
#include "foundation/CSettings.h"
#include "foundation/SettingsFile.h"
#include "integration/CLookup.h"
#include "integration/CPostBack.h"

#include <cstdio>

namespace {

const char kDataSource[] = "Sample Orders";
const int kDatabaseMode = 1;

void SetUpLookup() {
    CLookup lookup;
    lookup.SetDataSource(kDataSource);
    lookup.SetTable("orders");
    lookup.SetLookupField("order_no");
    lookup.SetFieldMap({"ToName", "ToCompany", "ToAddress1", "ToAddress2", "ToCity", "ToState", "ToPostalCode",
                        "ToCountry", "ToEmail", "ToPhone", "Weight", "Length", "Width", "Height", "MailClass",
                        "Description"},
                       {"ship_name", "company", "address1", "address2", "city", "state", "postal_code", "country",
                        "email", "phone", "weight_oz", "length", "width", "height", "mail_class", "description"});
    lookup.SaveSettings();
}

void SetUpPostBack() {
    CPostBack postBack;
    postBack.SetDataSource(kDataSource);
    postBack.SetTable("shipments");
    postBack.SetAlwaysInsert(true);
    postBack.SetPostmarkDateFormat("YYYY-MM-DD");
    postBack.SetTransactionDateFormat("YYYY-MM-DD hh:mm:ss");
    postBack.SetFieldMap({"ReferenceID", "MailClass", "PIC", "FinalPostage", "PostmarkDate"},
                         {"order_no", "mail_class", "tracking_no", "postage", "postmark_date"});
    postBack.SaveSettings();
}

}  // namespace

int main() {
    CSettings settings;
    settings.Upgrade();  // what the program does first at start, so no later step rewrites these keys
    SetUpLookup();
    SetUpPostBack();
    const SettingsFile file(settings.GetIniPath());
    if (!file.WriteInt("Connectors", "Lookup", kDatabaseMode) || !file.WriteInt("Connectors", "PostBack", kDatabaseMode)) {
        std::fprintf(stderr, "cannot write %s\n", settings.GetIniPath().c_str());
        return 1;
    }
    std::printf("order lookup and post-back on: data source \"%s\" in %s\n", kDataSource,
                settings.GetIniPath().c_str());
    return 0;
}
