/*
 * Lists the order fields and turns their stored keys into shown names and back.
 */
#include "setup/OrderFieldNames.h"

#include "foundation/TextReplace.h"

const std::vector<std::string>& OrderFieldItems() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> list = {"", "Group Code", "Description", "Order Number"};
        for (int n = 1; n <= 10; ++n) list.push_back("Rubber Stamp " + std::to_string(n));
        return list;
    }();
    return items;
}

std::string OrderFieldKeyToDisplay(const std::string& key) {
    if (key == "CostCenter") return "Group Code";
    if (key == "ReferenceID") return "Order Number";
    // "RubberStamp3" becomes "Rubber Stamp 3"; a key without that text, such as "Description",
    // passes unchanged.
    return ReplaceAll(key, "RubberStamp", "Rubber Stamp ");
}

std::string OrderFieldDisplayToKey(const std::string& shown) {
    if (shown == "Group Code") return "CostCenter";
    if (shown == "Order Number") return "ReferenceID";
    // Takes the blanks out again: "Rubber Stamp 10" gives "RubberStamp10".
    return ReplaceAll(shown, " ", "");
}
