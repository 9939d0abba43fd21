#pragma once
// Small text rules shared by the label jobs.
#include <cctype>
#include <string>

// Every printing job's file begins with this declaration, no line feed after it.
constexpr const char kZarvelJobDeclaration[] = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";

// A declared value counts only as a plain decimal number ("25", "25.00",
// ".5"), blanks around it allowed; any other text counts as no value, so a
// value can never put anything but a number into a job.
inline std::string ZarvelDeclaredNumber(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    std::string number = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    int digits = 0, points = 0;
    for (char c : number) {
        if (std::isdigit(static_cast<unsigned char>(c))) ++digits;
        else if (c == '.') ++points;
        else return std::string();
    }
    return digits > 0 && points <= 1 ? number : std::string();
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
