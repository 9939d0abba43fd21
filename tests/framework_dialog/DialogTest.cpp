/*
 * Runs real dialogs built from resource templates and checks how the framework creates them,
 * routes their messages and ends them. TestDialog records what its handlers receive and lets a
 * test plug in callbacks; the modeless fixture creates one for each test, while the modal tests
 * must set their callbacks before DoModal blocks. Later tests add key filtering before dispatch, a
 * control that answers its own notifications, a page nested in a form, and a text read from a
 * second thread. Messages sent directly are handled before the call returns, whereas timers and
 * posted messages need a running message loop.
 */
#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Dialog.h"
#include "framework/Edit.h"
#include "framework/ListView.h"
#include "framework/OwnControl.h"
#include "framework/Tab.h"
#include "framework/ToolBar.h"
#include "framework/ToolTip.h"

#include "tests/framework_dialog/DialogTestIds.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Lies in the range Windows leaves to applications, so no standard message has the same number.
const UINT kDoubleMessage = WM_APP + 1;

// Fills its controls on creation and logs each command, list notification, timer, close and
// destroy for the tests to inspect.
class TestDialog : public fw::Dialog {
public:
    TestDialog() : Dialog(IDD_TEST) {}

    int inits = 0;
    int closes = 0;
    int destroys = 0;
    std::vector<int> commands;
    std::vector<UINT> notifications;
    std::vector<UINT_PTR> timers;
    // Handed back as the result of each notification from the list.
    LRESULT notifyAnswer = 0;
    // Runs last in OnInitDialog, when the controls are already filled; an empty function is
    // skipped.
    std::function<void(TestDialog&)> onInit;
    std::function<void(TestDialog&, UINT_PTR)> onTimer;

protected:
    bool OnInitDialog() override {
        ++inits;
        fw::ComboBox combo(GetItem(IDC_COMBO));
        // The tests rely on this order: index 1 is First-Class Mail and index 2 is Media Mail.
        for (const char* name : {"Priority Mail", "First-Class Mail", "Media Mail"}) combo.AddString(name);
        fw::ListView list(GetItem(IDC_LIST));
        list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        list.InsertColumn(0, "Class", 100);
        list.InsertColumn(1, "Postage", 60, LVCFMT_RIGHT);
        fw::Tab tab(GetItem(IDC_TAB));
        tab.InsertItem(0, "Domestic");
        tab.InsertItem(1, "International");
        if (onInit) onInit(*this);
        return true;
    }
    bool OnCommand(int id, int notifyCode, HWND control) override {
        // Logged before the id is examined, so commands the dialog declines, such as IDOK, are
        // recorded too.
        commands.push_back(id);
        if (id == IDC_GO && notifyCode == BN_CLICKED) {
            SetItemText(IDC_EDIT, "clicked");
            return true;
        }
        // False leaves the command to the framework, which is how IDOK still ends the dialog.
        return false;
    }
    bool OnNotify(int id, NMHDR& header, LRESULT& result) override {
        // Declined notifications are neither logged nor given an answer.
        if (id != IDC_LIST) return false;
        notifications.push_back(header.code);
        result = notifyAnswer;
        return true;
    }
    void OnTimer(UINT_PTR id) override {
        // Logged before the callback, which may end the dialog.
        timers.push_back(id);
        if (onTimer) onTimer(*this, id);
    }
    void OnClose() override {
        ++closes;
        // The count is only an addition; closing itself stays with the base class.
        Dialog::OnClose();
    }
    void OnDestroy() override { ++destroys; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override {
        // Leaving handled untouched tells the framework that this message was not dealt with here.
        if (message != kDoubleMessage) return 0;
        handled = true;
        return static_cast<LRESULT>(wParam * 2);
    }
};

using testsupport::PumpUntil;

class ModelessDialog : public ::testing::Test {
protected:
    // A failed assertion here makes GoogleTest skip the test body, so the tests can take a live
    // window for granted.
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    TestDialog dialog;
};

}  // namespace

TEST_F(ModelessDialog, CreatedFromTheTemplateAndInitialisedOnce) {
    EXPECT_TRUE(dialog.IsWindow());
    EXPECT_FALSE(dialog.IsModal());
    EXPECT_EQ(1, dialog.inits);
    EXPECT_EQ("Dialog test", dialog.GetText());
    EXPECT_EQ(dialog.Handle(), GetParent(dialog.GetItem(IDC_EDIT)));
    EXPECT_EQ("Name:", dialog.GetItemText(IDC_LABEL));
}

