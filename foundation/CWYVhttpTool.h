#pragma once
// One HTTP or HTTPS request at a time over WinInet, configured field by field,
// with the response body and an error text. Never throws. Certificates are
// always checked.
#include <string>
#include <vector>

class CWYVhttpTool {
public:
    CWYVhttpTool();
    virtual ~CWYVhttpTool();

    void SetServer(const std::string& host) { m_server = host; }
    void SetObject(const std::string& path) { m_object = path; }
    void SetPort(int port) { m_port = port; }
    // Non-zero: HTTPS. The port stays as set.
    void SetSecure(int secure);
    void UsePost() { m_verb = Post; }
    void UseGet() { m_verb = Get; }
    void SetConnectTimeout(int milliseconds) { m_connectTimeout = milliseconds; }
    void SetSendTimeout(int milliseconds) { m_sendTimeout = milliseconds; }
    void SetReceiveTimeout(int milliseconds) { m_receiveTimeout = milliseconds; }
    void SetUserAgent(const std::string& agent) { m_userAgent = agent; }
    void SetUsername(const std::string& name) { m_username = name; }
    void SetPassword(const std::string& password) { m_password = password; }
    void SetProxyUsername(const std::string& name) { m_proxyUsername = name; }
    void SetProxyPassword(const std::string& password) { m_proxyPassword = password; }

    // For the next request only. A value declaring charset=utf-8 makes the
    // body go out converted from the ANSI code page to UTF-8.
    void SetContentType(const std::string& value);
    // A whole header line for the next POST; CR LF is added when missing.
    void AddHeader(const std::string& line);

    // True only when the request was answered with a 2xx status. The
    // per-request headers are reset afterwards, whatever the outcome.
    bool SendRequest(const std::string& body);

    std::string GetResponse() const { return m_response; }
    std::string GetErrorText() const { return m_errorText; }
    unsigned GetStatusCode() const { return m_statusCode; }

    // What SendRequest puts on the wire as the POST body: the body itself, or
    // its UTF-8 form when the content-type line declares charset=utf-8.
    static std::string BodyForContentType(const std::string& contentTypeLine, const std::string& body);

private:
    enum Verb { Post = 0, Get = 1 };
    struct Handles;

    bool Send(Handles& handles, const std::string& body);
    void ReadBody(Handles& handles);
    void ResetRequestHeaders();

    std::string m_server;
    std::string m_response;
    std::string m_errorText;
    std::string m_object;
    std::string m_userAgent;
    std::string m_username;
    std::string m_password;
    std::string m_proxyUsername;
    std::string m_proxyPassword;
    std::string m_contentType;
    std::vector<std::string> m_headers;
    int m_connectTimeout = 30000;
    int m_sendTimeout = 30000;
    int m_receiveTimeout = 30000;
    unsigned m_statusCode = 0;
    unsigned m_connectionFlags = 0;
    int m_verb = Post;
    int m_port = 80;
};
