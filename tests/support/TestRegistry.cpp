/*
 * Clears and writes the registry state that the tests share. Both public writers go through one
 * helper, which creates the key when it is missing, sets the value and asserts each result. A
 * failed assertion marks the running test as failed but returns from the helper only, so the
 * caller carries on.
 */
#include "tests/support/TestRegistry.h"

#include <wincrypt.h>

#include <gtest/gtest.h>

namespace testsupport {

void RemoveTolvaneKeys() {
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tolvane");
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Tolvane");
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tolvane");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tolvane");
    HCRYPTPROV unused = 0;
    // With CRYPT_DELETEKEYSET the call deletes the container and gives back no usable handle, so
    // there is nothing to release.
    CryptAcquireContextA(&unused, "QRBContainer", MS_ENHANCED_PROV_A, PROV_RSA_FULL, CRYPT_DELETEKEYSET);
}

namespace {

void SetValue(HKEY hive, const std::string& key, const std::string& name, DWORD type, const BYTE* data, DWORD size) {
    HKEY opened = nullptr;
    LONG result = RegCreateKeyExA(hive, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr);
    ASSERT_EQ(ERROR_SUCCESS, result) << key;
    result = RegSetValueExA(opened, name.c_str(), 0, type, data, size);
    RegCloseKey(opened);
    ASSERT_EQ(ERROR_SUCCESS, result) << key << "\\" << name;
}

}  // namespace

void SetRegistryText(HKEY hive, const std::string& key, const std::string& name, const std::string& value) {
    // The size counts the terminating null: "12" is stored as 3 bytes.
    SetValue(hive, key, name, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
             static_cast<DWORD>(value.size() + 1));
}

void SetRegistryBinary(HKEY hive, const std::string& key, const std::string& name, const std::vector<BYTE>& bytes) {
    SetValue(hive, key, name, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
}

}  // namespace testsupport
