// "Setup Integration": the switches as stored, what Save writes, the
// Configure buttons and the connector events after OK.
#include "setup/CSetupIntegration.h"

#include "resources/IntegrationSetupDialogIds.h"
#include "tests/setup_support/SetupTestSupport.h"

namespace {

// Drives the integration dialog from stored switches to saved ones: a test writes the [Connectors]
// section, opens the dialog through the fixture, clicks its boxes and radios and then reads back
// the controls, the file or two named events. Lookup and post back are each a box plus two radios,
// which the tests expect to be stored as one mode: 0 for off, 1 for database and 2 for XML.
// Dialogs opened by the Configure buttons are answered by script steps that must be queued before
// the click.
class IntegrationSetup : public SetupDialogTest {
protected:
    HWND Open() {
        m_dialog = std::make_unique<CSetupIntegration>(&m_settings);
        EXPECT_TRUE(m_dialog->Create());
        return m_dialog->Handle();
    }
    std::unique_ptr<CSetupIntegration> m_dialog;
};

std::string Caption(HWND window) {
    char text[128] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// A named event as the worker threads hold it; reset so a set shows.
struct WatchedEvent {
    // Manual-reset, so a set lasts until it is reset. The reset also clears a state left in an
    // event that already existed under this name.
    explicit WatchedEvent(const char* name) : handle(CreateEventA(nullptr, TRUE, FALSE, name)) { ResetEvent(handle); }
    ~WatchedEvent() { CloseHandle(handle); }
    // Polls with no wait and leaves the state as it was.
    bool IsSet() const { return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0; }
    HANDLE handle;
};

// A stored mode with the state expected of the link's box and of its two radios.
struct ModeCase {
    const char* stored;
    bool on, database, xml;
};

}  // namespace

TEST_F(IntegrationSetup, ShowsTheStoredSwitchesAndModes) {
    // Any mode but 1 and 2 shows the link off with "XML" on.
    const ModeCase cases[] = {
        {"0", false, false, true}, {"1", true, true, false}, {"2", true, false, true}, {"7", false, false, true}};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.stored);
        // Both links get the same mode, so one row of the table checks the two of them.
        UseIni(std::string("[Connectors]\nUPS=0\nFDX=1\nCS=0\nLookup=") + c.stored + "\nPostBack=" + c.stored + "\n");
        HWND hwnd = Open();
        EXPECT_EQ("Setup Integration", Caption(hwnd));
        EXPECT_FALSE(IsChecked(hwnd, IDC_INTEGRATION_UPS));
        EXPECT_FALSE(IsEnabled(hwnd, IDC_INTEGRATION_CONFIGURE_UPS));
        EXPECT_TRUE(IsChecked(hwnd, IDC_INTEGRATION_FDX));
        EXPECT_TRUE(IsEnabled(hwnd, IDC_INTEGRATION_CONFIGURE_FDX));
        EXPECT_FALSE(IsChecked(hwnd, IDC_INTEGRATION_CS));
        for (int onBox : {IDC_INTEGRATION_LOOKUP, IDC_INTEGRATION_POSTBACK})
            EXPECT_EQ(c.on, IsChecked(hwnd, onBox));
        EXPECT_EQ(c.database, IsChecked(hwnd, IDC_INTEGRATION_LOOKUP_DATABASE));
        EXPECT_EQ(c.xml, IsChecked(hwnd, IDC_INTEGRATION_LOOKUP_XML));
        EXPECT_EQ(c.database, IsChecked(hwnd, IDC_INTEGRATION_POSTBACK_DATABASE));
        EXPECT_EQ(c.xml, IsChecked(hwnd, IDC_INTEGRATION_POSTBACK_XML));
        // The radios and the Configure button follow the box. With mode 0 the XML radio is ticked
        // and yet disabled.
        for (int id : {IDC_INTEGRATION_LOOKUP_DATABASE, IDC_INTEGRATION_LOOKUP_XML, IDC_INTEGRATION_CONFIGURE_LOOKUP,
                       IDC_INTEGRATION_POSTBACK_DATABASE, IDC_INTEGRATION_POSTBACK_XML,
                       IDC_INTEGRATION_CONFIGURE_POSTBACK})
            EXPECT_EQ(c.on, IsEnabled(hwnd, id)) << id;
        // No button is pressed in this test, so the window is closed by hand before the next case.
        m_dialog->Destroy();
    }
}

