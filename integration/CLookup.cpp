/*
 * Finds one order in the customer's table by its number and holds the mapped columns as named
 * values. LoadSettings must run first: it fills the field and column lists, which share one index,
 * and learns the key column's literals and the identifier quote. LookupOdbc checks those settings,
 * builds the SELECT, runs it on the session's thread and turns the first row into pairs in
 * m_result. The getters answer from m_result alone, so they tell of the latest lookup and are
 * empty after one that failed.
 */
#include "integration/CLookup.h"

#include "foundation/DebugLog.h"
#include "foundation/TextTrim.h"
#include "framework/Seams.h"
#include "integration/CJuxDataSource.h"
#include "integration/IntegrationSettings.h"
#include "integration/OrderDatabase.h"
#include "integration/ShipmentFieldNames.h"
#include "integration/SqlText.h"

#include <algorithm>
#include <memory>

namespace {

const char kSection[] = "Lookup";
const char kMailClassSection[] = "LookupTransformMailClass";
const char kTrackingTypeSection[] = "LookupTransformTrackingType";
const size_t kRoom = 255;
const int kReturnAddressLines = 6;

// Answers one piece more than there are separators, so never an empty vector: "A||B" gives "A", ""
// and "B", and "A|" gives "A" and "".
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

}  // namespace

CLookup::CLookup() = default;

CLookup::~CLookup() = default;

// The map is filled only inside the callback given to ConnectToTable. If that does not run,
// m_mapCount stays 0 and Refusal keeps LookupOdbc from building a statement out of half-loaded
// settings.
int CLookup::LoadSettings() {
    SettingsFile file(m_iniPath);
    m_mapCount = 0;
    m_identifierQuote.clear();
    m_fields.clear();
    m_columns.clear();
    m_loadFailure.clear();

    m_sourceTable.Read(file, kSection);
    m_lookupField = file.ReadText(kSection, "LookupField", "", kRoom);
    m_useFullName = file.ReadInt(kSection, "UseFullName", 0) != 0;
    m_weightIsInPounds = file.ReadInt(kSection, "WeightIsInPounds", 0) != 0;

    ConnectToTable(file, kSection, "lookup", "CLookup", [&](CJuxDataSource& source) {
        source.GetColumnLiterals(ResolveColumn(source, m_lookupField), m_keyPrefix, m_keySuffix);
        // A prefix set by hand in the file takes the place of the one learned from the source. The
        // outcome decides more than the displayed text: LookupOdbc treats an empty prefix as a
        // numeric key.
        m_keyPrefix = integrationsettings::HandSet(file, kSection, "LookupFieldPrefix",
                                                   integrationsettings::kPrefixSuffixNotSet, m_keyPrefix);
        m_keySuffix = integrationsettings::HandSet(file, kSection, "LookupFieldSuffix",
                                                   integrationsettings::kPrefixSuffixNotSet, m_keySuffix);
        m_mapCount = file.ReadInt(kSection, "MapCount", 0);
        if (m_mapCount < 0) m_mapCount = 0;
        for (int n = 1; n <= m_mapCount; ++n) {
            m_fields.push_back(file.ReadText(kSection, "Field" + std::to_string(n) + "Zarvel", "", kRoom));
            m_columns.push_back(file.ReadText(kSection, "Field" + std::to_string(n) + "Table", "", kRoom));
            // The answer is not kept: the call checks the column while the source is open, and
            // m_columns keeps the spelling of the file.
            ResolveColumn(source, m_columns.back());
        }
    });
    return 1;
}

int CLookup::SaveSettings() {
    SettingsFile file(m_iniPath);
    integrationsettings::SectionWriter section;
    m_sourceTable.Write(section, file, kSection);
    section.Text("LookupField", m_lookupField);
    section.Flag("WeightIsInPounds", m_weightIsInPounds);
    // Written only when on; LoadSettings reads a missing key as 0, so leaving it out means off.
    if (m_useFullName) section.Text("UseFullName", "1");
    m_mapCount = static_cast<int>(m_fields.size());
    section.Int("MapCount", m_mapCount);
    for (int n = 1; n <= m_mapCount; ++n) {
        const std::string column = static_cast<size_t>(n) <= m_columns.size() ? m_columns[n - 1] : std::string();
        section.Text("Field" + std::to_string(n) + "Zarvel", m_fields[n - 1]);
        section.Text("Field" + std::to_string(n) + "Table", column);
    }
    // The whole section is replaced in one write: hand-set keys go with it.
    return section.WriteTo(file, kSection) ? 1 : 0;
}

