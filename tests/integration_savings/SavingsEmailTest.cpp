// The savings log's e-mail through the stand-in web command service: the
// envelope as the service receives it, and every way it can fail.
#include "foundation/CWYVbase64.h"
#include "framework/Seams.h"
#include "integration/CJUXLog.h"
#include "standins/webservice/WebServiceStandIn.h"
#include "tests/integration_support/IntegrationSandbox.h"
#include "tests/support/ComEnvironment.h"
#include "tests/support/TestClock.h"
#include "tests/support/TestFiles.h"

#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// With no main here to do it, the environment is registered while the statics are initialised,
// ahead of RUN_ALL_TESTS. GoogleTest owns the object; the variable exists only to make the call
// happen.
const auto* const g_com = ::testing::AddGlobalTestEnvironment(new testsupport::ComEnvironment);

// The refused reply, the dead port and the unreadable file are all expected under this same
// caption.
const char kCaption[] = "Error Sending Email";

// The text between the first <name> and </name> after `from`; "?" when absent.
std::string Between(const std::string& text, const std::string& name, size_t from = 0) {
    // Only the bare tag matches, not one with attributes, and the first closing tag ends the text,
    // so an element nested in another of the same name would cut it short.
    const size_t open = text.find("<" + name + ">", from);
    if (open == std::string::npos) return "?";
    // The 2 is for the angle brackets: with From found at 10, the text starts at 10 + 4 + 2 = 16.
    const size_t start = open + name.size() + 2;
    const size_t close = text.find("</" + name + ">", start);
    // An empty element gives an empty string, so it can be told from a missing one, which gives
    // "?".
    return close == std::string::npos ? "?" : text.substr(start, close - start);
}

// A port of 127.0.0.1 that nothing listens on.
int ClosedPort() {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return 0;
    SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // The zeroed port asks the system to choose a free one; getsockname then tells which. The
    // socket never listens, and closing it leaves the number unused.
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    // Stays 0 when bind or getsockname fails, which the caller checks before using the port.
    int port = 0;
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    closesocket(probe);
    WSACleanup();
    return port;
}

// Today is fixed before the log is built, so its month is known.
struct FixedClock {
    // The hook is global to the process, so the destructor takes it out again; otherwise later
    // tests would also run in March 2024.
    FixedClock() { fw::SetClockHook([] { return testsupport::LocalTime(2024, 3, 15, 9); }); }
    ~FixedClock() { fw::SetClockHook(nullptr); }
};

// This month's savings logs (March 2024) in a sandbox, the command service
// aimed at the stand-in, and the message boxes caught.
class SavingsEmailTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(webstandin::AimCommandService(sandbox.IniPath())) << "the web service stand-in is not running";
        webstandin::ClearRequests();
        sandbox.WriteIni("SavingsLog", "EmailTo", "owner@example.com");
        sandbox.WriteIni("SavingsLog", "EmailCC", "ann@corvana.com,bob@quenloft.com");
    }

    // The order matters: the envelope test expects the attachments in just this sequence.
    std::vector<std::string> MonthsFiles() const {
        return {log.GetActualLogPath(), log.GetPotentialLogPath(), log.GetSummaryPath()};
    }

    // Sends the month's files to `to`; expects it to fail with one box saying `text`.
    void ExpectFailure(const std::string& to, const std::string& text) {
        SCOPED_TRACE(to);
        sandbox.WriteIni("SavingsLog", "EmailTo", to);
        webstandin::ClearRequests();
        dbtest::MessageCatcher catcher;
        EXPECT_FALSE(log.SendSavingsEmail("Savings", "Body", MonthsFiles()));
        // Fatal, so that messages[0] is not read from an empty list. It leaves only this helper;
        // the calling test goes on with the next address.
        ASSERT_EQ(1u, catcher.messages.size()) << catcher.All();
        EXPECT_EQ(kCaption, catcher.messages[0].caption);
        EXPECT_EQ(text, catcher.messages[0].text);
        // The request did arrive, so the failure comes from the reply and not from the sending.
        EXPECT_EQ(1u, webstandin::Requests().size());
    }

    // Members are built in this order and destroyed in reverse: the clock and the sandbox must be
    // in place before the log is built, and must outlast it.
    FixedClock today;
    dbtest::IntegrationSandbox sandbox{"savings_email"};
    CJUXLog log;
};

}  // namespace

