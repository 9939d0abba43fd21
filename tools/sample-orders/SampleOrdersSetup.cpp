// Switches the order lookup on in the settings file and points it at the
// sample orders database ("Sample Orders", table "orders", key "order_no").
#include "foundation/CSettings.h"
#include "integration/CLookup.h"

#include <windows.h>

#include <cstdio>

int main() {
    CLookup lookup;
    lookup.SetDataSource("Sample Orders");
    lookup.SetTable("orders");
    lookup.SetLookupField("order_no");
    lookup.SetFieldMap({"ToName", "ToCompany", "ToAddress1", "ToAddress2", "ToCity", "ToState", "ToPostalCode",
                        "ToCountry", "ToEmail", "ToPhone", "Weight", "Length", "Width", "Height", "MailClass",
                        "Description"},
                       {"ship_name", "company", "address1", "address2", "city", "state", "postal_code", "country",
                        "email", "phone", "weight_oz", "length", "width", "height", "mail_class", "description"});
    lookup.SaveSettings();
    CSettings settings;
    if (!WritePrivateProfileStringA("Connectors", "Lookup", "1", settings.GetIniPath().c_str())) {
        std::fprintf(stderr, "cannot write %s\n", settings.GetIniPath().c_str());
        return 1;
    }
    std::printf("order lookup on: data source \"Sample Orders\" in %s\n", settings.GetIniPath().c_str());
    return 0;
}