void CLookup::GetTransformMailClass(std::vector<std::string>& keys, std::vector<std::string>& values) const {
    integrationsettings::ReadTranslations(SettingsFile(m_iniPath), kMailClassSection, keys, values);
}

void CLookup::GetTransformTrackingType(std::vector<std::string>& keys, std::vector<std::string>& values) const {
    integrationsettings::ReadTranslations(SettingsFile(m_iniPath), kTrackingTypeSection, keys, values);
}

bool CLookup::SetTransformMailClass(const std::vector<std::string>& keys,
                                    const std::vector<std::string>& values) const {
    return integrationsettings::WriteTranslations(SettingsFile(m_iniPath), kMailClassSection, keys, values);
}

bool CLookup::SetTransformTrackingType(const std::vector<std::string>& keys,
                                       const std::vector<std::string>& values) const {
    return integrationsettings::WriteTranslations(SettingsFile(m_iniPath), kTrackingTypeSection, keys, values);
}

// Reads the settings file for every value, so a changed translation counts from the next lookup
// without another LoadSettings.
std::string CLookup::Translate(const char* section, const std::string& value) const {
    return integrationsettings::Translate(SettingsFile(m_iniPath), section, value);
}

// Appends without looking for an earlier entry: a field mapped to two columns gets two entries,
// and GetResult answers the first.
void CLookup::AddResult(const std::string& field, const std::string& value) {
    m_result.emplace_back(field, value);
}

// The load failure is tested first, because a failed load can also leave the map empty and would
// then be told as a missing map.
std::string CLookup::Refusal() const {
    if (!m_loadFailure.empty()) return m_loadFailure;
    if (m_mapCount == 0 || m_fields.empty())
        return "The order lookup is not set up: no column of the table is mapped to a shipment field.";
    if (m_lookupField.empty()) return "The order lookup is not set up: no column is mapped to the order number.";
    return std::string();
}

