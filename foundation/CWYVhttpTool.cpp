/*
 * Runs one blocking HTTP or HTTPS request over WinInet and keeps its status, body and error text
 * for the caller. The setters only fill fields; SendRequest clears the previous results, Send
 * opens session, connection and request in that order, and ReadBody drains the answer. A failing
 * step in Send leaves its reason in m_errorText and returns false. Content type and extra headers
 * fall back to their defaults after each SendRequest, so they must be set again before the next
 * one, while server, object, verb, login and time-outs persist.
 */
#include "foundation/CWYVhttpTool.h"

#include "foundation/TextEncoding.h"
#include "framework/Format.h"
#include "framework/InternetHandle.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cctype>

namespace {

const char kDefaultAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
const char kDefaultContentType[] = "Content-Type: application/x-www-form-urlencoded\r\n";
const char kNoConnection[] = "Failed to get http connection.";
const char kSendFailed[] = "Failed to send request.";
const char kDownloadFailed[] = "Error downloading data.";
const DWORD kChunk = 32768;
const size_t kMaxErrorText = 1024;

bool EndsWithCrLf(const std::string& text) {
    return text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// WinInet's own text for a failure, else the system's.
std::string FailureText(DWORD code, const char* fallback) {
    if (code == ERROR_INTERNET_EXTENDED_ERROR) {
        DWORD detail = 0;
        DWORD length = 0;
        // This call has no buffer and only asks for the length; the second one fetches the text.
        InternetGetLastResponseInfoA(&detail, nullptr, &length);
        std::string info(length + 1, '\0');
        if (length && InternetGetLastResponseInfoA(&detail, &info[0], &length)) {
            info.resize(length);
            if (!Trimmed(info).empty()) return Trimmed(info).substr(0, kMaxErrorText);
        }
    }
    char text[kMaxErrorText + 1] = {};
    DWORD length = 0;
    if (code != 0) {
        // WinInet's own codes have their texts in the message table of wininet.dll.
        // FORMAT_MESSAGE_IGNORE_INSERTS is needed because no arguments are passed for placeholders
        // such as %1.
        length = FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
                                GetModuleHandleA("wininet.dll"), code, 0, text, sizeof text, nullptr);
        if (length == 0)
            length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                    sizeof text, nullptr);
    }
    std::string message = Trimmed(std::string(text, length));
    if (!message.empty()) return message.substr(0, kMaxErrorText);
    // Not every code has a text (Wine has none for the certificate failures).
    message = fallback ? fallback : "The internet request failed.";
    // With the fallback "Failed to send request." and a code 12175 that has no text, the result is
    // "Failed to send request. Error 12175."
    if (code != 0) message += fw::Format(" Error %lu.", static_cast<unsigned long>(code));
    return message;
}

