/*
 * Builds web addresses from the settings file, falling back to built-in defaults, and encodes text
 * for use in a query. Each getter makes its own reader from the path kept at construction.
 */
#include "app/MakerLinks.h"

#include "foundation/CSettings.h"
#include "foundation/SettingsFile.h"

namespace {

const char kSetup[] = "Setup";
const char kDefaultWebHost[] = "www.corvana.com";
const char kDefaultInstallerLink[] = "https://www.corvana.com/downloads/Zarvel-Setup-15301.EXE";
const char kDefaultTermsPage[] = "https://www.corvana.com/terms";

}  // namespace

// Only the path is kept, so the settings object need not outlive this one.
MakerLinks::MakerLinks(const CSettings& settings) : m_iniPath(settings.GetIniPath()) {}

std::string MakerLinks::WebHost() const { return SettingsFile(m_iniPath).ReadText(kSetup, "WebHost", kDefaultWebHost); }

std::string MakerLinks::ZarvelInstallerLink() const {
    return SettingsFile(m_iniPath).ReadText(kSetup, "ZarvelInstallerLink", kDefaultInstallerLink);
}

std::string MakerLinks::TermsPage() const {
    return SettingsFile(m_iniPath).ReadText(kSetup, "TermsPage", kDefaultTermsPage);
}

// Follows the WebHost setting, so another host there moves this page as well.
std::string MakerLinks::AccountLogInTerms(const std::string& accountNumber) const {
    // The pass phrase never goes into the address: the user signs in on the page.
    return "https://" + WebHost() + "/Account/LogIn/?SerialNumber=" + EncodeQueryValue(accountNumber) + "&Terms";
}

std::string EncodeQueryValue(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    // The bytes must be unsigned: a negative char would index outside the hex digits below.
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // High half first: a space, byte 0x20, becomes "%20", and "&" becomes "%26", so it
            // cannot start another parameter.
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}
