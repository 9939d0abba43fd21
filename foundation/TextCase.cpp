/*
 * Changes and compares letter case byte by byte through two 256-entry tables. They are built at
 * first use and shared from then on, so later calls are plain lookups without a system call.
 */
#include "foundation/TextCase.h"

#include <windows.h>

#include <utility>

namespace {

struct CaseTables {
    unsigned char upper[256];
    unsigned char lower[256];
};

// ASCII letters pair up in every code page and under every user locale; the
// other bytes take the system's own mapping of its ANSI code page.
CaseTables BuildTables() {
    CaseTables t;
    char upper[256], lower[256];
    // Each byte starts as its own partner, so bytes that are not letters pass through unchanged.
    for (int i = 0; i < 256; ++i) upper[i] = lower[i] = static_cast<char>(i);
    CharUpperBuffA(upper + 0x80, 0x80);
    CharLowerBuffA(lower + 0x80, 0x80);
    for (int i = 0; i < 256; ++i) {
        t.upper[i] = static_cast<unsigned char>(upper[i]);
        t.lower[i] = static_cast<unsigned char>(lower[i]);
    }
    for (int c = 'a'; c <= 'z'; ++c) {
        t.upper[c] = static_cast<unsigned char>(c - 'a' + 'A');
        t.lower[c - 'a' + 'A'] = static_cast<unsigned char>(c);
    }
    return t;
}

const CaseTables& Tables() {
    static const CaseTables tables = BuildTables();
    return tables;
}

std::string Mapped(std::string text, const unsigned char (&table)[256]) {
    // The cast to unsigned char matters: where char is signed, byte 0xE9 would index the table at
    // -23.
    for (char& c : text) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return text;
}

}  // namespace

std::string UpperCase(std::string text) { return Mapped(std::move(text), Tables().upper); }

std::string LowerCase(std::string text) { return Mapped(std::move(text), Tables().lower); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Also keeps the loop within b, as it counts by the length of a.
    if (a.size() != b.size()) return false;
    const unsigned char* upper = Tables().upper;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper[static_cast<unsigned char>(a[i])] != upper[static_cast<unsigned char>(b[i])]) return false;
    return true;
}
