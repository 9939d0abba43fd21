#include "foundation/SettingsProtection.h"

#include <windows.h>
#include <wincrypt.h>

#include <vector>

namespace {

const char kPrefix[] = "DPAPI:";
const size_t kPrefixLength = sizeof kPrefix - 1;

std::string ToBase64(const BYTE* data, DWORD length) {
    DWORD size = 0;
    const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
    if (!CryptBinaryToStringA(data, length, flags, nullptr, &size)) return std::string();
    std::vector<char> text(size + 1, '\0');
    if (!CryptBinaryToStringA(data, length, flags, text.data(), &size)) return std::string();
    std::string result(text.data());
    // Some versions add a line end despite NOCRLF; an INI value must be one line.
    while (!result.empty() && (result.back() == '\r' || result.back() == '\n')) result.pop_back();
    return result;
}

bool FromBase64(const std::string& text, std::vector<BYTE>& data) {
    DWORD size = 0;
    if (!CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64, nullptr, &size,
                              nullptr, nullptr))
        return false;
    data.assign(size, 0);
    if (!CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64, data.data(),
                              &size, nullptr, nullptr))
        return false;
    data.resize(size);
    return true;
}

}  // namespace

bool IsProtectedSettingsSecret(const std::string& stored) {
    return stored.compare(0, kPrefixLength, kPrefix) == 0;
}

bool ProtectSettingsSecret(const std::string& plain, std::string& stored) {
    DATA_BLOB in{static_cast<DWORD>(plain.size()), reinterpret_cast<BYTE*>(const_cast<char*>(plain.data()))};
    DATA_BLOB out{};
    if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr,
                          CRYPTPROTECT_LOCAL_MACHINE | CRYPTPROTECT_UI_FORBIDDEN, &out))
        return false;
    std::string encoded = ToBase64(out.pbData, out.cbData);
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    if (encoded.empty()) return false;
    stored = kPrefix + encoded;
    return true;
}

std::string UnprotectSettingsSecret(const std::string& stored) {
    if (!IsProtectedSettingsSecret(stored)) return stored;
    std::vector<BYTE> cipher;
    if (!FromBase64(stored.substr(kPrefixLength), cipher) || cipher.empty()) return std::string();
    DATA_BLOB in{static_cast<DWORD>(cipher.size()), cipher.data()};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::string();
    std::string plain(reinterpret_cast<const char*>(out.pbData), out.cbData);
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return plain;
}
