// The meter keeps the address-service pass phrase enciphered: `Offset` holds
// a session key wrapped with the account's RSA key, `Settings` the phrase
// enciphered with that session key. The account's private key is a deployment
// setting: it lives as the key-exchange key of the key container
// "QRBContainer", never in the program nor beside the enciphered values.
#include "foundation/ZarvelRegistry.h"

#include "foundation/CWYVregistry.h"

#include <wincrypt.h>

#include <vector>

namespace {

const char kContainer[] = "QRBContainer";

class Provider {
public:
    Provider() {
        if (!CryptAcquireContextA(&handle_, kContainer, MS_ENHANCED_PROV_A, PROV_RSA_FULL, 0)) handle_ = 0;
    }
    ~Provider() {
        if (handle_) CryptReleaseContext(handle_, 0);
    }
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;
    HCRYPTPROV get() const { return handle_; }

private:
    HCRYPTPROV handle_ = 0;
};

class Key {
public:
    Key() = default;
    ~Key() {
        if (handle_) CryptDestroyKey(handle_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HCRYPTKEY* out() { return &handle_; }
    HCRYPTKEY get() const { return handle_; }

private:
    HCRYPTKEY handle_ = 0;
};

// Wipes the bytes before they go back to the heap: they may hold the phrase.
class SecretBytes {
public:
    ~SecretBytes() {
        if (!bytes.empty()) SecureZeroMemory(bytes.data(), bytes.size());
    }
    std::vector<BYTE> bytes;
};

}  // namespace

std::string ReadQrbSettings() {
    // The meter's values first: without them (most installations) the key
    // container and its provider libraries are never loaded.
    std::vector<BYTE> wrapped;
    if (!CWYVregistry::ReadBinary(HKEY_CURRENT_USER, kQrbKey, "Offset", wrapped)) return std::string();
    SecretBytes cipher;
    if (!CWYVregistry::ReadBinary(HKEY_CURRENT_USER, kQrbKey, "Settings", cipher.bytes)) return std::string();

    Provider provider;
    if (!provider.get()) return std::string();

    Key accountKey;
    if (!CryptGetUserKey(provider.get(), AT_KEYEXCHANGE, accountKey.out())) return std::string();

    Key sessionKey;
    if (!CryptImportKey(provider.get(), wrapped.data(), static_cast<DWORD>(wrapped.size()), accountKey.get(), 0,
                        sessionKey.out()))
        return std::string();

    DWORD length = static_cast<DWORD>(cipher.bytes.size());
    if (!CryptDecrypt(sessionKey.get(), 0, TRUE, 0, cipher.bytes.data(), &length)) return std::string();

    const char* text = reinterpret_cast<const char*>(cipher.bytes.data());
    size_t end = 0;
    while (end < length && text[end] != '\0') ++end;
    return std::string(text, end);
}