TEST_F(IntegrationSetup, TogglesEnableTheirControlsAndKeepTheRadios) {
    // UPS and PostBack have no keys here. The clicks below show their defaults: the first one
    // turns UPS off, the first one turns PostBack on.
    UseIni("[Connectors]\nLookup=1\n");
    HWND hwnd = Open();
    Click(hwnd, IDC_INTEGRATION_UPS);
    EXPECT_FALSE(IsEnabled(hwnd, IDC_INTEGRATION_CONFIGURE_UPS));
    Click(hwnd, IDC_INTEGRATION_UPS);
    EXPECT_TRUE(IsEnabled(hwnd, IDC_INTEGRATION_CONFIGURE_UPS));
    Click(hwnd, IDC_INTEGRATION_LOOKUP);
    EXPECT_FALSE(IsEnabled(hwnd, IDC_INTEGRATION_LOOKUP_DATABASE));
    EXPECT_FALSE(IsEnabled(hwnd, IDC_INTEGRATION_CONFIGURE_LOOKUP));
    // Turning the link off disables the radios but does not move the choice, so it is back as it
    // was if the link is turned on again.
    EXPECT_TRUE(IsChecked(hwnd, IDC_INTEGRATION_LOOKUP_DATABASE));
    Click(hwnd, IDC_INTEGRATION_POSTBACK);
    EXPECT_TRUE(IsEnabled(hwnd, IDC_INTEGRATION_POSTBACK_DATABASE));
    EXPECT_TRUE(IsEnabled(hwnd, IDC_INTEGRATION_CONFIGURE_POSTBACK));
}

TEST_F(IntegrationSetup, SaveWritesTheSwitchesAndModes) {
    // The clicks to make between opening and OK, and the two modes they should store.
    struct SaveCase {
        const char* name;
        std::function<void(HWND)> act;
        const char *lookup, *postBack;
    };
    const SaveCase cases[] = {
        {"untouched", [](HWND) {}, "0", "0"},
        {"lookup by XML", [](HWND h) { Click(h, IDC_INTEGRATION_LOOKUP); }, "2", "0"},
        {"lookup by database",
         [](HWND h) {
             // The box comes first because the radios are disabled while the link is off. Ticking
             // it alone leaves XML chosen, which stores 2; the radio click turns that into 1.
             Click(h, IDC_INTEGRATION_LOOKUP);
             Click(h, IDC_INTEGRATION_LOOKUP_DATABASE);
         },
         "1", "0"},
        {"post back by database",
         [](HWND h) {
             Click(h, IDC_INTEGRATION_POSTBACK);
             Click(h, IDC_INTEGRATION_POSTBACK_DATABASE);
         },
         "0", "1"},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseIni("[Setup]\nOriginZip=98101\n[Connectors]\nUPS=1\nFDX=1\nCS=1\nXMLExe=C:\\x\\serve.exe\n");
        // The baseline is taken before the dialog opens, so the expected differences are those
        // made by the clicks below.
        const IniContent base = SavedAsIs();
        HWND hwnd = Open();
        c.act(hwnd);
        // FDX and CS go from 1 to 0 in each case while UPS is left alone, so a switch written
        // under the wrong key is noticed.
        Click(hwnd, IDC_INTEGRATION_FDX);
        Click(hwnd, IDC_INTEGRATION_CS);
        Click(hwnd, IDOK);
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ(IDOK, m_dialog->GetResult());
        ExpectIni(base, {{"Connectors",
                          {{"UPS", "1"}, {"FDX", "0"}, {"CS", "0"}, {"Lookup", c.lookup}, {"PostBack", c.postBack}}}});
    }
}

TEST_F(IntegrationSetup, UntickingALinkStoresZeroAndReopensOffWithXml) {
    UseIni("[Connectors]\nPostBack=1\n");
    HWND hwnd = Open();
    Click(hwnd, IDC_INTEGRATION_POSTBACK);
    Click(hwnd, IDOK);
    EXPECT_EQ("0", Stored("Connectors", "PostBack"));
    // Reads the file again, so the second dialog shows what was stored and not what the object
    // still held. The database choice is gone by then: mode 0 has no room for it.
    m_settings.Load();
    hwnd = Open();
    EXPECT_FALSE(IsChecked(hwnd, IDC_INTEGRATION_POSTBACK));
    EXPECT_TRUE(IsChecked(hwnd, IDC_INTEGRATION_POSTBACK_XML));
}