TEST_F(SavingsEmailTest, TheMonthsFilesGoOutAsOneSendEmailCommand) {
    // The log takes any type that has these three getters, so a local struct will do.
    struct Address {
        std::string GetResultCode() const { return "X"; }
        bool IsResidential() const { return true; }
        bool IsRural() const { return false; }
    };
    // Puts a row in the actual log, so that its attachment holds more than the header.
    log.WriteActualRow("Priority Mail", "12.00", "5", 1, "UPS Ground", "15.50", "", 40, Address(), "10", "8", "4", "");
    // Every byte value, so the encoding is seen to keep binary content.
    std::string bytes;
    // The counter is an int because a char could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    const std::string binary = sandbox.Folder() + "every-byte.bin";
    ASSERT_TRUE(testsupport::WriteFileText(binary, bytes));
    const std::string empty = sandbox.Folder() + "empty.txt";
    ASSERT_TRUE(testsupport::WriteFileText(empty, ""));
    std::vector<std::string> files = MonthsFiles();
    files.push_back(binary);
    files.push_back(empty);

    dbtest::MessageCatcher catcher;
    // The subject holds all three characters that must be escaped in the envelope; the apostrophe
    // in the body is expected to stay as it is.
    EXPECT_TRUE(log.SendSavingsEmail("Savings log 2024-03 <Quenloft & Co>", "Attached: March's savings.", files));
    EXPECT_TRUE(catcher.messages.empty()) << catcher.All();

    std::vector<webstandin::Request> requests = webstandin::Requests();
    ASSERT_EQ(1u, requests.size());
    const webstandin::Request& request = requests[0];
    EXPECT_EQ("POST", request.method);
    EXPECT_EQ("/wyvexe_files/command.aspx", request.target);
    EXPECT_EQ("text//xml", request.Header("Content-Type"));

    const std::string actual = testsupport::ReadFileText(log.GetActualLogPath());
    const std::string potential = testsupport::ReadFileText(log.GetPotentialLogPath());
    const std::string summary = testsupport::ReadFileText(log.GetSummaryPath());
    // The row is there, with the service name in its short form.
    ASSERT_NE(std::string::npos, actual.find("\"U Gnd\""));
    // This uses the program's own encoder, so the comparison below proves the layout, not the
    // encoding; the decoding loop and the fixed text at the end look after that.
    auto attachment = [](const std::string& name, const std::string& content) {
        return "<Attachment><Filename>" + name + "</Filename><Type>Binary</Type><Data>" +
               CWYVbase64::Encode(content, false) + "</Data></Attachment>";
    };
    // The request id is taken from the body itself, so its value is left open and only its place
    // is checked. Were it absent, the "?" would make the texts differ.
    EXPECT_EQ("<?xml version=\"1.0\"?><OnDemand><Request><Command>SendEmail</Command><Version>1</Version>"
              "<RequestId>" + Between(request.body, "RequestId") + "</RequestId>"
              "<Application>CorvanaQuenloftShipper</Application></Request><Data>"
              "<From>savingslog@corvana.com</From><To>owner@example.com</To>"
              "<CC>ann@corvana.com,bob@quenloft.com</CC>"
              "<Subject>Savings log 2024-03 &lt;Quenloft &amp; Co&gt;</Subject>"
              "<TextBody>Attached: March's savings.</TextBody>" +
                  attachment("2024-03-actual-log.csv", actual) +
                  attachment("2024-03-potential-log.csv", potential) +
                  attachment("2024-03-summary.ini", summary) + attachment("every-byte.bin", bytes) +
                  "<Attachment><Filename>empty.txt</Filename><Type>Binary</Type><Data></Data></Attachment>"
                  "</Data></OnDemand>",
              request.body);

    // Each attachment decodes back to its file, byte for byte; no line breaks.
    const std::vector<std::string> contents = {actual, potential, summary, bytes, ""};
    // Starting each search at an Attachment tag skips the outer Data element, which would
    // otherwise be the first match.
    size_t at = request.body.find("<Attachment>");
    for (const std::string& content : contents) {
        ASSERT_NE(std::string::npos, at);
        const std::string encoded = Between(request.body, "Data", at);
        EXPECT_EQ(std::string::npos, encoded.find_first_of("\r\n"));
        std::string decoded;
        ASSERT_TRUE(CWYVbase64::Decode(encoded, decoded)) << encoded;
        EXPECT_EQ(content, decoded);
        // One past the current tag, or find would return the same attachment again.
        at = request.body.find("<Attachment>", at + 1);
    }
    // The well-known form of the first bytes, not just our own round trip.
    EXPECT_EQ(0u, Between(request.body, "Data", request.body.find("every-byte.bin")).find("AAECAwQFBgcICQoLDA0ODx"));
}

