#pragma once
// "Select Mail Classes to Display": which classes the shipping screen lists,
// each shown with its postage for the shipment on screen. Save writes one key
// per listed row into DisplayDomestic or DisplayGlobal at once; Cancel writes
// nothing. The two dialogs differ only in their rows and their rater.
#include "framework/Dialog.h"
#include "setup/MailClassShipTo.h"

#include <string>
#include <vector>

class CSettings;

struct ClassDisplayRow {
    std::string name;
    bool rated;   // priced now; consolidator rows show "0.00"
    bool ticked;
};

class CSelectMailClasses : public fw::Dialog {
protected:
    CSelectMailClasses(int templateId, CSettings* settings, const MailClassShipTo* shipTo, int pounds, int ounces,
                       std::string length, std::string width, std::string height, HWND parent, int daysAdvance);

    bool OnInitDialog() override;
    void OnOK() override;  // Save

    // The rows to list, in order, with their ticks from the settings.
    virtual std::vector<ClassDisplayRow> Rows() const = 0;
    // Prepares a rater for the shipment; Price then answers one class's postage.
    virtual void BeginPricing() = 0;
    virtual std::string Price(const std::string& name) = 0;
    virtual void EndPricing() = 0;
    virtual bool Store(const std::string& name, bool shown) const = 0;

    CSettings* m_settings;
    const MailClassShipTo* m_shipTo;
    int m_pounds;
    int m_ounces;
    std::string m_length, m_width, m_height;
    int m_daysAdvance;
};

class CDomesticRate;
class CInternationalRate;

class CSelectDomesticMailClasses : public CSelectMailClasses {
public:
    CSelectDomesticMailClasses(CSettings* settings, const MailClassShipTo* shipTo, int pounds, int ounces,
                               const std::string& length, const std::string& width, const std::string& height,
                               HWND parent, int daysAdvance);
    ~CSelectDomesticMailClasses() override;

protected:
    std::vector<ClassDisplayRow> Rows() const override;
    void BeginPricing() override;
    std::string Price(const std::string& name) override;
    void EndPricing() override;
    bool Store(const std::string& name, bool shown) const override;
    void OnOK() override { OnSave(); }
    // Save: every row's tick into section DisplayDomestic.
    void OnSave();

private:
    CDomesticRate* m_rater = nullptr;
    bool m_zipRatable = false;
};

class CSelectGlobalMailClasses : public CSelectMailClasses {
public:
    CSelectGlobalMailClasses(CSettings* settings, const MailClassShipTo* shipTo, int pounds, int ounces,
                             const std::string& length, const std::string& width, const std::string& height,
                             HWND parent, int daysAdvance);
    ~CSelectGlobalMailClasses() override;

protected:
    std::vector<ClassDisplayRow> Rows() const override;
    void BeginPricing() override;
    std::string Price(const std::string& name) override;
    void EndPricing() override;
    bool Store(const std::string& name, bool shown) const override;
    void OnOK() override { OnSave(); }
    // Save: every row's tick into section DisplayGlobal.
    void OnSave();

private:
    CInternationalRate* m_rater = nullptr;
};

// The rows' names (tests and the main dialog read them).
const std::vector<std::string>& DomesticDisplayClasses();      // 21
const std::vector<std::string>& DomesticConsolidatorClasses();  // 15
const std::vector<std::string>& GlobalDisplayClasses();        // 14
const std::vector<std::string>& GlobalConsolidatorClasses();    // 3
