#pragma once
// How the table picker shows a table and reads a shown name back.
#include <string>

namespace tablenames {

// Qualified: "catalog.schema.table" when both are given, "schema.table"
// with a schema alone, else the bare name; unqualified: the bare name.
std::string Shown(bool qualified, const std::string& catalog, const std::string& schema, const std::string& table);

// Qualified: three pieces at "." are catalog, schema and table, two are
// schema and table, any other count is the whole text as the table.
void Split(bool qualified, const std::string& shown, std::string& catalog, std::string& schema, std::string& table);

}  // namespace tablenames
