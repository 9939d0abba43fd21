/*
 * Builds the pieces of SQL and connection text that need quoting, and examines numbers given as
 * text. Table names pass through QuoteIdentifier, which shares DoubleEach with DisplayLiteral;
 * connection strings have their own brace rule in ConnectionAttribute.
 */
#include "integration/SqlText.h"

#include <cctype>

namespace sqltext {
namespace {

// `text` with every `mark` in it doubled; `mark` not empty.
std::string DoubleEach(const std::string& text, const std::string& mark) {
    std::string doubled;
    for (size_t at = 0; at < text.size();) {
        if (text.compare(at, mark.size(), mark) == 0) {
            doubled += mark + mark;
            at += mark.size();
        } else {
            doubled += text[at++];
        }
    }
    return doubled;
}

}  // namespace

std::string QuoteIdentifier(const std::string& name, const std::string& quote) {
    if (quote.empty() || quote == " ") return quote + name + quote;
    return quote + DoubleEach(name, quote) + quote;
}

// A catalog without a schema is dropped, giving the bare quoted table.
std::string TableName(const std::string& quote, bool useFullName, const std::string& catalog,
                      const std::string& schema, const std::string& table) {
    if (useFullName && !schema.empty()) {
        std::string name = QuoteIdentifier(schema, quote) + "." + QuoteIdentifier(table, quote);
        return catalog.empty() ? name : QuoteIdentifier(catalog, quote) + "." + name;
    }
    return QuoteIdentifier(table, quote);
}

// Accepts "-5", ".5" and "5."; refuses "", "-", "." and "1e3".
bool IsPlainNumber(const std::string& text) {
    size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    bool digit = false, point = false;
    for (; at < text.size(); ++at) {
        unsigned char c = static_cast<unsigned char>(text[at]);
        if (std::isdigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// Expects text that passed IsPlainNumber. In "0.5730" the point is at index 1 and the last nonzero
// digit at 4, giving 3; in "8.00" the search stops at the point itself, giving 0.
int DecimalPlaces(const std::string& plainNumber) {
    const size_t point = plainNumber.find('.');
    if (point == std::string::npos) return 0;
    const size_t last = plainNumber.find_last_not_of('0');
    return last == std::string::npos || last <= point ? 0 : static_cast<int>(last - point);
}

std::string DisplayLiteral(const std::string& prefix, const std::string& value, const std::string& suffix) {
    if (prefix.empty()) return value + suffix;
    return prefix + DoubleEach(value, prefix) + suffix;
}

// Blanks at either end also call for braces. The value "a}b" under PWD becomes "PWD={a}}b};".
std::string ConnectionAttribute(const std::string& key, const std::string& value) {
    // The characters a connection string gives a meaning to.
    static const char kSpecial[] = "[]{}(),;?*=!@";
    bool brace = value.find_first_of(kSpecial) != std::string::npos ||
                 (!value.empty() && (std::isspace(static_cast<unsigned char>(value.front())) ||
                                     std::isspace(static_cast<unsigned char>(value.back()))));
    if (!brace) return key + "=" + value + ";";
    std::string braced = "{";
    for (char c : value) {
        braced += c;
        if (c == '}') braced += '}';
    }
    return key + "=" + braced + "};";
}

// A password without a user is left out.
std::string ConnectionString(const std::string& dataSource, const std::string& user, const std::string& password) {
    std::string text = ConnectionAttribute("DSN", dataSource);
    if (!user.empty()) {
        text += ConnectionAttribute("UID", user);
        if (!password.empty()) text += ConnectionAttribute("PWD", password);
    }
    return text;
}

}  // namespace sqltext
