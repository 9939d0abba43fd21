#include "foundation/CWYVhttpTool.h"

#include "standins/webservice/WebServiceStandIn.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using webstandin::Request;

class HttpToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ports_ = webstandin::ReadPorts();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing is sent to port
        // 0.
        ASSERT_NE(0, ports_.https) << "the web service stand-in is not running";
        webstandin::ClearRequests();
    }

    // A client aimed at the stand-in over HTTPS, short time-outs.
    void Aim(CWYVhttpTool& http, const std::string& object, int port = 0) {
        http.SetServer("127.0.0.1");
        http.SetPort(port ? port : ports_.https);
        http.SetSecure(1);
        http.SetObject(object);
        http.SetConnectTimeout(3000);
        http.SetSendTimeout(3000);
        http.SetReceiveTimeout(3000);
    }

    // The count is checked without stopping the test. An empty log therefore has to yield a
    // default Request, so that the checks that follow fail instead of reading past the end.
    Request OnlyRequest() {
        std::vector<Request> requests = webstandin::Requests();
        EXPECT_EQ(1u, requests.size());
        return requests.empty() ? Request() : requests.back();
    }

    webstandin::Ports ports_;
};

}  // namespace

TEST_F(HttpToolTest, PostSendsTheBodyByteForByteWithTheDefaultHeaders) {
    CWYVhttpTool http;
    Aim(http, "/echo");
    // The hex escape ends at the ampersand; a digit or a letter from a to f in that place would be
    // swallowed into the escape.
    const std::string body = "name=Caf\xE9&x=<a>";  // a 1252 byte stays as it is
    ASSERT_TRUE(http.SendRequest(body)) << http.GetErrorText();
    EXPECT_EQ("", http.GetErrorText());
    EXPECT_EQ(200u, http.GetStatusCode());
    EXPECT_EQ(body, http.GetResponse());

    Request request = OnlyRequest();
    EXPECT_EQ("POST", request.method);
    EXPECT_EQ("/echo", request.target);
    EXPECT_EQ(body, request.body);
    EXPECT_EQ("application/x-www-form-urlencoded", request.Header("Content-Type"));
    // The length counts bytes, 15 for this body, with the accented letter as one.
    EXPECT_EQ(std::to_string(body.size()), request.Header("Content-Length"));
    EXPECT_EQ("Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)", request.Header("User-Agent"));
}

TEST_F(HttpToolTest, ExtraHeadersGoOutInOrderAndNeverTwice) {
    CWYVhttpTool http;
    Aim(http, "/echo");
    http.SetContentType("text/plain\r\n");  // already ends in CR LF: not given a second one
    http.AddHeader("X-First: 1");
    http.AddHeader("X-Second: 2\r\n");
    http.AddHeader("Content-Type: text/html");  // present already: not added
    ASSERT_TRUE(http.SendRequest("abc")) << http.GetErrorText();

    Request request = OnlyRequest();
    EXPECT_EQ("text/plain", request.Header("Content-Type"));
    EXPECT_EQ("1", request.Header("X-First"));
    EXPECT_EQ("2", request.Header("X-Second"));
    int contentTypes = 0;
    // Both indexes stay 0 when a header is missing, so the order check alone would not notice a
    // lost X-First; the value checks above do.
    size_t first = 0, second = 0;
    for (size_t i = 0; i < request.headers.size(); ++i) {
        if (request.headers[i].first == "Content-Type") ++contentTypes;
        if (request.headers[i].first == "X-First") first = i;
        if (request.headers[i].first == "X-Second") second = i;
    }
    EXPECT_EQ(1, contentTypes);
    EXPECT_LT(first, second);
    EXPECT_EQ("abc", request.body);
}

