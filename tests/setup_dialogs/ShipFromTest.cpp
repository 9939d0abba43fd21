// "Setup Ship From" and its "Add Ship From" / "Edit Ship From" dialog: every
// change is in the settings file when its button returns.
#include "setup/CSetupShipFrom.h"
#include "setup/CSetupShipFromAdd.h"

#include "resources/SetupDialogIds.h"
#include "tests/setup_support/SetupTestSupport.h"

namespace {

// An Id is stored twice: as a key with an empty value under [ShipFromLabels], whose order is the
// order of the list, and as a section of its own with the address lines. [Dock] has only Line1, so
// absent lines are covered too.
const char kIni[] =
    "[Setup]\nOriginZip=98101\n"
    "[ShipFromLabels]\nWarehouse=\nDock=\n"
    "[Warehouse]\nLine1=Acme Inc.\nLine2=1 Main St\nLine3=\nLine4=\nLine5=\nLine6=Springfield\n"
    "[Dock]\nLine1=Dock 4\n";

// LB_GETTEXT takes no buffer size, so an entry has to fit the 256 bytes. The Add dialog limits an
// Id to 32 characters.
std::vector<std::string> Entries(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_SHIPFROM_LIST);
    std::vector<std::string> entries;
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

// The index counts from 0. LB_SETCURSEL sends the dialog no selection notification, so Edit and
// Remove have to find the selected entry when they are clicked.
void SelectEntry(HWND dialog, int index) { SendMessageA(GetDlgItem(dialog, IDC_SHIPFROM_LIST), LB_SETCURSEL, index, 0); }

std::string Caption(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Here the file itself is checked right after a button returns, often with the list window still
// open, because this dialog does not wait for an OK. The Add and Edit dialogs are modal and run
// the script queued in m_script.
class ShipFrom : public SetupDialogTest {
protected:
    HWND Open() {
        dialog = std::make_unique<CSetupShipFrom>(&m_settings);
        EXPECT_TRUE(dialog->Create());
        return dialog->Handle();
    }
    // The lines are read from the file and not from m_settings. An absent key reads as "<absent>",
    // so a line that was not written is told apart from an empty one.
    std::vector<std::string> StoredLines(const std::string& id) {
        std::vector<std::string> lines;
        for (int n = 1; n <= 6; ++n) lines.push_back(Stored(id.c_str(), "Line" + std::to_string(n)));
        return lines;
    }
    std::unique_ptr<CSetupShipFrom> dialog;
};

}  // namespace

TEST_F(ShipFrom, ListsTheIdsInFileOrderAndEnterEdits) {
    UseIni(kIni);
    HWND hwnd = Open();
    EXPECT_EQ("Setup Ship From", Caption(hwnd));
    EXPECT_EQ((std::vector<std::string>{"Warehouse", "Dock"}), Entries(hwnd));
    EXPECT_EQ(IDC_SHIPFROM_EDIT, LOWORD(SendMessageA(hwnd, DM_GETDEFID, 0, 0)));
    // The button that closes the dialog has the id of Cancel but is labelled "Done", since the
    // changes are already written and there is nothing to take back.
    EXPECT_EQ("Done", ItemText(hwnd, IDCANCEL));
}

TEST_F(ShipFrom, AddWritesTheIdAndSixLinesAtOnce) {
    UseIni(kIni);
    HWND hwnd = Open();
    // The script must be queued before the click on Add, which returns only after the Add dialog
    // has closed.
    m_script.Then([](HWND add) {
        EXPECT_EQ("Add Ship From", Caption(add));
        EXPECT_TRUE(IsEnabled(add, IDC_SHIPFROM_ID));
        Type(add, IDC_SHIPFROM_ID, "Store 2");
        Type(add, IDC_SHIPFROM_LINE1, "Corner Shop");
        // The six line fields have consecutive ids, so LINE1 + 2 is the third line; the expected
        // vector below has its text in third place.
        Type(add, IDC_SHIPFROM_LINE1 + 2, "Elm Road 9");
        Click(add, IDOK);
    });
    Click(hwnd, IDC_SHIPFROM_ADD);
    EXPECT_EQ((std::vector<std::string>{"Warehouse", "Dock", "Store 2"}), Entries(hwnd));
    // The Id's key has an empty value, like those in kIni. The check still proves that the key
    // exists, because an absent one would read as "<absent>".
    EXPECT_EQ("", Stored("ShipFromLabels", "Store 2"));
    EXPECT_EQ((std::vector<std::string>{"Corner Shop", "", "Elm Road 9", "", "", ""}), StoredLines("Store 2"));
    // Every line key is written, empty ones as empty values.
    EXPECT_NE(std::string::npos, IniText().find("Line6=\r\n"));
    // "Done" undoes nothing.
    Click(hwnd, IDCANCEL);
    EXPECT_EQ(IDCANCEL, dialog->GetResult());
    EXPECT_EQ("Corner Shop", Stored("Store 2", "Line1"));
}

TEST_F(ShipFrom, AddRefusesAnIdThatExistsOrCannotBeOne) {
    struct Case {
        const char* id;
        const char* message;
    };
    const char* exists = "A ship from address with that Id already exists.  Please choose another.";
    const char* invalid =
        "That Id cannot be used: an Id must not be empty, hold \"[\", \"]\" or \"=\", or name a section of the "
        "program's own.  Please choose another.";
    // Existing Ids are found regardless of letter case. The others could not serve as a key and a
    // section name: brackets and "=" are part of the file's syntax, three blanks count as empty,
    // and under "Setup" or "Layouts" the address would land among the program's own settings.
    const Case cases[] = {{"WAREHOUSE", exists}, {"dock", exists}, {"", invalid}, {"   ", invalid},
                          {"A=B", invalid},      {"[x]", invalid}, {"Setup", invalid}, {"Layouts", invalid}};
    UseIni(kIni);
    const std::string before = IniText();
    HWND hwnd = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The messages pile up over the loop, so they are cleared for the count of 1 below to
        // speak of this case alone.
        m_messages.clear();
        // Whether the dialog stayed open can be asked only while the script runs. The answer is
        // kept here, and the script then cancels so that the click on Add can return.
        bool stayed = false;
        m_script.Then([&](HWND add) {
            Type(add, IDC_SHIPFROM_ID, c.id);
            Type(add, IDC_SHIPFROM_LINE1, "Somewhere");
            Click(add, IDOK);
            stayed = ModalScript::IsOpen(add);
            EXPECT_EQ(GetDlgItem(add, IDC_SHIPFROM_ID), GetFocus());
            Click(add, IDCANCEL);
        });
        Click(hwnd, IDC_SHIPFROM_ADD);
        EXPECT_TRUE(stayed);
        ASSERT_EQ(1u, m_messages.size());
        EXPECT_EQ(c.message, m_messages[0].text);
        EXPECT_EQ("Setup Ship From", m_messages[0].caption);
        // The type also holds the bits for the buttons, so it is masked down to the icon before
        // comparing.
        EXPECT_EQ(UINT(MB_ICONINFORMATION), m_messages[0].type & MB_ICONMASK);
    }
    EXPECT_EQ((std::vector<std::string>{"Warehouse", "Dock"}), Entries(hwnd));
    EXPECT_EQ(before, IniText());
}

