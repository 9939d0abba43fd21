#pragma once
// Pulls one order out of the customer's ODBC table by its order number for
// the shipping screen. Configured in section "Lookup" of the settings file:
// data source and login, table, the order-number column and a map from
// columns to shipment fields. The order number travels as a parameter.
#include "integration/OrderTableSettings.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

class CLookup : public OrderTableSettings {
public:
    CLookup();
    virtual ~CLookup();

    // Reads the settings and learns the order-number column's type and the
    // identifier quote from the source. Always answers 1; when the source
    // or its columns could not be read, the next lookup reads them again.
    int LoadSettings();
    // Replaces section "Lookup" in one write (hand-set keys go with it).
    // 1, or 0 when the settings file could not be written.
    int SaveSettings();

    std::string GetLookupField() const { return m_lookupField; }
    void SetLookupField(const std::string& text) { m_lookupField = text; }
    bool GetWeightIsInPounds() const { return m_weightIsInPounds; }
    void SetWeightIsInPounds(bool on) { m_weightIsInPounds = on; }

    void GetTransformMailClass(std::vector<std::string>& keys, std::vector<std::string>& values) const;
    void GetTransformTrackingType(std::vector<std::string>& keys, std::vector<std::string>& values) const;
    // Replace the section in one write; false when it could not be written.
    bool SetTransformMailClass(const std::vector<std::string>& keys, const std::vector<std::string>& values) const;
    bool SetTransformTrackingType(const std::vector<std::string>& keys,
                                  const std::vector<std::string>& values) const;

    // True when a row was found and its mapped columns are held for the
    // getters. A lookup that is not set up (no map, no order-number column)
    // or whose table could not be read is refused with that as error text.
    bool LookupOdbc(const std::string& orderNumber);
    std::string GetErrorText() const { return m_errorText; }

    std::string GetMailClass() const;
    std::string GetTrackingType() const;
    std::string GetGroupCode() const;
    std::string GetValue() const;
    std::string GetDescription() const;
    std::string GetLength() const;
    std::string GetWidth() const;
    std::string GetHeight() const;
    std::string GetWeight() const;
    std::string GetToName() const;
    std::string GetToLastName() const;
    std::string GetToCompany() const;
    std::string GetToAddress1() const;
    std::string GetToAddress2() const;
    std::string GetToAddress3() const;
    std::string GetToAddress4() const;
    std::string GetToCity() const;
    std::string GetToState() const;
    std::string GetToPostalCode() const;
    std::string GetToCountry() const;
    std::string GetToEmail() const;
    std::string GetToPhone() const;
    std::string GetReturnAddress1() const;
    std::string GetReturnAddress2() const;
    std::string GetReturnAddress3() const;
    std::string GetReturnAddress4() const;
    std::string GetReturnAddress5() const;
    std::string GetReturnAddress6() const;
    std::string GetRubberStamp1() const;
    std::string GetRubberStamp2() const;
    std::string GetRubberStamp3() const;
    std::string GetRubberStamp4() const;
    std::string GetRubberStamp5() const;
    std::string GetRubberStamp6() const;
    std::string GetRubberStamp7() const;
    std::string GetRubberStamp8() const;
    std::string GetRubberStamp9() const;
    std::string GetRubberStamp10() const;

    // The value of the first result field of that name; "" when there is none.
    std::string GetResult(const std::string& field) const;
    // The last lookup's statement with the order number filled in, for reading.
    std::string GetStatement() const { return m_statement; }

private:
    std::string Translate(const char* section, const std::string& value) const;
    void AddResult(const std::string& field, const std::string& value);
    // Not empty: why no lookup can be made with the loaded settings.
    std::string Refusal() const;

    std::vector<std::pair<std::string, std::string>> m_result;
    std::string m_statement;
    std::string m_lookupField;
    std::string m_keyPrefix, m_keySuffix;
    std::string m_errorText;
    bool m_weightIsInPounds = false;
};