TEST_F(ModelessDialog, ControlsReadBack) {
    fw::Edit edit(dialog.GetItem(IDC_EDIT));
    ASSERT_TRUE(edit.SetText("Caf\xe9 & Co"));
    EXPECT_EQ("Caf\xe9 & Co", edit.GetText());
    // The accented letter is one byte in the ANSI code page, so positions 0 to 4 cover the whole
    // first word and "Bar" replaces just that.
    edit.SetSel(0, 4);
    edit.ReplaceSel("Bar");
    EXPECT_EQ("Bar & Co", dialog.GetItemText(IDC_EDIT));
    edit.SetReadOnly(true);
    EXPECT_TRUE(edit.IsReadOnly());

    fw::ComboBox combo(dialog.GetItem(IDC_COMBO));
    ASSERT_EQ(3, combo.GetCount());
    EXPECT_EQ("First-Class Mail", combo.GetItemText(1));
    EXPECT_EQ(CB_ERR, combo.GetCurSel());
    // The search ignores case but wants the whole text: "media mail" is found, while the prefix
    // "Media" is not.
    EXPECT_EQ(2, combo.FindStringExact("media mail"));
    EXPECT_EQ(CB_ERR, combo.FindStringExact("Media"));
    combo.SetCurSel(2);
    EXPECT_EQ("Media Mail", combo.GetText());
    combo.SetItemData(0, 77);
    EXPECT_EQ(77, combo.GetItemData(0));
    // An index past the last item yields empty text.
    EXPECT_EQ("", combo.GetItemText(9));

    fw::ListView list(dialog.GetItem(IDC_LIST));
    EXPECT_EQ(0, list.InsertItem(0, "Priority Mail", 11));
    EXPECT_EQ(1, list.InsertItem(1, "Media Mail", 12));
    EXPECT_TRUE(list.SetItemText(1, 1, "3.19"));
    ASSERT_EQ(2, list.GetItemCount());
    EXPECT_EQ("Media Mail", list.GetItemText(1, 0));
    EXPECT_EQ("3.19", list.GetItemText(1, 1));
    // The comma operator stores the text first and then reads it back, all within one macro
    // argument; 300 characters show that long cell text is not cut.
    EXPECT_EQ(std::string(300, 'x'), (list.SetItemText(0, 1, std::string(300, 'x')), list.GetItemText(0, 1)));
    EXPECT_EQ(12, list.GetItemData(1));
    EXPECT_EQ(1, list.FindItem("media mail"));
    EXPECT_EQ(-1, list.FindItem("Express"));
    EXPECT_TRUE(list.SetCheck(1, true));
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_FALSE(list.GetCheck(0));
    list.SetCheck(1, false);
    EXPECT_FALSE(list.GetCheck(1));
    EXPECT_EQ(-1, list.GetSelectedIndex());
    list.Select(1);
    EXPECT_EQ(1, list.GetSelectedIndex());
    EXPECT_TRUE(list.DeleteItem(0));
    // Deleting row 0 moves the second row up, so its text is now found at index 0.
    EXPECT_EQ("Media Mail", list.GetItemText(0, 0));
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(0, list.GetItemCount());

    fw::Tab tab(dialog.GetItem(IDC_TAB));
    ASSERT_EQ(2, tab.GetItemCount());
    EXPECT_EQ("International", tab.GetItemText(1));
    EXPECT_EQ(0, tab.GetCurSel());
    tab.SetCurSel(1);
    EXPECT_EQ(1, tab.GetCurSel());

    fw::Button check(dialog.GetItem(IDC_CHECK));
    EXPECT_FALSE(check.IsChecked());
    check.SetCheck(true);
    // Set through the wrapper and read through the dialog, then the other way round, to show that
    // both work on the same control.
    EXPECT_TRUE(dialog.IsItemChecked(IDC_CHECK));
    dialog.CheckItem(IDC_CHECK, false);
    EXPECT_FALSE(check.IsChecked());
    dialog.EnableItem(IDC_GO, false);
    EXPECT_FALSE(fw::Window(dialog.GetItem(IDC_GO)).IsEnabled());
}

