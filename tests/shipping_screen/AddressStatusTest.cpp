// The address status on the running screen with validation on, answered by
// the stand-in label web service: the status picture, code and message, the
// residential flag, the validated block, the automatic update of the typed
// address, and no trace of an earlier answer after a failed one.
#include "tests/screen_support/ScreenFixture.h"

#include "resources/MainDialogIds.h"
#include "resources/ShipToDialogIds.h"
#include "standins/webservice/WebServiceStandIn.h"

namespace {

struct StatusShown {
    std::string code, message, residential, block;
    int picture;
    bool printable;
};

void PrintTo(const StatusShown& s, std::ostream* out) {
    *out << "{" << s.code << " | " << s.message << " | " << s.residential << " | " << s.block << " | " << s.picture
         << (s.printable ? " | printable}" : " | not printable}");
}
bool operator==(const StatusShown& a, const StatusShown& b) {
    return a.code == b.code && a.message == b.message && a.residential == b.residential && a.block == b.block &&
           a.picture == b.picture && a.printable == b.printable;
}

void AimAtStandIn(const std::string& ini, bool autoUpdate) {
    const webstandin::Ports ports = webstandin::ReadPorts();
    WritePrivateProfileStringA("Setup", "AddressServer", ("127.0.0.1:" + std::to_string(ports.https)).c_str(),
                               ini.c_str());
    WritePrivateProfileStringA("Setup", "AddressSerialNumber", "ACC-1", ini.c_str());
    WritePrivateProfileStringA("Setup", "AddressPassphrase", "secret phrase", ini.c_str());  // as stored by hand
    WritePrivateProfileStringA("Setup", "AutoUpdateVerifiedAddress", autoUpdate ? "1" : "0", ini.c_str());
}

void ConfigureValidation(CSettings& s) {
    s.SetDefaultOption("None");
    s.SetValidateAddress(1);
    s.SetIgnoreAddressResults(0);
    s.SetInsuranceType("Corvana");
}

class ValidatingScreen : public ScreenTest {
protected:
    static void SetUpTestSuite() {
        OpenSuiteScreen(ConfigureValidation, [](const std::string& ini) { AimAtStandIn(ini, false); });
    }
    static void TearDownTestSuite() { CloseSuiteScreen(); }
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_NE(0, webstandin::ReadPorts().https) << "the web service stand-in is not running";
    }

    // A Washington address with that street and ZIP code, priced in Priority Mail.
    void EnterDc(const std::string& street, const std::string& zip, const std::string& city = "Washington",
                 const std::string& state = "DC") {
        EnterAddress({"Pat Smith", "", street, city, state, zip, "", ""});
        TypeWeight("2", "0");
        ClickClass("Priority Mail");
    }
    StatusShown Shown() const {
        return {Text(IDC_ADDRESS_STATUS),
                Text(IDC_ADDRESS_MESSAGE),
                Text(IDC_RESIDENTIAL),
                Text(IDC_SHIP_TO),
                m_dialog->GetShownStatusBitmap(),
                IsWindowEnabled(GetDlgItem(m_dialog->Handle(), IDC_PROCESS_SHIPMENT)) != FALSE};
    }
};

class AutoUpdatingScreen : public ValidatingScreen {
protected:
    static void SetUpTestSuite() {
        OpenSuiteScreen(ConfigureValidation, [](const std::string& ini) { AimAtStandIn(ini, true); });
    }
    static void TearDownTestSuite() { CloseSuiteScreen(); }
};

}  // namespace