// Drops blanks, tabs and quotes as well as case, so that Charset = "UTF-8" becomes charset=utf-8
// and one plain search finds each spelling. The cast to unsigned char matters: std::tolower is
// undefined for negative values, which characters past ASCII can have.
std::string Lowered(const std::string& text) {
    std::string lower;
    for (char c : text) {
        if (c == ' ' || c == '"' || c == '\'' || c == '\t') continue;
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

}  // namespace

// The three WinInet handles of one request, closed innermost first.
struct CWYVhttpTool::Handles {
    // Members are destroyed in reverse order of declaration, so the request goes first and the
    // session last. Keep this order.
    fw::InternetHandle session;
    fw::InternetHandle connection;
    fw::InternetHandle request;
};

CWYVhttpTool::CWYVhttpTool() : m_userAgent(kDefaultAgent), m_contentType(kDefaultContentType) {}

CWYVhttpTool::~CWYVhttpTool() = default;

void CWYVhttpTool::SetSecure(int secure) { m_connectionFlags = secure ? INTERNET_FLAG_SECURE : 0; }

void CWYVhttpTool::SetContentType(const std::string& value) {
    m_contentType = "Content-Type: " + value + (EndsWithCrLf(value) ? "" : "\r\n");
}

void CWYVhttpTool::AddHeader(const std::string& line) { m_headers.push_back(EndsWithCrLf(line) ? line : line + "\r\n"); }

std::string CWYVhttpTool::BodyForContentType(const std::string& contentTypeLine, const std::string& body) {
    // The program's text is in the ANSI code page; a body declared UTF-8 must
    // arrive as UTF-8 or every character past ASCII is corrupted.
    if (Lowered(contentTypeLine).find("charset=utf-8") != std::string::npos) return AnsiToUtf8(body);
    // An XML body may declare its encoding itself (the web command envelope
    // goes out as "text//xml" with a UTF-8 declaration).
    if (body.compare(0, 5, "<?xml") == 0) {
        // Only the declaration itself is searched, so the same words further down in the document
        // change nothing. A declaration without its closing ?> leaves the body as it is.
        const size_t end = body.find("?>");
        if (end != std::string::npos && Lowered(body.substr(0, end)).find("encoding=utf-8") != std::string::npos)
            return AnsiToUtf8(body);
    }
    return body;
}

void CWYVhttpTool::ResetRequestHeaders() {
    m_contentType = kDefaultContentType;
    m_headers.clear();
}

bool CWYVhttpTool::SendRequest(const std::string& body) {
    m_statusCode = 0;
    m_response.clear();
    m_errorText.clear();
    bool result;
    {
        // The handles live only in this block, so Send can return from any step without closing
        // anything itself.
        Handles handles;
        result = Send(handles, body);
    }
    ResetRequestHeaders();
    return result;
}

// True for a 2xx answer; otherwise false with the error text set.
bool CWYVhttpTool::Send(Handles& handles, const std::string& body) {
    handles.session.reset(InternetOpenA(m_userAgent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr,
                                        INTERNET_FLAG_DONT_CACHE));
    if (!handles.session) {
        m_errorText = FailureText(GetLastError(), nullptr);
        return false;
    }
    const DWORD options[][2] = {{INTERNET_OPTION_CONNECT_RETRIES, 1},
                                {INTERNET_OPTION_CONNECT_TIMEOUT, static_cast<DWORD>(m_connectTimeout)},
                                {INTERNET_OPTION_SEND_TIMEOUT, static_cast<DWORD>(m_sendTimeout)},
                                {INTERNET_OPTION_RECEIVE_TIMEOUT, static_cast<DWORD>(m_receiveTimeout)}};
    // Handles opened from the session inherit these values. A refusal here ends the request,
    // whereas the second pass, on the request handle, ignores its results.
    for (const auto& option : options) {
        DWORD value = option[1];
        if (!InternetSetOptionA(handles.session.get(), option[0], &value, sizeof value)) {
            m_errorText = FailureText(GetLastError(), nullptr);
            return false;
        }
    }

    // Without a user name both login arguments are null, and a password that was set is not used.
    const bool withLogin = !m_username.empty();
    handles.connection.reset(InternetConnectA(handles.session.get(), m_server.c_str(),
                                              static_cast<INTERNET_PORT>(m_port),
                                              withLogin ? m_username.c_str() : nullptr,
                                              withLogin ? m_password.c_str() : nullptr, INTERNET_SERVICE_HTTP,
                                              m_connectionFlags, 0));
    if (!handles.connection) {
        m_errorText = FailureText(GetLastError(), kNoConnection);
        return false;
    }

    // For GET the body is joined to the path unchanged: "/find" and "?q=1" give "/find?q=1". The
    // caller supplies the question mark and any escaping.
    const std::string object = m_verb == Get ? m_object + body : m_object;
    // Certificate checks stay on: no INTERNET_FLAG_IGNORE_CERT_* here.
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_KEEP_CONNECTION;
    // HTTPS is chosen by the flag on the request, so it has to be repeated here. The port does not
    // follow it.
    if (m_connectionFlags & INTERNET_FLAG_SECURE) flags |= INTERNET_FLAG_SECURE;
    handles.request.reset(HttpOpenRequestA(handles.connection.get(), m_verb == Get ? "GET" : "POST",
                                           object.c_str(), nullptr, nullptr, nullptr, flags, 0));
    if (!handles.request) {
        m_errorText = FailureText(GetLastError(), nullptr);
        return false;
    }

    // The request takes the time-outs too: Wine applies only the request's own.
    for (const auto& option : options) {
        DWORD value = option[1];
        InternetSetOptionA(handles.request.get(), option[0], &value, sizeof value);
    }

    // The proxy login belongs to the request handle and has to be in place before the request is
    // sent.
    if (!m_proxyUsername.empty()) {
        if (!InternetSetOptionA(handles.request.get(), INTERNET_OPTION_PROXY_USERNAME,
                                const_cast<char*>(m_proxyUsername.c_str()),
                                static_cast<DWORD>(m_proxyUsername.size() + 1)) ||
            !InternetSetOptionA(handles.request.get(), INTERNET_OPTION_PROXY_PASSWORD,
                                const_cast<char*>(m_proxyPassword.c_str()),
                                static_cast<DWORD>(m_proxyPassword.size() + 1))) {
            m_errorText = FailureText(GetLastError(), nullptr);
            return false;
        }
    }

    BOOL sent;
    if (m_verb == Get) {
        // A GET sends neither m_contentType nor the lines from AddHeader, yet SendRequest still
        // resets them afterwards.
        sent = HttpSendRequestA(handles.request.get(), nullptr, 0, nullptr, 0);
    } else {
        // Converted before the length is taken, because Content-Length counts the bytes sent: an
        // accented letter that is one byte in a Western code page takes two in UTF-8.
        std::string wire = BodyForContentType(m_contentType, body);
        std::vector<std::string> lines{m_contentType, fw::Format("Content-Length: %d\r\n", static_cast<int>(wire.size()))};
        // The extra lines come last, and HTTP_ADDREQ_FLAG_ADD_IF_NEW lets the first header of a
        // name win. A Content-Type line given to AddHeader therefore does not replace
        // m_contentType.
        lines.insert(lines.end(), m_headers.begin(), m_headers.end());
        // A header already present is kept; that refusal is not a failure.
        for (const std::string& line : lines)
            HttpAddRequestHeadersA(handles.request.get(), line.c_str(), static_cast<DWORD>(line.size()),
                                   HTTP_ADDREQ_FLAG_ADD_IF_NEW);
        sent = HttpSendRequestA(handles.request.get(), nullptr, 0, wire.empty() ? nullptr : &wire[0],
                                static_cast<DWORD>(wire.size()));
    }
    if (!sent) {
        m_errorText = FailureText(GetLastError(), kSendFailed);
        return false;
    }

    // Stays 0 if the query fails, which then counts as not answered.
    DWORD status = 0;
    DWORD size = sizeof status;
    if (HttpQueryInfoA(handles.request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
        m_statusCode = status;
    const bool answered = m_statusCode >= 200 && m_statusCode <= 299;
    if (!answered) m_errorText = fw::Format("Request error. Status code = %d.", static_cast<int>(m_statusCode));
    // The body is read for error statuses too, so the server's own explanation is available from
    // GetResponse. The return value rests on the status alone; a failed read shows in m_errorText.
    ReadBody(handles);
    return answered;
}

void CWYVhttpTool::ReadBody(Handles& handles) {
    std::vector<char> chunk(kChunk);
    for (;;) {
        DWORD read = 0;
        if (!InternetReadFile(handles.request.get(), chunk.data(), kChunk, &read)) {
            // Added behind an earlier status error, as in "Request error. Status code = 500. Error
            // downloading data." Chunks already received stay in m_response.
            m_errorText = m_errorText.empty() ? kDownloadFailed : m_errorText + " " + kDownloadFailed;
            return;
        }
        // A successful read of zero bytes marks the end of the body.
        if (read == 0) return;
        m_response.append(chunk.data(), read);
    }
}
