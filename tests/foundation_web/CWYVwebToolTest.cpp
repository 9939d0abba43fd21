/*
 * Exercises the tool that sends commands to a web service: building the request envelope, judging
 * the reply, finding the endpoint and turning stored proxy credentials into clear text. The
 * fixture redirects the common-data folder to a scratch folder, so the settings file belongs to
 * the test, and clears one account's registry key before and after. Envelope and reply are checked
 * through static calls without the fixture. The last test joins the parts: settings and
 * credentials first, then envelope, send and judgement.
 */
#include "foundation/CWYVwebTool.h"

#include "foundation/CSettings.h"
#include "foundation/CWYVhttpTool.h"
#include "foundation/CWYVregistry.h"
#include "foundation/CWYVxml.h"
#include "foundation/SettingsProtection.h"
#include "framework/Seams.h"
#include "standins/webservice/WebServiceStandIn.h"
#include "tests/support/ComEnvironment.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

const auto* const g_com = ::testing::AddGlobalTestEnvironment(new testsupport::ComEnvironment);

const char kAccount[] = "990017";
const char kAccountKey[] = "SOFTWARE\\Corvana\\Accounts\\990017";

// The scrambled form the provisioning tool stores: each byte XOR the key's
// byte at the same place, key repeated, then the terminating NUL.
std::string Scrambled(const std::string& clear, const std::string& key) {
    std::string stored = clear;
    // XOR undoes itself, so the same step with the same key gives the clear text back. The key
    // must not be empty, since its size is the divisor; with nine characters, byte 9 meets key[0]
    // again.
    for (size_t i = 0; i < stored.size(); ++i) stored[i] = static_cast<char>(stored[i] ^ key[i % key.size()]);
    return stored + '\0';
}

// Settings in a scratch common-data folder, an empty account key.
class WebToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testsupport::MakeTempFolder("webtool");
        // The override has to come before CSettings is asked for its path, or the tests would
        // write into the machine's real settings.
        fw::SetFolderOverride(fw::Folder::CommonAppData, folder_);
        ini_ = CSettings().GetIniPath();
        // A run that stopped before TearDown may have left values here, which would pass for
        // stored credentials. The key lies under HKEY_LOCAL_MACHINE, so the tests need the right
        // to write there.
        CWYVregistry::DeleteKey(HKEY_LOCAL_MACHINE, kAccountKey);
    }
    void TearDown() override {
        CWYVregistry::DeleteKey(HKEY_LOCAL_MACHINE, kAccountKey);
        fw::SetFolderOverride(fw::Folder::CommonAppData, "");
        testsupport::RemoveFolder(folder_);
    }
    void Store(const char* name, const std::string& bytes) {
        // A fatal assertion leaves only this helper; the calling test runs on without the stored
        // value and fails at its own checks.
        ASSERT_TRUE(CWYVregistry::WriteBinary(HKEY_LOCAL_MACHINE, kAccountKey, name, bytes.data(),
                                              static_cast<DWORD>(bytes.size())));
    }
    void Set(const char* key, const char* value) {
        WritePrivateProfileStringA("CommandService", key, value, ini_.c_str());
    }

    std::string folder_;
    std::string ini_;
    // Built before SetUp redirects the folder, so it must look settings up when asked, not when
    // constructed. The endpoint test changes them between calls and relies on this.
    CWYVwebTool web_;
};

}  // namespace

TEST(WebEnvelope, ServiceCounterEnvelopeExactly) {
    CWYVxml xml;
    // MakeElement escapes the text, and BuildEnvelope takes the data as finished XML. Escaping
    // again there would turn "&amp;" into "&amp;amp;".
    const std::string data = xml.MakeElement("Name", "A&B <C>") + xml.MakeElement("Empty", "");
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><OnDemand><Request><Command>ServiceCounter</Command>"
              "<Version>1</Version><RequestId>-1234</RequestId></Request><Data><Name>A&amp;B &lt;C&gt;</Name>"
              "<Empty></Empty></Data></OnDemand>",
              CWYVwebTool::BuildEnvelope(xml, "ServiceCounter", -1234, data));
}

TEST(WebEnvelope, SendEmailNamesTheApplicationAndDeclaresNoEncoding) {
    CWYVxml xml;
    EXPECT_EQ("<?xml version=\"1.0\"?><OnDemand><Request><Command>SendEmail</Command><Version>1</Version>"
              "<RequestId>77</RequestId><Application>CorvanaQuenloftShipper</Application></Request><Data><To>x</To>"
              "</Data></OnDemand>",
              CWYVwebTool::BuildEnvelope(xml, "SendEmail", 77, "<To>x</To>"));
}

TEST(WebReply, StatusOneAndTheSameIdIsSuccess) {
    using Verdict = CWYVwebTool::ReplyVerdict;
    const char ok[] = "<OnDemand><Response><Status>1</Status><RequestId>-5</RequestId></Response></OnDemand>";
    // A local XML file that would pass: a reply naming it is still not read as a file.
    const std::string file = testsupport::TempPath("webtool-reply.xml");
    ASSERT_TRUE(testsupport::WriteFileText(file, ok));
    // Success needs a request that was sent, a reply that parses, the same id and status 1. Id 5
    // does not answer request -5, and a missing id counts as another request. A byte order mark
    // and a line break in front of the XML are tolerated.
    const struct {
        bool sent;
        std::string reply;
        Verdict verdict;
    } cases[] = {
        {true, ok, Verdict::Accepted},
        {true, std::string("\xEF\xBB\xBF\r\n") + ok, Verdict::Accepted},
        {false, ok, Verdict::NotSent},
        {true, "<OnDemand><Status>1</Status><RequestId>5</RequestId></OnDemand>", Verdict::OtherRequest},
        {true, "<OnDemand><Status>0</Status><RequestId>-5</RequestId></OnDemand>", Verdict::Refused},
        {true, "<OnDemand><Status>1</Status></OnDemand>", Verdict::OtherRequest},
        {true, "<OnDemand><Status>1</Status><RequestId>-5</RequestId>", Verdict::Unreadable},
        {true, "", Verdict::Unreadable},
        {true, "Service Unavailable", Verdict::Unreadable},
        {true, file, Verdict::Unreadable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.verdict, CWYVwebTool::JudgeReply(c.sent, c.reply, -5)) << c.reply;
        EXPECT_EQ(c.verdict == Verdict::Accepted, CWYVwebTool::IsReplySuccessful(c.sent, c.reply, -5)) << c.reply;
    }
    DeleteFileA(file.c_str());
}