TEST_F(ShipFrom, AnIdKeptAsZeroDoesNotExist) {
    // The value 0 marks an Id as not in use, unlike the empty value of a listed one. Adding "Old"
    // is therefore no duplicate, and its value becomes empty.
    UseIni("[ShipFromLabels]\nOld=0\n");
    HWND hwnd = Open();
    m_script.Then([](HWND add) {
        Type(add, IDC_SHIPFROM_ID, "Old");
        Type(add, IDC_SHIPFROM_LINE1, "New place");
        Click(add, IDOK);
    });
    Click(hwnd, IDC_SHIPFROM_ADD);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ("", Stored("ShipFromLabels", "Old"));
    EXPECT_EQ("New place", Stored("Old", "Line1"));
}

TEST_F(ShipFrom, BlanksAroundAnIdAreDroppedAsTheFileDrops) {
    UseIni(kIni);
    HWND hwnd = Open();
    m_script.Then([](HWND add) {
        Paste(add, IDC_SHIPFROM_ID, " Depot ");
        Click(add, IDOK);
    });
    Click(hwnd, IDC_SHIPFROM_ADD);
    // The blanks must be gone in the list as well as in the file, or the shown Id would not match
    // the stored key.
    EXPECT_EQ((std::vector<std::string>{"Warehouse", "Dock", "Depot"}), Entries(hwnd));
    EXPECT_EQ("", Stored("ShipFromLabels", "Depot"));
}

