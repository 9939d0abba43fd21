#pragma once
// The shipping screen shown, with the stand-in rate engine bound, driven as
// the operator drives it: typing into the edits, the edit-address dialog,
// clicks on list rows and check boxes. One screen per suite (its settings are
// the suite's); every test starts from the reset for the next shipment.
#include "tests/main_dialog/MainDialogFixture.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct ClassRow {
    std::string name;
    std::string rate;
    bool operator==(const ClassRow& o) const { return name == o.name && rate == o.rate; }
};
void PrintTo(const ClassRow& row, std::ostream* out);

// The address the edit-address dialog is given, by its field names.
struct TypedAddress {
    std::string name, company, address1, city, state, postalCode, zip4, country;
};

class ScreenTest : public MainDialogTest {
protected:
    // Builds and shows the suite's screen after `configure` wrote its settings.
    static void OpenSuiteScreen(const std::function<void(CSettings&)>& configure);
    static void CloseSuiteScreen();
    void SetUp() override;
    void TearDown() override;

    // Typing a whole field: the edit tells the screen as it does for keys.
    void Type(int id, const std::string& text);
    void TypeWeight(const std::string& pounds, const std::string& ounces);
    // Edit Address, the fields typed and saved (or cancelled).
    void EnterAddress(const TypedAddress& address, bool save = true);
    void EnterDomestic(const std::string& postalCode) { EnterAddress({"Pat Smith", "", "1 Main St", "Atlanta", "GA", postalCode, "", ""}); }
    void EnterAbroad(const std::string& country) { EnterAddress({"Ana Lopez", "", "1 Calle", "Madrid", "", "28001", "", country}); }

    // The class list as shown, and its marked class.
    std::vector<ClassRow> Classes() const;
    std::string RateOf(const std::string& mailClass) const;
    std::string Selected() const { return m_dialog->GetSelectedMailClass(); }
    // A mouse click on the class's row (its name).
    void ClickClass(const std::string& mailClass);

    // Services list: ticked rows, greyed rows, a click on a row's check box.
    std::vector<std::string> Ticked() const;
    bool IsGreyed(const std::string& service) const;
    std::vector<std::string> Services() const;
    void ClickCheckBox(const std::string& service);

    // Every message box shown since the test began, "caption|text".
    const std::vector<std::string>& Messages() const { return s_messages; }
    // Settings keys written straight into the suite's settings file; undone
    // before the next test.
    void SetDisplayed(const char* section, const std::string& name, bool shown);

    // The stand-in engine's calls of that entry point while `action` ran.
    int EngineCalls(const char* entryPoint, const std::function<void()>& action);

    static std::unique_ptr<RecordingDialog> s_dialog;
    static std::string s_root;
    static std::vector<std::string> s_messages;
};
