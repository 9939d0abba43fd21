/*
 * Reads how a shipment is written back to the customer's order table and works out the value for
 * each mapped column. LoadSettings fills six lists that share one index per mapping: source,
 * column, prefix, suffix, SQL type and decimal digits. ValueOf joins them with the text that
 * ValueFor takes from the output document, so LoadSettings must run before it. PrepareRepair uses
 * ValueFor alone and falls back on the settings file when no map is loaded.
 */
#include "integration/CPostBack.h"

#include "foundation/CWYVxml.h"
#include "integration/CJuxDataSource.h"
#include "integration/IntegrationSettings.h"
#include "integration/ShipmentFieldNames.h"

#include <algorithm>
#include <cstdlib>

namespace {

const char kSection[] = "PostBack";
// One mapping is spread over three sections and held together by its number: Field2 names the
// source here and the column in the next section, while Field2Prefix and Field2Suffix stand in the
// override section.
const char kSourceSection[] = "PostBackZarvelField";
const char kColumnSection[] = "PostBackTableField";
const char kOverrideSection[] = "PostBackOverride";
const char kMailClassSection[] = "PostbackTransformMailClass";
const size_t kRoom = 255;

std::string FieldKey(int n, const char* suffix = "") {
    return "Field" + std::to_string(n) + suffix;
}

}  // namespace

CPostBack::CPostBack() = default;

CPostBack::~CPostBack() = default;

// The lists are emptied first, because the callback appends to them. When it does not run the map
// stays empty, though the settings read before it are held.
int CPostBack::LoadSettings() {
    SettingsFile file(m_iniPath);
    m_mapCount = 0;
    m_usePounds = false;
    m_identifierQuote.clear();
    m_fields.clear();
    m_columns.clear();
    m_prefixes.clear();
    m_suffixes.clear();
    m_columnTypes.clear();
    m_columnDigits.clear();
    m_loadFailure.clear();

    m_sourceTable.Read(file, kSection);
    // A missing key gives 30, but a text that does not start with a number gives 0, as atoi
    // reports no error.
    m_timeout = std::atoi(file.ReadText(kSection, "Timeout", "30", kRoom).c_str());
    m_postmarkDateFormat = file.ReadText(kSection, "PostmarkDateFormat", "MM/DD/YYYY", kRoom);
    m_transactionDateFormat = file.ReadText(kSection, "TransactionDateFormat", "MM/DD/YYYY hh:mm:ss", kRoom);
    m_useFullName = file.ReadInt(kSection, "UseFullName", 0) != 0;
    m_usePounds = file.ReadInt(kSection, "UsePounds", 0) != 0;
    m_alwaysInsert = file.ReadInt(kSection, "AlwaysInsert", 0) != 0;
    m_postEmptyData = file.ReadInt(kSection, "PostEmptyData", 1) != 0;

    ConnectToTable(file, kOverrideSection, "post-back", "CPostBack", [&](CJuxDataSource& source) {
        m_mapCount = std::max(0, file.ReadInt(kSection, "MapCount", 0));
        for (int n = 1; n <= m_mapCount; ++n) {
            std::string column = file.ReadText(kColumnSection, FieldKey(n), "", kRoom);
            m_fields.push_back(file.ReadText(kSourceSection, FieldKey(n), "", kRoom));
            m_columns.push_back(column);
            // A column the table lacks is told as missing before any run.
            std::string prefix, suffix;
            // The starting values stand for "not known": 0 is ODBC's unknown type, and -1 cannot
            // be mistaken for a column without decimals. ValueOf uses the same two for an index
            // past the lists.
            SQLSMALLINT type = 0;
            int digits = -1;
            const std::string actual = ResolveColumn(source, column);
            source.GetColumnLiterals(actual, prefix, suffix);
            source.GetColumnType(actual, type);
            source.GetColumnDecimalDigits(actual, digits);
            m_prefixes.push_back(integrationsettings::HandSet(file, kOverrideSection, FieldKey(n, "Prefix"),
                                                              integrationsettings::kPrefixSuffixNotSet, prefix));
            m_suffixes.push_back(integrationsettings::HandSet(file, kOverrideSection, FieldKey(n, "Suffix"),
                                                              integrationsettings::kPrefixSuffixNotSet, suffix));
            // Each list gets an entry even for a column the table lacks, or the later mappings
            // would slip to a wrong index.
            m_columnTypes.push_back(type);
            m_columnDigits.push_back(digits);
        }
    });
    return 1;
}

