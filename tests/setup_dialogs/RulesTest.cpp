// The rule editors: the rule list of one class ("<class> Rules") and the
// one-rule dialog ("Add Rule" / "Edit Rule"), domestic and international.
#include "setup/RuleDialog.h"
#include "setup/RuleListDialog.h"

#include "framework/ListView.h"
#include "rating/CDomesticRules.h"
#include "rating/CGlobalRules.h"
#include "resources/SetupDialogIds.h"
#include "tests/setup_support/SetupTestSupport.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The order counts, as the whole list is compared. The 17 items are also counted by number in
// ServicesAsTypedAndAsListed, which expects 17, or 18 with one appended; a change here has to be
// made there as well.
const std::vector<std::string> kDomesticServices = {
    "All", "None", "Next Day Air Early AM", "Next Day Air", "Next Day Air Saver", "2nd Day Air AM", "2nd Day Air",
    "3 Day Select", "Ground", "FedEx Priority Overnight", "FedEx Standard Overnight", "FedEx 2Day",
    "FedEx 1Day Freight", "FedEx 2Day Freight", "FedEx Express Saver", "FedEx 3Day Freight", "FedEx Ground Service"};
const std::vector<std::string> kGlobalServices = {"All", "None", "Worldwide Express", "Worldwide Expedited",
                                                  "FedEx International Priority", "FedEx International Economy"};

// Both ends are included: Numbers(0, 15) gives the 16 texts "0" to "15". If first is above last,
// the result is empty.
std::vector<std::string> Numbers(int first, int last) {
    std::vector<std::string> items;
    for (int n = first; n <= last; ++n) items.push_back(std::to_string(n));
    return items;
}

// A title longer than 255 characters is cut. The buffer starts zeroed, so a call that copies
// nothing gives an empty string.
std::string WindowText(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The titles come from the list's header control. A mark is added for the alignment: ">" for a
// right-aligned column and "<" for the others, so "Min lbs>" checks title and alignment in one
// string.
std::vector<std::string> ColumnTitles(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    std::vector<std::string> titles;
    for (int c = 0; c < SendMessageA(header, HDM_GETITEMCOUNT, 0, 0); ++c) {
        char title[64] = {};
        HDITEMA item = {};
        // The header fills in only what the mask asks for: without HDI_FORMAT, fmt would stay 0
        // and each column would seem left-aligned. The text goes to the caller's buffer, so
        // pointer and size must be set before the call.
        item.mask = HDI_TEXT | HDI_FORMAT;
        item.pszText = title;
        item.cchTextMax = sizeof title;
        SendMessageA(header, HDM_GETITEMA, c, reinterpret_cast<LPARAM>(&item));
        titles.push_back(std::string(title) + ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT ? ">" : "<"));
    }
    return titles;
}

// A test passes through three layers. The ini file is loaded into a rule store, the list dialog
// edits rows of its own, and OK puts them into the store. The one-rule dialog is modal and is
// driven by a script queued in m_script before the click that opens it. Results are read from the
// store, which the editor reaches through a plain pointer.
class Rules : public SetupDialogTest {
protected:
    // The store is loaded from the ini file on each call, so UseIni must come first, and changes
    // made to the store by an earlier dialog are replaced by what the file holds.
    HWND OpenDomestic(const std::string& className) {
        domesticRules.Load(IniPath());
        auto editor = std::make_unique<CSetupDomesticRules>(className, &domesticRules);
        EXPECT_TRUE(editor->Create());
        HWND hwnd = editor->Handle();
        // The handle is fetched before the move, because editor is empty afterwards. Assigning to
        // dialog also destroys the editor of an earlier call, so a test has one list open at a
        // time.
        dialog = std::move(editor);
        return hwnd;
    }
    HWND OpenGlobal(const std::string& className) {
        globalRules.Load(IniPath());
        auto editor = std::make_unique<CSetupGlobalRules>(className, &globalRules);
        EXPECT_TRUE(editor->Create());
        HWND hwnd = editor->Handle();
        dialog = std::move(editor);
        return hwnd;
    }
    // The selection mark is the row that Edit, Remove and a double click act on, so the tests
    // check it and not the highlighting.
    int Mark() const { return fw::ListView(dialog->GetItem(IDC_RULES_LIST)).GetSelectionMark(); }
    std::string DomesticRule(const std::string& className, int index) {
        std::string service;
        // These are read only after GetRule has returned true, so they need no starting values.
        int low, high, lowZone, highZone;
        if (!domesticRules.GetRule(className, index, service, low, high, lowZone, highZone)) return "<none>";
        return service + "," + std::to_string(low) + "," + std::to_string(high) + "," + std::to_string(lowZone) + "," +
               std::to_string(highZone);
    }

