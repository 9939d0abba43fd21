/*
 * Turns the mapped values into a parameterised INSERT or UPDATE. Both builders pass each value
 * that takes part through MakeParameter, which picks the bound type from KindOfColumn and also
 * gives the readable form for the display text. Values travel as parameters and do not enter the
 * SQL text; only table and column names do. The first refused value ends the build with the reason
 * in `refusal` and `sql` still empty, so a caller has to look at `refusal` before running
 * anything.
 */
#include "integration/PostBackStatement.h"

#include "framework/Format.h"
#include "integration/SqlText.h"

namespace postback {
namespace {

// ODBC's SQL data type codes (sql.h and sqlext.h), version 2 and 3 spellings.
enum SqlType {
    // Columns may report either spelling of the date and time types, 9 to 11 or 91 to 93;
    // DateSqlType binds with 91 to 93 alone.
    SQL_NUMERIC = 2, SQL_DECIMAL = 3, SQL_INTEGER = 4, SQL_SMALLINT = 5, SQL_FLOAT = 6, SQL_REAL = 7,
    SQL_DOUBLE = 8, SQL_DATE = 9, SQL_TIME = 10, SQL_TIMESTAMP = 11, SQL_VARCHAR = 12, SQL_TYPE_DATE = 91,
    SQL_TYPE_TIME = 92, SQL_TYPE_TIMESTAMP = 93, SQL_BIGINT = -5, SQL_TINYINT = -6,
};

const char kReferenceSource[] = "ReferenceID";

bool IsNumericType(int type) {
    switch (type) {
    case SQL_NUMERIC: case SQL_DECIMAL: case SQL_INTEGER: case SQL_SMALLINT: case SQL_FLOAT: case SQL_REAL:
    case SQL_DOUBLE: case SQL_BIGINT: case SQL_TINYINT:
        return true;
    default:
        return false;
    }
}

// Exact numbers: a value with more decimal places than such a column holds
// is rounded by some databases without a word.
bool IsExactNumericType(int type) {
    // FLOAT, REAL and DOUBLE are left out: they hold approximate values, so a limit on decimal
    // places does not apply to them.
    switch (type) {
    case SQL_NUMERIC: case SQL_DECIMAL: case SQL_INTEGER: case SQL_SMALLINT: case SQL_BIGINT: case SQL_TINYINT:
        return true;
    default:
        return false;
    }
}

std::string IsoText(ColumnKind kind, const DateTimeParts& p) {
    switch (kind) {
    case ColumnKind::Date: return fw::Format("%04d-%02d-%02d", p.year, p.month, p.day);
    case ColumnKind::Time: return fw::Format("%02d:%02d:%02d", p.hour, p.minute, p.second);
    default:
        return fw::Format("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
    }
}

int DateSqlType(ColumnKind kind) {
    return kind == ColumnKind::Date ? SQL_TYPE_DATE : kind == ColumnKind::Time ? SQL_TYPE_TIME : SQL_TYPE_TIMESTAMP;
}

// One value as a parameter and as readable text; false when it is refused.
bool MakeParameter(const MapValue& value, Parameter& parameter, std::string& shown, std::string& refusal) {
    // The kind decides the order of the cases below: text is settled first because an empty text
    // stays an empty string, while an empty value of the other kinds becomes NULL.
    ColumnKind kind = KindOfColumn(value.prefix, value.sqlType);
    parameter = Parameter();
    if (kind == ColumnKind::Text) {
        parameter.type = Parameter::Text;
        parameter.text = value.text;
        parameter.sqlType = SQL_VARCHAR;
        shown = sqltext::DisplayLiteral(value.prefix, value.text, value.suffix);
        return true;
    }
    if (value.text.empty()) {
        parameter.type = Parameter::Null;
        // A NULL still needs a type to be bound as. A number column whose type is unknown (0) or
        // not numeric falls back to DECIMAL.
        parameter.sqlType = kind == ColumnKind::Number ? (IsNumericType(value.sqlType) ? value.sqlType : SQL_DECIMAL)
                                                       : DateSqlType(kind);
        shown = "NULL";
        return true;
    }
    if (kind == ColumnKind::Number) {
        // Tested here because the text of a number goes into the display without quotes and is
        // bound under a numeric type.
        if (!sqltext::IsPlainNumber(value.text)) {
            refusal = fw::Format("The value \"%s\" for the column %s is not a number.", value.text.c_str(),
                                 value.column.c_str());
            return false;
        }
        const int places = sqltext::DecimalPlaces(value.text);
        // With a column of 2 decimal places, 12.34 passes and 12.345 is refused. When the driver
        // did not report the places (-1), the check is skipped.
        if (IsExactNumericType(value.sqlType) && value.decimalDigits >= 0 && places > value.decimalDigits) {
            refusal = fw::Format("The value \"%s\" for the column %s has %d decimal places, but the column holds "
                                 "%d: the database would store it changed. Widen the column to hold %d decimal "
                                 "places.",
                                 value.text.c_str(), value.column.c_str(), places, value.decimalDigits, places);
            return false;
        }
        parameter.type = Parameter::Number;
        parameter.text = value.text;
        parameter.sqlType = IsNumericType(value.sqlType) ? value.sqlType : SQL_DECIMAL;
        shown = value.text + value.suffix;
        return true;
    }
    // The parts were read from the output's digits, so the value is bound as a true date or time
    // and does not depend on how a driver reads formatted text.
    if (value.hasParts) {
        parameter.type = kind == ColumnKind::Date   ? Parameter::Date
                         : kind == ColumnKind::Time ? Parameter::Time
                                                    : Parameter::Timestamp;
        parameter.parts = value.parts;
        parameter.sqlType = DateSqlType(kind);
        shown = value.prefix + IsoText(kind, value.parts) + value.suffix;
        return true;
    }
    // Any other text for a date or time column: the driver reads it as one.
    parameter.type = Parameter::Text;
    parameter.text = value.text;
    // The value is text but is bound under the date or time type, which leaves the conversion to
    // the driver.
    parameter.sqlType = DateSqlType(kind);
    shown = sqltext::DisplayLiteral(value.prefix, value.text, value.suffix);
    return true;
}

// With postEmptyData off, an empty value leaves its column out of the statement altogether: an
// INSERT then gives the column its default and an UPDATE keeps what the row holds. With it on, the
// column is set to an empty text or NULL.
bool TakesPart(const MapValue& value, bool postEmptyData) {
    return postEmptyData || !value.text.empty();
}

}  // namespace

ColumnKind KindOfColumn(const std::string& prefix, int sqlType) {
    // The missing prefix wins over the type: a column reported as a date but without a prefix
    // counts as a number, so a value such as 2024-03-07 would be refused.
    if (prefix.empty()) return ColumnKind::Number;
    switch (sqlType) {
    case SQL_DATE: case SQL_TYPE_DATE: return ColumnKind::Date;
    case SQL_TIME: case SQL_TYPE_TIME: return ColumnKind::Time;
    case SQL_TIMESTAMP: case SQL_TYPE_TIMESTAMP: return ColumnKind::Timestamp;
    default: return ColumnKind::Text;
    }
}

// Column names, markers and parameters grow together in one pass, so the nth marker belongs to the
// nth parameter. Two columns A and B, with no identifier quote, give "(A,B) Values (?, ?)".
Statement BuildInsert(const std::string& tableName, const std::string& quote, const std::vector<MapValue>& values,
                      bool postEmptyData) {
    Statement statement;
    std::string columns, markers, shownValues;
    for (const MapValue& value : values) {
        if (!TakesPart(value, postEmptyData)) continue;
        Parameter parameter;
        std::string shown;
        // The refusal text is written straight into the statement that is returned.
        if (!MakeParameter(value, parameter, shown, statement.refusal)) return statement;
        // Tested on `columns`, not on the loop position, so skipped values leave no stray comma.
        if (!columns.empty()) {
            columns += ",";
            markers += ", ";
            shownValues += ", ";
        }
        columns += sqltext::QuoteIdentifier(value.column, quote);
        markers += "?";
        shownValues += shown;
        statement.parameters.push_back(parameter);
    }
    if (columns.empty()) {
        statement.refusal = "None of the mapped values is in the label program's output: the row would be empty.";
        return statement;
    }
    std::string head = "INSERT INTO " + tableName + " (" + columns + ") Values (";
    statement.sql = head + markers + ")";
    statement.display = head + shownValues + ")";
    return statement;
}

// Works in two steps: the loop collects the SET list and sets the ReferenceID entries aside, then
// the key is built from those entries and the output's order number. The WHERE clause is shared by
// the update, its readable form and the counting query, so all three name the same row.
Statement BuildUpdate(const std::string& tableName, const std::string& quote, const std::vector<MapValue>& values,
                      bool postEmptyData, const std::string& reference) {
    Statement statement;
    std::string sets, shownSets;
    const MapValue* firstKey = nullptr;
    const MapValue* lastKey = nullptr;
    for (const MapValue& value : values) {
        // The key's column stays out of the SET list, so the update does not change the order
        // number it searches by. This comes before the TakesPart test, so a key entry counts even
        // when its own text is empty.
        if (value.source == kReferenceSource) {
            if (!firstKey) firstKey = &value;
            lastKey = &value;
            continue;
        }
        if (!TakesPart(value, postEmptyData)) continue;
        Parameter parameter;
        std::string shown;
        if (!MakeParameter(value, parameter, shown, statement.refusal)) return statement;
        std::string column = sqltext::QuoteIdentifier(value.column, quote);
        if (!sets.empty()) {
            sets += ", ";
            shownSets += ", ";
        }
        sets += column + " = ?";
        shownSets += column + " = " + shown;
        statement.parameters.push_back(parameter);
    }
    // The key takes the column of the first ReferenceID entry and the
    // literals (so the type) of the last one.
    if (!firstKey || firstKey->column.empty()) {
        statement.refusal = "No column is mapped to the order number (ReferenceID): the row to update is unknown.";
        return statement;
    }
    // An empty key must not reach the WHERE clause: as text it would match rows with an empty
    // order number, and as a number it would become NULL, which "=" does not match.
    if (reference.empty()) {
        statement.refusal = "The label program's output holds no order number (ReferenceID): the row to update "
                            "is unknown.";
        return statement;
    }
    MapValue key;
    key.source = kReferenceSource;
    key.column = firstKey ? firstKey->column : std::string();
    if (lastKey) {
        key.prefix = lastKey->prefix;
        key.suffix = lastKey->suffix;
        key.sqlType = lastKey->sqlType;
    }
    // The key's value is the `reference` argument, not the text of the map entry.
    key.text = reference;
    Parameter keyParameter;
    std::string shownKey;
    if (!MakeParameter(key, keyParameter, shownKey, statement.refusal)) return statement;
    // Added last because the key's marker stands last, after those of the SET list.
    statement.parameters.push_back(keyParameter);
    // Kept apart as well, since matchSql has a single marker and cannot use the full parameter
    // list.
    statement.key = keyParameter;
    std::string where = " WHERE " + sqltext::QuoteIdentifier(key.column, quote) + " = ";
    statement.matchSql = "SELECT COUNT(*) FROM " + tableName + where + "?";
    statement.sql = "UPDATE " + tableName + " SET " + sets + where + "?";
    statement.display = "UPDATE " + tableName + " SET " + shownSets + where + shownKey;
    return statement;
}

}  // namespace postback
