/*
 * Asks a web service whether a 10:30 delivery is on offer and reduces the outcome to 1 or 0. The
 * caller reads the settings and makes the date text, then passes both to QueryExpressCommitment,
 * which builds the request object, sends it and hands the response to ReplyOffersExpress1030.
 * Nothing is kept here between calls, and the sending thread waits for the reply.
 */
#include "app/ExpressCommitment.h"

#include "foundation/CWYVhttpTool.h"
#include "foundation/CWYVxml.h"
#include "foundation/SettingsFile.h"
#include "foundation/SettingsProtection.h"
#include "foundation/TextEncoding.h"
#include "foundation/WebReplyText.h"
#include "framework/Format.h"

#include <windows.h>

#include <cstdlib>

namespace {

const char kSection[] = "UspsWebTools";
const int kDefaultPort = 443;
const int kTimeout = 10000;
const char kObjectPrefix[] = "/ShippingAPI.dll?API=ExpressMailCommitment&XML=";
const char kExpress1030[] = "//Commitment[CommitmentSequence = 'A0110'  ]";
const size_t kSecretRoom = 4095;  // a protected value is much longer than the secret

// Percent-encodes every byte of the UTF-8 text but the unreserved ones.
std::string UrlEncode(const std::string& text) {
    std::string encoded;
    // The unsigned type matters for bytes above 127: "é" is C3 A9 in UTF-8 and must give "%C3%A9",
    // while a negative char would be widened and print extra digits.
    for (unsigned char c : AnsiToUtf8(text)) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        encoded += unreserved ? std::string(1, static_cast<char>(c)) : fw::Format("%%%02X", c);
    }
    return encoded;
}

}  // namespace

ExpressCommitmentSettings ReadExpressCommitmentSettings(const std::string& iniPath) {
    ExpressCommitmentSettings settings;
    if (iniPath.empty()) return settings;
    // Read at every new ZIP on the screen: kept while the file is unchanged.
    const SettingsFile file(iniPath, SettingsFile::Reading::WhileUnchanged);
    settings.Host = file.ReadText(kSection, "Host", "");
    const int port = file.ReadInt(kSection, "Port", kDefaultPort);
    // Zero, negative and too large values such as 70000 fall back to the default port.
    settings.Port = port > 0 && port < 65536 ? port : kDefaultPort;
    settings.UserId = file.ReadText(kSection, "UserId", "");
    settings.Password = UnprotectSettingsSecret(file.ReadText(kSection, "Password", "", kSecretRoom));
    return settings;
}

std::string ExpressCommitmentDate(std::time_t now, int daysAdvance) {
    const long long day = 86400;
    long long days = static_cast<long long>(now) / day;
    // Division truncates toward zero, so times before 1970 need one day less. For now = -1 and
    // daysAdvance = 1 the day goes from 0 to -1 and then to 0, giving 01/01/1970.
    if (static_cast<long long>(now) % day < 0) --days;
    const std::time_t midnight = static_cast<std::time_t>((days + daysAdvance) * day);
    const std::tm* date = std::gmtime(&midnight);
    // gmtime gives null for a time it cannot convert, and the caller then gets an empty date.
    if (!date) return std::string();
    return fw::Format("%02d/%02d/%04d", date->tm_mon + 1, date->tm_mday, date->tm_year + 1900);
}

std::string BuildExpressCommitmentObject(const ExpressCommitmentSettings& settings, const std::string& originZip,
                                         const std::string& destinationZip, const std::string& date) {
    CWYVxml xml;
    std::string request =
        xml.MakeOpenTag("ExpressMailCommitmentRequest", {"USERID", "PASSWORD"}, {settings.UserId, settings.Password});
    request += xml.MakeElement("OriginZIP", originZip);
    request += xml.MakeElement("DestinationZIP", destinationZip);
    request += xml.MakeElement("Date", date);
    request += xml.MakeElement("/ExpressMailCommitmentRequest", nullptr);
    // Encoding runs over the finished XML, so an "&" inside it becomes "%26" and cannot end the
    // URL parameter early.
    return kObjectPrefix + UrlEncode(request);
}

int ReplyOffersExpress1030(const std::string& reply) {
    std::string text;
    CWYVxml xml;
    if (!ReplyToXmlText(reply, text) || !xml.Load(text)) return 0;
    // The matched commitment must have some text; an empty one counts as not offered.
    return xml.GetXPathText(kExpress1030, 1).empty() ? 0 : 1;
}

int QueryExpressCommitment(const ExpressCommitmentSettings& settings, const std::string& originZip,
                           const std::string& destinationZip, const std::string& date) {
    if (settings.Host.empty()) return 0;
    CWYVhttpTool http;
    http.SetServer(settings.Host);
    http.SetPort(settings.Port);
    // The user id and password travel in the URL: never over plain HTTP.
    http.SetSecure(1);
    http.UsePost();
    http.SetObject(BuildExpressCommitmentObject(settings, originZip, destinationZip, date));
    // The three limits apply separately, so a whole query can take longer than one kTimeout.
    http.SetConnectTimeout(kTimeout);
    http.SetSendTimeout(kTimeout);
    http.SetReceiveTimeout(kTimeout);
    // The body is empty because the whole request is already in the object set above.
    if (!http.SendRequest(std::string())) return 0;
    return ReplyOffersExpress1030(http.GetResponse());
}