    std::unique_ptr<fw::Dialog> dialog;
    CDomesticRules domesticRules;
    CGlobalRules globalRules;
};

// Weights are stored as total ounces, followed by the lowest and highest zone. The first rule
// reaches to 47 ounces, that is 2 pounds 15, so it covers the case where both list columns are not
// zero.
const char kThreeRules[] =
    "[Priority Mail]\nCount=3\nRule1=All,0,47,1,8\nRule2=Ground,16,1120,2,5\nRule3=FedEx 2Day,0,32,1,4\n";

}  // namespace

TEST_F(Rules, AClassWithoutRulesOpensEmptyWithTheFocusOnAdd) {
    UseIni("");
    HWND hwnd = OpenDomestic("Media Mail");
    EXPECT_EQ("Media Mail Rules", WindowText(hwnd));
    EXPECT_TRUE(ListRows(hwnd, IDC_RULES_LIST).empty());
    EXPECT_FALSE(IsEnabled(hwnd, IDC_RULES_EDIT));
    EXPECT_FALSE(IsEnabled(hwnd, IDC_RULES_REMOVE));
    // The waiting messages are handled before the focus is asked for, so that a focus change still
    // in the queue is counted.
    PumpWaiting();
    EXPECT_EQ(GetDlgItem(hwnd, IDC_RULES_ADD), GetFocus());
    // DM_GETDEFID has the button's id in its low word and a flag in the high word, so only the low
    // word is compared. Edit is the default button even while it is disabled.
    EXPECT_EQ(IDC_RULES_EDIT, LOWORD(SendMessageA(hwnd, DM_GETDEFID, 0, 0)));
}

TEST_F(Rules, ListsTheStoredRulesInPoundsAndOunces) {
    UseIni(kThreeRules);
    // The class is asked for in lower case and must still find the section [Priority Mail].
    HWND hwnd = OpenDomestic("priority mail");
    EXPECT_EQ((std::vector<std::string>{"Service<", "Min lbs>", "Min oz>", "Max lbs>", "Max oz>", "Min Zone>",
                                        "Max Zone>"}),
              ColumnTitles(GetDlgItem(hwnd, IDC_RULES_LIST)));
    // Ounces are split by 16: 47 gives 2 and 15, 16 gives 1 and 0, and 1120 gives 70 and 0.
    EXPECT_EQ((Rows{{"All", "0", "0", "2", "15", "1", "8"}, {"Ground", "1", "0", "70", "0", "2", "5"},
                    {"FedEx 2Day", "0", "0", "2", "0", "1", "4"}}),
              ListRows(hwnd, IDC_RULES_LIST));
    // A list with rules opens with its first row selected, so Edit works at once.
    EXPECT_EQ(0, Mark());
    EXPECT_TRUE(IsEnabled(hwnd, IDC_RULES_EDIT));
}

