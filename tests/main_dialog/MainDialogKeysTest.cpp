// Keys inside the screen's modal loop, closing, and the idle gate.
#include "tests/main_dialog_support/MainDialogFixture.h"

#include "app/AppGlobals.h"
#include "foundation/IdleGate.h"
#include "resources/MainDialogIds.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Waiting.h"

namespace {

// Steps run one after the other from a thread timer inside the modal loop.
std::vector<std::function<void(HWND)>>* g_steps = nullptr;
// Counts the steps already started as well as pointing at the next, so comparing it with
// steps.size() at the end shows whether the whole script ran.
size_t g_nextStep = 0;

// Runs one step per tick. Windows hands out WM_TIMER only when no posted message is waiting, so
// the keys posted by one step are handled before the next step begins.
void CALLBACK RunStep(HWND, UINT, UINT_PTR timer, DWORD) {
    // A tick that comes while there is no window uses up no step.
    if (!g_JuxWindow) return;
    if (g_nextStep >= g_steps->size()) {
        KillTimer(nullptr, timer);
        return;
    }
    (*g_steps)[g_nextStep++](g_JuxWindow);
}

// Posted keys carry no modifier state: accelerator lookup takes Ctrl from this thread's key state
// table, where 0x80 means down. The table is read first so that the other keys keep their state.
void HoldControl(bool down) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = keys[VK_LCONTROL] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// Posting puts the key through the modal loop, where accelerators and dialog keys are translated;
// SendMessage would go straight to the control and skip both. The 1 is a repeat count of one.
void PostKey(HWND target, UINT message, WPARAM key) { PostMessageA(target, message, key, 1); }

}  // namespace