TEST_F(ModelessDialog, ToolBarAndToolTipMadeAtRunTime) {
    fw::ToolBar bar;
    ASSERT_TRUE(bar.Create(dialog.Handle(), IDC_TOOLBAR, WS_CHILD | TBSTYLE_FLAT | CCS_NORESIZE));
    TBBUTTON buttons[2] = {};
    const int ids[2] = {2001, 2002};
    for (int i = 0; i < 2; ++i) {
        // States that the button has no picture, so the bar needs no image list.
        buttons[i].iBitmap = I_IMAGENONE;
        buttons[i].idCommand = ids[i];
        buttons[i].fsState = TBSTATE_ENABLED;
        // Only the second button, 2002, is a check button; it is the one checked below.
        buttons[i].fsStyle = i == 1 ? BTNS_CHECK : BTNS_BUTTON;
    }
    ASSERT_TRUE(bar.AddButtons(buttons, 2));
    EXPECT_EQ(2, bar.GetButtonCount());
    EXPECT_TRUE(bar.IsButtonEnabled(2001));
    bar.EnableButton(2001, false);
    EXPECT_FALSE(bar.IsButtonEnabled(2001));
    bar.CheckButton(2002, true);
    EXPECT_TRUE(bar.IsButtonChecked(2002));

    fw::ToolTip tip;
    ASSERT_TRUE(tip.Create(dialog.Handle()));
    ASSERT_TRUE(tip.AddTool(dialog.GetItem(IDC_EDIT), "The recipient's name"));
    EXPECT_EQ(1, tip.GetToolCount());
    // A tool is looked up by the window it was added for, so the same control serves to read and
    // to replace its text.
    EXPECT_EQ("The recipient's name", tip.GetToolText(dialog.GetItem(IDC_EDIT)));
    tip.UpdateTipText(dialog.GetItem(IDC_EDIT), "Changed");
    EXPECT_EQ("Changed", tip.GetToolText(dialog.GetItem(IDC_EDIT)));
    tip.Destroy();
}

TEST_F(ModelessDialog, CommandsReachTheHandler) {
    // Sent, not posted, so OnCommand has finished when the next line runs.
    dialog.Send(WM_COMMAND, MAKEWPARAM(IDC_GO, BN_CLICKED), reinterpret_cast<LPARAM>(dialog.GetItem(IDC_GO)));
    // The edit's own change notifications come through as well.
    ASSERT_EQ(1, std::count(dialog.commands.begin(), dialog.commands.end(), IDC_GO));
    EXPECT_EQ("clicked", dialog.GetItemText(IDC_EDIT));
    EXPECT_TRUE(dialog.IsWindow());
}

TEST_F(ModelessDialog, NotificationAnswerReachesTheSender) {
    NMHDR header = {dialog.GetItem(IDC_LIST), IDC_LIST, NM_DBLCLK};
    dialog.notifyAnswer = 5;
    // A dialog procedure normally returns only whether it handled a message, so a notification's
    // result has to reach the sender by a separate route; the 5 proves that it does.
    EXPECT_EQ(5, dialog.Send(WM_NOTIFY, IDC_LIST, reinterpret_cast<LPARAM>(&header)));
    EXPECT_EQ(std::vector<UINT>{NM_DBLCLK}, dialog.notifications);
    NMHDR other = {dialog.GetItem(IDC_TAB), IDC_TAB, TCN_SELCHANGE};
    // OnNotify turns the tab away before logging, so the sender gets 0 and the list of
    // notifications stays at one.
    EXPECT_EQ(0, dialog.Send(WM_NOTIFY, IDC_TAB, reinterpret_cast<LPARAM>(&other)));
    EXPECT_EQ(1u, dialog.notifications.size());
}

TEST_F(ModelessDialog, OtherMessagesGoToOnMessage) {
    // OnMessage doubles wParam: 21 comes back as 42.
    EXPECT_EQ(42, dialog.Send(kDoubleMessage, 21));
}

TEST_F(ModelessDialog, TimerFires) {
    // Stops the timer on its first tick; otherwise it would keep firing every 10 milliseconds.
    dialog.onTimer = [](TestDialog& self, UINT_PTR id) { self.KillTimer(id); };
    ASSERT_TRUE(dialog.SetTimer(7, 10));
    // Timer messages are delivered only through a message loop, so the test has to pump until one
    // arrives.
    ASSERT_TRUE(PumpUntil([&] { return !dialog.timers.empty(); }));
    EXPECT_EQ(7u, dialog.timers.front());
}

TEST_F(ModelessDialog, CloseDestroysAndAnswersCancel) {
    // Kept aside because the dialog forgets its handle once the window is destroyed.
    HWND hwnd = dialog.Handle();
    dialog.Send(WM_CLOSE);
    EXPECT_EQ(1, dialog.closes);
    EXPECT_EQ(1, dialog.destroys);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(nullptr, dialog.Handle());
    EXPECT_EQ(IDCANCEL, dialog.GetResult());
}