int CPostBack::SaveSettings() {
    SettingsFile file(m_iniPath);
    integrationsettings::SectionWriter section, sources, columns;
    m_sourceTable.Write(section, file, kSection);
    section.Int("Timeout", m_timeout);
    section.Text("PostmarkDateFormat", m_postmarkDateFormat);
    section.Text("TransactionDateFormat", m_transactionDateFormat);
    section.Flag("UseFullName", m_useFullName);
    section.Flag("UsePounds", m_usePounds);
    section.Flag("AlwaysInsert", m_alwaysInsert);
    section.Flag("PostEmptyData", m_postEmptyData);
    m_mapCount = static_cast<int>(m_fields.size());
    section.Int("MapCount", m_mapCount);
    for (int n = 1; n <= m_mapCount; ++n) {
        sources.Text(FieldKey(n), m_fields[n - 1]);
        columns.Text(FieldKey(n), static_cast<size_t>(n) <= m_columns.size() ? m_columns[n - 1] : "");
    }
    // Each section replaced in one write; the overrides and the mail-class
    // translations stay as they are.
    bool written = section.WriteTo(file, kSection);
    // WriteTo stands before && so that it runs even after an earlier failure. A 0 therefore means
    // at least one section was not written, while the others may have been.
    written = sources.WriteTo(file, kSourceSection) && written;
    written = columns.WriteTo(file, kColumnSection) && written;
    return written ? 1 : 0;
}

void CPostBack::PrepareRepair(const std::string& outputText) {
    // Starts from a blank record, so nothing of an earlier shipment stays. Output that does not
    // load leaves just the reference.
    m_repair = postback::Repair();
    m_repair.reference = m_reference;
    CWYVxml output;
    if (!output.Load(outputText)) return;
    m_repair.tracking = output.GetTagText(fieldnames::kPIC, 1);
    m_repair.postage = output.GetTagText(fieldnames::kFinalPostage, 1);
    std::vector<std::string> sources = m_fields, columns = m_columns;
    if (sources.empty()) {
        // The map is loaded only with the table's columns: take it from the file.
        SettingsFile file(m_iniPath);
        const int count = file.ReadInt(kSection, "MapCount", 0);
        for (int n = 1; n <= count; ++n) {
            sources.push_back(file.ReadText(kSourceSection, FieldKey(n), "", kRoom));
            columns.push_back(file.ReadText(kColumnSection, FieldKey(n), "", kRoom));
        }
    }
    for (size_t i = 0; i < sources.size(); ++i) {
        const std::string column = i < columns.size() ? columns[i] : std::string();
        // A mapping without a column is listed under its source name. ValueFor is enough here, as
        // the literals and types that ValueOf adds may not be loaded.
        m_repair.values.emplace_back(column.empty() ? sources[i] : column,
                                     ValueFor(sources[i], column, output, outputText).text);
    }
}

void CPostBack::GetTransformMailClass(std::vector<std::string>& keys, std::vector<std::string>& values) const {
    integrationsettings::ReadTranslations(SettingsFile(m_iniPath), kMailClassSection, keys, values);
}

bool CPostBack::SetTransformMailClass(const std::vector<std::string>& keys,
                                      const std::vector<std::string>& values) const {
    return integrationsettings::WriteTranslations(SettingsFile(m_iniPath), kMailClassSection, keys, values);
}

