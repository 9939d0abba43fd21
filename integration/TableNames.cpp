/*
 * Joins catalog, schema and table into one shown name and takes such a name apart again. Both
 * directions need the same `qualified` setting, since Split looks for dots only when it is true.
 */
#include "integration/TableNames.h"

#include <vector>

namespace tablenames {

std::string Shown(bool qualified, const std::string& catalog, const std::string& schema, const std::string& table) {
    if (!qualified || schema.empty()) return table;
    return catalog.empty() ? schema + "." + table : catalog + "." + schema + "." + table;
}

void Split(bool qualified, const std::string& shown, std::string& catalog, std::string& schema, std::string& table) {
    catalog.clear();
    schema.clear();
    // The whole text is the fallback: "a.b.c.d" has four pieces and stays entirely in `table`,
    // with catalog and schema empty.
    table = shown;
    if (!qualified) return;
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t dot; (dot = shown.find('.', start)) != std::string::npos; start = dot + 1)
        pieces.push_back(shown.substr(start, dot - start));
    pieces.push_back(shown.substr(start));
    if (pieces.size() == 3) {
        catalog = pieces[0];
        schema = pieces[1];
        table = pieces[2];
    } else if (pieces.size() == 2) {
        schema = pieces[0];
        table = pieces[1];
    }
}

}  // namespace tablenames
