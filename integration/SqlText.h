#pragma once
// Statement text shared by the lookup and the post-back. Values never enter
// statement text: they travel as parameters. Only names do, between the
// source's identifier quote, and literals are spelled out only for reading
// (the debug log and "postback.log").
#include <string>

namespace sqltext {

// The name between the quote, every quote inside doubled. An empty or blank
// quote (a source that does not quote names) stands as it is.
std::string QuoteIdentifier(const std::string& name, const std::string& quote);

// The table as a statement names it: with UseFullName and a schema,
// catalog.schema.table (catalog left out when empty), else the bare table.
std::string TableName(const std::string& quote, bool useFullName, const std::string& catalog,
                      const std::string& schema, const std::string& table);

// An optional sign, digits and at most one decimal point (at least one digit).
bool IsPlainNumber(const std::string& text);

// The decimal places a plain number needs: its digits after the point, the
// trailing zeros left out ("0.5730" needs 3, "8.00" none).
int DecimalPlaces(const std::string& plainNumber);

// A value as a literal for reading: prefix, the value with every occurrence
// of the prefix doubled, suffix.
std::string DisplayLiteral(const std::string& prefix, const std::string& value, const std::string& suffix);

// One "KEY=value;" of a connection string. A value holding a character that
// has a meaning there stands in braces with "}" doubled; plain values stand
// bare, since some drivers keep braces round a user name as part of it.
std::string ConnectionAttribute(const std::string& key, const std::string& value);

// "DSN=...;" with "UID=...;" when a user is given and "PWD=...;" when a
// password is given too.
std::string ConnectionString(const std::string& dataSource, const std::string& user, const std::string& password);

}  // namespace sqltext
