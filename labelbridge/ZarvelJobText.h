#pragma once
// Small text rules shared by the label jobs.
#include "foundation/ParseAmount.h"

#include <string>

// Every printing job's file begins with this declaration, no line feed after it.
constexpr const char kZarvelJobDeclaration[] = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";

// A declared value reaches a job only as a plain decimal number: an amount
// as typed ("$1,000.00", " 25 ") becomes "1000.00" or "25"; any other text
// counts as no value, so a value can never put anything but a number into a job.
inline std::string ZarvelDeclaredNumber(const std::string& text) {
    return ParseAmount(text).value_or(std::string());
}

// Text as a job can carry it: control characters other than tab, line feed
// and carriage return have no place in an XML 1.0 document, and the bytes
// windows-1252 leaves undefined stand for no character at all. Both are
// dropped, so a stray byte from an order row cannot spoil the whole job.
inline std::string ZarvelXmlText(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        bool control = byte < 0x20 && c != '\t' && c != '\n' && c != '\r';
        bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        if (!control && !undefined) kept += c;
    }
    return kept;
}