// The key of the translation is the display name built from token and package type, not the token
// itself. An empty token stays empty and is not looked up.
std::string CPostBack::TransformMailClass(const std::string& token, const std::string& packageType) const {
    if (token.empty()) return std::string();
    return integrationsettings::Translate(SettingsFile(m_iniPath), kMailClassSection,
                                          postback::MailClassDisplayName(token, packageType));
}

std::string CPostBack::FormatPostmarkDate(const std::string& yyyymmdd) const {
    return postback::FormatPostmarkDate(m_postmarkDateFormat, yyyymmdd);
}

std::string CPostBack::FormatTransactionDateTime(const std::string& yyyymmddhhmmss) const {
    return postback::FormatTransactionDateTime(m_transactionDateFormat, yyyymmddhhmmss);
}

// Converts whatever m_usePounds says; ValueFor makes that choice.
std::string CPostBack::FormatWeight(const std::string& ounces) const {
    return postback::FormatWeightPounds(ounces);
}

postback::MapValue CPostBack::ValueOf(size_t index, CWYVxml& output, const std::string& outputText) const {
    postback::MapValue value = ValueFor(index < m_fields.size() ? m_fields[index] : std::string(),
                                        index < m_columns.size() ? m_columns[index] : std::string(), output,
                                        outputText);
    value.prefix = index < m_prefixes.size() ? m_prefixes[index] : std::string();
    value.suffix = index < m_suffixes.size() ? m_suffixes[index] : std::string();
    value.sqlType = index < m_columnTypes.size() ? m_columnTypes[index] : 0;
    value.decimalDigits = index < m_columnDigits.size() ? m_columnDigits[index] : -1;
    return value;
}

// Exact source names are tried first, then the literal prefix; what is left is taken as a tag name
// in the output.
postback::MapValue CPostBack::ValueFor(const std::string& sourceName, const std::string& column, CWYVxml& output,
                                       const std::string& outputText) const {
    postback::MapValue value;
    value.source = sourceName;
    value.column = column;
    const std::string& source = value.source;
    // The closing NUL counts in sizeof, so 1 is taken off: a prefix of four characters has sizeof
    // 5 and length 4. The constant must stay an array, as a pointer's sizeof is not the length.
    const size_t literalLength = sizeof fieldnames::kLiteralSourcePrefix - 1;
    if (source == fieldnames::kFullXml) {
        value.text = outputText;
    } else if (source == fieldnames::kMailClass) {
        value.text = TransformMailClass(output.GetTagText(fieldnames::kMailClass, 1),
                                        output.GetTagText(fieldnames::kPackageType, 1));
    } else if (source == fieldnames::kWeightOz) {
        value.text = output.GetTagText(source, 1);
        // A missing weight stays empty and is not passed on for conversion.
        if (!value.text.empty() && m_usePounds) value.text = FormatWeight(value.text);
    } else if (source == fieldnames::kPostmarkDate) {
        std::string digits = output.GetTagText(source, 1);
        if (!digits.empty()) {
            value.text = FormatPostmarkDate(digits);
            // Both forms are kept, the formatted text and the parsed parts. When the digits cannot
            // be parsed hasParts is false and the text remains.
            value.hasParts = postback::ParsePostmarkDate(digits, value.parts);
        }
    } else if (source == fieldnames::kTransactionDateTime) {
        std::string digits = output.GetTagText(source, 1);
        if (!digits.empty()) {
            value.text = FormatTransactionDateTime(digits);
            value.hasParts = postback::ParseTransactionDateTime(digits, value.parts);
        }
    } else if (source.compare(0, literalLength, fieldnames::kLiteralSourcePrefix) == 0) {
        // The rest of the name is the value itself and the output is not consulted; nothing after
        // the prefix gives an empty text.
        value.text = source.substr(literalLength);
    } else {
        value.text = output.GetTagText(source, 1);
    }
    return value;
}