// Works in stages, each of which can end the lookup with false and a text in m_errorText:
// settings, number, connection, statement, query. That text is not cleared on success, so it has a
// meaning only after false.
bool CLookup::LookupOdbc(const std::string& orderNumber) {
    m_result.clear();
    // Settings that could not be read when loaded are read again now.
    if (!m_loadFailure.empty()) LoadSettings();
    const std::string refusal = Refusal();
    if (!refusal.empty()) {
        m_statement.clear();
        m_errorText = refusal;
        WriteDebugLog(("CLookup::LookupOdbc - " + refusal).c_str());
        return false;
    }
    // Only the text up to a NUL is an order number (as typed into the screen).
    const std::string number(orderNumber.c_str());

    // No literal prefix: a numeric column, so only a number is looked up.
    const bool numericKey = m_keyPrefix.empty();
    std::string select = "SELECT ";
    // Columns are selected in map order, so result column i + 1 belongs to m_fields[i]; the row is
    // read by position on that rule.
    for (int i = 0; i < m_mapCount && i < static_cast<int>(m_columns.size()); ++i) {
        if (i > 0) select += ",";
        select += sqltext::QuoteIdentifier(m_columns[i], m_identifierQuote);
    }
    select += " FROM " + m_tableName + " WHERE " + sqltext::QuoteIdentifier(m_lookupField, m_identifierQuote) + " = ";
    // For the log and GetStatement only. The statement that runs is the same text ending in "?",
    // with the number bound, so these literals are not part of it.
    m_statement = select + sqltext::DisplayLiteral(m_keyPrefix, number, m_keySuffix);
    // Checked before connecting, as a text such as "A17" cannot be bound as a number. m_statement
    // is already set, so GetStatement can still show what was refused.
    if (numericKey && !sqltext::IsPlainNumber(number)) {
        m_errorText = "The order number must be a number: \"" + number + "\".";
        return false;
    }

    OrderDatabase database;
    if (!database.Open(m_sourceTable.dataSource, m_sourceTable.username, m_sourceTable.password, m_owner)) {
        m_errorText = database.GetError().empty() ? "Unable to open data source."
                                                  : "Unable to open data source.\n" + database.GetError();
        return false;
    }
    fw::OdbcStatement* statement = database.NewStatement();
    if (!statement) {
        m_errorText = "Unable to create recordset.";
        return false;
    }
    WriteDebugLog(("CLookup::LookupOdbc - " + m_statement).c_str());
    // Everything the driver does runs on the session's thread, within the
    // query time-out; what it reads comes back in `work`.
    struct Work {
        std::string sql, number;
        bool numericKey = false;
        size_t count = 0;
        bool found = false;
        std::string error;
        std::vector<std::string> values, valueErrors;
    };
    // Shared between this method and the callback: should Run give up while the call is still
    // under way, the callback's copy keeps the block alive after this method has returned.
    auto work = std::make_shared<Work>();
    work->sql = select + "?";
    work->number = number;
    work->numericKey = numericKey;
    work->count = static_cast<size_t>(std::min<int>(m_mapCount, static_cast<int>(m_fields.size())));
    const bool answered = database.Run([statement, work] {
        if (!statement->Prepare(work->sql) ||
            !(work->numericKey ? statement->BindNumber(1, work->number) : statement->BindText(1, work->number)) ||
            !statement->Execute()) {
            work->error = statement->GetError();
            return;
        }
        // A false from Fetch means either an error or no row; Failed tells the two apart, so a
        // driver error is not reported as a missing order.
        if (!statement->Fetch()) {
            work->error = statement->Failed() ? statement->GetError() : "No matching records found.";
            return;
        }
        work->found = true;
        work->values.resize(work->count);
        work->valueErrors.resize(work->count);
        // Result columns count from 1. A column that cannot be read is noted and emptied, and the
        // loop goes on, so the other fields still arrive.
        for (size_t i = 0; i < work->count; ++i)
            if (!statement->GetText(static_cast<SQLUSMALLINT>(i + 1), work->values[i])) {
                work->valueErrors[i] = statement->GetError();
                work->values[i].clear();
            }
    });
    // Nothing in work is read on this path, as the thread may still be writing to it.
    if (!answered) {
        m_errorText = database.GetError();
        WriteDebugLog(("CLookup::LookupOdbc - " + m_errorText).c_str());
        return false;
    }
    if (!work->found) {
        m_errorText = work->error;
        return false;
    }

    // The first row only; columns come in map order.
    for (size_t i = 0; i < work->count; ++i) {
        // Told here on the calling thread, not from the session's. The lookup goes on with an
        // empty value for this field and still answers true.
        if (!work->valueErrors[i].empty()) fw::TellOperator(work->valueErrors[i], "Lookup Error", MB_OK);
        // Trimmed before it is translated or split: a fixed-length column pads its text with
        // blanks, which would otherwise become part of the value to translate.
        const std::string value = TrimCharacters(work->values[i], " \t\r\n");
        const std::string& field = m_fields[i];
        if (field == fieldnames::kReturnAddressFull) {
            std::vector<std::string> lines = SplitAt(value, '|');
            lines.resize(kReturnAddressLines);
            for (int n = 1; n <= kReturnAddressLines; ++n) AddResult(fieldnames::ReturnAddress(n), lines[n - 1]);
        } else if (field == fieldnames::kMailClass) {
            AddResult(field, Translate(kMailClassSection, value));
        } else if (field == fieldnames::kTrackingType) {
            AddResult(field, Translate(kTrackingTypeSection, value));
        } else {
            // A weight passes unchanged too: m_weightIsInPounds is not applied here, and the
            // caller can read it with GetWeightIsInPounds.
            AddResult(field, value);
        }
    }
    return true;
}

