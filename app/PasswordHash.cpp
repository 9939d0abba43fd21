/*
 * Derives and checks password hashes through the Windows crypto provider. A new hash draws a
 * random salt and passes it as hex text to the salted overload; checking takes the salt out of the
 * stored value and runs the same overload. The two results can therefore be compared as whole
 * strings.
 */
#include "app/PasswordHash.h"

#include <windows.h>
#include <wincrypt.h>

namespace {

const char kMarker[] = "$sha256$";
// 16 bytes give 32 hex characters, so a full value has 8 + 32 + 1 + 64 = 105 characters.
const size_t kSaltBytes = 16;
// Slows a guess against a copied settings file; the gate itself stays instant.
const int kRounds = 10000;

std::string ToHex(const unsigned char* bytes, size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Owns the provider handle for one scope; test Ok before using the other methods, which need a
// valid handle.
class Provider {
public:
    Provider() {
        if (!CryptAcquireContextA(&m_handle, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT)) m_handle = 0;
    }
    ~Provider() {
        if (m_handle) CryptReleaseContext(m_handle, 0);
    }
    bool Ok() const { return m_handle != 0; }
    bool Random(unsigned char* bytes, DWORD count) const { return CryptGenRandom(m_handle, count, bytes) != FALSE; }
    // SHA-256 of the concatenated parts into `out` (32 bytes).
    bool Sha256(const std::string& a, const std::string& b, unsigned char* out) const {
        HCRYPTHASH hash = 0;
        if (!CryptCreateHash(m_handle, CALG_SHA_256, 0, 0, &hash)) return false;
        DWORD size = 32;
        // A failed step skips the rest, yet the hash object is still destroyed below.
        bool ok = CryptHashData(hash, reinterpret_cast<const BYTE*>(a.data()), static_cast<DWORD>(a.size()), 0) &&
                  CryptHashData(hash, reinterpret_cast<const BYTE*>(b.data()), static_cast<DWORD>(b.size()), 0) &&
                  CryptGetHashParam(hash, HP_HASHVAL, out, &size, 0) && size == 32;
        CryptDestroyHash(hash);
        return ok;
    }

private:
    HCRYPTPROV m_handle = 0;
};

}  // namespace

std::string HashFunctionPassword(const std::string& password, const std::string& saltHex) {
    Provider provider;
    if (!provider.Ok() || saltHex.empty()) return std::string();
    unsigned char digest[32];
    if (!provider.Sha256(saltHex, password, digest)) return std::string();
    // Starts at 1 because the digest above is the first round. The round count, the hex salt and
    // the order of the parts all shape the result; changing any of them makes stored hashes stop
    // matching.
    for (int round = 1; round < kRounds; ++round) {
        // Copies the digest, since the next call writes over it.
        std::string previous(reinterpret_cast<const char*>(digest), sizeof digest);
        if (!provider.Sha256(previous, saltHex, digest)) return std::string();
    }
    return kMarker + saltHex + "$" + ToHex(digest, sizeof digest);
}

std::string HashFunctionPassword(const std::string& password) {
    Provider provider;
    unsigned char salt[kSaltBytes];
    if (!provider.Ok() || !provider.Random(salt, kSaltBytes)) return std::string();
    return HashFunctionPassword(password, ToHex(salt, kSaltBytes));
}

// Leaves out the terminating zero of the marker; a shorter value simply does not match.
bool IsHashedFunctionPassword(const std::string& stored) { return stored.compare(0, sizeof kMarker - 1, kMarker) == 0; }

bool FunctionPasswordMatches(const std::string& stored, const std::string& typed) {
    if (!IsHashedFunctionPassword(stored)) return !stored.empty() && stored == typed;
    const size_t saltStart = sizeof kMarker - 1;
    const size_t dollar = stored.find('$', saltStart);
    if (dollar == std::string::npos) return false;
    const std::string computed = HashFunctionPassword(typed, stored.substr(saltStart, dollar - saltStart));
    // A failed hash is empty and ends here; equal lengths also keep the loop below within both
    // strings.
    if (computed.size() != stored.size()) return false;
    unsigned char difference = 0;
    for (size_t i = 0; i < stored.size(); ++i) difference |= static_cast<unsigned char>(computed[i] ^ stored[i]);
    return difference == 0;
}
