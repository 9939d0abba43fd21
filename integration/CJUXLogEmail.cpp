// The savings log's e-mail: one "SendEmail" command to the web command service.
#include "integration/CJUXLog.h"

#include "foundation/CWYVbase64.h"
#include "foundation/CWYVhttpTool.h"
#include "foundation/CWYVwebTool.h"
#include "foundation/CWYVxml.h"
#include "foundation/DebugLog.h"
#include "foundation/SettingsFile.h"
#include "framework/Seams.h"
#include "integration/IntegrationSettings.h"

namespace {

const char kSection[] = "SavingsLog";
const char kCommand[] = "SendEmail";
const char kCaption[] = "Error Sending Email";
// The address the service sends from; a setting so a deployment can change it.
const char kDefaultSender[] = "savingslog@corvana.com";
// Room for a long list of copy addresses.
const size_t kRoom = 4095;

using Verdict = CWYVwebTool::ReplyVerdict;

const struct {
    Verdict verdict;
    const char* text;
} kReplyTexts[] = {
    {Verdict::Unreadable, "The e-mail service sent a reply that could not be read."},
    {Verdict::Refused, "The e-mail service did not accept the e-mail."},
    {Verdict::OtherRequest, "The e-mail service's reply belongs to another request."},
};

std::string ReplyText(Verdict verdict) {
    for (const auto& entry : kReplyTexts)
        if (entry.verdict == verdict) return entry.text;
    return std::string();
}

// The attachment's name as the receiver sees it: no folder of this machine.
std::string FileName(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Fail(const std::string& text) {
    WriteDebugLog("CJUXLog::SendSavingsEmail - " + text);
    fw::TellOperator(text, kCaption, MB_OK);
    return false;
}

}  // namespace

bool CJUXLog::SendSavingsEmail(const std::string& subject, const std::string& textBody,
                               const std::vector<std::string>& files) const {
    const SettingsFile settings(integrationsettings::IniPath());
    CWYVxml xml;
    std::string data;
    data += xml.MakeElement("From", settings.ReadText(kSection, "EmailFrom", kDefaultSender, kRoom));
    data += xml.MakeElement("To", settings.ReadText(kSection, "EmailTo", "", kRoom));
    data += xml.MakeElement("CC", settings.ReadText(kSection, "EmailCC", "", kRoom));
    data += xml.MakeElement("Subject", subject);
    data += xml.MakeElement("TextBody", textBody);
    for (const std::string& path : files) {
        // A file that cannot be read is never sent as something else.
        std::string encoded;
        if (!CWYVbase64::EncodeFile(path, false, encoded)) return Fail("Unable to read " + path + ".");
        data += xml.MakeElement("Attachment", nullptr);
        data += xml.MakeElement("Filename", FileName(path));
        data += xml.MakeElement("Type", "Binary");
        data += xml.MakeElement("Data", encoded);
        data += xml.MakeElement("/Attachment", nullptr);
    }

    CWYVwebTool web;
    CWYVhttpTool http;
    web.PrepareRequest(http, web.GetReportingAccount());
    const int requestId = CWYVwebTool::NewRequestId();
    const bool sent = http.SendRequest(CWYVwebTool::BuildEnvelope(xml, kCommand, requestId, data));
    const Verdict verdict = CWYVwebTool::JudgeReply(sent, http.GetResponse(), requestId);
    if (verdict == Verdict::Accepted) return true;
    return Fail(verdict == Verdict::NotSent ? http.GetErrorText() : ReplyText(verdict));
}
