#pragma once
// Secrets in the settings file (the address-service pass phrase) are kept
// encrypted with the data-protection service, machine scope, as Base64 behind
// a prefix that tells them from a plain value written by older versions.
#include <string>

// The stored form of a secret; false (and nothing to store) when protection failed.
bool ProtectSettingsSecret(const std::string& plain, std::string& stored);
// The secret of a stored value: a protected one decrypted (empty when that
// fails), a value without the prefix taken as the plain text.
std::string UnprotectSettingsSecret(const std::string& stored);
bool IsProtectedSettingsSecret(const std::string& stored);