// An unmapped field and an empty column both answer "", so the caller cannot tell them apart.
std::string CLookup::GetResult(const std::string& field) const {
    for (const auto& entry : m_result)
        if (entry.first == field) return entry.second;
    return std::string();
}

std::string CLookup::GetMailClass() const { return GetResult(fieldnames::kMailClass); }
std::string CLookup::GetTrackingType() const { return GetResult(fieldnames::kTrackingType); }
std::string CLookup::GetGroupCode() const { return GetResult(fieldnames::kGroupCode); }
std::string CLookup::GetValue() const { return GetResult(fieldnames::kValue); }
std::string CLookup::GetDescription() const { return GetResult(fieldnames::kDescription); }
std::string CLookup::GetLength() const { return GetResult(fieldnames::kLength); }
std::string CLookup::GetWidth() const { return GetResult(fieldnames::kWidth); }
std::string CLookup::GetHeight() const { return GetResult(fieldnames::kHeight); }
std::string CLookup::GetWeight() const { return GetResult(fieldnames::kWeight); }
std::string CLookup::GetToName() const { return GetResult(fieldnames::kToName); }
std::string CLookup::GetToLastName() const { return GetResult(fieldnames::kToLastName); }
std::string CLookup::GetToCompany() const { return GetResult(fieldnames::kToCompany); }
std::string CLookup::GetToAddress1() const { return GetResult(fieldnames::kToAddress1); }
std::string CLookup::GetToAddress2() const { return GetResult(fieldnames::kToAddress2); }
std::string CLookup::GetToAddress3() const { return GetResult(fieldnames::kToAddress3); }
std::string CLookup::GetToAddress4() const { return GetResult(fieldnames::kToAddress4); }
std::string CLookup::GetToCity() const { return GetResult(fieldnames::kToCity); }
std::string CLookup::GetToState() const { return GetResult(fieldnames::kToState); }
std::string CLookup::GetToPostalCode() const { return GetResult(fieldnames::kToPostalCode); }
std::string CLookup::GetToCountry() const { return GetResult(fieldnames::kToCountry); }
std::string CLookup::GetToEmail() const { return GetResult(fieldnames::kToEmail); }
std::string CLookup::GetToPhone() const { return GetResult(fieldnames::kToPhone); }
// Filled from the combined address or from columns mapped to single lines; when both are mapped,
// the one earlier in the map wins.
std::string CLookup::GetReturnAddress1() const { return GetResult(fieldnames::ReturnAddress(1)); }
std::string CLookup::GetReturnAddress2() const { return GetResult(fieldnames::ReturnAddress(2)); }
std::string CLookup::GetReturnAddress3() const { return GetResult(fieldnames::ReturnAddress(3)); }
std::string CLookup::GetReturnAddress4() const { return GetResult(fieldnames::ReturnAddress(4)); }
std::string CLookup::GetReturnAddress5() const { return GetResult(fieldnames::ReturnAddress(5)); }
std::string CLookup::GetReturnAddress6() const { return GetResult(fieldnames::ReturnAddress(6)); }
std::string CLookup::GetRubberStamp1() const { return GetResult(fieldnames::RubberStamp(1)); }
std::string CLookup::GetRubberStamp2() const { return GetResult(fieldnames::RubberStamp(2)); }
std::string CLookup::GetRubberStamp3() const { return GetResult(fieldnames::RubberStamp(3)); }
std::string CLookup::GetRubberStamp4() const { return GetResult(fieldnames::RubberStamp(4)); }
std::string CLookup::GetRubberStamp5() const { return GetResult(fieldnames::RubberStamp(5)); }
std::string CLookup::GetRubberStamp6() const { return GetResult(fieldnames::RubberStamp(6)); }
std::string CLookup::GetRubberStamp7() const { return GetResult(fieldnames::RubberStamp(7)); }
std::string CLookup::GetRubberStamp8() const { return GetResult(fieldnames::RubberStamp(8)); }
std::string CLookup::GetRubberStamp9() const { return GetResult(fieldnames::RubberStamp(9)); }
std::string CLookup::GetRubberStamp10() const { return GetResult(fieldnames::RubberStamp(10)); }
