/*
 * Builds the XML text of the rate and clear requests in memory. The rate request runs through one
 * table of fields, then the weight, then a second table, so the order of the table rows is the
 * order of the elements in the file. Record texts pass through Element, which escapes them and
 * ends the line. The weight is first reduced to a number and written anew with four decimals.
 */
#include "connectors/ExchangeFileText.h"

#include "framework/Format.h"

#include <cctype>
#include <cstdlib>

namespace {

const char kLineEnd[] = "\r\n";
const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Only the text is escaped. The name goes in as given and must already be a valid element name.
std::string Element(const char* name, const std::string& text) {
    return fw::Format("<%s>%s</%s>", name, EscapeXmlText(text).c_str(), name) + kLineEnd;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Goes over the input once and never rescans its output, so text that already holds "&lt;" becomes
// "&amp;lt;" and reads back exactly as it was. Quotes can stay, because the result is placed
// between tags and not in an attribute.
std::string EscapeXmlText(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// Marks out the number by hand and converts just that part: for " 12.5 lb" the scan starts at
// index 1 and passes "12.5" on.
double ReadLeadingDecimal(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Digits on both sides of the point share one count, so "5." and ".5" are numbers while "."
    // and "-" give 0.
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // j looks ahead and i moves only if a digit is found: "2.5e3" gives 2500, while "2.5e" and
        // "2.5e+" stay 2.5.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    // Forms that strtod would accept by itself, such as "inf" or "0x10", don't reach it whole: the
    // first gives 0 by the digit count, the second is cut to "0".
    return std::strtod(text.substr(start, i - start).c_str(), nullptr);
}

std::string BuildRateRequestText(const ShipmentRecord& r, int connectorNumber) {
    std::string text = std::string(kDeclaration) + kLineEnd + "<QUENLOFTSHIPPERDATA VERSION=\"2\">" + kLineEnd;
    const struct {
        const char* element;
        const std::string& value;
    } leading[] = {
        {"TOCOMPANY", r.Company},         {"TONAME", r.Name},
        {"TOADDRESS1", r.Address1},       {"TOADDRESS2", r.Address2},
        {"TOADDRESS3", r.Address3},       {"TOCITY", r.City},
        {"TOSTATE", r.State},             {"TOPOSTALCODE", r.PostalCode},
        {"TOZIP4", r.Zip4},               {"TOCOUNTRY", r.Country},
        {"TORESIDENTIAL", r.Residential}, {"VALUE", r.Value},
        {"COSTCENTER", r.CostCenter},     {"DESCRIPTION", r.Description},
        {"REFERENCEID", r.ReferenceID},   {"TOEMAIL", r.Email},
        {"TOPHONE", r.Phone},             {"RUBBERSTAMP1", r.RubberStamp1},
        {"RUBBERSTAMP2", r.RubberStamp2}, {"RUBBERSTAMP3", r.RubberStamp3},
        {"RUBBERSTAMP4", r.RubberStamp4}, {"RUBBERSTAMP5", r.RubberStamp5},
        {"RUBBERSTAMP6", r.RubberStamp6}, {"RUBBERSTAMP7", r.RubberStamp7},
        {"RUBBERSTAMP8", r.RubberStamp8}, {"RUBBERSTAMP9", r.RubberStamp9},
        {"RUBBERSTAMP10", r.RubberStamp10},
    };
    for (const auto& e : leading) text += Element(e.element, e.value);
    // "12.5 lb" is written as 12.5000, and a weight without a leading number as 0.0000.
    text += Element("WEIGHT", fw::Format("%.4f", ReadLeadingDecimal(r.Weight)));
    // r.Value goes out a second time here, as DECLAREDVALUE besides the VALUE in the first table.
    const struct {
        const char* element;
        const std::string& value;
    } trailing[] = {
        {"LENGTH", r.Length},          {"WIDTH", r.Width},          {"HEIGHT", r.Height},
        {"DECLAREDVALUE", r.Value},    {"CONNECTORSERVICE", r.Service}, {"CONNECTORRATE", r.Rate},
        {"CONNECTORBILLING", r.Billing},
    };
    for (const auto& e : trailing) text += Element(e.element, e.value);
    text += fw::Format("<CONNECTOR>%d</CONNECTOR>", connectorNumber) + kLineEnd;
    text += Element("COMMAND", "Rate");
    text += Element("CURRENTPACKAGE", r.CurrentPackage);
    text += Element("PACKAGECOUNT", r.PackageCount);
    text += std::string("</QUENLOFTSHIPPERDATA>") + kLineEnd;
    return text;
}

std::string BuildClearRequestText() {
    return std::string(kDeclaration) + kLineEnd + "<QUENLOFTSHIPPERDATA>" + kLineEnd + Element("COMMAND", "Clear") +
           "</QUENLOFTSHIPPERDATA>" + kLineEnd;
}