TEST_F(Rules, TheOneRuleDialogsListsAndDefaults) {
    UseIni("");
    struct Case {
        bool domestic;
        const std::vector<std::string>* services;
    };
    for (const Case& c : {Case{true, &kDomesticServices}, Case{false, &kGlobalServices}}) {
        HWND hwnd = c.domestic ? OpenDomestic("Priority Mail") : OpenGlobal("Priority Mail Intl");
        // The script is queued first because the click on Add returns only when the one-rule
        // dialog has closed. For the same reason it may capture c by reference: it runs while this
        // pass of the loop is still active.
        m_script.Then([&](HWND rule) {
            EXPECT_EQ("Add Rule", WindowText(rule));
            EXPECT_EQ(*c.services, ListItems(rule, IDC_RULE_SERVICE));
            EXPECT_EQ(Numbers(0, 70), ListItems(rule, IDC_RULE_MIN_POUNDS));
            EXPECT_EQ(Numbers(0, 15), ListItems(rule, IDC_RULE_MIN_OUNCES));
            EXPECT_EQ(Numbers(0, 70), ListItems(rule, IDC_RULE_MAX_POUNDS));
            EXPECT_EQ(Numbers(0, 15), ListItems(rule, IDC_RULE_MAX_OUNCES));
            EXPECT_EQ("All", ItemText(rule, IDC_RULE_SERVICE));
            EXPECT_EQ("0", ChosenText(rule, IDC_RULE_MIN_POUNDS));
            EXPECT_EQ("0", ChosenText(rule, IDC_RULE_MIN_OUNCES));
            EXPECT_EQ("70", ChosenText(rule, IDC_RULE_MAX_POUNDS));
            EXPECT_EQ("0", ChosenText(rule, IDC_RULE_MAX_OUNCES));
            if (c.domestic) {
                EXPECT_EQ(Numbers(1, 8), ListItems(rule, IDC_RULE_MIN_ZONE));
                EXPECT_EQ("1", ChosenText(rule, IDC_RULE_MIN_ZONE));
                EXPECT_EQ("8", ChosenText(rule, IDC_RULE_MAX_ZONE));
            } else {
                // The international dialog has no zone controls at all, rather than disabled ones.
                EXPECT_EQ(nullptr, GetDlgItem(rule, IDC_RULE_MIN_ZONE));
            }
            Click(rule, IDOK);
        });
        Click(hwnd, IDC_RULES_ADD);
        // The one-rule dialog has only added a row. This OK, in the list dialog, is what puts the
        // rule into the store that is read below.
        Click(hwnd, IDOK);
        EXPECT_EQ(IDOK, dialog->GetResult());
    }
    // The untouched defaults cover the whole range: 0 pounds 0 ounces to 70 pounds 0 ounces, 70 *
    // 16 = 1120, and zones 1 to 8.
    EXPECT_EQ("All,0,1120,1,8", DomesticRule("Priority Mail", 0));
    std::string service;
    // Neither expected value is -5, so the checks below also prove that GetRule has set both
    // numbers.
    int low = -5, high = -5;
    ASSERT_TRUE(globalRules.GetRule("Priority Mail Intl", 0, service, low, high));
    EXPECT_EQ("All", service);
    EXPECT_EQ(0, low);
    EXPECT_EQ(1120, high);
}

TEST_F(Rules, AddingAFirstRuleEnablesEditAndRemoveAndSelectsIt) {
    UseIni("");
    HWND hwnd = OpenDomestic("Media Mail");
    m_script.Then([](HWND rule) {
        Choose(rule, IDC_RULE_SERVICE, "Ground");
        Choose(rule, IDC_RULE_MIN_POUNDS, "2");
        Choose(rule, IDC_RULE_MIN_OUNCES, "15");
        Choose(rule, IDC_RULE_MAX_POUNDS, "5");
        Choose(rule, IDC_RULE_MAX_OUNCES, "1");
        Choose(rule, IDC_RULE_MIN_ZONE, "3");
        Choose(rule, IDC_RULE_MAX_ZONE, "4");
        Click(rule, IDOK);
    });
    Click(hwnd, IDC_RULES_ADD);
    EXPECT_EQ((Rows{{"Ground", "2", "15", "5", "1", "3", "4"}}), ListRows(hwnd, IDC_RULES_LIST));
    EXPECT_EQ(0, Mark());
    EXPECT_TRUE(IsEnabled(hwnd, IDC_RULES_EDIT));
    EXPECT_TRUE(IsEnabled(hwnd, IDC_RULES_REMOVE));
    // Nothing reaches the store before Save.
    EXPECT_EQ(0, domesticRules.GetCount("Media Mail"));
    Click(hwnd, IDOK);
    // Pounds and ounces are joined again: 2 * 16 + 15 = 47 and 5 * 16 + 1 = 81.
    EXPECT_EQ("Ground,47,81,3,4", DomesticRule("Media Mail", 0));
}

