/*
 * Enciphers a pass phrase with a fresh session key and wraps that key with a fresh account key
 * kept in a named CryptoAPI container. EncipherPassphrase replaces the container, makes both keys,
 * exports the wrapped session key to `offset` and puts the enciphered phrase in `settings`. The
 * two outputs belong together, and reading them back needs the container made by the same call.
 */
#include "MeterPassphrase.h"

#include <windows.h>
#include <wincrypt.h>

#include <cstdio>

namespace {

const char kContainer[] = "QRBContainer";

std::string LastError(const char* step) {
    char text[128];
    std::snprintf(text, sizeof text, "%s failed (0x%08lX)", step, static_cast<unsigned long>(GetLastError()));
    return text;
}

// Declared before the key handles in EncipherPassphrase, so it is destroyed after them and the
// keys go while their provider is still open.
struct ProviderHandle {
    HCRYPTPROV handle = 0;
    ~ProviderHandle() {
        if (handle) CryptReleaseContext(handle, 0);
    }
};

struct KeyHandle {
    HCRYPTKEY handle = 0;
    ~KeyHandle() {
        if (handle) CryptDestroyKey(handle);
    }
};

}  // namespace

bool DeleteMeterContainer() {
    HCRYPTPROV unused = 0;
    // With CRYPT_DELETEKEYSET no usable handle comes back, so there is nothing to release.
    if (CryptAcquireContextA(&unused, kContainer, MS_ENHANCED_PROV_A, PROV_RSA_FULL, CRYPT_DELETEKEYSET)) return true;
    return GetLastError() == static_cast<DWORD>(NTE_BAD_KEYSET);
}

std::string EncipherPassphrase(const std::string& phrase, EncipheredPassphrase& out) {
    // CRYPT_NEWKEYSET fails if the container exists, so an old one has to go first.
    DeleteMeterContainer();
    ProviderHandle provider;
    if (!CryptAcquireContextA(&provider.handle, kContainer, MS_ENHANCED_PROV_A, PROV_RSA_FULL, CRYPT_NEWKEYSET))
        return LastError("creating the key container");

    // The account key stays in the container; only the program's reader uses it.
    KeyHandle accountKey;
    // The upper 16 bits of the flags carry the key length in bits.
    if (!CryptGenKey(provider.handle, AT_KEYEXCHANGE, (512u << 16), &accountKey.handle))
        return LastError("making the account key");

    KeyHandle sessionKey;
    // Without CRYPT_EXPORTABLE the export below would be refused.
    if (!CryptGenKey(provider.handle, CALG_3DES, CRYPT_EXPORTABLE, &sessionKey.handle))
        return LastError("making the session key");

    DWORD length = 0;
    if (!CryptExportKey(sessionKey.handle, accountKey.handle, SIMPLEBLOB, 0, nullptr, &length))
        return LastError("sizing the wrapped session key");
    out.offset.resize(length);
    if (!CryptExportKey(sessionKey.handle, accountKey.handle, SIMPLEBLOB, 0, out.offset.data(), &length))
        return LastError("wrapping the session key");
    out.offset.resize(length);

    // Like the meter, the terminating zero is enciphered too.
    DWORD dataLength = static_cast<DWORD>(phrase.size() + 1);
    DWORD bufferLength = dataLength;
    // Padding makes the output longer than the input: 10 characters plus the zero are 11 bytes and
    // need 16, the next multiple of the 8-byte block.
    if (!CryptEncrypt(sessionKey.handle, 0, TRUE, 0, nullptr, &bufferLength, 0))
        return LastError("sizing the enciphered phrase");
    out.settings.assign(phrase.begin(), phrase.end());
    // The zero fill also supplies the terminating zero counted in `dataLength`.
    out.settings.resize(bufferLength, 0);
    if (!CryptEncrypt(sessionKey.handle, 0, TRUE, 0, out.settings.data(), &dataLength, bufferLength))
        return LastError("enciphering the phrase");
    out.settings.resize(dataLength);
    return std::string();
}
