/*
 * Builds what a call to the command service needs and judges what comes back. PrepareRequest fills
 * the HTTP object from settings and from the proxy credentials in the registry; BuildEnvelope
 * wraps the command's elements in the request document; JudgeReply reads the answer. The id from
 * NewRequestId ties the two ends together: the caller has to pass the same number to BuildEnvelope
 * and JudgeReply. Nothing is cached here, so the settings are read again whenever a request is
 * prepared.
 */
#include "foundation/CWYVwebTool.h"

#include "foundation/CSettings.h"
#include "foundation/CWYVhttpTool.h"
#include "foundation/CWYVxml.h"
#include "foundation/SettingsFile.h"
#include "foundation/SettingsProtection.h"
#include "foundation/WebReplyText.h"
#include "framework/Format.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

namespace {

const char kSection[] = "CommandService";
// A placeholder that never resolves: a deployment sets the real host.
const char kDefaultHost[] = "commands.corvana.example";
const int kDefaultPort = 443;
const char kDefaultAccount[] = "104729";
// The key the provisioning tool scrambles with; a setting so it can change.
const char kDefaultCredentialKey[] = "Qv7#Lx2Rk";
const char kCommandPath[] = "/wyvexe_files/command.aspx";
const char kAccountKey[] = "SOFTWARE\\Corvana\\Accounts\\";
const int kTimeout = 5000;

std::string ReadSetting(const char* key, const char* defaultValue) {
    const std::string path = CSettings().GetIniPath();
    if (path.empty()) return defaultValue;
    return SettingsFile(path).ReadText(kSection, key, defaultValue);
}

// Per command: its XML declaration and the Application it names, if any.
struct CommandForm {
    const char* command;
    const char* declaration;
    const char* application;
};
// BuildEnvelope falls back to the first entry for a command it does not find, so the order
// matters.
const CommandForm kForms[] = {
    {"ServiceCounter", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", nullptr},
    {"SendEmail", "<?xml version=\"1.0\"?>", "CorvanaQuenloftShipper"},
};

}  // namespace

std::string CWYVwebTool::GetCommandHost() const { return ReadSetting("Host", kDefaultHost); }

std::string CWYVwebTool::GetCommandPath() const { return kCommandPath; }

int CWYVwebTool::GetCommandPort() const {
    // atoi gives 0 for a missing or non-numeric port, and both 0 and 70000 fall back to the
    // default.
    const int port = std::atoi(ReadSetting("Port", "").c_str());
    return port > 0 && port < 65536 ? port : kDefaultPort;
}

std::string CWYVwebTool::GetReportingAccount() const { return ReadSetting("Account", kDefaultAccount); }

std::string CWYVwebTool::GetProxyUsername(const std::string& account) const {
    return ReadCredential(account, "ProxyUsername");
}

std::string CWYVwebTool::GetProxyPassword(const std::string& account) const {
    return ReadCredential(account, "ProxyPassword");
}

std::string CWYVwebTool::ReadCredential(const std::string& account, const char* valueName) const {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, (kAccountKey + account).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::string();
    std::string text;
    DWORD size = 0;
    if (RegQueryValueExA(key, valueName, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS && size > 0) {
        // One zeroed byte beyond the value keeps the buffer NUL-terminated whatever the registry
        // returns.
        std::vector<char> buffer(size + 1, '\0');
        if (RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
            ERROR_SUCCESS) {
            const int length = static_cast<int>(size) - 1;  // without the stored terminating NUL
            // Two stored forms share one value name: the protected form is recognised by its
            // content and decrypted, and everything else is taken as scrambled.
            if (length > 0 && IsProtectedSettingsSecret(std::string(buffer.data(), static_cast<size_t>(length)))) {
                text = UnprotectSettingsSecret(std::string(buffer.data(), static_cast<size_t>(length)));
            } else {
                UnscrambleCredential(buffer.data(), length);
                text = buffer.data();
            }
            // Overwrites the credential before the vector gives its memory back; a plain fill
            // could be optimised away.
            SecureZeroMemory(buffer.data(), buffer.size());
        }
    }
    RegCloseKey(key);
    return text;
}

void CWYVwebTool::UnscrambleCredential(char* buffer, int length) const {
    if (length < 1) {
        buffer[0] = '\0';
        return;
    }
    const std::string key = ReadSetting("CredentialKey", kDefaultCredentialKey);
    // XOR with the key repeated: with a three-byte key, byte 4 meets key[1]. The same step run
    // twice restores the bytes; an empty key leaves them as stored.
    if (!key.empty())
        for (int i = 0; i < length; ++i) buffer[i] = static_cast<char>(buffer[i] ^ key[static_cast<size_t>(i) % key.size()]);
    buffer[length] = '\0';
}

void CWYVwebTool::PrepareRequest(CWYVhttpTool& http, const std::string& account) const {
    http.SetConnectTimeout(kTimeout);
    http.SetSendTimeout(kTimeout);
    http.SetReceiveTimeout(kTimeout);
    http.SetServer(GetCommandHost());
    http.SetObject(GetCommandPath());
    http.SetSecure(1);
    http.SetPort(GetCommandPort());
    http.UsePost();
    http.SetContentType("text//xml");
    http.SetProxyUsername(GetProxyUsername(account));
    http.SetProxyPassword(GetProxyPassword(account));
}

// The cast turns negative after about 24.9 days of uptime; the id still matches, because the
// envelope and JudgeReply both print it as a signed number.
int CWYVwebTool::NewRequestId() { return static_cast<int>(GetTickCount()); }

// Each element with text makes xml load a small document of its own, so whatever xml held before
// is gone afterwards. A null text yields a bare tag, which is why closing tags are passed as names
// with a leading slash.
std::string CWYVwebTool::BuildEnvelope(CWYVxml& xml, const std::string& command, int requestId,
                                       const std::string& data) {
    const CommandForm* form = &kForms[0];
    for (const CommandForm& candidate : kForms)
        if (command == candidate.command) form = &candidate;
    std::string envelope = form->declaration;
    envelope += xml.MakeElement("OnDemand", nullptr);
    envelope += xml.MakeElement("Request", nullptr);
    envelope += xml.MakeElement("Command", command);
    envelope += xml.MakeElement("Version", "1");
    envelope += xml.MakeElementInt("RequestId", requestId);
    if (form->application) envelope += xml.MakeElement("Application", form->application);
    envelope += xml.MakeElement("/Request", nullptr);
    envelope += xml.MakeElement("Data", nullptr);
    envelope += data;
    envelope += xml.MakeElement("/Data", nullptr);
    envelope += xml.MakeElement("/OnDemand", nullptr);
    return envelope;
}

// The tests run from the outside in and the first that fails decides: a reply with no Status reads
// as an empty text and is Refused before its RequestId is looked at.
CWYVwebTool::ReplyVerdict CWYVwebTool::JudgeReply(bool sent, const std::string& response, int requestId) {
    if (!sent) return ReplyVerdict::NotSent;
    std::string text;
    CWYVxml reply;
    if (!ReplyToXmlText(response, text) || !reply.Load(text)) return ReplyVerdict::Unreadable;
    if (reply.GetTagText("Status", 1) != "1") return ReplyVerdict::Refused;
    if (reply.GetTagText("RequestId", 1) != fw::Format("%d", requestId)) return ReplyVerdict::OtherRequest;
    return ReplyVerdict::Accepted;
}

bool CWYVwebTool::IsReplySuccessful(bool sent, const std::string& response, int requestId) {
    return JudgeReply(sent, response, requestId) == ReplyVerdict::Accepted;
}
