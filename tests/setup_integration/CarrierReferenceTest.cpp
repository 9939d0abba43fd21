// "Configure UPS" and "Configure FedEx": the reference lists, the stored
// keys shown, and Save writing the carrier's section alone.
#include "setup/CConfigureFdxDlg.h"
#include "setup/CConfigureUpsDlg.h"
#include "setup/OrderFieldNames.h"

#include "resources/IntegrationSetupDialogIds.h"
#include "tests/setup_support/SetupTestSupport.h"

namespace {

// Runs the same checks over two carrier dialogs by looping through a table that gives each one's
// section, caption, lists and factory. A test writes an ini, opens the dialog from the table,
// picks entries by list position and then compares the parsed file and a named event with what is
// expected. The five list positions tie everything together: the arrays of stored keys, shown
// texts and chosen entries are indexed the same way as the carrier's lists. This table holds the
// expected entries of each list, with the blank one first.
const std::vector<std::string> kItems = {"",
                                         "Group Code",
                                         "Description",
                                         "Order Number",
                                         "Rubber Stamp 1",
                                         "Rubber Stamp 2",
                                         "Rubber Stamp 3",
                                         "Rubber Stamp 4",
                                         "Rubber Stamp 5",
                                         "Rubber Stamp 6",
                                         "Rubber Stamp 7",
                                         "Rubber Stamp 8",
                                         "Rubber Stamp 9",
                                         "Rubber Stamp 10"};

// One carrier dialog: its section, its lists with their keys in record order.
struct Carrier {
    // Used for the trace and for the branches that treat one carrier differently, so those
    // comparisons must follow if it is changed.
    const char* name;
    const char* section;
    const char* caption;
    // Control id and ini key of each list. The tests index the first five entries, so a carrier
    // needs at least five.
    std::vector<std::pair<int, const char*>> lists;
    // Returns the base class pointer, which lets one loop handle two unrelated dialog types.
    std::function<std::unique_ptr<fw::Dialog>(CSettings*)> make;
};

// Built on the first call and kept for the whole run, so the references held by the loops stay
// valid.
const std::vector<Carrier>& Carriers() {
    static const std::vector<Carrier> carriers = {
        {"UPS", "Connector-Ups", "Configure UPS",
         {{IDC_UPS_REFERENCE1, "Reference1"},
          {IDC_UPS_REFERENCE2, "Reference2"},
          {IDC_UPS_REFERENCE3, "Reference3"},
          {IDC_UPS_REFERENCE4, "Reference4"},
          {IDC_UPS_REFERENCE5, "Reference5"}},
         [](CSettings* s) { return std::make_unique<CConfigureUpsDlg>(s); }},
        {"FedEx", "Connector-Fdx", "Configure FedEx",
         {{IDC_FDX_DEPARTMENT_NOTES, "DepartmentNotes"},
          {IDC_FDX_CUSTOMER_REFERENCE, "CustomerReference"},
          {IDC_FDX_PO_NUMBER, "PONumber"},
          {IDC_FDX_INVOICE_NUMBER, "InvoiceNumber"},
          {IDC_FDX_SHIPMENT_ID, "ShipmentID"}},
         [](CSettings* s) { return std::make_unique<CConfigureFdxDlg>(s); }},
    };
    return carriers;
}

std::string Caption(HWND window) {
    char text[128] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

class CarrierReference : public SetupDialogTest {
protected:
    // Assigning the new dialog releases the one from the previous pass of the loop.
    HWND Open(const Carrier& carrier) {
        m_dialog = carrier.make(&m_settings);
        EXPECT_TRUE(m_dialog->Create());
        return m_dialog->Handle();
    }
    IniContent::mapped_type Section(const char* name) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        return ParseIni(IniText())[lower];
    }
    std::unique_ptr<fw::Dialog> m_dialog;
};

// Holds the event open during a test, so a set made by the dialog is still there to be seen after
// the dialog has closed its own handle. CreateEvent returns the existing object, in whatever state
// it is, when the name is already in use; the reset gives a known start.
struct WatchedEvent {
    WatchedEvent() : handle(CreateEventA(nullptr, TRUE, FALSE, "Local\\QuenloftShipperConnectorEvent")) {
        ResetEvent(handle);
    }
    ~WatchedEvent() { CloseHandle(handle); }
    // A zero timeout polls without waiting, and a manual-reset event stays set after the check.
    bool IsSet() const { return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0; }
    HANDLE handle;
};

}  // namespace

TEST(OrderFieldNames, KeyAndItemConversions) {
    // Keys and shown texts differ in more than spacing, as with CostCenter and "Group Code", so
    // both directions are checked on the same pairs.
    const std::pair<const char*, const char*> pairs[] = {
        {"", ""},
        {"CostCenter", "Group Code"},
        {"Description", "Description"},
        {"ReferenceID", "Order Number"},
        {"RubberStamp1", "Rubber Stamp 1"},
        {"RubberStamp10", "Rubber Stamp 10"},
    };
    for (const auto& [key, shown] : pairs) {
        EXPECT_EQ(shown, OrderFieldKeyToDisplay(key));
        EXPECT_EQ(key, OrderFieldDisplayToKey(shown));
    }
    EXPECT_EQ(kItems, OrderFieldItems());
}