TEST_F(Rules, EditPresetsTheRuleAndRewritesTheRow) {
    UseIni(kThreeRules);
    HWND hwnd = OpenDomestic("Priority Mail");
    // A middle row is used so that an edit landing on a neighbour would show; the third rule is
    // checked at the end for that.
    SelectRow(hwnd, IDC_RULES_LIST, 1);
    m_script.Then([](HWND rule) {
        EXPECT_EQ("Edit Rule", WindowText(rule));
        EXPECT_EQ("Ground", ChosenText(rule, IDC_RULE_SERVICE));
        EXPECT_EQ("1", ChosenText(rule, IDC_RULE_MIN_POUNDS));
        EXPECT_EQ("0", ChosenText(rule, IDC_RULE_MIN_OUNCES));
        EXPECT_EQ("70", ChosenText(rule, IDC_RULE_MAX_POUNDS));
        EXPECT_EQ("2", ChosenText(rule, IDC_RULE_MIN_ZONE));
        EXPECT_EQ("5", ChosenText(rule, IDC_RULE_MAX_ZONE));
        Choose(rule, IDC_RULE_MAX_POUNDS, "9");
        Click(rule, IDOK);
    });
    DoubleClickList(hwnd, IDC_RULES_LIST);  // anywhere in the list: the rule at the selection mark
    EXPECT_EQ((std::vector<std::string>{"Ground", "1", "0", "9", "0", "2", "5"}), ListRows(hwnd, IDC_RULES_LIST)[1]);
    EXPECT_EQ(1, Mark());
    // Cancel in the one-rule dialog leaves the row as it was, and selected.
    m_script.Then([](HWND rule) {
        Choose(rule, IDC_RULE_MAX_POUNDS, "1");
        Click(rule, IDCANCEL);
    });
    Click(hwnd, IDC_RULES_EDIT);
    // Column 3 is the maximum in pounds, which the cancelled dialog had set to 1.
    EXPECT_EQ("9", ListRows(hwnd, IDC_RULES_LIST)[1][3]);
    EXPECT_EQ(1, Mark());
    Click(hwnd, IDOK);
    // Only the maximum has changed: 9 * 16 + 0 = 144 in place of 1120.
    EXPECT_EQ("Ground,16,144,2,5", DomesticRule("Priority Mail", 1));
    EXPECT_EQ("FedEx 2Day,0,32,1,4", DomesticRule("Priority Mail", 2));
}

TEST_F(Rules, RemoveSelectsTheRowInItsPlace) {
    UseIni(kThreeRules);
    HWND hwnd = OpenDomestic("Priority Mail");
    SelectRow(hwnd, IDC_RULES_LIST, 1);
    Click(hwnd, IDC_RULES_REMOVE);
    EXPECT_EQ(2u, ListRows(hwnd, IDC_RULES_LIST).size());
    // The third rule has moved up into row 1, and the mark stays on that row, so a second click on
    // Remove deletes the rule that followed.
    EXPECT_EQ("FedEx 2Day", ListRows(hwnd, IDC_RULES_LIST)[1][0]);
    EXPECT_EQ(1, Mark());
    Click(hwnd, IDC_RULES_REMOVE);  // the last of two: the new last row
    EXPECT_EQ(0, Mark());
    Click(hwnd, IDC_RULES_REMOVE);  // the only row
    EXPECT_TRUE(ListRows(hwnd, IDC_RULES_LIST).empty());
    EXPECT_FALSE(IsEnabled(hwnd, IDC_RULES_EDIT));
    EXPECT_FALSE(IsEnabled(hwnd, IDC_RULES_REMOVE));
    PumpWaiting();
    EXPECT_EQ(GetDlgItem(hwnd, IDC_RULES_ADD), GetFocus());
    // Without a selection mark Edit and Remove do nothing.
    Click(hwnd, IDC_RULES_EDIT);
    Click(hwnd, IDC_RULES_REMOVE);
    // The list is empty by now, but the store still has its three rules, since removing works on
    // the dialog's rows until OK.
    EXPECT_EQ(3, domesticRules.GetCount("Priority Mail"));
    // Saving an empty list leaves the class without rules.
    Click(hwnd, IDOK);
    EXPECT_EQ(0, domesticRules.GetCount("Priority Mail"));
    // A class without rules has no limits, so even numbers as far out as 90 and 9 are allowed.
    // Emptying the list therefore opens the class instead of closing it.
    EXPECT_TRUE(domesticRules.IsAllowed("Priority Mail", "Ground", 90, 0, 9));
}

