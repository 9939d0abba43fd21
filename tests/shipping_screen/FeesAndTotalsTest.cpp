// What the selected class offers and costs: available and greyed services,
// insurance, the options total, the postage total and print permission.
#include "tests/screen_support/ScreenFixture.h"

#include "resources/MainDialogIds.h"
#include "resources/SetupDialogIds.h"

namespace {

using Names = std::vector<std::string>;

// GetMenuState answers with all bits set for an id the menu does not have, so a missing item reads
// as greyed here, the same as a disabled one.
bool MenuGreyed(HWND dialog, int id) { return (GetMenuState(GetMenu(dialog), id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

// The "Insurance:" link's dialog answered inside its own modal loop: the type chosen, then Save.
const char* g_insuranceChoice = nullptr;
// Runs on every timer tick, from whichever message loop is dispatching. A tick that comes before
// the dialog is visible returns without a trace and the next one tries again. Once the choice has
// been made the pointer is null, so later ticks do nothing.
void CALLBACK AnswerInsuranceDialog(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = FindWindowA(nullptr, "Select your insurance type");
    if (!dialog || !IsWindowVisible(dialog) || !g_insuranceChoice) return;
    // Minus one starts the search at the first entry. CB_SELECTSTRING matches by prefix and
    // ignores case, so the name passed in must be a prefix of one entry only.
    SendDlgItemMessageA(dialog, IDC_INSURANCE_TYPE, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(g_insuranceChoice));
    g_insuranceChoice = nullptr;
    // Posted rather than sent, so that the callback has returned before the dialog's own loop
    // handles Save and closes it.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void ChooseInsuranceType(HWND screen, const char* type) {
    g_insuranceChoice = type;
    // The timer has to be running before the link's command is sent, because SendMessage does not
    // return until the modal dialog has closed. With no window the id passed in is ignored, and
    // KillTimer needs the one returned here.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerInsuranceDialog);
    SendMessageA(screen, WM_COMMAND, MAKEWPARAM(IDC_INSURANCE_LABEL, 0), 0);
    KillTimer(nullptr, timer);
    // Only the callback clears the pointer, and only after it has found the dialog, so a choice
    // still set means that no dialog was answered.
    EXPECT_EQ(nullptr, g_insuranceChoice) << "the dialog was answered";
}



}  // namespace

// Priority Mail, 2 lb, zone 3: 11.95 in the sample prices.
TEST_F(PlainScreen, InsuranceAndTickedServicesMakeTheOptionsTotal) {
    // 100 of insured value is one started hundred at 0.85, and 11.95 + 0.85 = 12.80.
    Ship("Priority Mail", "2", "0", "100");
    EXPECT_EQ("0.85", Options());
    EXPECT_EQ("$12.80", Postage());
    Type(IDC_INSURED_VALUE, "150");  // two started hundreds
    EXPECT_EQ("1.70", Options());
    ClickCheckBox("Signature Confirmation");
    // The signature adds 3.15 to the 1.70 of insurance, giving 4.85, and 11.95 + 4.85 = 16.80.
    EXPECT_EQ("4.85", Options());
    EXPECT_EQ("$16.80", Postage());
    EXPECT_FALSE(MenuGreyed(m_dialog->Handle(), ID_TOOLS_PRINT));
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_PROCESS_SHIPMENT)));
    // Customs stay greyed for a domestic shipment even though it can be printed.
    EXPECT_TRUE(MenuGreyed(m_dialog->Handle(), ID_TOOLS_CUSTOMS));
}

// The insurance type chosen through the "Insurance:" link prices the shown
// shipment at once: USPS insurance is the engine's tier inside its options fee.
TEST_F(PlainScreen, TheInsuranceLinksTypeRepricesTheShownShipment) {
    Ship("Priority Mail", "2", "0", "100");
    ASSERT_EQ("0.85", Options());
    // Nothing is typed or clicked in between, so the dialog alone must trigger the new price. The
    // 3.05 replaces the 0.85 instead of joining it: 11.95 + 3.05 = 15.00.
    ChooseInsuranceType(m_dialog->Handle(), "USPS");
    EXPECT_EQ("3.05", Options());
    EXPECT_EQ("$15.00", Postage());
    ChooseInsuranceType(m_dialog->Handle(), "Corvana");
    EXPECT_EQ("0.85", Options());
    EXPECT_EQ("$12.80", Postage());
}

