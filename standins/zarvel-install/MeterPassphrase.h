#pragma once
// Enciphers the meter's pass phrase the way the meter software keeps it: a
// fresh 512-bit RSA key-exchange key in the key container "QRBContainer" of
// the enhanced RSA provider, a 3DES session key wrapped with it in `Offset`,
// and the phrase enciphered with the session key in `Settings`.
#include <string>
#include <vector>

struct EncipheredPassphrase {
    std::vector<unsigned char> offset;    // SIMPLEBLOB of the session key
    std::vector<unsigned char> settings;  // the phrase, one final block
};

// Creates (or replaces) the container and its key. Empty error text on success.
std::string EncipherPassphrase(const std::string& phrase, EncipheredPassphrase& out);

// Removes the container; true also when it did not exist.
bool DeleteMeterContainer();
