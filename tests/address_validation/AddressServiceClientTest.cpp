#include "app/AddressServiceClient.h"

#include "foundation/CSettings.h"
#include "framework/Seams.h"
#include "standins/webservice/WebServiceStandIn.h"
#include "tests/support/ComEnvironment.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// Registered during static initialization, before the tests run. GoogleTest owns the object, sets
// it up before the first test and tears it down after the last, so it must not be deleted here.
const auto* const g_com = ::testing::AddGlobalTestEnvironment(new testsupport::ComEnvironment);

// The expected request body below spells this account out, so the two must change together.
const char kAccount[] = "ACC-1";
const char kPassPhrase[] = "secret phrase";

// The rarely used ZIP+4 and second street line come last so that most calls can omit them. Name,
// Company and Address3 are not set here; a test that needs them fills them in afterwards.
AddressRecord Typed(const std::string& street, const std::string& city, const std::string& state,
                    const std::string& zip, const std::string& zip4 = "", const std::string& street2 = "") {
    AddressRecord typed;
    typed.Address1 = street;
    typed.Address2 = street2;
    typed.City = city;
    typed.State = state;
    typed.PostalCode = zip;
    typed.Zip4 = zip4;
    return typed;
}

// Settings in a scratch common-data folder, the address server aimed at the
// stand-in's HTTPS port, no request recorded yet.
class AddressServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ports_ = webstandin::ReadPorts();
        ASSERT_NE(0, ports_.https) << "the web service stand-in is not running";
        folder_ = testsupport::MakeTempFolder("address_validation");
        // Must come before GetIniPath, so that the path points into the scratch folder and the
        // machine's own settings stay untouched.
        fw::SetFolderOverride(fw::Folder::CommonAppData, folder_);
        ini_ = CSettings().GetIniPath();
        AimServer(ports_.https);
        // Requests recorded for earlier tests would otherwise upset the counts checked below.
        webstandin::ClearRequests();
    }
    void TearDown() override {
        // The override is not tied to the fixture object; left in place it would carry over into
        // later tests and name a deleted folder.
        fw::SetFolderOverride(fw::Folder::CommonAppData, "");
        testsupport::RemoveFolder(folder_);
    }
    void AimServer(int port) {
        // A failed write ends only this function and the caller goes on, but the test is marked as
        // failed.
        ASSERT_TRUE(WritePrivateProfileStringA("Setup", "AddressServer", ("127.0.0.1:" + std::to_string(port)).c_str(),
                                               ini_.c_str()));
    }

    // The https port has a certificate the client accepts; the untrusted one has a certificate of
    // an unknown authority.
    webstandin::Ports ports_;
    std::string folder_;
    std::string ini_;
};

// What the screen shows for each answer of the service.
struct ResultCase {
    const char* what;
    AddressRecord typed;
    bool military;
    // "OK" when the typed address agrees, "2" for another street, "3" for another last line, "A"
    // for a military address confirmed only by its last line, "X" for an address not found or a
    // request refused.
    const char* code;
    const char* message;
    // The status as the service gave it, expected to reach the result unchanged; 0 when the reply
    // has none.
    int status;
    // Lines joined by CR LF, without one at the end. A leading CR LF stands for an empty street
    // line, as in the military case found without a match; an empty text means there is nothing to
    // show.
    const char* block;
    int match;
    int residential;
};

