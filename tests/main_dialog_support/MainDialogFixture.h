#pragma once
// The shipping screen made modeless from its real template in a scratch world:
// the settings file, temporary and program folders live in a fresh folder per
// test, message boxes are answered, and every command the screen routes is
// recorded.
#include "app/CJUXXVNDlg.h"
#include "foundation/CSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct RecordedCommand {
    int id;
    int code;
    bool fromControl;
    bool operator==(const RecordedCommand& o) const { return id == o.id && code == o.code && fromControl == o.fromControl; }
};
void PrintTo(const RecordedCommand& command, std::ostream* out);

// Records every command but the edit fields' and lists' own notifications.
class RecordingDialog : public CJUXXVNDlg {
public:
    std::vector<RecordedCommand> commands;
    bool Received(int id) const;

protected:
    bool OnCommand(int id, int notifyCode, HWND control) override;
};

// The edit-address dialog answered as an operator would while `action` runs:
// what it showed is kept, the typed fields (control id, text) are entered,
// then Save or Cancel. Opened at any other time, it is cancelled.
struct EditAddressVisit {
    std::map<int, std::string> shown;     // every edit and the country box
    std::vector<std::string> countries;   // the country list as offered
};
struct EditAddressAnswer {
    std::vector<std::pair<int, std::string>> typed;
    bool save = false;
};
void WithEditAddressAnswer(const EditAddressAnswer& answer, const std::function<void()>& action);
const std::vector<EditAddressVisit>& EditAddressVisits();

class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Settings written before the screen is made, through the settings object.
    void Configure(const std::function<void(CSettings&)>& change);
    // A key written straight into the settings file.
    void SetKey(const char* section, const char* key, const std::string& value);
    std::string StoredKey(const char* section, const char* key) const;
    // Builds the screen and creates its window (not shown).
    RecordingDialog& Open(const std::string& caption = std::string());

    std::string IniPath() const { return m_root + "common\\Corvana\\QuenloftShipper.ini"; }
    std::string TemporaryFolder() const { return m_root + "temp\\"; }

    HWND Item(int id) const { return GetDlgItem(m_dialog->Handle(), id); }
    std::string Text(int id) const { return m_dialog->GetItemText(id); }
    // The child of that id and window class (two children may share an id).
    HWND Child(int id, const char* className) const;
    // Runs the messages waiting for this thread (posted ones included), as
    // the program's loop does, without waiting for more.
    void Pump() const;

    // A fresh scratch world (folders, seams, registry) named after `name`.
    static std::string CreateWorld(const std::string& name, std::vector<std::string>* messages);
    // Every box from now on answered OK and kept in `messages` as "caption|text".
    static void RecordBoxes(std::vector<std::string>* messages);
    static void RemoveWorld(const std::string& root, bool keep);

    std::unique_ptr<RecordingDialog> m_dialog;
    std::vector<std::string> m_messages;
    std::string m_root;
};

// One screen for the tests that only look at it or undo what they change:
// each starts from ResetShipment with no commands recorded.
class OpenMainDialog : public MainDialogTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

private:
    static std::unique_ptr<RecordingDialog> s_dialog;
    static std::string s_root;
    static std::vector<std::string> s_messages;
};

std::string ClassOf(HWND window);
LONG StyleOf(HWND window);
RECT RectInParent(HWND window);
