#pragma once
// Writes each printed shipment's result into one table of the customer's
// ODBC database: one INSERT, or one UPDATE of the row of the shipment's
// order. Configured in section "PostBack" and its map sections of the
// settings file; values come from the label program's output file and
// travel as parameters.
#include "integration/OrderTableSettings.h"
#include "integration/PostBackRepairText.h"
#include "integration/PostBackStatement.h"

#include <windows.h>

#include <string>
#include <vector>

class CWYVxml;
class OrderDatabase;

class CPostBack : public OrderTableSettings {
public:
    CPostBack();
    virtual ~CPostBack();

    // Always answers 1; when the source or its columns could not be read,
    // the next run reads them again.
    int LoadSettings();
    // Replaces each post-back section in one write; 1, or 0 when the
    // settings file could not be written.
    int SaveSettings();

    std::string GetPostmarkDateFormat() const { return m_postmarkDateFormat; }
    std::string GetTransactionDateFormat() const { return m_transactionDateFormat; }
    void SetPostmarkDateFormat(const std::string& text) { m_postmarkDateFormat = text; }
    void SetTransactionDateFormat(const std::string& text) { m_transactionDateFormat = text; }
    int GetTimeout() const { return m_timeout; }
    void SetTimeout(int seconds) { m_timeout = seconds; }
    bool GetAlwaysInsert() const { return m_alwaysInsert; }
    void SetAlwaysInsert(bool on) { m_alwaysInsert = on; }
    bool GetUsePounds() const { return m_usePounds; }
    void SetUsePounds(bool on) { m_usePounds = on; }
    bool GetPostEmptyData() const { return m_postEmptyData; }

    void GetTransformMailClass(std::vector<std::string>& keys, std::vector<std::string>& values) const;
    // Replaces the section in one write; false when it could not be written.
    bool SetTransformMailClass(const std::vector<std::string>& keys, const std::vector<std::string>& values) const;

    // Posts one output file's text. Every failure is told in a "Post Back
    // Error" box that says the label was printed and gives the order, the
    // tracking number, the postage and every mapped value for entering them
    // by hand; true when the statement reached a row (an update whose row
    // already held these values included). A post-back that cannot be
    // correct (no map, no order number to update by, a table whose columns
    // could not be read or lacks a mapped one) is refused before the
    // database. The statement runs in a transaction that is committed only
    // when the database took every value as it was sent (nothing cut,
    // rounded or clamped). Every attempt is appended to "postback.log".
    bool Run(const std::string& outputText);
    // Build the statement from an output text; empty when it cannot be built
    // (told in a box).
    void BuildInsert(const std::string& outputText);
    void BuildUpdate(const std::string& outputText);
    // The last statement built, values filled in for reading.
    std::string GetStatement() const { return m_statement; }

    // The display name of a mail-class token with its package type, then
    // translated through section "PostbackTransformMailClass".
    std::string TransformMailClass(const std::string& token, const std::string& packageType) const;
    std::string FormatPostmarkDate(const std::string& yyyymmdd) const;
    std::string FormatTransactionDateTime(const std::string& yyyymmddhhmmss) const;
    std::string FormatWeight(const std::string& ounces) const;

    // The value map entry `index` takes from a loaded output file.
    postback::MapValue ValueOf(size_t index, CWYVxml& output, const std::string& outputText) const;

private:
    postback::MapValue ValueFor(const std::string& source, const std::string& column, CWYVxml& output,
                                const std::string& outputText) const;
    bool Build(const std::string& outputText, bool insert);
    // The box and the log entry of a failed attempt.
    void Fail(const std::string& reason, bool outcomeUnknown = false);
    // What the box and the log give for entering the result by hand: the
    // map's values, from the settings file when the map could not be loaded.
    void PrepareRepair(const std::string& outputText);
    // Not empty: why no post-back can be made with the loaded settings.
    std::string Refusal() const;
    // Not empty: why the statement's result cannot stand (rolled back).
    std::string Execute(OrderDatabase& database, bool& answered);

    std::string m_statement;
    postback::Statement m_built;
    std::string m_reference;  // the order the last built statement is for
    postback::Repair m_repair;
    std::string m_postmarkDateFormat;
    std::string m_transactionDateFormat;
    bool m_usePounds = false;
    bool m_alwaysInsert = false;
    bool m_postEmptyData = true;
    int m_timeout = 30;
    std::vector<std::string> m_prefixes, m_suffixes;
    std::vector<int> m_columnTypes;
    std::vector<int> m_columnDigits;  // -1 where the driver did not say
};
