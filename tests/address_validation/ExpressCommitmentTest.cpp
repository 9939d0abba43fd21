#include "app/ExpressCommitment.h"

#include "foundation/CSettings.h"
#include "foundation/SettingsProtection.h"
#include "framework/Seams.h"
#include "standins/webservice/WebServiceStandIn.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <ctime>
#include <string>

namespace {

// The stand-in's one Web Tools account; the password needs escaping in XML and in a URL.
const char kUserId[] = "QSTEST000001";
const char kPassword[] = "Pw&\"<1 %+";

// A fixed moment in UTC.
std::time_t Utc(int year, int month, int day, int hour, int minute) {
    // Years count from 1900 and months from 0, so March 2026 is stored as 126 and 2.
    std::tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // Reads the fields as UTC, unlike mktime, so the expected dates do not depend on the time zone
    // of the machine.
    return _mkgmtime(&t);
}

class ExpressCommitmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ports_ = webstandin::ReadPorts();
        ASSERT_NE(0, ports_.https) << "the web service stand-in is not running";
        folder_ = testsupport::MakeTempFolder("express_commitment");
        // Set before a test body asks CSettings for its path, so that the tests write to a scratch
        // settings file.
        fw::SetFolderOverride(fw::Folder::CommonAppData, folder_);
        settings_.Host = "127.0.0.1";
        settings_.Port = ports_.https;
        settings_.UserId = kUserId;
        settings_.Password = kPassword;
        // Some tests expect exactly one request or none, so those of earlier tests must be gone.
        webstandin::ClearRequests();
    }
    void TearDown() override {
        fw::SetFolderOverride(fw::Folder::CommonAppData, "");
        testsupport::RemoveFolder(folder_);
    }

    webstandin::Ports ports_;
    std::string folder_;
    ExpressCommitmentSettings settings_;
};

}  // namespace

TEST(ExpressCommitmentDate, IsTheUtcDatePlusTheDaysAdvance) {
    struct DateCase {
        std::time_t now;
        int daysAdvance;
        const char* date;
    };
    // The first two moments are the two ends of one UTC day and must give the same date, which
    // local time would break in most zones. The others cross a year, reach a leap day and cross a
    // month: January 30 plus 3 days is February 2.
    const DateCase cases[] = {
        {Utc(2026, 3, 5, 0, 0), 0, "03/05/2026"},
        {Utc(2026, 3, 5, 23, 59), 0, "03/05/2026"},
        {Utc(2026, 12, 31, 18, 0), 1, "01/01/2027"},
        {Utc(2028, 2, 28, 12, 0), 1, "02/29/2028"},
        {Utc(2026, 1, 30, 6, 0), 3, "02/02/2026"},
    };
    for (const DateCase& c : cases) EXPECT_EQ(c.date, ExpressCommitmentDate(c.now, c.daysAdvance)) << c.date;
}

TEST_F(ExpressCommitmentTest, TheRequestGoesOverHttpsWithItsXmlEscapedAndUrlEncoded) {
    EXPECT_EQ(1, QueryExpressCommitment(settings_, "20001", "10001", "03/05/2026"));

    const std::vector<webstandin::Request> requests = webstandin::Requests();
    ASSERT_EQ(1u, requests.size());
    // The XML is escaped first and URL-encoded second: the password's ampersand becomes &amp; and
    // then %26amp%3B. A space is sent as %20 and a real plus sign as %2B, so the two cannot be
    // confused.
    const webstandin::Request& request = requests[0];
    // <ExpressMailCommitmentRequest USERID="QSTEST000001" PASSWORD="Pw&amp;&quot;&lt;1 %+"><OriginZIP>20001</OriginZIP>
    // <DestinationZIP>10001</DestinationZIP><Date>03/05/2026</Date></ExpressMailCommitmentRequest>
    EXPECT_EQ("/ShippingAPI.dll?API=ExpressMailCommitment&XML="
              "%3CExpressMailCommitmentRequest%20USERID%3D%22QSTEST000001%22%20"
              "PASSWORD%3D%22Pw%26amp%3B%26quot%3B%26lt%3B1%20%25%2B%22%3E"
              "%3COriginZIP%3E20001%3C%2FOriginZIP%3E%3CDestinationZIP%3E10001%3C%2FDestinationZIP%3E"
              "%3CDate%3E03%2F05%2F2026%3C%2FDate%3E%3C%2FExpressMailCommitmentRequest%3E",
              request.target);
    EXPECT_EQ("POST", request.method);
    // Although the method is POST, all the data travels in the query string, so the body is empty
    // and its length is sent as 0.
    EXPECT_EQ("", request.body);
    EXPECT_EQ("0", request.Header("Content-Length"));
    EXPECT_EQ("127.0.0.1:" + std::to_string(ports_.https), request.Header("Host"));
}

