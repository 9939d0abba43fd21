#pragma once
// The post-back's INSERT or UPDATE from its map entries: statement text with
// one parameter marker per value, the parameters with the type each value is
// bound as, and the same statement with the values filled in for reading.
// A column's literal prefix and type decide how its value travels: no
// prefix means a number, a date or time column takes a date or time value,
// anything else is text. Empty numbers, dates and times are NULL.
#include "integration/PostBackValues.h"

#include <string>
#include <vector>

namespace postback {

enum class ColumnKind { Text, Number, Date, Time, Timestamp };

// The kind of value a column takes, from its literal prefix and its SQL
// data type (ODBC 2 or 3 codes; 0 when unknown).
ColumnKind KindOfColumn(const std::string& prefix, int sqlType);

struct MapValue {
    std::string source;  // the map's source name; "ReferenceID" is the update's key
    std::string column;
    std::string prefix, suffix;
    int sqlType = 0;
    int decimalDigits = -1;  // the column's, as its driver reports them; -1 not known
    std::string text;       // the value as written into a text column
    bool hasParts = false;  // a date or time read from the output's digits
    DateTimeParts parts;
};

struct Parameter {
    enum Type { Text, Number, Null, Date, Time, Timestamp };
    Type type = Text;
    std::string text;
    int sqlType = 0;  // ODBC 3 code the value is bound as
    DateTimeParts parts;
};

struct Statement {
    std::string sql;
    std::string display;
    std::vector<Parameter> parameters;
    std::string refusal;  // not empty: a value the database must not get, or no correct statement
    // An update only: counts the rows its key matches (one parameter, the key).
    std::string matchSql;
    Parameter key;
};

Statement BuildInsert(const std::string& tableName, const std::string& quote, const std::vector<MapValue>& values,
                      bool postEmptyData);
// `reference` is the output's ReferenceID: the key of the row to update. An
// insert with no value taking part, and an update without a key column or
// with an empty key, are refused.
Statement BuildUpdate(const std::string& tableName, const std::string& quote, const std::vector<MapValue>& values,
                      bool postEmptyData, const std::string& reference);

}  // namespace postback