TEST_F(ValidatingScreen, EachAnswerShowsItsPictureCodeMessageAndBlock) {
    const struct Case {
        const char* what;
        const char* street;
        const char* zip;
        const char* city;
        const char* state;
        StatusShown shown;
    } cases[] = {
        {"exact", "100 Main St", "20001", "Washington", "DC",
         {"OK", "Exact match", "", "100 MAIN ST\r\nWASHINGTON DC 20001-4321", IDB_STATUS_MATCH, true}},
        {"another street, residential", "100 Main St", "20002", "Washington", "DC",
         {"2", "Suggested change to street address.", "Residential", "STE 5\r\n100 MAIN ST NW\r\nWASHINGTON DC 20002-1000",
          IDB_STATUS_STREET, true}},
        {"another ZIP code", "100 Main St", "20003", "Washington", "DC",
         {"3", "Suggested change to city, state and zip.", "", "100 MAIN ST\r\nWASHINGTON DC 20004",
          IDB_STATUS_CITY_STATE_ZIP, true}},
        {"military: only city, state and ZIP", "PSC 1234 Box 5", "09001", "APO", "AE",
         {"A", "Validated ONLY city, state and ZIP.", "", "\r\nAPO AE 09001", IDB_STATUS_NONE, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterDc(c.street, c.zip, c.city, c.state);
        EXPECT_EQ(c.shown, Shown());
    }
}

// A failed check shows its cross in red and the typed address; the service's
// own diagnostics after the sentence for the operator are not shown.
TEST_F(ValidatingScreen, RefusedAddressesShowTheCrossTheTypedBlockAndNoDiagnostics) {
    const struct Case {
        const char* zip;
        const char* message;
    } cases[] = {
        {"20023", "Unknown address -  not found."},
        {"20021", "Unknown address - invalid line 2."},
        {"30097", "Address could not be checked."},
        {"30096", "Service busy."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zip);
        EnterDc("1 X St", c.zip);
        const StatusShown shown = Shown();
        EXPECT_EQ("X", shown.code);
        EXPECT_EQ(c.message, shown.message);
        EXPECT_EQ(IDB_STATUS_NO_MATCH, shown.picture);
        EXPECT_NE(std::string::npos, shown.block.find("1 X St")) << shown.block;
        EXPECT_FALSE(shown.printable) << "an unconfirmed address prints only when its results may be ignored";
    }
}

// A newly typed address that got no answer shows no trace of the last one:
// no tick, no message, no block, no Residential, and it may not print.
TEST_F(ValidatingScreen, AFailedCheckLeavesNothingOfTheLastAnswer) {
    EnterDc("100 Main St", "20002");
    ASSERT_EQ("2", Shown().code);
    ASSERT_EQ("Residential", Shown().residential);
    for (const char* zip : {"50000", "50001", "50003"}) {
        SCOPED_TRACE(zip);
        EnterDc("7 Other Rd", zip);
        const StatusShown shown = Shown();
        EXPECT_EQ("", shown.code);
        EXPECT_EQ("", shown.message);
        EXPECT_EQ("", shown.residential);
        EXPECT_EQ(IDB_STATUS_NONE, shown.picture);
        EXPECT_NE(std::string::npos, shown.block.find("7 Other Rd")) << shown.block;
        EXPECT_EQ(std::string::npos, shown.block.find("MAIN")) << shown.block;
        EXPECT_FALSE(shown.printable);
        EnterDc("100 Main St", "20002");  // answered again before the next failure
    }
}

// With the automatic update the typed address becomes the validated one, but
// only from an answer for that address.
TEST_F(AutoUpdatingScreen, TheValidatedAddressReplacesTheTypedOneOnlyAfterAMatch) {
    EnterDc("100 Main St", "20002");
    EditAddressVisit visit = Reopen();
    EXPECT_EQ("100 MAIN ST NW", visit.shown[IDC_EDIT_ADDRESS1]);
    EXPECT_EQ("STE 5", visit.shown[IDC_EDIT_ADDRESS2]);
    EXPECT_EQ("WASHINGTON", visit.shown[IDC_EDIT_CITY]);
    EXPECT_EQ("1000", visit.shown[IDC_EDIT_ZIP4]);

    EnterDc("7 Other Rd", "50001");
    visit = Reopen();
    EXPECT_EQ("7 Other Rd", visit.shown[IDC_EDIT_ADDRESS1]);
    EXPECT_EQ("50001", visit.shown[IDC_EDIT_POSTAL_CODE]);
    EXPECT_EQ("", visit.shown[IDC_EDIT_ZIP4]);

    EnterDc("999 Nowhere Rd", "20031");  // found without a match: kept as typed
    visit = Reopen();
    EXPECT_EQ("999 Nowhere Rd", visit.shown[IDC_EDIT_ADDRESS1]);
}