TEST_F(ShipFrom, EditKeepsTheIdAndRewritesEveryLine) {
    UseIni(kIni);
    HWND hwnd = Open();
    SelectEntry(hwnd, 0);
    m_script.Then([](HWND edit) {
        EXPECT_EQ("Edit Ship From", Caption(edit));
        EXPECT_EQ("Warehouse", ItemText(edit, IDC_SHIPFROM_ID));
        // The Id names the section that holds the lines, so it is shown but cannot be changed
        // while editing.
        EXPECT_FALSE(IsEnabled(edit, IDC_SHIPFROM_ID));
        EXPECT_EQ("Acme Inc.", ItemText(edit, IDC_SHIPFROM_LINE1));
        EXPECT_EQ("1 Main St", ItemText(edit, IDC_SHIPFROM_LINE1 + 1));
        EXPECT_EQ("Springfield", ItemText(edit, IDC_SHIPFROM_LINE1 + 5));
        Type(edit, IDC_SHIPFROM_LINE1 + 1, "");
        Type(edit, IDC_SHIPFROM_LINE1 + 4, "Suite 5");
        Click(edit, IDOK);
    });
    Click(hwnd, IDC_SHIPFROM_EDIT);
    EXPECT_EQ((std::vector<std::string>{"Acme Inc.", "", "", "", "Suite 5", "Springfield"}), StoredLines("Warehouse"));
    EXPECT_EQ((std::vector<std::string>{"Warehouse", "Dock"}), Entries(hwnd));
}

TEST_F(ShipFrom, LinesTakeAsManyCharactersAsTheSettingsKeep) {
    UseIni(kIni);
    HWND hwnd = Open();
    // The text is longer than the limit on purpose: of 300 characters the field keeps 255, and of
    // the 40 typed as an Id it keeps 32.
    const std::string line(300, 'x');
    m_script.Then([&](HWND add) {
        Type(add, IDC_SHIPFROM_ID, "Long");
        Type(add, IDC_SHIPFROM_LINE1, line);
        EXPECT_EQ(std::string(255, 'x'), ItemText(add, IDC_SHIPFROM_LINE1));
        Type(add, IDC_SHIPFROM_ID, std::string(40, 'i'));
        EXPECT_EQ(std::string(32, 'i'), ItemText(add, IDC_SHIPFROM_ID));
        // The Id is put back to the short one because the entry is stored and looked up below
        // under "Long".
        Type(add, IDC_SHIPFROM_ID, "Long");
        Click(add, IDOK);
    });
    Click(hwnd, IDC_SHIPFROM_ADD);
    EXPECT_EQ(std::string(255, 'x'), Stored("Long", "Line1"));
    // Edited again, the line comes back whole.
    SelectEntry(hwnd, 2);
    m_script.Then([](HWND edit) {
        EXPECT_EQ(std::string(255, 'x'), ItemText(edit, IDC_SHIPFROM_LINE1));
        Click(edit, IDOK);
    });
    Click(hwnd, IDC_SHIPFROM_EDIT);
    EXPECT_EQ(std::string(255, 'x'), Stored("Long", "Line1"));
}