// Case and trailing spaces do not count as differences, and neither does the case of letters past
// ASCII: the typed \xFC agrees with the \xDC of the reply. A ZIP+4 counts only if typed: none or
// 4321 gives "OK", 9999 against 4321 gives "3". ZIP codes 20021 to 20023 all answer with status 21
// yet not with the same message, so the status alone does not decide it. From "status 10" on, the
// ZIP code is 30000 plus the expected status (30022 gives 22, 33002 gives 3002), except 32507,
// which gives 12507.
const ResultCase kResultCases[] = {
    {"exact, the service adds a ZIP+4", Typed("100 Main St", "Washington", "DC", "20001"), false, "OK", "Exact match",
     31, "100 MAIN ST\r\nWASHINGTON DC 20001-4321", 1, 0},
    {"exact with the same ZIP+4 typed", Typed("100 main st ", "washington", "dc", "20001", "4321"), false, "OK",
     "Exact match", 31, "100 MAIN ST\r\nWASHINGTON DC 20001-4321", 1, 0},
    {"a typed ZIP+4 the service does not give", Typed("100 Main St", "Washington", "DC", "20001", "9999"), false, "3",
     "Suggested change to city, state and zip.", 31, "100 MAIN ST\r\nWASHINGTON DC 20001-4321", 1, 0},
    {"another street, residential", Typed("100 Main St", "Washington", "DC", "20002", "", "Suite 5"), false, "2",
     "Suggested change to street address.", 31, "STE 5\r\n100 MAIN ST NW\r\nWASHINGTON DC 20002-1000", 1, 1},
    {"another ZIP code", Typed("100 Main St", "Washington", "DC", "20003"), false, "3",
     "Suggested change to city, state and zip.", 32, "100 MAIN ST\r\nWASHINGTON DC 20004", 1, 0},
    {"found without a match", Typed("999 Nowhere Rd", "Washington", "DC", "20031"), false, "X",
     "Address does not exist.", 31, "", 0, 0},
    {"military found without a match", Typed("PSC 1234 Box 5", "APO", "AE", "09001"), true, "A",
     "Validated ONLY city, state and ZIP.", 31, "\r\nAPO AE 09001", 0, 0},
    {"street unknown, city-state-ZIP flag", Typed("1 X St", "Washington", "DC", "20021"), false, "X",
     "Unknown address - invalid line 2.", 21, "", 0, 0},
    {"street unknown, said in words", Typed("1 X St", "Washington", "DC", "20022"), false, "X",
     "Unknown address - invalid line 2.", 21, "", 0, 0},
    {"not found", Typed("1 X St", "Washington", "DC", "20023"), false, "X", "Unknown address -  not found.", 21, "",
     0, 0},
    {"military street unknown", Typed("PSC 1 Box 2", "APO", "AE", "09021"), true, "A",
     "Validated ONLY city, state and ZIP.", 21, "", 0, 0},
    {"letters past ASCII both ways", Typed("10 Calle Mag\xFC" "ey", "Mayag\xFC" "ez", "PR", "00680"), false, "OK",
     "Exact match", 31, "10 CALLE MAG\xDC" "EY\r\nMAYAG\xDC" "EZ PR 00680", 1, 1},
    {"status 10", Typed("", "", "", "30010"), false, "X", "Unknown address - invalid.", 10, "", 0, 0},
    {"status 11", Typed("", "", "", "30011"), false, "X", "Unknown address - invalid zip code.", 11, "", 0, 0},
    {"status 12", Typed("", "", "", "30012"), false, "X", "Unknown address - invalid state code.", 12, "", 0, 0},
    {"status 13", Typed("", "", "", "30013"), false, "X", "Unknown address - invalid city.", 13, "", 0, 0},
    {"status 22 keeps its own message", Typed("", "", "", "30022"), false, "X", "Unknown address - too ambiguous.", 22,
     "", 0, 0},
    {"refused account", Typed("", "", "", "33002"), false, "X", "Invalid Account ID", 3002, "", 0, 0},
    {"refused pass phrase", Typed("", "", "", "32507"), false, "X", "Invalid passphrase", 12507, "", 0, 0},
    {"unknown status with the service's message", Typed("", "", "", "30099"), false, "X", "Account suspended.", 99,
     "", 0, 0},
    {"unknown status without a message", Typed("", "", "", "30098"), false, "X", "Unknown status code.", 98, "", 0,
     0},
    {"no status at all", Typed("", "", "", "30000"), false, "X", "Unknown status code.", 0, "", 0, 0},
};

}  // namespace