TEST_F(WebToolTest, EndpointDefaultsAndSettings) {
    EXPECT_EQ("commands.corvana.example", web_.GetCommandHost());
    EXPECT_EQ(443, web_.GetCommandPort());
    EXPECT_EQ("/wyvexe_files/command.aspx", web_.GetCommandPath());
    EXPECT_EQ("104729", web_.GetReportingAccount());

    Set("Host", "commands.test");
    Set("Port", "8443");
    Set("Account", "123456");
    EXPECT_EQ("commands.test", web_.GetCommandHost());
    EXPECT_EQ(8443, web_.GetCommandPort());
    EXPECT_EQ("123456", web_.GetReportingAccount());
    // Port 0 counts as not set and falls back to 443.
    Set("Port", "0");
    EXPECT_EQ(443, web_.GetCommandPort());
}

TEST_F(WebToolTest, NoAccountKeyGivesNoCredentials) {
    EXPECT_EQ("", web_.GetProxyUsername(kAccount));
    EXPECT_EQ("", web_.GetProxyPassword(kAccount));
}

TEST_F(WebToolTest, StoredCredentialsAreUnscrambled) {
    // The user name has ten characters and the key nine, so its last character already uses the
    // key's second round. The 33-character password takes three full rounds and six characters
    // more.
    Store("ProxyUsername", Scrambled("proxy-user", "Qv7#Lx2Rk"));
    Store("ProxyPassword", Scrambled("a longer pass phrase than the key", "Qv7#Lx2Rk"));
    EXPECT_EQ("proxy-user", web_.GetProxyUsername(kAccount));
    EXPECT_EQ("a longer pass phrase than the key", web_.GetProxyPassword(kAccount));
    EXPECT_EQ("", web_.GetProxyUsername("990018"));

    // The key is a setting.
    Set("CredentialKey", "0123456789");
    // The name is stored anew to match the new key. The password is still in the old form and is
    // not read again.
    Store("ProxyUsername", Scrambled("other-user", "0123456789"));
    EXPECT_EQ("other-user", web_.GetProxyUsername(kAccount));
}

TEST_F(WebToolTest, OnlyTheTerminatingNulIsEmpty) {
    Store("ProxyUsername", std::string(1, '\0'));
    EXPECT_EQ("", web_.GetProxyUsername(kAccount));
    char buffer[4] = {'x', 'y', 'z', 'w'};
    // A length of zero still writes the terminator, so the buffer needs room for at least that
    // byte.
    web_.UnscrambleCredential(buffer, 0);
    EXPECT_EQ('\0', buffer[0]);
}

TEST_F(WebToolTest, ProtectedCredentialIsDecrypted) {
    std::string stored;
    ASSERT_TRUE(ProtectSettingsSecret("protected-user", stored));
    // Stored without the XOR step of Scrambled, so the reader has to tell the two forms apart from
    // the value itself.
    Store("ProxyUsername", stored + '\0');
    EXPECT_EQ("protected-user", web_.GetProxyUsername(kAccount));
}

TEST_F(WebToolTest, CommandGoesToTheServiceOverHttpsAsTextXml) {
    // The address has to be in the settings before PrepareRequest sets up the client from them.
    ASSERT_TRUE(webstandin::AimCommandService(ini_)) << "the web service stand-in is not running";
    webstandin::ClearRequests();
    Store("ProxyUsername", Scrambled("proxy-user", "Qv7#Lx2Rk"));
    Store("ProxyPassword", Scrambled("proxy-pass", "Qv7#Lx2Rk"));

    CWYVxml xml;
    CWYVhttpTool http;
    const int id = CWYVwebTool::NewRequestId();
    const std::string envelope = CWYVwebTool::BuildEnvelope(xml, "SendEmail", id, xml.MakeElement("To", "a@b"));
    // The test sets no server, path or content type on the client itself; this call supplies them
    // all. The content type lasts for one request, so a second send would need it again.
    web_.PrepareRequest(http, kAccount);
    const bool sent = http.SendRequest(envelope);
    ASSERT_TRUE(sent) << http.GetErrorText();
    EXPECT_TRUE(CWYVwebTool::IsReplySuccessful(sent, http.GetResponse(), id)) << http.GetResponse();
    // The same reply judged against the next id fails, so an answer to one command cannot pass for
    // the answer to another.
    EXPECT_FALSE(CWYVwebTool::IsReplySuccessful(sent, http.GetResponse(), id + 1));

    std::vector<webstandin::Request> requests = webstandin::Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("POST", requests[0].method);
    EXPECT_EQ("/wyvexe_files/command.aspx", requests[0].target);
    EXPECT_EQ("text//xml", requests[0].Header("Content-Type"));
    EXPECT_EQ(envelope, requests[0].body);
    // No proxy here: the proxy's credentials never reach the service.
    EXPECT_FALSE(requests[0].HasHeader("Proxy-Authorization"));
}