TEST_F(ModelessDialog, OkEndsWithOk) {
    HWND hwnd = dialog.Handle();
    dialog.Send(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(dialog.GetItem(IDOK)));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(IDOK, dialog.GetResult());
}

TEST(Dialog, DestroyingTheObjectDestroysTheModelessWindow) {
    HWND hwnd = nullptr;
    {
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create());
        hwnd = dialog.Handle();
        ASSERT_TRUE(IsWindow(hwnd));
    }
    EXPECT_FALSE(IsWindow(hwnd));
}

// The same handlers must serve a modal dialog. DoModal blocks, so the timer started during
// initialisation is what ends it, with 42 as the result.
TEST(Dialog, ModalSharesTheProcedure) {
    TestDialog dialog;
    dialog.onInit = [](TestDialog& self) {
        EXPECT_TRUE(self.IsModal());
        self.SetTimer(1, 10);
    };
    dialog.onTimer = [](TestDialog& self, UINT_PTR id) {
        self.KillTimer(id);
        self.SetItemText(IDC_EDIT, "modal");
        self.EndDialog(42);
    };
    EXPECT_EQ(42, dialog.DoModal());
    EXPECT_EQ(1, dialog.inits);
    EXPECT_EQ(std::vector<UINT_PTR>{1}, dialog.timers);
    EXPECT_EQ(nullptr, dialog.Handle());

    TestDialog closed;
    // Posted, so the close waits in the queue until initialisation is over and the modal loop
    // runs.
    closed.onInit = [](TestDialog& self) { self.Post(WM_CLOSE); };
    EXPECT_EQ(IDCANCEL, closed.DoModal());
    EXPECT_EQ(1, closed.closes);
}

TEST(Dialog, MissingTemplateFails) {
    class NoTemplate : public fw::Dialog {
    public:
        NoTemplate() : Dialog(9999) {}
    } dialog;
    // No template has the id 9999. Create reports this with false and DoModal with -1.
    EXPECT_FALSE(dialog.Create());
    EXPECT_EQ(-1, dialog.DoModal());
}

namespace {

// Records what reaches PreTranslateMessage; consumes key-downs of 'Q'.
class FilteringDialog : public TestDialog {
public:
    std::vector<MSG> seen;

protected:
    bool PreTranslateMessage(MSG& message) override {
        // Other messages pass on unrecorded.
        if (message.message != WM_KEYDOWN) return false;
        seen.push_back(message);
        // True means the message is consumed and goes no further; every key-down is recorded,
        // taken or not.
        return message.wParam == 'Q';
    }
};

// A control of ours over the template's "Go" button.
class ClaimingButton : public fw::OwnControl {
public:
    int reflectedClicks = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override {
        // The framework hands a control's own WM_COMMAND back to it with kReflectBase added.
        // Anything but a reflected click is left unhandled for the usual processing.
        if (message != fw::kReflectBase + WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return 0;
        ++reflectedClicks;
        handled = true;
        return 1;
    }
};

}  // namespace

// Windows produces timer messages only when no posted message is waiting, so both keys go through
// the loop before the timer ends the dialog.
TEST(Dialog, ModalLoopOffersQueuedMessagesToPreTranslate) {
    FilteringDialog dialog;
    dialog.onInit = [](TestDialog& self) {
        HWND edit = self.GetItem(IDC_EDIT);
        PostMessageA(edit, WM_KEYDOWN, 'Q', 0);
        PostMessageA(edit, WM_KEYDOWN, 'Z', 0);
        self.SetTimer(3, 1);
    };
    dialog.onTimer = [](TestDialog& self, UINT_PTR id) {
        self.KillTimer(id);
        self.EndDialog(IDOK);
    };
    ASSERT_EQ(IDOK, dialog.DoModal());
    ASSERT_EQ(2u, dialog.seen.size());
    EXPECT_EQ(static_cast<WPARAM>('Q'), dialog.seen[0].wParam);
    EXPECT_EQ(static_cast<WPARAM>('Z'), dialog.seen[1].wParam);
}

TEST_F(ModelessDialog, PreTranslateFindsTheFormOfAControl) {
    EXPECT_EQ(&dialog, fw::Dialog::FromWindow(dialog.GetItem(IDC_EDIT)));
    EXPECT_EQ(&dialog, fw::Dialog::FromWindow(dialog.Handle()));
    // For a popup window the parent argument names an owner, so the search from this window must
    // not arrive at the dialog.
    HWND stranger = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, dialog.Handle(), nullptr, nullptr, nullptr);
    EXPECT_EQ(nullptr, fw::Dialog::FromWindow(stranger));  // owned, not a child
    DestroyWindow(stranger);
    EXPECT_EQ(nullptr, fw::Dialog::FromWindow(nullptr));
}

