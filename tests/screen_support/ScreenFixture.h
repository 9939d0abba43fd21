#pragma once
// The shipping screen shown, with the stand-in rate engine bound, driven as
// the operator drives it: typing into the edits, the edit-address dialog,
// clicks on list rows and check boxes. One screen per suite (its settings are
// the suite's); every test starts from the reset for the next shipment.
#include "tests/main_dialog_support/MainDialogFixture.h"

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
    // `keys` then writes what the settings object has no setter for.
    static void OpenSuiteScreen(const std::function<void(CSettings&)>& configure,
                                const std::function<void(const std::string& iniPath)>& keys = nullptr);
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

    // Edit Address once more, cancelled: what the dialog showed.
    EditAddressVisit Reopen();
    // The label program's data folder, with these country files in it.
    void CountryFiles(const std::vector<std::pair<std::string, std::string>>& files);
    // The monitor thread's hand-off of a new scale weight.
    void PostScaleWeight();

    // A priced domestic shipment (to 30301, zone 3) in the class the operator picks.
    void Ship(const char* mailClass, const char* pounds = "2", const char* ounces = "0", const char* insured = "0");
    std::string Options() const { return Text(1068); }
    std::string Postage() const { return Text(1070); }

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
    // A click (or a double click) on a row's check box.
    void ClickCheckBox(const std::string& service, bool twice = false);
    void ClickCheckBoxes(std::initializer_list<const char*> services) {
        for (const char* service : services) ClickCheckBox(service);
    }

    // Every message box shown since the test began, "caption|text".
    const std::vector<std::string>& Messages() const { return s_messages; }
    // Settings keys written straight into the suite's settings file; undone
    // before the next test.
    void SetDisplayed(const char* section, const std::string& name, bool shown);

    // The stand-in engine's calls while `action` ran, one line each, and
    // how many of them went to one entry point.
    static std::string EngineTrace(const std::function<void()>& action);
    static int Calls(const std::string& trace, const char* entryPoint);
    int EngineCalls(const char* entryPoint, const std::function<void()>& action) {
        return Calls(EngineTrace(action), entryPoint);
    }

    static std::unique_ptr<RecordingDialog> s_dialog;
    static std::string s_root;
    static std::vector<std::string> s_messages;
};

// The screens most tests share: no default service ticked, no address
// validation (its client is not part of these tests), the maker's insurance
// ("Corvana", 0.85 a started $100 in the sample data).
class PlainScreen : public ScreenTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite() { CloseSuiteScreen(); }
};

// The same with USPS insurance, whose limit of $500 the service rules know.
class UspsScreen : public ScreenTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite() { CloseSuiteScreen(); }
};