TEST_F(ShipFrom, EditAndRemoveNeedASelection) {
    UseIni(kIni);
    const std::string before = IniText();
    HWND hwnd = Open();
    // Nothing is selected when the dialog opens. No script is queued, because Edit must answer
    // with a message instead of opening its dialog.
    Click(hwnd, IDC_SHIPFROM_EDIT);
    Click(hwnd, IDC_SHIPFROM_REMOVE);
    ASSERT_EQ(2u, m_messages.size());
    EXPECT_EQ("Please select an Id to edit.", m_messages[0].text);
    EXPECT_EQ("Please select an Id to remove.", m_messages[1].text);
    for (const ShownMessage& message : m_messages) EXPECT_EQ("Setup Ship From", message.caption);
    EXPECT_EQ(before, IniText());
}

TEST_F(ShipFrom, RemoveAsksThenDeletesAtOnce) {
    UseIni(kIni);
    HWND hwnd = Open();
    SelectEntry(hwnd, 0);
    // The answer to the question box has to be set before the click that brings it up.
    m_answers = {IDNO};
    Click(hwnd, IDC_SHIPFROM_REMOVE);
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_EQ("Are you sure you want to remove the ship from address 'Warehouse'?", m_messages[0].text);
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), m_messages[0].type);
    EXPECT_EQ("Acme Inc.", Stored("Warehouse", "Line1"));
    EXPECT_EQ(2u, Entries(hwnd).size());

    // After No the entry is still there and still selected, so the second click asks about the
    // same Id without selecting it again.
    m_answers = {IDYES};
    Click(hwnd, IDC_SHIPFROM_REMOVE);
    EXPECT_EQ((std::vector<std::string>{"Dock"}), Entries(hwnd));
    // The key and the section must both go. "<absent>" matters here, since an empty value would
    // still list the Id.
    EXPECT_EQ("<absent>", Stored("ShipFromLabels", "Warehouse"));
    EXPECT_EQ("<absent>", Stored("Warehouse", "Line1"));
    EXPECT_EQ("Dock 4", Stored("Dock", "Line1"));
}

TEST_F(ShipFrom, FailedWritesAreToldAndNothingIsLost) {
    UseIni(kIni);
    HWND hwnd = Open();
    // The list is loaded before the file is locked, so that only the writes fail.
    LockIni(true);
    // Remove: the entry stays listed.
    SelectEntry(hwnd, 1);
    m_answers = {IDYES};
    Click(hwnd, IDC_SHIPFROM_REMOVE);
    // The first message is the question and the second the failure, which is why index 1 is
    // checked.
    ASSERT_EQ(2u, m_messages.size());
    EXPECT_EQ("Setup Ship From", m_messages[1].caption);
    EXPECT_NE(std::string::npos, m_messages[1].text.find("could not be written"));
    EXPECT_EQ(2u, Entries(hwnd).size());

    // Add: the dialog stays open; saved again once the file can be written.
    m_messages.clear();
    m_script.Then([&](HWND add) {
        Type(add, IDC_SHIPFROM_ID, "Yard");
        Type(add, IDC_SHIPFROM_LINE1, "Gate 2");
        Click(add, IDOK);
        EXPECT_TRUE(ModalScript::IsOpen(add));
        // The count is taken inside the script, before the second OK, to show that the one failed
        // write was told once.
        EXPECT_EQ(1u, m_messages.size());
        LockIni(false);
        // The same dialog is used again with its text still in place, so the address does not have
        // to be typed twice.
        Click(add, IDOK);
        EXPECT_FALSE(ModalScript::IsOpen(add));
    });
    Click(hwnd, IDC_SHIPFROM_ADD);
    // Dock is still listed after its failed removal, and Yard appears once although OK was pressed
    // twice.
    EXPECT_EQ((std::vector<std::string>{"Warehouse", "Dock", "Yard"}), Entries(hwnd));
    EXPECT_EQ("Gate 2", Stored("Yard", "Line1"));
}