TEST_F(ModelessDialog, OwnControlsTakeTheirOwnNotifications) {
    EXPECT_TRUE(fw::IsOwnWindow(dialog.Handle()));
    EXPECT_FALSE(fw::IsOwnWindow(dialog.GetItem(IDC_EDIT)));
    ClaimingButton go;
    ASSERT_TRUE(go.SubclassDlgItem(IDC_GO, dialog.Handle()));
    EXPECT_TRUE(fw::IsOwnWindow(go.Handle()));
    // The button tells its parent of the click, and the framework offers it to the control first.
    // Since the control claims it, OnCommand never sees IDC_GO and the edit stays empty.
    go.Send(BM_CLICK);
    EXPECT_EQ(1, go.reflectedClicks);
    EXPECT_EQ(0, std::count(dialog.commands.begin(), dialog.commands.end(), IDC_GO));
    EXPECT_EQ("", dialog.GetItemText(IDC_EDIT));
    // A control that is not ours is not asked: its click reaches the form.
    dialog.Send(WM_COMMAND, MAKEWPARAM(IDC_CHECK, BN_CLICKED), reinterpret_cast<LPARAM>(dialog.GetItem(IDC_CHECK)));
    EXPECT_EQ(1, std::count(dialog.commands.begin(), dialog.commands.end(), IDC_CHECK));
}

TEST_F(ModelessDialog, StoredTextIsReadFromAnotherThreadWhileTheOwnerWaits) {
    dialog.SetItemText(IDC_LABEL, "Busy");
    // Carries the label's handle to the thread and the text back.
    struct Job {
        HWND label;
        std::string text;
    } job{dialog.GetItem(IDC_LABEL), {}};
    struct Reader {
        // A static member function gives the plain function pointer with the calling convention
        // that CreateThread requires.
        static DWORD WINAPI Run(LPVOID p) {
            auto* j = static_cast<Job*>(p);
            j->text = fw::Window::ReadStoredText(j->label, 9);
            return 0;
        }
    };
    HANDLE thread = CreateThread(nullptr, 0, Reader::Run, &job, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    // This thread does not pump: a read that sent a message would not return.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, testsupport::kPatience));
    CloseHandle(thread);
    EXPECT_EQ("Busy", job.text);
    dialog.SetItemText(IDC_LABEL, "A longer text");
    // The second argument limits the length: the first nine characters are "A longer " with its
    // final space, while "Busy" fitted whole.
    EXPECT_EQ("A longer ", fw::Window::ReadStoredText(dialog.GetItem(IDC_LABEL), 9));
    EXPECT_EQ("", fw::Window::ReadStoredText(nullptr, 9));
}

namespace {

// A form placed inside another; it takes only 'P' but records every key-down offered to it.
class Page : public fw::Dialog {
public:
    explicit Page(HWND parent) : Dialog(IDD_PAGE, parent) {}
    std::vector<WPARAM> keys;

protected:
    bool PreTranslateMessage(MSG& message) override {
        if (message.message != WM_KEYDOWN) return false;
        keys.push_back(message.wParam);
        return message.wParam == 'P';
    }
};

}  // namespace

TEST(Dialog, AMessageForAPageIsOfferedToThePageThenToItsForm) {
    FilteringDialog outer;
    ASSERT_TRUE(outer.Create());
    // Declared after the outer form, so it is destroyed before the window it sits in.
    Page page(outer.Handle());
    ASSERT_TRUE(page.Create());
    MSG message = {page.GetItem(IDC_PAGE_EDIT), WM_KEYDOWN, 'P', 0};
    // The page takes 'P', so the outer form never hears of it.
    EXPECT_TRUE(fw::Dialog::PreTranslate(message));
    message.wParam = 'Q';
    EXPECT_TRUE(fw::Dialog::PreTranslate(message));  // the form takes what the page leaves
    message.wParam = 'Z';
    // Neither form takes 'Z', so the call returns false and the message would go on to normal
    // dispatch.
    EXPECT_FALSE(fw::Dialog::PreTranslate(message));
    // The parentheses keep the macro from splitting its argument at the commas inside the braces.
    EXPECT_EQ(std::vector<WPARAM>({'P', 'Q', 'Z'}), page.keys);
    // The outer form saw just 'Q' and 'Z'.
    ASSERT_EQ(2u, outer.seen.size());
    EXPECT_EQ(static_cast<WPARAM>('Q'), outer.seen[0].wParam);
}