TEST_F(AddressServiceTest, EveryAnswerOfTheServiceGivesItsResult) {
    for (const ResultCase& c : kResultCases) {
        SCOPED_TRACE(c.what);
        // A new client for each case, since a client keeps its credentials and its last reply
        // between calls.
        AddressServiceClient client;
        AddressValidationResult result;
        // True means that the service answered, not that the address is good: refused accounts and
        // unknown addresses also return true and are told apart by the result code.
        ASSERT_TRUE(client.Validate(c.typed, c.military, kAccount, kPassPhrase, result)) << client.GetErrorText();
        EXPECT_EQ(c.code, result.ResultCode);
        EXPECT_EQ(c.message, result.ResultMessage);
        EXPECT_EQ(c.status, result.StatusCode);
        EXPECT_EQ(c.block, result.ValidatedBlock);
        EXPECT_EQ(c.match, result.AddressMatch);
        EXPECT_EQ(c.residential, result.Residential);
    }
}

TEST_F(AddressServiceTest, TheStandInReceivesOneSoapRequestInUtf8) {
    // No second street line is typed, so the expected body has no Address2 element at all.
    AddressRecord typed = Typed("100 Main St", "Washington", "DC", "20001", "1234");
    typed.Name = "Zo\xEB O'Neil & <Co>";
    typed.Company = "Smith & Sons & Co";
    typed.Address3 = "Floor 3";  // never sent
    AddressServiceClient client;
    AddressValidationResult result;
    ASSERT_TRUE(client.Validate(typed, false, kAccount, "pa&ss <1>", result)) << client.GetErrorText();

    const std::vector<webstandin::Request> requests = webstandin::Requests();
    // Fatal, because the next line takes the first element and an empty list has none.
    ASSERT_EQ(1u, requests.size());
    const webstandin::Request& request = requests[0];
    // Compared byte for byte, so element order and the lack of white space between elements count.
    // The name's \xEB goes out as the two UTF-8 bytes \xC3\xAB and its markup characters are
    // escaped, whereas each ampersand in the company becomes the word "and".
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
        "<soap:Body><ValidateAddress xmlns=\"https://labelservice.corvana.com/LabelService/\">"
        "<ValidateAddressRequest><RequesterID>qlsw</RequesterID>"
        "<CertifiedIntermediary><AccountID>ACC-1</AccountID><PassPhrase>pa&amp;ss &lt;1&gt;</PassPhrase>"
        "</CertifiedIntermediary>"
        "<Address><Name>Zo\xC3\xAB O'Neil &amp; &lt;Co&gt;</Name><Company>Smith and Sons and Co</Company>"
        "<Address1>100 Main St</Address1><City>Washington</City><State>DC</State><Zip4>1234</Zip4>"
        "<PostalCode>20001</PostalCode></Address>"
        "</ValidateAddressRequest></ValidateAddress></soap:Body></soap:Envelope>";
    EXPECT_EQ(expected, request.body);
    EXPECT_EQ("POST", request.method);
    EXPECT_EQ("/LabelService/RwsLabelService.asmx", request.target);
    EXPECT_EQ("text/xml; charset=utf-8", request.Header("Content-Type"));
    // The length counts bytes after conversion to UTF-8, so the accented letter of the name counts
    // as two.
    EXPECT_EQ(std::to_string(expected.size()), request.Header("Content-Length"));
    EXPECT_EQ("127.0.0.1:" + std::to_string(ports_.https), request.Header("Host"));
    EXPECT_FALSE(request.HasHeader("SOAPAction"));
}

TEST_F(AddressServiceTest, EmptyCredentialsSendNothingAndTheFirstCompletePairIsKept) {
    AddressServiceClient client;
    AddressValidationResult result;
    const AddressRecord typed = Typed("100 Main St", "Washington", "DC", "20001");
    // Half a pair is refused before anything is sent, and it is not kept: the complete pair given
    // further down still becomes the client's own.
    EXPECT_FALSE(client.Validate(typed, false, kAccount, "", result));
    EXPECT_FALSE(client.Validate(typed, false, "", kPassPhrase, result));
    EXPECT_EQ("", result.ResultCode);
    EXPECT_TRUE(webstandin::Requests().empty());

    ASSERT_TRUE(client.Validate(typed, false, "FIRST", "one", result));
    // The second pair is ignored without an error; both requests carry FIRST and "one". Other
    // credentials need a new client.
    ASSERT_TRUE(client.Validate(typed, false, "SECOND", "two", result));
    const std::vector<webstandin::Request> requests = webstandin::Requests();
    ASSERT_EQ(2u, requests.size());
    for (const webstandin::Request& request : requests) {
        EXPECT_NE(std::string::npos, request.body.find("<AccountID>FIRST</AccountID><PassPhrase>one</PassPhrase>"));
    }
}

