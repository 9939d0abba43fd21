#pragma once
// The maker's web addresses that start-up and the small dialogs open. They
// are settings (section Setup of the settings file) with fixed defaults.
#include <string>

class CSettings;

class MakerLinks {
public:
    explicit MakerLinks(const CSettings& settings);

    // Setup/WebHost: the maker's web host, default "www.corvana.com".
    std::string WebHost() const;
    // Setup/ZarvelInstallerLink: the installer of Zarvel 15.3.01, offered when
    // the refused 15.3.02 is installed.
    std::string ZarvelInstallerLink() const;
    // Setup/TermsPage: the terms page named in the terms notice.
    std::string TermsPage() const;
    // The postage account's log-in page on the web host, over HTTPS, asking
    // for the new terms: "/Account/LogIn/?SerialNumber=<account>&Terms".
    std::string AccountLogInTerms(const std::string& accountNumber) const;

private:
    std::string m_iniPath;
};

// Percent-encodes everything but letters, digits and "-._~" (for query values).
std::string EncodeQueryValue(const std::string& text);