TEST_F(ExpressCommitmentTest, OnlyACommitmentOfSequenceA0110OffersTenThirty) {
    struct AnswerCase {
        const char* what;
        const char* destination;
        const char* password;
        int answer;
    };
    // The refused credentials use destination 10001, which answers 1 with the right password, so
    // the 0 can only come from the password.
    const AnswerCase cases[] = {
        {"10:30 among the commitments", "10001", kPassword, 1},
        {"no 10:30 commitment", "59001", kPassword, 0},
        {"the service's error document", "99999", kPassword, 0},
        {"refused credentials", "10001", "wrong", 0},
        {"HTTP status 500", "50000", kPassword, 0},
        {"a reply that is not XML", "50001", kPassword, 0},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy for each case keeps a wrong password out of the fixture's settings.
        ExpressCommitmentSettings settings = settings_;
        settings.Password = c.password;
        EXPECT_EQ(c.answer, QueryExpressCommitment(settings, "20001", c.destination, "03/05/2026"));
    }
}

TEST_F(ExpressCommitmentTest, NoHostOrAnUntrustedCertificateAnswersZero) {
    ExpressCommitmentSettings settings = settings_;
    settings.Host.clear();
    EXPECT_EQ(0, QueryExpressCommitment(settings, "20001", "10001", "03/05/2026"));
    EXPECT_TRUE(webstandin::Requests().empty());

    settings = settings_;
    settings.Port = ports_.untrusted;
    EXPECT_EQ(0, QueryExpressCommitment(settings, "20001", "10001", "03/05/2026"));
    EXPECT_TRUE(webstandin::Requests().empty());
}

TEST_F(ExpressCommitmentTest, CredentialsNeverReachTheDebugLog) {
    const std::string ini = CSettings().GetIniPath();
    WritePrivateProfileStringA("Setup", "DebugLog", "1", ini.c_str());
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    // The log is looked for in the scratch folder, so that folder is made the current directory
    // while the queries run.
    SetCurrentDirectoryA(folder_.c_str());
    QueryExpressCommitment(settings_, "20001", "10001", "03/05/2026");
    // One query that succeeds and one that gets HTTP status 500, so the logging of both paths is
    // covered.
    QueryExpressCommitment(settings_, "20001", "50000", "03/05/2026");
    // Restored before TearDown, because Windows does not remove a folder that is a process's
    // current directory.
    SetCurrentDirectoryA(previous);
    const std::string log = testsupport::ReadFileText(folder_ + "juxdebug.log");
    EXPECT_EQ(std::string::npos, log.find(kUserId));
    // This beginning occurs both in the raw password and in its XML-escaped form.
    EXPECT_EQ(std::string::npos, log.find("Pw&"));
}

TEST_F(ExpressCommitmentTest, SettingsAreReadWithTheProtectedPassword) {
    const std::string ini = CSettings().GetIniPath();
    // None of the keys has been written yet, so these are the defaults: port 443 and empty texts.
    ExpressCommitmentSettings none = ReadExpressCommitmentSettings(ini);
    EXPECT_EQ("", none.Host);
    EXPECT_EQ(443, none.Port);
    EXPECT_EQ("", none.UserId);
    EXPECT_EQ("", none.Password);

    std::string stored;
    // The file gets the protected form, while reading must give back the original password.
    ASSERT_TRUE(ProtectSettingsSecret(kPassword, stored));
    WritePrivateProfileStringA("UspsWebTools", "Host", "webtools.example.com", ini.c_str());
    WritePrivateProfileStringA("UspsWebTools", "Port", "8443", ini.c_str());
    WritePrivateProfileStringA("UspsWebTools", "UserId", kUserId, ini.c_str());
    WritePrivateProfileStringA("UspsWebTools", "Password", stored.c_str(), ini.c_str());
    ExpressCommitmentSettings read = ReadExpressCommitmentSettings(ini);
    EXPECT_EQ("webtools.example.com", read.Host);
    EXPECT_EQ(8443, read.Port);
    EXPECT_EQ(kUserId, read.UserId);
    EXPECT_EQ(kPassword, read.Password);

    // A value that did not come from ProtectSettingsSecret is returned as it stands, so a plain
    // password in the file keeps working.
    WritePrivateProfileStringA("UspsWebTools", "Password", "plain-old", ini.c_str());  // written by hand before
    EXPECT_EQ("plain-old", ReadExpressCommitmentSettings(ini).Password);
}