TEST_F(HttpToolTest, HeadersAreForOneRequestTheRestStays) {
    CWYVhttpTool http;
    Aim(http, "/echo");
    http.SetContentType("text/xml");
    http.AddHeader("X-Once: yes");
    ASSERT_TRUE(http.SendRequest("one")) << http.GetErrorText();
    // Nothing configured again: same server, object, port, security and verb.
    ASSERT_TRUE(http.SendRequest("two")) << http.GetErrorText();

    std::vector<Request> requests = webstandin::Requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("text/xml", requests[0].Header("Content-Type"));
    EXPECT_TRUE(requests[0].HasHeader("X-Once"));
    EXPECT_EQ("POST", requests[1].method);
    EXPECT_EQ("/echo", requests[1].target);
    // The content type set for the first request is used up with it, like the added header, and
    // the default form type returns. A caller that needs another type has to set it before each
    // send.
    EXPECT_EQ("application/x-www-form-urlencoded", requests[1].Header("Content-Type"));
    EXPECT_FALSE(requests[1].HasHeader("X-Once"));
    EXPECT_EQ("two", http.GetResponse());
}

TEST_F(HttpToolTest, BodyDeclaredUtf8GoesOutAsUtf8) {
    CWYVhttpTool http;
    Aim(http, "/echo");
    http.SetContentType("text/xml; charset=utf-8");
    const std::string ansi = "<a>Caf\xE9 \x80</a>";  // e acute and the euro sign in code page 1252
    ASSERT_TRUE(http.SendRequest(ansi)) << http.GetErrorText();

    // The accented letter grows to two bytes and the euro sign to three, so 13 bytes become 16.
    // Content-Length has to be taken after the conversion, or the server would cut the body short.
    const std::string utf8 = "<a>Caf\xC3\xA9 \xE2\x82\xAC</a>";
    Request request = OnlyRequest();
    EXPECT_EQ("text/xml; charset=utf-8", request.Header("Content-Type"));
    EXPECT_EQ(utf8, request.body);
    EXPECT_EQ(std::to_string(utf8.size()), request.Header("Content-Length"));
}

TEST(HttpToolBody, OnlyAUtf8DeclarationConvertsTheBody) {
    const std::string ansi = "Caf\xE9";
    // The charset is recognised in either case and with or without quotes. Another charset, or
    // none, leaves the bytes as they are.
    const struct {
        const char* line;
        std::string wire;
    } cases[] = {
        {"Content-Type: text/xml; charset=utf-8\r\n", "Caf\xC3\xA9"},
        {"Content-Type: text/xml; Charset=\"UTF-8\"\r\n", "Caf\xC3\xA9"},
        {"Content-Type: text//xml\r\n", ansi},
        {"Content-Type: application/x-www-form-urlencoded\r\n", ansi},
        {"Content-Type: text/xml; charset=windows-1252\r\n", ansi},
    };
    for (const auto& c : cases) EXPECT_EQ(c.wire, CWYVhttpTool::BodyForContentType(c.line, ansi)) << c.line;
    // An empty body stays empty even under a line that asks for conversion.
    EXPECT_EQ("", CWYVhttpTool::BodyForContentType(cases[0].line, ""));
}

TEST(HttpToolBody, AnXmlDeclarationOfUtf8ConvertsTheBody) {
    const std::string line = "Content-Type: text//xml\r\n";
    // The header line names no charset here, so the body decides. Single quotes and spaces around
    // the equals sign are accepted. The last body has the same words in element text, outside an
    // XML declaration, and must pass unchanged.
    const struct {
        std::string body;
        std::string wire;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>Caf\xE9</a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>Caf\xC3\xA9</a>"},
        {"<?xml version='1.0' encoding = 'utf-8' ?><a>\xE9</a>", "<?xml version='1.0' encoding = 'utf-8' ?><a>\xC3\xA9</a>"},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xE9</a>",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xE9</a>"},
        {"<a>encoding=\"UTF-8\" \xE9</a>", "<a>encoding=\"UTF-8\" \xE9</a>"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.wire, CWYVhttpTool::BodyForContentType(line, c.body)) << c.body;
}

TEST_F(HttpToolTest, GetJoinsObjectAndBodyAndSendsNoContentHeaders) {
    CWYVhttpTool http;
    Aim(http, "/echo?a=1");
    http.UseGet();
    http.AddHeader("X-Post-Only: 1");
    // The body is appended to the object as it stands, so it has to bring its own separator:
    // "/echo?a=1" and "&b=2" make "/echo?a=1&b=2". A GET also drops the headers that were added.
    ASSERT_TRUE(http.SendRequest("&b=2")) << http.GetErrorText();
    EXPECT_EQ("a=1&b=2", http.GetResponse());

    Request request = OnlyRequest();
    EXPECT_EQ("GET", request.method);
    EXPECT_EQ("/echo?a=1&b=2", request.target);
    EXPECT_FALSE(request.HasHeader("Content-Type"));
    EXPECT_FALSE(request.HasHeader("Content-Length"));
    EXPECT_FALSE(request.HasHeader("X-Post-Only"));
    EXPECT_EQ("", request.body);
}