TEST_F(Rules, ServicesAsTypedAndAsListed) {
    UseIni("[Priority Mail]\nCount=2\nRule1=My Carrier Service,0,16,1,8\nRule2=ground,0,16,1,8\n");
    HWND hwnd = OpenDomestic("Priority Mail");
    // A stored service the list lacks is appended and selected.
    m_script.Then([](HWND rule) {
        std::vector<std::string> items = ListItems(rule, IDC_RULE_SERVICE);
        // The 17 standard services plus the one appended at the end.
        EXPECT_EQ(18u, items.size());
        EXPECT_EQ("My Carrier Service", items.back());
        EXPECT_EQ("My Carrier Service", ChosenText(rule, IDC_RULE_SERVICE));
        Click(rule, IDOK);
    });
    Click(hwnd, IDC_RULES_EDIT);
    // One that differs in letter case shows as the list's item and takes its case.
    SelectRow(hwnd, IDC_RULES_LIST, 1);
    m_script.Then([](HWND rule) {
        // Back to 17: the service appended for the first rule belongs to that dialog alone and is
        // not carried into the next.
        EXPECT_EQ(17u, ListItems(rule, IDC_RULE_SERVICE).size());
        EXPECT_EQ("Ground", ChosenText(rule, IDC_RULE_SERVICE));
        Click(rule, IDOK);
    });
    Click(hwnd, IDC_RULES_EDIT);
    // A typed service is kept as typed.
    m_script.Then([](HWND rule) {
        Type(rule, IDC_RULE_SERVICE, "Overnight Special");
        Click(rule, IDOK);
    });
    Click(hwnd, IDC_RULES_ADD);
    Click(hwnd, IDOK);
    EXPECT_EQ("My Carrier Service,0,16,1,8", DomesticRule("Priority Mail", 0));
    // The stored "ground" has become "Ground" merely by opening the rule and pressing OK.
    EXPECT_EQ("Ground,0,16,1,8", DomesticRule("Priority Mail", 1));
    // Only the service was typed, so the rest are the defaults of a new rule.
    EXPECT_EQ("Overnight Special,0,1120,1,8", DomesticRule("Priority Mail", 2));
}

TEST_F(Rules, AServiceWithACommaIsRefused) {
    UseIni("");
    HWND hwnd = OpenGlobal("First Class Mail Intl");
    // A comma separates the fields of a stored rule, so a service that held one could not be told
    // apart from the fields after it. The script goes on in the same dialog after the refusal and
    // corrects the text.
    m_script.Then([&](HWND rule) {
        Type(rule, IDC_RULE_SERVICE, "Express, Saver");
        Click(rule, IDOK);
        EXPECT_TRUE(ModalScript::IsOpen(rule));
        // In a combo box that can be typed in, the focus sits on the edit control inside it, so it
        // is the parent that is compared with the combo box.
        EXPECT_EQ(GetDlgItem(rule, IDC_RULE_SERVICE), GetParent(GetFocus()));
        Type(rule, IDC_RULE_SERVICE, "Express Saver");
        Click(rule, IDOK);
    });
    Click(hwnd, IDC_RULES_ADD);
    // Exactly one message: the first OK was refused and the second went through without another.
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_EQ("A service cannot hold a comma.", m_messages[0].text);
    EXPECT_EQ("Add Rule", m_messages[0].caption);
    EXPECT_EQ("Express Saver", ListRows(hwnd, IDC_RULES_LIST)[0][0]);
}

TEST_F(Rules, StoredValuesNoListHoldsAreKept) {
    // Put into the file by hand: 80 pounds, a minimum of -1 ounces, zones 0 and 9.
    UseIni("[Priority Mail]\nCount=1\nRule1=All,-1,1290,0,9\n");
    HWND hwnd = OpenDomestic("Priority Mail");
    // 1290 splits into 80 * 16 + 10. The minimum of -1 shows as 0 pounds and -1 ounces, as
    // whole-number division rounds towards zero and the remainder keeps the sign.
    EXPECT_EQ((Rows{{"All", "0", "-1", "80", "10", "0", "9"}}), ListRows(hwnd, IDC_RULES_LIST));
    m_script.Then([](HWND rule) {
        // These values lie outside the usual items, which are 0 to 15 ounces, 0 to 70 pounds and
        // zones 1 to 8. The dialog must show them all the same, or changing the service would
        // alter the limits unnoticed.
        EXPECT_EQ("-1", ChosenText(rule, IDC_RULE_MIN_OUNCES));
        EXPECT_EQ("80", ChosenText(rule, IDC_RULE_MAX_POUNDS));
        EXPECT_EQ("0", ChosenText(rule, IDC_RULE_MIN_ZONE));
        EXPECT_EQ("9", ChosenText(rule, IDC_RULE_MAX_ZONE));
        Choose(rule, IDC_RULE_SERVICE, "Ground");
        Click(rule, IDOK);
    });
    Click(hwnd, IDC_RULES_EDIT);
    Click(hwnd, IDOK);
    EXPECT_EQ("Ground,-1,1290,0,9", DomesticRule("Priority Mail", 0));
}

