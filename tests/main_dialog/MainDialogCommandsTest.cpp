// The screen's commands act on the running screen: the setup launchers'
// after-actions and the events the worker threads wait on.
#include "tests/main_dialog_support/MainDialogFixture.h"
#include "tests/setup_support/SetupTestSupport.h"

#include "connectors/WorkerEventNames.h"
#include "resources/MainDialogIds.h"
#include "resources/ScaleAndDisplayDialogIds.h"

namespace {

// The named event as the worker thread sees it, cleared before the command.
class WorkerEvent {
public:
    explicit WorkerEvent(const char* name) : m_event(CreateEventA(nullptr, TRUE, FALSE, name)) { ResetEvent(m_event); }
    ~WorkerEvent() { CloseHandle(m_event); }
    bool IsSet() const { return WaitForSingleObject(m_event, 0) == WAIT_OBJECT_0; }

private:
    HANDLE m_event;
};

void Command(HWND dialog, int id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

}  // namespace

TEST_F(MainDialogTest, ClearAddressEmptiesTheShipToAndTellsTheConnectorThread) {
    RecordingDialog& dialog = Open();
    WorkerEvent clear(kConnectorClearEventName);
    SetWindowTextA(Item(IDC_POUNDS), "3");
    Command(dialog.Handle(), ID_TOOLS_CLEAR_ADDRESS);
    EXPECT_TRUE(clear.IsSet());
    EXPECT_EQ("0", Text(IDC_POUNDS));
    EXPECT_EQ("Clear", Text(IDC_IDLE_GATE));
}

TEST_F(MainDialogTest, SetupWeightTellsTheMonitorThreadOnlyWhenTheScaleChanged) {
    Configure([](CSettings& settings) {
        settings.SetScaleName("Toledo PS60");
        settings.SetScalePort("COM2");
    });
    RecordingDialog& dialog = Open();
    const struct {
        const char* port;
        bool signalled;
    } cases[] = {{"COM2", false}, {"COM3", true}};
    for (const auto& c : cases) {
        WorkerEvent scale(kScaleEventName);
        ModalScript script;
        std::string gateWhileOpen;
        script.Then([&](HWND weight) {
            gateWhileOpen = Text(IDC_IDLE_GATE);
            ASSERT_TRUE(Choose(weight, IDC_WEIGHT_PORT, c.port));
            Click(weight, IDOK);
        });
        Command(dialog.Handle(), ID_SETUP_WEIGHT);
        EXPECT_EQ(0u, script.Pending()) << c.port;
        EXPECT_EQ("Busy", gateWhileOpen) << c.port;
        EXPECT_EQ("Clear", Text(IDC_IDLE_GATE)) << c.port;
        EXPECT_EQ(c.signalled, scale.IsSet()) << c.port;
        EXPECT_EQ(c.port, StoredKey("ScaleSetup", "Port"));
    }
}

// "Select Mail Classes to Display" is owned by the screen, which takes no
// command (a second copy, Process Shipment) while it is open.
TEST_F(MainDialogTest, SelectMailClassesIsOwnedByTheScreen) {
    RecordingDialog& dialog = Open();
    ModalScript script;
    HWND owner = nullptr;
    bool screenEnabled = true;
    std::string caption;
    script.Then([&](HWND classes) {
        owner = GetWindow(classes, GW_OWNER);
        screenEnabled = IsWindowEnabled(dialog.Handle()) != FALSE;
        char text[64] = {};
        GetWindowTextA(classes, text, sizeof text);
        caption = text;
        Click(classes, IDCANCEL);
    });
    Command(dialog.Handle(), IDC_MAIL_CLASS_LINK);
    EXPECT_EQ(0u, script.Pending());
    EXPECT_EQ("Select Mail Classes to Display", caption);
    EXPECT_EQ(dialog.Handle(), owner);
    EXPECT_FALSE(screenEnabled);
    EXPECT_TRUE(IsWindowEnabled(dialog.Handle()));
}