// The insured value typed for Priority Mail is never cleared by the test. The class change alone
// has to close the edit and drop the 0.85 from the options total.
TEST_F(PlainScreen, AClassWithoutInsuranceCarriesNoEarlierInsuranceFee) {
    Ship("Priority Mail", "2", "0", "100");
    ASSERT_EQ("0.85", Options());
    ClickClass("Mail Innovations");
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_INSURED_VALUE)));
    EXPECT_TRUE(IsGreyed("Registered Mail"));
    EXPECT_EQ("0.00", Options());
    EXPECT_EQ("$0.00", Postage());
}

TEST_F(PlainScreen, AGreyedButTickedServiceIsNotCharged) {
    Ship("Priority Mail", "2", "0");
    ClickCheckBox("Certified Mail");
    EXPECT_EQ("4.15", Options());
    ClickClass("Media Mail");
    ASSERT_TRUE(IsGreyed("Certified Mail"));
    EXPECT_EQ(Names({"Certified Mail"}), Ticked());
    EXPECT_EQ("0.00", Options());
    EXPECT_EQ("$4.16", Postage());
}

TEST_F(PlainScreen, FirstClassLetterShowsThreeDecimalsAndItsOwnServices) {
    Ship("First Class Letter", "0", "1.5");  // two ounces: 0.58 and 0.20
    EXPECT_EQ("$0.780", Postage());
    EXPECT_TRUE(IsGreyed("USPS Tracking/eDelCon"));
    EXPECT_TRUE(IsGreyed("Signature Confirmation"));
    EXPECT_FALSE(IsGreyed("Non Machinable"));
    EXPECT_FALSE(IsGreyed("Certified Mail"));
}

TEST_F(PlainScreen, ServicesEachClassOffers) {
    // The key is written before the list is filled again, so that the rows examined below reflect
    // it.
    SetKey("Setup", "EnableSBRLabels", "1");
    m_dialog->FillServicesList();
    const struct Case {
        const char* mailClass;
        Names available;
        // Rows named in neither list are not checked, so a case states only what matters for its
        // class.
        Names greyed;
    } cases[] = {
        {"Priority Mail Express",
         {"Signature Required", "Saturday Delivery", "Sunday Delivery", "Holiday Delivery", "Return Receipt",
          "Pay-on-Use Returns Label", "Live Animals", "Live Animals, Day Old Poultry"},
         {"USPS Tracking/eDelCon", "Signature Confirmation", "Registered Mail", "Non Machinable",
          "Priority Mail Express 10:30 Delivery"}},
        {"Priority Flat Rate Env",
         {"USPS Tracking/eDelCon", "Registered Mail", "Certified Mail", "Restricted Delivery",
          "Adult Signature Required"},
         {"Saturday Delivery", "Live Animals", "Pay-on-Use Returns Label"}},
        {"Media Mail",
         {"USPS Tracking/eDelCon", "Restricted Delivery", "Live Animals"},
         {"Registered Mail", "Certified Mail", "Adult Signature Required", "Adult Signature Restricted Delivery",
          "Live Animals, Day Old Poultry"}},
        {"Retail Ground", {"Non Machinable", "Return Receipt"}, {"Adult Signature Required", "Certified Mail"}},
        {"Parcel Select", {"Pay-on-Use Returns Label", "Restricted Delivery"}, {"Non Machinable"}},
    };
    // One shipment serves all the cases and only the class changes, so each click must work out
    // the greying afresh. Live Animals, for example, is available for Express, greyed for the flat
    // rate envelope and available again for Media Mail.
    Ship("Priority Mail", "2", "0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mailClass);
        ClickClass(c.mailClass);
        for (const std::string& service : c.available) EXPECT_FALSE(IsGreyed(service)) << service;
        for (const std::string& service : c.greyed) EXPECT_TRUE(IsGreyed(service)) << service;
    }
}

// Walks one row through three states: greyed without tracking, available once tracking is ticked,
// greyed again when a value of 25 is insured. Priority Mail Express offers the same row with no
// tracking ticked.
TEST_F(PlainScreen, ThePayOnUseReturnLabelNeedsTrackingAndNoInsuranceOnPriorityMail) {
    SetKey("Setup", "EnableSBRLabels", "1");
    m_dialog->FillServicesList();
    Ship("Priority Mail", "2", "0");
    EXPECT_TRUE(IsGreyed("Pay-on-Use Returns Label"));
    ClickCheckBox("USPS Tracking/eDelCon");
    EXPECT_FALSE(IsGreyed("Pay-on-Use Returns Label"));
    Type(IDC_INSURED_VALUE, "25");
    EXPECT_TRUE(IsGreyed("Pay-on-Use Returns Label"));
}

