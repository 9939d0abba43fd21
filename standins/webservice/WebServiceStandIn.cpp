/*
 * Gives test programs access to a web service that runs in another process, with files in a state
 * folder as the only link. One file lists the ports, and each recorded request is a raw HTTP file
 * that is parsed into a Request. Nothing is cached: every call reads the folder again, so requests
 * that arrive between two calls are seen. To look at one action alone, clear the requests, act,
 * then wait for the expected number.
 */
#include "standins/webservice/WebServiceStandIn.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace webstandin {
namespace {

// The state folder as Wine sees it, ending in "\".
std::string StateFolder() {
    // Wine maps drive Z: to the Linux root, so "/tmp/ws" becomes "Z:\tmp\ws\". An unset or empty
    // variable gives an empty string.
    const char* dir = std::getenv("QS_WEBSERVICE_DIR");
    if (!dir || !*dir) return std::string();
    std::string path = std::string("Z:") + dir + "\\";
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

bool ReadWhole(const std::string& path, std::string& contents) {
    // Full sharing lets the file be read while another process has it open.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    contents.clear();
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) contents.append(buffer, read);
    CloseHandle(file);
    return true;
}

// Recorded request files ("000001.http", ...) in order.
std::vector<std::string> RecordNames() {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((StateFolder() + "requests\\*.http").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // The search promises no order. Names padded with zeros sort by number as text: "000002.http"
    // comes before "000010.http".
    std::sort(names.begin(), names.end());
    return names;
}

// Splits at the first blank line. Without one, the whole text counts as head and the body is
// empty.
Request Parse(const std::string& raw) {
    Request request;
    const size_t end = raw.find("\r\n\r\n");
    const std::string head = raw.substr(0, end);
    request.body = end == std::string::npos ? std::string() : raw.substr(end + 4);
    size_t start = 0;
    bool first = true;
    while (start <= head.size()) {
        size_t stop = head.find("\r\n", start);
        if (stop == std::string::npos) stop = head.size();
        const std::string line = head.substr(start, stop - start);
        if (first) {
            const size_t space = line.find(' ');
            request.method = line.substr(0, space);
            const size_t second = line.find(' ', space + 1);
            // In "GET /a?b=1 HTTP/1.1" the blanks are at 3 and 10, so 10 - 3 - 1 = 6 characters
            // from 4 on give "/a?b=1".
            request.target = line.substr(space + 1, second - space - 1);
            first = false;
        } else if (!line.empty()) {
            const size_t colon = line.find(':');
            std::string value = colon == std::string::npos ? std::string() : line.substr(colon + 1);
            // Drops only the single customary blank after the colon; further ones stay in the
            // value.
            if (!value.empty() && value[0] == ' ') value.erase(0, 1);
            request.headers.emplace_back(line.substr(0, colon), value);
        }
        start = stop + 2;
    }
    return request;
}

// Sizes are compared first because std::equal would otherwise read past a shorter b.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string Request::Header(const std::string& name) const {
    for (const auto& header : headers)
        if (SameName(header.first, name)) return header.second;
    return std::string();
}

// Tells an absent header from an empty one, for which Header gives "" alike.
bool Request::HasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return SameName(h.first, name); });
}

Ports ReadPorts() {
    Ports ports;
    std::string text;
    if (StateFolder().empty() || !ReadWhole(StateFolder() + "ports", text)) return ports;
    const std::pair<const char*, int*> names[] = {
        {"https=", &ports.https}, {"http=", &ports.http}, {"untrusted=", &ports.untrusted}, {"silent=", &ports.silent}};
    size_t start = 0;
    while (start < text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos) stop = text.size();
        const std::string line = text.substr(start, stop - start);
        // The "=" belongs to the prefix, so "https=" is not taken for "http=". Unknown lines are
        // ignored and ports without a line stay 0.
        for (const auto& name : names)
            if (line.compare(0, std::strlen(name.first), name.first) == 0)
                *name.second = std::atoi(line.c_str() + std::strlen(name.first));
        start = stop + 1;
    }
    return ports;
}

// Without an HTTPS port it writes nothing and answers false.
bool AimCommandService(const std::string& iniPath) {
    const int port = ReadPorts().https;
    return port != 0 && WritePrivateProfileStringA("CommandService", "Host", "127.0.0.1", iniPath.c_str()) &&
           WritePrivateProfileStringA("CommandService", "Port", std::to_string(port).c_str(), iniPath.c_str());
}

void ClearRequests() {
    for (const std::string& name : RecordNames()) DeleteFileA((StateFolder() + "requests\\" + name).c_str());
}

// A file that cannot be read is left out, so the result can be shorter than the list of names.
std::vector<Request> Requests() {
    std::vector<Request> requests;
    for (const std::string& name : RecordNames()) {
        std::string raw;
        if (ReadWhole(StateFolder() + "requests\\" + name, raw)) requests.push_back(Parse(raw));
    }
    return requests;
}

// Looks at least once, even with a timeout of 0. On timeout it returns what has arrived, so
// callers must check the size. The unsigned difference stays right when the tick count wraps.
std::vector<Request> WaitForRequests(size_t count, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        std::vector<Request> requests = Requests();
        if (requests.size() >= count || GetTickCount() - start >= timeoutMs) return requests;
        Sleep(20);
    }
}

}  // namespace webstandin
