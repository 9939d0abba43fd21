#pragma once
// A scratch world per test for the setup dialogs: the common-data, temporary
// and program folders point into a fresh folder (so the settings file is a
// scratch one), the label program's registry branch is empty, message boxes
// are recorded and answered, and dialogs that open modally are driven by
// scripted actions.
#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/CSettings.h"
#include "tests/support/IniContent.h"
#include "tests/support/Waiting.h"

using testsupport::DescribeDifferences;
using testsupport::IniContent;
using testsupport::ParseIni;

struct ShownMessage {
    std::string caption, text;
    UINT type;
};

// ---- Dialogs that open modally from the one under test ----
// Each action runs on the next modal dialog this thread opens, inside its
// modal loop, before the dialog is first shown (hiding a shown window costs
// Wine seconds without a window manager); the action ends that dialog itself
// (by a click or a command). Once a test has scripted a dialog, a modal
// dialog no action waits for is cancelled and fails the test.
class ModalScript {
public:
    using Action = std::function<void(HWND dialog)>;
    ModalScript();
    ~ModalScript();
    void Then(Action action);
    size_t Pending() const;
    // A modal dialog that has not ended: ending it enables its owner again.
    static bool IsOpen(HWND dialog);

private:
    static LRESULT CALLBACK OnCreate(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HHOOK m_hook = nullptr;
};

class SetupDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string IniPath() const { return m_root + "common\\Corvana\\QuenloftShipper.ini"; }
    std::string Root() const { return m_root; }
    // Replaces the settings file by this text ("\n" become "\r\n"), then
    // loads `settings` from it.
    void UseIni(const std::string& text);
    std::string IniText() const;
    std::string Stored(const char* section, const std::string& key) const;  // "<absent>" when absent
    // What the file holds after a plain Load and Save of the current file,
    // which is left as it was: the base that a dialog's Save changes.
    IniContent SavedAsIs();
    // The file must equal `base` with `changes` applied ("<absent>" removes a key).
    void ExpectIni(IniContent base, const IniContent& changes);
    // Another program holds the settings file open without sharing: every
    // write fails until it lets go.
    void LockIni(bool locked);

    // The label program installed as the stand-in of that major version (14
    // or 13), or not at all (0).
    void InstallZarvel(int majorVersion);

    // Answers the next message boxes in turn (IDOK once the list is used up).
    std::deque<int> m_answers;
    std::vector<ShownMessage> m_messages;
    std::string LastMessage() const { return m_messages.empty() ? std::string() : m_messages.back().text; }

    CSettings m_settings;
    ModalScript m_script;

private:
    std::string m_root;
    HANDLE m_lock = INVALID_HANDLE_VALUE;
};

// ---- Driving controls as an operator would ----

// Empties the edit box and types the text character by character.
void Type(HWND dialog, int id, const std::string& text);
// Replaces the text at once, as a paste would.
void Paste(HWND dialog, int id, const std::string& text);
void Click(HWND dialog, int id);
// Chooses the list item of that text (case included); false when absent.
bool Choose(HWND dialog, int id, const std::string& text);
std::string ChosenText(HWND dialog, int id);  // "" without a selection
std::vector<std::string> ListItems(HWND dialog, int id);
// List views: select a row (as a click does) and double-click the list.
void SelectRow(HWND dialog, int id, int row);
void DoubleClickList(HWND dialog, int id);
std::vector<std::vector<std::string>> ListRows(HWND dialog, int id);
bool IsEnabled(HWND dialog, int id);
bool IsChecked(HWND dialog, int id);
std::string ItemText(HWND dialog, int id);
// Runs this thread's waiting messages (posted focus moves and the like).
using testsupport::PumpWaiting;

