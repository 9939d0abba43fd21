#pragma once
// What every request to the web command service shares: its endpoint, the
// proxy credentials stored for an account, the OnDemand envelope and the
// reply rule. Stateless; the endpoint values are read from section
// "CommandService" of the settings file at each call:
//   Host           the service's host            (default "commands.corvana.example")
//   Port           its HTTPS port                (default 443)
//   Account        the reporting account         (default "104729")
//   CredentialKey  the key the stored proxy credentials are scrambled with
#include <string>

class CWYVhttpTool;
class CWYVxml;

class CWYVwebTool {
public:
    CWYVwebTool() = default;
    virtual ~CWYVwebTool() = default;

    std::string GetCommandHost() const;
    std::string GetCommandPath() const;
    int GetCommandPort() const;
    std::string GetReportingAccount() const;

    // Unscrambled values `ProxyUsername` / `ProxyPassword` of the account's
    // key HKLM "SOFTWARE\Corvana\Accounts\<account>"; "" when absent. A value
    // stored protected ("DPAPI:" + Base64) is decrypted instead.
    std::string GetProxyUsername(const std::string& account) const;
    std::string GetProxyPassword(const std::string& account) const;
    // Unscrambles `length` stored bytes in place and ends them with a NUL at
    // buffer[length] (the buffer holds length + 1 bytes); below 1: "".
    void UnscrambleCredential(char* buffer, int length) const;

    // Sets `http` up as every command is sent: HTTPS to the endpoint, POST,
    // content type "text//xml", 5000 ms time-outs, the account's proxy credentials.
    void PrepareRequest(CWYVhttpTool& http, const std::string& account) const;

    // The id of a request built now: the millisecond tick count.
    static int NewRequestId();
    // The OnDemand document for "ServiceCounter" or "SendEmail"; `data` is the
    // command's elements, already escaped by the element builders of `xml`.
    static std::string BuildEnvelope(CWYVxml& xml, const std::string& command, int requestId,
                                     const std::string& data);
    // How a command fared by the reply rule: sent, the reply loads (as text,
    // never as a file), its first Status is "1" and its first RequestId is
    // the id sent. The calling thread must have COM.
    enum class ReplyVerdict { Accepted, NotSent, Unreadable, Refused, OtherRequest };
    static ReplyVerdict JudgeReply(bool sent, const std::string& response, int requestId);
    static bool IsReplySuccessful(bool sent, const std::string& response, int requestId);

private:
    std::string ReadCredential(const std::string& account, const char* valueName) const;
};