TEST_F(PlainScreen, AForbiddenClassIsNotPrintable) {
    // The consolidator classes are listed only with this key on, so it comes before the click on
    // one of them.
    SetKey("Setup", "EnableConsolidator", "1");
    Ship("Priority Mail", "1", "0");
    ClickClass("DHLGM SM Parcels Ground");  // "*" from one pound on
    EXPECT_TRUE(MenuGreyed(m_dialog->Handle(), ID_TOOLS_PRINT));
    EXPECT_TRUE(MenuGreyed(m_dialog->Handle(), ID_TOOLS_CUSTOMS));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_PROCESS_SHIPMENT)));
    EXPECT_EQ("$0.00", Postage());
    EXPECT_EQ("0.00", Options());
}

TEST_F(PlainScreen, ALargePackageNeedsItsDimensionsToPrint) {
    Ship("Priority Mail", "2", "0");
    // BM_CLICK toggles the box and notifies the dialog as a mouse click would. BM_SETCHECK would
    // change the mark without telling the screen.
    SendMessageA(Item(IDC_LARGE_PACKAGE), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_PROCESS_SHIPMENT)));
    Type(IDC_LENGTH, "20");
    Type(IDC_WIDTH, "10");
    Type(IDC_HEIGHT, "8");
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_PROCESS_SHIPMENT)));
}

// Tracking is ticked by the screen itself here, with no click from the test. The same class then
// shows it greyed for Mexico, so the country decides and not the class.
TEST_F(PlainScreen, AbroadTrackingGoesWithTheCountryAndCustomsAreOffered) {
    EnterAbroad("canada");
    TypeWeight("2", "0");
    ClickClass("Priority Mail Intl Env");
    EXPECT_EQ(Names({"USPS Tracking/eDelCon"}), Ticked());
    EXPECT_FALSE(IsGreyed("USPS Tracking/eDelCon"));
    EXPECT_TRUE(IsGreyed("Certified Mail"));
    EXPECT_TRUE(IsGreyed("Registered Mail"));
    EXPECT_FALSE(MenuGreyed(m_dialog->Handle(), ID_TOOLS_CUSTOMS));

    // Starts the second country from an empty shipment, so that the tick made for Canada cannot
    // carry over.
    m_dialog->ResetShipment();
    EnterAbroad("Mexico");
    TypeWeight("2", "0");
    ClickClass("Priority Mail Intl Env");
    EXPECT_TRUE(IsGreyed("USPS Tracking/eDelCon"));
    ClickClass("First Class Mail Intl");
    EXPECT_TRUE(IsGreyed("Non Machinable"));
}

TEST_F(UspsScreen, UspsInsuranceIsPartOfTheEnginesOptionsFee) {
    Ship("Priority Mail", "2", "0", "100");
    EXPECT_EQ("3.05", Options());  // the engine's tier up to $100, added once
    EXPECT_EQ("$15.00", Postage());
}

namespace {

// Address validation on: an address without a validation result code may
// only be printed when the results may be ignored.
class ValidatedScreen : public ScreenTest {
protected:
    // The screen is built once per suite from settings written beforehand, which is why each
    // combination of settings needs a fixture class of its own.
    static void SetUpTestSuite() { OpenSuiteScreen([](CSettings& s) { s.SetValidateAddress(1); }); }
    static void TearDownTestSuite() { CloseSuiteScreen(); }
};

// Differs from the suite above in one setting only, so a different print state for the same
// shipment comes from that setting.
class ValidationIgnoredScreen : public ScreenTest {
protected:
    static void SetUpTestSuite() {
        OpenSuiteScreen([](CSettings& s) {
            s.SetValidateAddress(1);
            s.SetIgnoreAddressResults(1);
        });
    }
    static void TearDownTestSuite() { CloseSuiteScreen(); }
};

}  // namespace

TEST_F(ValidatedScreen, AnUnconfirmedAddressIsNotPrinted) {
    Ship("Priority Mail", "2", "0");
    // The empty code is checked first, to show that the button below is shut for want of a
    // validation result.
    EXPECT_EQ("", m_dialog->GetShipTo().GetResultCode());
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_PROCESS_SHIPMENT)));
    // Dimensions of a large package do not open what the address keeps shut.
    SendMessageA(Item(IDC_LARGE_PACKAGE), BM_CLICK, 0, 0);
    for (int id : {IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT}) Type(id, "20");
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_PROCESS_SHIPMENT)));
}

TEST_F(ValidationIgnoredScreen, AnUnconfirmedAddressIsPrintedWhenResultsAreIgnored) {
    Ship("Priority Mail", "2", "0");
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_PROCESS_SHIPMENT)));
}