TEST_F(SavingsEmailTest, TheSenderIsASetting) {
    sandbox.WriteIni("SavingsLog", "EmailFrom", "logs@shipper.test");
    // With an empty body and no files the TextBody element must still be written, and Data must
    // close right after it.
    EXPECT_TRUE(log.SendSavingsEmail("Savings", "", {}));
    std::vector<webstandin::Request> requests = webstandin::Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("logs@shipper.test", Between(requests[0].body, "From"));
    EXPECT_NE(std::string::npos, requests[0].body.find("<TextBody></TextBody></Data>")) << requests[0].body;
}

// In each case the service can be reached and answers, but the reply must not pass for success: a
// refusal, an answer carrying another request's id, and text that is not XML.
TEST_F(SavingsEmailTest, AReplyThatIsNoAcceptanceIsToldInABox) {
    ExpectFailure("refused@savings.test", "The e-mail service did not accept the e-mail.");
    ExpectFailure("other-request@savings.test", "The e-mail service's reply belongs to another request.");
    ExpectFailure("not-xml@savings.test", "The e-mail service sent a reply that could not be read.");
}

TEST_F(SavingsEmailTest, NoServerIsToldWithThePlatformsText) {
    const int port = ClosedPort();
    ASSERT_NE(0, port);
    sandbox.WriteIni("CommandService", "Port", std::to_string(port));
    dbtest::MessageCatcher catcher;
    EXPECT_FALSE(log.SendSavingsEmail("Savings", "Body", MonthsFiles()));
    ASSERT_EQ(1u, catcher.messages.size()) << catcher.All();
    EXPECT_EQ(kCaption, catcher.messages[0].caption);
    // The wording is the system's and varies with platform and language, so only its presence is
    // checked.
    EXPECT_NE("", catcher.messages[0].text);
    EXPECT_TRUE(webstandin::Requests().empty());
}

TEST_F(SavingsEmailTest, AFileThatCannotBeReadStopsTheMailBeforeItGoesOut) {
    // February's file is never made: the clock stands in March and the log prepares only the
    // current month.
    const std::string missing = sandbox.Folder() + "2024-02-actual-log.csv";
    dbtest::MessageCatcher catcher;
    // The readable file comes first, so the failure on the second shows that nothing is sent with
    // only part of the attachments.
    EXPECT_FALSE(log.SendSavingsEmail("Savings", "Body", {log.GetActualLogPath(), missing}));
    ASSERT_EQ(1u, catcher.messages.size()) << catcher.All();
    EXPECT_EQ(kCaption, catcher.messages[0].caption);
    EXPECT_EQ("Unable to read " + missing + ".", catcher.messages[0].text);
    EXPECT_TRUE(webstandin::Requests().empty());
}
