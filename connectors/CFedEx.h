#pragma once
// FedEx Ship Manager: reads the shipment being prepared in Ship Manager,
// through its running automation object (the Cafe object) where that is
// allowed and running, otherwise from the screen by version range; hands it
// over when it changed, clears it after a USPS label and types scale weights
// into it.
#include "connectors/CConnector.h"
#include "connectors/CWYVdevice.h"
#include "connectors/FedExCafeDispatch.h"
#include "foundation/FdxConnectorSettings.h"

#include <string>
#include <vector>

class CFedEx;

// The running Cafe object's screen object into `screen`. False when no object
// runs or its screen object cannot be had (then the device's error text says why).
bool GetActiveCafeObject(CFedEx& fedex, CafeDispatch& screen);
// A window's path below its top-level window, as ";"-joined 1-based
// positions, put in front of `path`.
std::string BuildControlPath(HWND window, const std::string& path);
// "checked" when the window's accessible client object is checked, else empty.
std::string ReadCheckStateByAccessibility(HWND window);

// Ship Manager's five reference entries, each routed by its own setting.
enum class FedExReference { DepartmentNotes, CustomerReference, PONumber, Invoice, ShipmentID };

// The prefixes of one generation of 2446 to 2699 screens: main panel,
// reference tab and the two tabs that may carry the e-mail.
struct FedExPanels {
    const char *main, *references, *mail2, *mail3;
};
enum class FedExFamily { From2466, From2469, From2500 };
struct FedExAddressField {
    enum Place { Record, RawZip, Residential } place;
    std::string ShipmentRecord::*field;
    const char* kind;  // "" for the residential check box
    int index;
};
// The reference entries one package layout shows, stored in this order.
struct FedExReferenceValues {
    std::string departmentNotes, customerReference, poNumber, invoice, shipmentId;
};
struct FedExAddressLayout {
    const FedExAddressField* fields;
    int count;
};

class CFedEx : public CConnector, public CWYVdevice {
public:
    enum { Number = 4 };

    CFedEx();
    ~CFedEx() override;

    int Poll(int lastConnector) override;
    void ReadShipment() override;
    std::string GetWindowTitle() override { return m_WindowTitle; }

    void LoadSettings();
    void ClearShipment();
    void WriteWeight(double pounds) override;
    int GetShipManagerVersion();

    const std::string& GetErrorText() const { return m_errorText; }
    void SetErrorText(const std::string& text) { m_errorText = text; }
    static std::string CafeErrorText(const CafeCallResult& failure);

    // Shared toolkit of the readers.
    std::string FindLabelPath(HWND parent, const std::string& label);
    std::string FindControlByLabel(const std::string& label, const std::string& kind, int offset);
    std::string ReadResidentialFlag();
    void ReadDimensions(const std::string& name);
    void ReadService(const std::string& name);
    static std::string CleanCountryName(const std::string& country);
    void ServiceCodeToName();

private:

    void ReadByVersion(int version);

    // The readers by version range; each fills the record and the raw ZIP.
    void ReadBefore2433(int version);
    void ReadFrom2433();
    void ReadFrom2446();
    void ReadFrom2466();
    void ReadFrom2469();
    void ReadFrom2500();
    void ReadFrom2700();
    void ReadFrom2800();
    void ReadFrom3007();
    void ReadFrom3208();
    void ReadFrom3407();
    bool ReadUsingCafeObject();

    // Parts of the readers of 2433 to 2699.
    bool TryPackageLayout2446(int variant, bool contact);
    void ReadAddressPanel(const char* prefix);
    bool TryPackageLayout2466(int variant);
    bool TryPackageLayout2469(int variant);
    bool TryPackageLayout2500(int variant);
    bool TryPackageLayout(const FedExPanels& panels, int variant, FedExFamily family);
    bool ReadAddressPage(const char* prefix, int& page, int& shift);
    void ReadAddressAt(const char* prefix, int panel, const FedExAddressLayout& layout);
    void ReadEmailByProbe(const std::string& probe, const std::string& same, const std::string& other);
    std::string Pick(const std::string& probe, const char* label, const std::string& then,
                     const std::string& otherwise);

    // Parts of the readers of 2700 and later.
    void ReadScreenPages(const char* prefix, const int* pages, int count);
    void ReadScreenPages2700();
    void ReadScreenPages2800();
    void ReadScreenPages3007();
    void ReadByLabels(bool from3407);
    void ReadByLabels3208() { ReadByLabels(false); }
    void ReadByLabels3407() { ReadByLabels(true); }
    void ReadAddressOnPage(const char* prefix, int page);
    void ReadAfterAddress(const char* prefix);
    void ReadPackageScan(const char* prefix);
    void ReadLabelledEmailAndReferences();
    void ReadRatesFrom3007();

    // The rate through Active Accessibility: item 14 of the toolbar's client
    // object, or (extended) item 15, then 16 while the rate is empty.
    void ReadRateByAccessibility(const std::string& path);
    void ReadRateByAccessibilityEx(const std::string& path);
    void ReadRate(const std::string& path, bool extended);

    // The automation object's fields, in their order, then the service name;
    // false at the first call that fails, with `failure` telling how.
    bool ReadCafeFields(CafeDispatch& screen, CafeCallResult& failure);
    void FinishCafeRead(CafeDispatch& screen, bool reportErrors);

    void Read(std::string& field, const std::string& name) { ReadControl(field, name); }  // missing: unchanged
    std::string Text(const std::string& name);  // missing: empty
    std::string CheckState(const std::string& path);
    void StoreReferences(const FedExReferenceValues& values);
    FedExReferenceValues FixedReferences(const char* mainPanel, const char* references);
    void PickNotesAndReference(const char* mainPanel, int otherPanel, FedExReferenceValues& values);
    void StoreReference(const std::string& value, FedExReference entry);
    std::string DefaultCountry() const;
    void ApplyDefaultCountry();
    bool UseCafe() const { return m_references.UseLegacyIntegration == 0; }
    // A failure met while reading: its message box is shown once while the
    // same failure lasts, not on every poll.
    void ShowReadError(const std::string& text, const char* caption);

    // The descendants of a label search root with their texts, listed once
    // per read: every label of a read is looked for in the same screen.
    struct LabelledWindow {
        HWND window;
        std::string text;
    };
    HWND m_labelRoot = nullptr;
    std::vector<LabelledWindow> m_labelWindows;

    FdxConnectorSettings m_references = {};
    double m_lastWeightWritten = 0.0;
    std::string m_rawZip;
    int m_version = 0;             // of the read in progress
    bool m_readIncomplete = false;  // the read stopped half-way: nothing is handed over
    bool m_errorMet = false;        // in the read in progress
    std::string m_shownError;       // the failure last told, until a read goes clean
};