// The service unreachable or its reply unusable: not validated, nothing to show.
TEST_F(AddressServiceTest, FailuresLeaveTheAddressUnvalidated) {
    struct Failure {
        const char* what;
        // Picks the broken reply when the trusted port is used. The last two cases use 20001,
        // which is answered normally there, so only the port can make them fail.
        const char* zip;
        int port;  // 0: the trusted HTTPS port
    };
    const Failure failures[] = {
        {"HTTP status 500 with a SOAP fault", "50000", 0},
        {"a reply that is not XML", "50001", 0},
        {"a reply carrying a DTD", "50002", 0},
        {"a reply cut short", "50003", 0},
        {"a certificate of an unknown authority", "20001", ports_.untrusted},
        {"nothing listening", "20001", 1},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        // Each round sets the address anew, because the previous case may have left another port
        // in the settings file.
        AimServer(failure.port ? failure.port : ports_.https);
        AddressServiceClient client;
        AddressValidationResult result;
        EXPECT_FALSE(client.Validate(Typed("1 X St", "Washington", "DC", failure.zip), false, kAccount, kPassPhrase,
                                     result));
        // The error text is the only trace of the failure; the result and the kept reply must look
        // as if nothing had been asked.
        EXPECT_NE("", client.GetErrorText());
        EXPECT_EQ("", result.ResultCode);
        EXPECT_EQ("", result.ResultMessage);
        EXPECT_EQ("", result.ValidatedBlock);
        EXPECT_EQ(0, result.StatusCode);
        EXPECT_EQ(0, result.Residential);
        EXPECT_EQ("", client.GetReply().Address1);
    }
}

TEST_F(AddressServiceTest, AFailureAfterAnAnswerForgetsThatAnswer) {
    // One client and one result serve both calls, so anything left from the first answer would
    // show after the second.
    AddressServiceClient client;
    AddressValidationResult result;
    ASSERT_TRUE(client.Validate(Typed("100 Main St", "Washington", "DC", "20002"), false, kAccount, kPassPhrase, result));
    // These checks make sure there is something to forget: a street and a residential flag of 1,
    // both unlike the cleared values.
    ASSERT_EQ("100 MAIN ST NW", client.GetReply().Address1);
    ASSERT_EQ(1, client.GetServiceReply().Residential);

    EXPECT_FALSE(client.Validate(Typed("1 X St", "Washington", "DC", "50001"), false, kAccount, kPassPhrase, result));
    EXPECT_EQ("", result.ResultCode);
    EXPECT_EQ("", client.GetReply().Address1);
    EXPECT_EQ(0, client.GetServiceReply().Residential);
    EXPECT_EQ(0, client.GetServiceReply().Status);
}

TEST_F(AddressServiceTest, TheServerSettingNamesTheHostAndMayNameThePort) {
    struct ServerCase {
        const char* setting;  // null: key absent
        const char* host;
        int port;
    };
    // A colon with no digits after it does not count as a port separator: the whole text, colon
    // included, stays the host and the port remains 443.
    const ServerCase cases[] = {
        {nullptr, "labelservice.corvana.com", 443},
        {"labels.example.com", "labels.example.com", 443},
        {"labels.example.com:8443", "labels.example.com", 8443},
        {"labels.example.com:", "labels.example.com:", 443},
    };
    for (const ServerCase& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(absent)");
        // A null value makes Windows delete the key, which gives the absent case even after an
        // earlier setting.
        WritePrivateProfileStringA("Setup", "AddressServer", c.setting, ini_.c_str());
        AddressServiceClient client;
        // Only the getters are read and Validate is not called, so these hosts need not exist.
        EXPECT_EQ(c.host, client.GetServerHost());
        EXPECT_EQ(c.port, client.GetServerPort());
        EXPECT_EQ("/LabelService/RwsLabelService.asmx", client.GetServicePath());
    }
}