TEST_F(Rules, AnUntouchedListLeavesTheStoreAsItWas) {
    // A negative count forbids the class; the list cannot show it.
    UseIni("[Priority Mail]\nCount=-1\n[Media Mail]\nCount=2\nRule1=All,0,16,1,8\n");
    HWND hwnd = OpenDomestic("Priority Mail");
    EXPECT_TRUE(ListRows(hwnd, IDC_RULES_LIST).empty());
    Click(hwnd, IDOK);
    EXPECT_EQ(IDOK, dialog->GetResult());
    // Writing the empty list back would make the count 0, and a class without rules is allowed
    // everything. An OK without changes must therefore keep -1, or it would turn a forbidden class
    // into an open one.
    EXPECT_EQ(-1, domesticRules.GetCount("Priority Mail"));
    EXPECT_FALSE(domesticRules.IsAllowed("Priority Mail", "Ground", 1, 0, 1));

    // Count 2 with one line: the second rule is kept as read.
    hwnd = OpenDomestic("Media Mail");
    EXPECT_EQ(2u, ListRows(hwnd, IDC_RULES_LIST).size());
    Click(hwnd, IDOK);
    EXPECT_EQ(2, domesticRules.GetCount("Media Mail"));
    // A rule whose line is absent reads as an empty service and four times -1, and that is what
    // DomesticRule joins here. OK must neither drop it nor fill in defaults.
    EXPECT_EQ(",-1,-1,-1,-1", DomesticRule("Media Mail", 1));
}

TEST_F(Rules, CancelLeavesTheStoreAsItWas) {
    UseIni(kThreeRules);
    HWND hwnd = OpenDomestic("Priority Mail");
    SelectRow(hwnd, IDC_RULES_LIST, 0);
    Click(hwnd, IDC_RULES_REMOVE);
    Click(hwnd, IDCANCEL);
    EXPECT_EQ(IDCANCEL, dialog->GetResult());
    // The row was removed in the dialog only, so after Cancel the count and the first rule are
    // still those loaded.
    EXPECT_EQ(3, domesticRules.GetCount("Priority Mail"));
    EXPECT_EQ("All,0,47,1,8", DomesticRule("Priority Mail", 0));
}

TEST_F(Rules, InternationalListHasNoZones) {
    // An international rule has three fields, service and two weights, without zones. Here 8
    // ounces show as 0 and 8, and 64 ounces as 4 and 0.
    UseIni("[First Class Mail Intl]\nCount=1\nRule1=Worldwide Expedited,8,64\n");
    HWND hwnd = OpenGlobal("First Class Mail Intl");
    EXPECT_EQ("First Class Mail Intl Rules", WindowText(hwnd));
    EXPECT_EQ((std::vector<std::string>{"Service<", "Min lbs>", "Min oz>", "Max lbs>", "Max oz>"}),
              ColumnTitles(GetDlgItem(hwnd, IDC_RULES_LIST)));
    EXPECT_EQ(290, fw::ListView(GetDlgItem(hwnd, IDC_RULES_LIST)).GetColumnWidth(0));
    EXPECT_EQ((Rows{{"Worldwide Expedited", "0", "8", "4", "0"}}), ListRows(hwnd, IDC_RULES_LIST));
    m_script.Then([](HWND rule) {
        EXPECT_EQ("Worldwide Expedited", ChosenText(rule, IDC_RULE_SERVICE));
        EXPECT_EQ("8", ChosenText(rule, IDC_RULE_MIN_OUNCES));
        Choose(rule, IDC_RULE_MIN_OUNCES, "9");
        Click(rule, IDOK);
    });
    Click(hwnd, IDC_RULES_EDIT);
    Click(hwnd, IDOK);
    std::string service;
    int low = 0, high = 0;
    ASSERT_TRUE(globalRules.GetRule("First Class Mail Intl", 0, service, low, high));
    // Only the ounces of the minimum were changed. The maximum must survive the way through pounds
    // and ounces: 4 * 16 + 0 = 64.
    EXPECT_EQ(9, low);
    EXPECT_EQ(64, high);
}