TEST_F(HttpToolTest, PostWithEmptyBodyAndQueryInTheObjectOverPlainHttp) {
    CWYVhttpTool http;
    Aim(http, "/echo?API=Check&XML=%3Cx%2F%3E", ports_.http);
    http.SetSecure(0);
    ASSERT_TRUE(http.SendRequest("")) << http.GetErrorText();

    Request request = OnlyRequest();
    EXPECT_EQ("POST", request.method);
    EXPECT_EQ("/echo?API=Check&XML=%3Cx%2F%3E", request.target);
    // An empty POST still states its length, and the percent escapes in the target are neither
    // decoded nor escaped again.
    EXPECT_EQ("0", request.Header("Content-Length"));
    EXPECT_EQ("application/x-www-form-urlencoded", request.Header("Content-Type"));
}

TEST_F(HttpToolTest, ResponseLongerThanOneReadArrivesWhole) {
    CWYVhttpTool http;
    Aim(http, "/echo");
    std::string body;
    // Counting numbers make each stretch of the text different, so a block lost, repeated or
    // swapped between reads would show in the comparison.
    for (int i = 0; body.size() < 100000; ++i) body += std::to_string(i) + ",";
    ASSERT_TRUE(http.SendRequest(body)) << http.GetErrorText();
    EXPECT_EQ(body, http.GetResponse());
}

TEST_F(HttpToolTest, StatusOutside2xxIsAFailureWithTheServersPage) {
    CWYVhttpTool http;
    Aim(http, "/no/such/page");
    // A status outside 2xx makes the call return false, yet the status and the page stay readable,
    // unlike a failure where no answer came at all.
    EXPECT_FALSE(http.SendRequest("x"));
    EXPECT_EQ(404u, http.GetStatusCode());
    EXPECT_EQ("Request error. Status code = 404.", http.GetErrorText());
    EXPECT_NE(std::string::npos, http.GetResponse().find("Not here"));

    // The next good request clears the error and the old page.
    http.SetObject("/echo");
    ASSERT_TRUE(http.SendRequest("fine"));
    EXPECT_EQ("", http.GetErrorText());
    EXPECT_EQ("fine", http.GetResponse());
}

TEST_F(HttpToolTest, UnknownCertificateAuthorityIsRefused) {
    CWYVhttpTool http;
    Aim(http, "/echo", ports_.untrusted);
    // The connection is refused during the TLS handshake, before the request is written. That is
    // why there is no status and no page, and why the server's log has to stay empty.
    EXPECT_FALSE(http.SendRequest("secret"));
    EXPECT_EQ(0u, http.GetStatusCode());
    EXPECT_NE("", http.GetErrorText());
    EXPECT_EQ("", http.GetResponse());
    EXPECT_TRUE(webstandin::Requests().empty()) << "the body went to a server nobody vouched for";
}

TEST_F(HttpToolTest, ServerThatNeverAnswersEndsInATimeOut) {
    CWYVhttpTool http;
    Aim(http, "/echo", ports_.silent);
    http.SetSecure(0);
    // Set after Aim to replace its 3000, so that the test does not wait out the longer limit.
    http.SetReceiveTimeout(500);
    http.SetSendTimeout(500);
    EXPECT_FALSE(http.SendRequest("anyone?"));
    EXPECT_EQ(0u, http.GetStatusCode());
    EXPECT_NE("", http.GetErrorText());
}

TEST_F(HttpToolTest, UnreachablePortGivesThePlatformsText) {
    CWYVhttpTool http;
    // Port 1 is not zero, so Aim uses it as given; the test counts on nothing listening there.
    Aim(http, "/echo", 1);
    EXPECT_FALSE(http.SendRequest("x"));
    EXPECT_NE("", http.GetErrorText());
    // The general sentence would mean that the platform's reason for the failure had been lost.
    EXPECT_NE("Failed to send request.", http.GetErrorText());
}
