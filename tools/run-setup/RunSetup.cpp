// run-setup: readies the `make run` prefix for one run against the stand-in
// web service.
//
//   run-setup trust CERT.crt     trusts the CA of CERT.crt (PEM) in this prefix only: it goes into the
//                                machine's "Root" store of the prefix, which WinInet's checks read
//   run-setup untrust CERT.crt   takes that CA out again (and tells when it is still there)
//   run-setup services HOST PORT USPS_USER_ID USPS_PASSWORD
//                                points the settings at the service on HOST:PORT (HTTPS): address
//                                validation, the USPS Web Tools Express commitment, and the web command
//                                service (usage reports, the savings e-mail); live mode, so a print
//                                sends its usage report
#include "foundation/CSettings.h"
#include "foundation/SettingsFile.h"
#include "foundation/SettingsProtection.h"

#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Where Wine (as Windows) keeps the machine's trusted roots, one key per
// certificate named by its SHA-1 hash.
const char kRootCertificates[] = "SOFTWARE\\Microsoft\\SystemCertificates\\Root\\Certificates\\";

int Fail(const std::string& why) {
    std::fprintf(stderr, "run-setup: %s\n", why.c_str());
    return 1;
}

// The certificate of a PEM file, or null.
PCCERT_CONTEXT ReadCertificate(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string pem = text.str();
    DWORD size = 0;
    if (pem.empty() || !CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr,
                                             nullptr))
        return nullptr;
    std::string der(size, '\0');
    if (!CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, reinterpret_cast<BYTE*>(&der[0]), &size,
                              nullptr, nullptr))
        return nullptr;
    return CertCreateCertificateContext(X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()), size);
}

std::string Thumbprint(PCCERT_CONTEXT certificate) {
    BYTE hash[20] = {};
    DWORD size = sizeof hash;
    if (!CertGetCertificateContextProperty(certificate, CERT_SHA1_HASH_PROP_ID, hash, &size)) return std::string();
    std::string text;
    char digits[3];
    for (DWORD n = 0; n < size; ++n) {
        std::snprintf(digits, sizeof digits, "%02X", hash[n]);
        text += digits;
    }
    return text;
}

bool IsTrusted(const std::string& thumbprint) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, (kRootCertificates + thumbprint).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

int Trust(const char* path) {
    PCCERT_CONTEXT certificate = ReadCertificate(path);
    if (!certificate) return Fail(std::string("no certificate in ") + path);
    const std::string thumbprint = Thumbprint(certificate);
    HCERTSTORE root = CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, "Root");
    const bool added = root && CertAddCertificateContextToStore(root, certificate, CERT_STORE_ADD_REPLACE_EXISTING,
                                                                nullptr);
    if (root) CertCloseStore(root, 0);
    CertFreeCertificateContext(certificate);
    if (!added || !IsTrusted(thumbprint)) return Fail("the prefix's Root store did not take the CA");
    std::printf("%s\n", thumbprint.c_str());
    return 0;
}

// The certificate store's own delete leaves Wine's registry entry behind:
// the entry itself is removed.
int Untrust(const char* path) {
    PCCERT_CONTEXT certificate = ReadCertificate(path);
    if (!certificate) return Fail(std::string("no certificate in ") + path);
    const std::string thumbprint = Thumbprint(certificate);
    CertFreeCertificateContext(certificate);
    if (thumbprint.empty()) return Fail("no thumbprint");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, (kRootCertificates + thumbprint).c_str());
    if (IsTrusted(thumbprint)) return Fail("the CA " + thumbprint + " is still trusted in the prefix");
    return 0;
}

int PointServices(const std::string& host, const std::string& port, const std::string& uspsUser,
                  const std::string& uspsPassword) {
    CSettings settings;
    if (settings.GetIniPath().empty()) return Fail("no settings file path");
    settings.Upgrade();  // what the program does first at start, so no later step rewrites these keys
    const SettingsFile file(settings.GetIniPath());
    std::string storedPassword;
    if (!ProtectSettingsSecret(uspsPassword, storedPassword)) return Fail("cannot protect the USPS password");
    bool ok = file.WriteText("Setup", "AddressServer", host + ":" + port);
    ok &= file.WriteText("Setup", "TestMode", "0");
    ok &= file.WriteText("UspsWebTools", "Host", host);
    ok &= file.WriteText("UspsWebTools", "Port", port);
    ok &= file.WriteText("UspsWebTools", "UserId", uspsUser);
    ok &= file.WriteText("UspsWebTools", "Password", storedPassword);
    ok &= file.WriteText("CommandService", "Host", host);
    ok &= file.WriteText("CommandService", "Port", port);
    if (!ok) return Fail("cannot write " + settings.GetIniPath());
    return 0;
}

int Usage() {
    std::fputs("usage: run-setup trust|untrust CERT.crt\n"
               "       run-setup services HOST PORT USPS_USER_ID USPS_PASSWORD\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string verb = argv[1];
    if (verb == "trust" && argc == 3) return Trust(argv[2]);
    if (verb == "untrust" && argc == 3) return Untrust(argv[2]);
    if (verb == "services" && argc == 6) return PointServices(argv[2], argv[3], argv[4], argv[5]);
    return Usage();
}