TEST_F(MainDialogTest, AcceleratorsAndEnterWorkInsideTheModalLoop) {
    RecordingDialog dialog;
    std::vector<std::function<void(HWND)>> steps = {
        [](HWND d) {
            // Ctrl stays down when this step returns, because the posted keys are looked at only
            // afterwards; releasing it here would turn them into plain letters.
            HoldControl(true);
            PostKey(GetDlgItem(d, IDC_POUNDS), WM_KEYDOWN, 'A');
            PostKey(GetDlgItem(d, IDC_POUNDS), WM_KEYDOWN, 'D');
            PostKey(GetDlgItem(d, IDC_POUNDS), WM_KEYDOWN, 'P');  // Print is greyed after the reset
        },
        [](HWND d) {
            HoldControl(false);
            PostKey(GetDlgItem(d, IDC_POUNDS), WM_SYSKEYDOWN, VK_F10);
        },
        [](HWND d) {
            SetFocus(GetDlgItem(d, IDC_POUNDS));
            PostKey(GetDlgItem(d, IDC_POUNDS), WM_KEYDOWN, VK_RETURN);
            PostKey(GetDlgItem(d, IDC_POUNDS), WM_KEYDOWN, VK_ESCAPE);
        },
        [](HWND d) {
            SetFocus(GetDlgItem(d, IDC_ORDER_NUMBER));
            PostKey(GetDlgItem(d, IDC_ORDER_NUMBER), WM_KEYDOWN, VK_RETURN);
        },
        [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    g_steps = &steps;
    g_nextStep = 0;
    // Started before DoModal, which blocks until the screen closes and whose loop dispatches the
    // ticks. With a null window the system picks the timer id, so the returned one must be kept
    // for KillTimer.
    UINT_PTR timer = SetTimer(nullptr, 0, 30, RunStep);
    EXPECT_EQ(IDOK, dialog.DoModal());
    // The last step closes the screen, so RunStep may get no further tick in which to stop the
    // timer. It has to be gone before g_steps is set to null.
    KillTimer(nullptr, timer);
    HoldControl(false);
    g_steps = nullptr;
    EXPECT_EQ(steps.size(), g_nextStep);

    // A second value of 1 marks an accelerator. Ctrl+P has no row because TranslateAccelerator
    // sends no WM_COMMAND for a greyed menu item.
    std::vector<RecordedCommand> expected = {
        {ID_TOOLS_CLEAR_ADDRESS, 1, false},
        {ID_TOOLS_SET_DATE, 1, false},
        {ID_KEY_F10, 1, false},
        {IDOK, BN_CLICKED, false},      // Enter in the pounds: nothing more
        {IDCANCEL, BN_CLICKED, false},  // Esc: the screen stays
        {IDOK, BN_CLICKED, false},      // Enter in the order number runs Lookup
        {IDC_LOOKUP, BN_CLICKED, true},
    };
    EXPECT_EQ(expected, dialog.commands);
}

TEST_F(MainDialogTest, CloseBoxDeletesTheHandOffFilesAndEndsWithOk) {
    Open();
    // Both files are written after Open, since constructing the dialog already deletes leftovers
    // of these names.
    const std::string input = TemporaryFolder() + "wyv_jux_input.xml";
    const std::string weight = TemporaryFolder() + "jux_weight.ini";
    ASSERT_TRUE(testsupport::WriteFileText(input, "<QUENLOFTSHIPPERDATA/>"));
    ASSERT_TRUE(testsupport::WriteFileText(weight, "[Scale]\r\nWeight=1.0000\r\n"));
    HWND window = m_dialog->Handle();
    // SC_CLOSE is 0xF060, so this sends 0xF062; a handler has to mask with 0xFFF0 before
    // comparing, or it would miss the close box.
    m_dialog->Send(WM_SYSCOMMAND, SC_CLOSE | 0x2);  // the low four bits are the system's own
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(IDOK, m_dialog->GetResult());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(input.c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(weight.c_str()));
}

TEST_F(MainDialogTest, ConstructionDeletesLeftoversAndPreparesTheSettingsWithoutAWindow) {
    const std::string input = TemporaryFolder() + "wyv_jux_input.xml";
    const std::string weight = TemporaryFolder() + "jux_weight.ini";
    ASSERT_TRUE(testsupport::WriteFileText(input, "<QUENLOFTSHIPPERDATA/>"));
    ASSERT_TRUE(testsupport::WriteFileText(weight, "[Scale]\r\nWeight=1.0000\r\n"));
    SetKey("Setup", "SimulateEffectiveDate", "1");
    {
        CJUXXVNDlg dialog;
        EXPECT_EQ(nullptr, dialog.Handle());
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(input.c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(weight.c_str()));
    EXPECT_NE("<absent>", StoredKey("Internal", "SetupVersion"));
}

TEST_F(MainDialogTest, FirstRunPostsGeneralSetup) {
    SetKey("Setup", "OriginZip", "");
    Open();
    // Absent right after Open and there after Pump: the command is posted, not sent, so setup
    // starts only once the opening has finished.
    EXPECT_FALSE(m_dialog->Received(ID_SETUP_GENERAL));
    Pump();
    EXPECT_TRUE(m_dialog->Received(ID_SETUP_GENERAL));
}

namespace {

struct GateRead {
    HWND dialog;
    std::string text;
    bool clear;
};

DWORD WINAPI ReadGate(LPVOID p) {
    auto* read = static_cast<GateRead*>(p);
    read->text = ReadIdleGate(read->dialog);
    read->clear = IsIdleGateClear(read->dialog);
    return 0;
}

// Reads the gate on another thread while this one waits without pumping.
GateRead ReadGateElsewhere(HWND dialog) {
    // The starting text tells a thread that never wrote its result from one that read an empty
    // gate.
    GateRead read{dialog, "<not read>", false};
    HANDLE thread = CreateThread(nullptr, 0, ReadGate, &read, 0, nullptr);
    // A read that sent a message to the dialog would hang here, as this thread answers none while
    // it waits; the time limit turns that into a failure.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, testsupport::kPatience)) << "the read waited for this thread";
    CloseHandle(thread);
    return read;
}

}  // namespace

TEST_F(OpenMainDialog, IdleGateIsReadFromAnotherThreadWhileTheScreenIsBusy) {
    GateRead read = ReadGateElsewhere(m_dialog->Handle());
    EXPECT_EQ("Clear", read.text);
    EXPECT_TRUE(read.clear);
    m_dialog->SetBusy();
    read = ReadGateElsewhere(m_dialog->Handle());
    EXPECT_EQ("Busy", read.text);
    EXPECT_FALSE(read.clear);
    m_dialog->SetClear();
    EXPECT_EQ("Clear", ReadGateElsewhere(m_dialog->Handle()).text);
    EXPECT_EQ("", ReadIdleGate(nullptr));
}

// Not a check: shows the screen with sample rows until it is closed, for a
// look at the layout (run with --gtest_also_run_disabled_tests).
TEST_F(MainDialogTest, DISABLED_PreviewWithSampleRows) {
    struct Preview : RecordingDialog {
        bool OnInitDialog() override {
            // The base opening runs first because it creates the columns and contents that the
            // sample rows are added to.
            CJUXXVNDlg::OnInitDialog();
            fw::ListView classes(GetItem(IDC_MAIL_CLASSES));
            const char* rows[][2] = {{"Priority Mail Express", "26.35"}, {"Priority Mail", "8.70"},
                                     {"Priority Flat Rate Medium Box", "15.50"}, {"First Class Parcel", "4.75"},
                                     {"Retail Ground", "*"}, {"Parcel Select", "-"}, {"Media Mail", "3.19"}};
            for (auto& row : rows) classes.SetItemText(classes.InsertItem(classes.GetItemCount(), row[0]), 1, row[1]);
            classes.Select(1);
            fw::ListView services(GetItem(IDC_SERVICES));
            services.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
            services.InsertColumn(0, "Service", 240);
            for (const char* name : {"USPS Tracking/eDelCon", "Signature Confirmation", "Registered Mail",
                                     "Return Receipt", "Certified Mail", "Non Machinable"})
                services.InsertItem(services.GetItemCount(), name);
            services.SetCheck(0, true);
            SetItemText(IDC_SHIP_TO, "ACME TRADING CO\r\nJANE DOE\r\n100 MAIN ST STE 4\r\nSPRINGFIELD IL 62701-1234");
            SetItemText(IDC_ZONE, "Zone 5");
            SetItemText(IDC_ADDRESS_MESSAGE, "More information may give a more specific zip+4.");
            SetItemText(IDC_RESIDENTIAL, "Residential");
            ShowTotals(8.7, false);
            return true;
        }
    } preview;
    preview.DoModal();
}