TEST_F(IntegrationSetup, OkSetsBothConnectorEventsAndCancelNone) {
    WatchedEvent connector("Local\\QuenloftShipperConnectorEvent");
    WatchedEvent scale("Local\\QuenloftShipperConnectorScaleEvent");
    UseIni("[Connectors]\nLookup=2\nPostBack=0\n");
    const std::string before = IniText();

    HWND hwnd = Open();
    // Gives Cancel a change to drop.
    Click(hwnd, IDC_INTEGRATION_UPS);
    Click(hwnd, IDCANCEL);
    EXPECT_EQ(IDCANCEL, m_dialog->GetResult());
    EXPECT_EQ(before, IniText());
    // Called after Cancel too. The stored Lookup=2 asks for a reload and PostBack=0 does not,
    // while neither event is set.
    IntegrationSetupAfter after = AfterIntegrationSetup(m_dialog->GetResult(), m_settings);
    EXPECT_FALSE(connector.IsSet());
    EXPECT_FALSE(scale.IsSet());
    // Whatever the result, the stored modes say what to reload.
    EXPECT_TRUE(after.reloadLookup);
    EXPECT_TRUE(after.enableLookup);
    EXPECT_FALSE(after.reloadPostBack);

    // The second round reverses both links, 2 to 0 and 0 to on, so each reload flag must change.
    // The events were still unset above, so a set seen now comes from this OK.
    hwnd = Open();
    Click(hwnd, IDC_INTEGRATION_POSTBACK);
    Click(hwnd, IDC_INTEGRATION_LOOKUP);
    Click(hwnd, IDOK);
    after = AfterIntegrationSetup(m_dialog->GetResult(), m_settings);
    EXPECT_TRUE(connector.IsSet());
    EXPECT_TRUE(scale.IsSet());
    EXPECT_FALSE(after.reloadLookup);
    EXPECT_FALSE(after.enableLookup);
    EXPECT_TRUE(after.reloadPostBack);
}

TEST_F(IntegrationSetup, ConfigureOpensTheDialogTheRadiosChoose) {
    struct RouteCase {
        const char* name;
        // Clicked in order before the Configure button. UPS and FedEx need none, since their boxes
        // are ticked when no key is stored.
        std::vector<int> clicks;
        int configure;
        const char* opened;
    };
    const RouteCase cases[] = {
        {"UPS", {}, IDC_INTEGRATION_CONFIGURE_UPS, "Configure UPS"},
        {"FedEx", {}, IDC_INTEGRATION_CONFIGURE_FDX, "Configure FedEx"},
        {"lookup by XML", {IDC_INTEGRATION_LOOKUP}, IDC_INTEGRATION_CONFIGURE_LOOKUP, "Configure XML Lookup"},
        // The stored mode is still 0: the radio as it stands chooses.
        {"lookup by database", {IDC_INTEGRATION_LOOKUP, IDC_INTEGRATION_LOOKUP_DATABASE},
         IDC_INTEGRATION_CONFIGURE_LOOKUP, "Setup Lookup"},
        {"post back by XML", {IDC_INTEGRATION_POSTBACK}, IDC_INTEGRATION_CONFIGURE_POSTBACK,
         "Configure XML Post Back"},
        {"post back by database", {IDC_INTEGRATION_POSTBACK, IDC_INTEGRATION_POSTBACK_DATABASE},
         IDC_INTEGRATION_CONFIGURE_POSTBACK, "Setup Post Back Data"},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseIni("[Connectors]\nLookup=0\nPostBack=0\n");
        HWND hwnd = Open();
        for (int id : c.clicks) Click(hwnd, id);
        std::string opened;
        // Queued first, because the step has to run while the dialog opened by the click is on
        // screen. Cancel is posted, not sent, so the dialog handles it after the step has
        // returned.
        m_script.Then([&opened](HWND dialog) {
            opened = Caption(dialog);
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        Click(hwnd, c.configure);
        // The text stays empty if no dialog came up, so that fails here too.
        EXPECT_EQ(c.opened, opened);
        EXPECT_TRUE(IsWindow(hwnd));
        m_dialog->Destroy();
    }
}

TEST_F(IntegrationSetup, CancelAfterConfigureKeepsTheCarrierSection) {
    WatchedEvent connector("Local\\QuenloftShipperConnectorEvent");
    UseIni("[Connectors]\nUPS=1\n");
    HWND hwnd = Open();
    m_script.Then([](HWND dialog) {
        // The carrier dialog saves by its own OK, whatever becomes of the dialog behind it.
        Choose(dialog, IDC_UPS_REFERENCE2, "Order Number");
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    Click(hwnd, IDC_INTEGRATION_CONFIGURE_UPS);
    EXPECT_TRUE(connector.IsSet());
    // The carrier's save has already set the event. Without this reset the last check could not
    // tell whether the outer Cancel set it again.
    ResetEvent(connector.handle);
    Click(hwnd, IDC_INTEGRATION_UPS);
    Click(hwnd, IDCANCEL);
    EXPECT_EQ("ReferenceID", Stored("Connector-Ups", "Reference2"));
    // The click on the UPS box is dropped by Cancel, while the reference saved a moment earlier
    // stays.
    EXPECT_EQ("1", Stored("Connectors", "UPS"));
    EXPECT_FALSE(connector.IsSet());
}
