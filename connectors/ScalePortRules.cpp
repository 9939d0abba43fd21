/*
 * Checks and derives serial port settings from plain text and numbers, without opening a port.
 */
#include "connectors/ScalePortRules.h"

#include "foundation/TextCase.h"

bool IsScaleComPort(std::string_view name) {
    if (name.size() < 4 || name.size() > 6 || !EqualsNoCase(name.substr(0, 3), "COM")) return false;
    const std::string_view digits = name.substr(3);
    if (digits[0] == '0') return false;
    unsigned number = 0;
    // At most three digits get here, so the number cannot overflow; "COM256" passes and "COM257"
    // does not.
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    return number >= 1 && number <= 256;
}

std::string PortsValueName(const std::string& port) {
    if (!port.empty() && port.back() == ':') return port;
    return port + ":";
}

unsigned long WriteTotalMultiplier(unsigned long baud) {
    if (baud == 0 || baud >= 9600) return 2;
    // Whole-number division: 2400 baud gives 4 x 2 = 8.
    return (9600 / baud) * 2;
}
