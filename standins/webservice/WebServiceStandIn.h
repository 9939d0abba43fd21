#pragma once
// What a test program needs of the stand-in web service (webservice.py), which
// runs on the Linux side: its ports and the requests it recorded. The fixture
// names its state folder in the environment variable QS_WEBSERVICE_DIR.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace webstandin {

struct Ports {
    int https = 0;      // trusted test certificate for 127.0.0.1 and localhost
    int http = 0;       // the same answers over plain HTTP
    int untrusted = 0;  // HTTPS with a certificate of an unknown CA
    int silent = 0;     // accepts and never answers
};

// All zero when the stand-in is not running.
Ports ReadPorts();

struct Request {
    std::string method;
    std::string target;  // path with query, as sent
    std::vector<std::pair<std::string, std::string>> headers;  // arrival order
    std::string body;    // bytes as received

    // The first header of that name (any case), "" when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

// Points the program's web command service (section "CommandService" of the
// settings file at `iniPath`) at the stand-in: Host 127.0.0.1, Port its HTTPS port.
bool AimCommandService(const std::string& iniPath);

// Forgets every request recorded so far.
void ClearRequests();
// The requests recorded since the last ClearRequests, oldest first.
std::vector<Request> Requests();
// Waits until at least `count` requests were recorded or `timeoutMs` passed.
std::vector<Request> WaitForRequests(size_t count, DWORD timeoutMs);

}  // namespace webstandin
