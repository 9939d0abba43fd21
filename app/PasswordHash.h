#pragma once
// Function passwords as the settings file keeps them once used: a random salt
// and an iterated SHA-256 of salt and password, never the password itself.
// A value without the marker is a password set up by hand in clear.
#include <string>

// "$sha256$<salt hex>$<hash hex>"; empty when the crypto provider failed.
std::string HashFunctionPassword(const std::string& password);
// The same with a given salt (tests and verification).
std::string HashFunctionPassword(const std::string& password, const std::string& saltHex);
bool IsHashedFunctionPassword(const std::string& stored);
// True when `typed` is the password that `stored` keeps (hashed or clear);
// case counts. Hashes are compared in full, not stopping at a difference.
bool FunctionPasswordMatches(const std::string& stored, const std::string& typed);
