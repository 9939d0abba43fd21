/*
 * Stateless conversions in which unusable text yields zero or empty pieces, never an error.
 */
#include "foundation/RegistryValueText.h"

#include "framework/Format.h"

#include <cstdint>
#include <cstdlib>

namespace RegistryValueText {

int WholeNumber(const std::string& text) {
    long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(static_cast<std::int32_t>(value));
}

std::string Balance(const std::string& text) {
    // Wider parse first so "0xFFFFFFFF" wraps like a 32-bit signed count.
    long long wide = std::strtoll(text.c_str(), nullptr, 0);
    // "0xFFFFFFFF" becomes -1 here, while "-2500" ends as "$-2.50", the sign after the dollar.
    std::int32_t thousandths = static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
    return fw::Format("$%0.2f", thousandths / 1000.0);
}

std::string StatusDate(const std::string& text) {
    auto piece = [&text](size_t from, size_t count) {
        // substr throws when it starts past the end, hence the check: "202403" has no day and
        // gives "03//2024".
        return from < text.size() ? text.substr(from, count) : std::string();
    };
    if (text.empty()) return std::string();
    return piece(4, 2) + "/" + piece(6, 2) + "/" + piece(0, 4);
}

int AccountLevel(int accountType) {
    struct Row {
        int type, level;
    };
    static const Row kLevels[] = {{4, 10}, {8, 20}, {12, 30}, {24, 40}};
    for (const Row& row : kLevels)
        if (row.type == accountType) return row.level;
    // Unlisted types are not rounded to a neighbour: 10 gives 0, not 20.
    return 0;
}

}  // namespace RegistryValueText