TEST_F(CarrierReference, ShowsTheStoredKeys) {
    for (const Carrier& carrier : Carriers()) {
        SCOPED_TRACE(carrier.name);
        // The slots cover an ordinary key, the two-digit stamp, an empty key, a key that is no
        // order field ("Weight") and one whose text differs from its key.
        const char* stored[] = {"RubberStamp1", "RubberStamp10", "", "Weight", "CostCenter"};
        const char* shown[] = {"Rubber Stamp 1", "Rubber Stamp 10", "", "", "Group Code"};
        std::string ini = std::string("[") + carrier.section + "]\nUseLegacyIntegration=1\n";
        for (size_t i = 0; i < 5; ++i) ini += std::string(carrier.lists[i].second) + "=" + stored[i] + "\n";
        UseIni(ini);
        HWND hwnd = Open(carrier);
        EXPECT_EQ(carrier.caption, Caption(hwnd));
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(kItems, ListItems(hwnd, carrier.lists[i].first));
            EXPECT_EQ(shown[i], ChosenText(hwnd, carrier.lists[i].first)) << carrier.lists[i].second;
        }
        // A key outside the vocabulary leaves the list without a selection.
        EXPECT_EQ(CB_ERR, SendDlgItemMessageA(hwnd, carrier.lists[3].first, CB_GETCURSEL, 0, 0));
        // An empty key selects the blank first entry. The chosen text is empty for slots 2 and 3
        // alike, so the selection index is what tells them apart.
        EXPECT_EQ(0, SendDlgItemMessageA(hwnd, carrier.lists[2].first, CB_GETCURSEL, 0, 0));
        if (std::string(carrier.name) == "FedEx") {
            EXPECT_TRUE(IsChecked(hwnd, IDC_FDX_LEGACY));
        }
        m_dialog->Destroy();
    }
}

TEST_F(CarrierReference, SaveWritesTheSectionAloneAndTellsTheConnectorThread) {
    for (const Carrier& carrier : Carriers()) {
        SCOPED_TRACE(carrier.name);
        // Created anew in each pass, so the set made by the first carrier's save cannot satisfy
        // the check for the second.
        WatchedEvent event;
        const bool ups = std::string(carrier.name) == "UPS";
        std::string ini = "[Setup]\nOriginZip=98101\n[Connectors]\nUPS=0\n[Connector-Ups]\nClearDelay=9000\n"
                          "FocusDelay=250\n";
        // Puts an unknown key into list 3 of the carrier under test. The blank chosen there below
        // must replace it with an empty value.
        if (ups) ini += "Reference4=Weight\n";
        ini += "[Connector-Fdx]\nUseLegacyIntegration=1\n";
        if (!ups) ini += "InvoiceNumber=Weight\n";
        UseIni(ini);
        // The main dialog's object holds a change not yet saved: not written here.
        m_settings.SetConnectorUPS(1);
        // Read from the file, not from the settings object, so UPS is still 0 here and must be 0
        // after the save.
        IniContent expected = ParseIni(IniText());
        HWND hwnd = Open(carrier);
        const char* chosen[] = {"Group Code", "", "Rubber Stamp 10", "", "Order Number"};
        const char* keys[] = {"CostCenter", "", "RubberStamp10", "", "ReferenceID"};
        for (size_t i = 0; i < 5; ++i) ASSERT_TRUE(Choose(hwnd, carrier.lists[i].first, chosen[i]));
        // The box starts ticked from the stored 1, so one click makes the expected 0.
        if (std::string(carrier.name) == "FedEx") Click(hwnd, IDC_FDX_LEGACY);
        Click(hwnd, IDOK);
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ(IDOK, m_dialog->GetResult());
        EXPECT_TRUE(event.IsSet());

        // Built from nothing and swapped in whole, so a key too many in the carrier's section
        // fails as well as one too few. The other carrier's section stays as read: in the FedEx
        // pass ClearDelay must still be 9000.
        IniContent::mapped_type section;
        for (size_t i = 0; i < 5; ++i) {
            std::string key = carrier.lists[i].second;
            for (char& c : key) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
            section[key] = keys[i];
        }
        if (std::string(carrier.name) == "UPS") {
            section["cleardelay"] = "5000";  // read as at most 5000, written back so
            section["focusdelay"] = "250";
            expected["connector-ups"] = section;
        } else {
            section["uselegacyintegration"] = "0";
            expected["connector-fdx"] = section;
        }
        EXPECT_EQ("", DescribeDifferences(expected, ParseIni(IniText())));
    }
}

TEST_F(CarrierReference, CancelWritesNothingAndSetsNoEvent) {
    for (const Carrier& carrier : Carriers()) {
        SCOPED_TRACE(carrier.name);
        WatchedEvent event;
        UseIni(std::string("[") + carrier.section + "]\n" + carrier.lists[0].second + "=Description\n");
        const std::string before = IniText();
        HWND hwnd = Open(carrier);
        // Changes the selection first, so that Cancel has something to discard; if the entry
        // cannot be chosen the test ends here.
        ASSERT_TRUE(Choose(hwnd, carrier.lists[0].first, "Rubber Stamp 4"));
        Click(hwnd, IDCANCEL);
        EXPECT_EQ(IDCANCEL, m_dialog->GetResult());
        EXPECT_EQ(before, IniText());
        EXPECT_FALSE(event.IsSet());
    }
}
