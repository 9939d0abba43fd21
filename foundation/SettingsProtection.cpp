/*
 * Turns a secret into a one-line text for the settings file and back, through the Windows
 * data-protection calls. On the way in the plain bytes are encrypted, written as Base64 and given
 * the prefix; on the way out the prefix decides whether there is anything to decrypt. Both
 * directions share one table of crypt32 entry points, bound once for the process.
 */
#include "foundation/SettingsProtection.h"

#include <windows.h>
#include <wincrypt.h>

#include <mutex>
#include <vector>

namespace {

const char kPrefix[] = "DPAPI:";
const size_t kPrefixLength = sizeof kPrefix - 1;

// crypt32 is bound at the first protected value, from the system folder: most
// starts read none, and its load is then not paid.
struct Crypt32 {
    decltype(&::CryptBinaryToStringA) BinaryToString = nullptr;
    decltype(&::CryptStringToBinaryA) StringToBinary = nullptr;
    decltype(&::CryptProtectData) Protect = nullptr;
    decltype(&::CryptUnprotectData) Unprotect = nullptr;
};

template <typename Entry>
void Bind(HMODULE module, const char* name, Entry& entry) {
    entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Every entry null when the library or an entry is missing.
const Crypt32& BindCrypt32() {
    // call_once makes concurrent first callers wait until the table is filled. A failed bind also
    // counts as done, so it is not tried again in this process.
    static Crypt32 bound;
    static std::once_flag once;
    std::call_once(once, [] {
        HMODULE module = LoadLibraryExA("crypt32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!module) return;
        Crypt32 entries;
        Bind(module, "CryptBinaryToStringA", entries.BinaryToString);
        Bind(module, "CryptStringToBinaryA", entries.StringToBinary);
        Bind(module, "CryptProtectData", entries.Protect);
        Bind(module, "CryptUnprotectData", entries.Unprotect);
        // Copied all or nothing, so a caller that tests one entry may use the other three as well.
        if (entries.BinaryToString && entries.StringToBinary && entries.Protect && entries.Unprotect) bound = entries;
    });
    return bound;
}

std::string ToBase64(const Crypt32& crypt, const BYTE* data, DWORD length) {
    DWORD size = 0;
    const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
    // The first call, without a buffer, only reports the size. Three bytes give four characters
    // and a terminator, so size is 5.
    if (!crypt.BinaryToString(data, length, flags, nullptr, &size)) return std::string();
    std::vector<char> text(size + 1, '\0');
    if (!crypt.BinaryToString(data, length, flags, text.data(), &size)) return std::string();
    std::string result(text.data());
    // Some versions add a line end despite NOCRLF; an INI value must be one line.
    while (!result.empty() && (result.back() == '\r' || result.back() == '\n')) result.pop_back();
    return result;
}

bool FromBase64(const Crypt32& crypt, const std::string& text, std::vector<BYTE>& data) {
    DWORD size = 0;
    if (!crypt.StringToBinary(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64, nullptr, &size,
                              nullptr, nullptr))
        return false;
    data.assign(size, 0);
    if (!crypt.StringToBinary(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64, data.data(),
                              &size, nullptr, nullptr))
        return false;
    data.resize(size);
    return true;
}

}  // namespace

// The match is exact in case, and a text shorter than the prefix does not match: "DPAPI:QUJD" is
// protected, "dpapi:QUJD" and "" are not.
bool IsProtectedSettingsSecret(const std::string& stored) {
    return stored.compare(0, kPrefixLength, kPrefix) == 0;
}

bool ProtectSettingsSecret(const std::string& plain, std::string& stored) {
    const Crypt32& crypt = BindCrypt32();
    if (!crypt.Protect) return false;
    DATA_BLOB in{static_cast<DWORD>(plain.size()), reinterpret_cast<BYTE*>(const_cast<char*>(plain.data()))};
    DATA_BLOB out{};
    // The entropy argument is null here and in UnprotectSettingsSecret. The two must stay alike,
    // or values already stored can no longer be decrypted.
    if (!crypt.Protect(&in, nullptr, nullptr, nullptr, nullptr,
                          CRYPTPROTECT_LOCAL_MACHINE | CRYPTPROTECT_UI_FORBIDDEN, &out))
        return false;
    std::string encoded = ToBase64(crypt, out.pbData, out.cbData);
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    // Without this test a failed encoding would store the bare prefix, which reads back as a
    // protected value with no content.
    if (encoded.empty()) return false;
    stored = kPrefix + encoded;
    return true;
}

std::string UnprotectSettingsSecret(const std::string& stored) {
    if (!IsProtectedSettingsSecret(stored)) return stored;
    const Crypt32& crypt = BindCrypt32();
    if (!crypt.Unprotect) return std::string();
    std::vector<BYTE> cipher;
    // An empty cipher is refused here, before its data pointer is handed to the decryption.
    if (!FromBase64(crypt, stored.substr(kPrefixLength), cipher) || cipher.empty()) return std::string();
    DATA_BLOB in{static_cast<DWORD>(cipher.size()), cipher.data()};
    DATA_BLOB out{};
    if (!crypt.Unprotect(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::string();
    // Built from pointer and length, since the decrypted bytes carry no terminator. The service's
    // buffer is wiped before it is freed; the returned copy is the caller's to look after.
    std::string plain(reinterpret_cast<const char*>(out.pbData), out.cbData);
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return plain;
}
