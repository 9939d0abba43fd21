/*
 * Reads text files into lines and turns their pieces into fields, numbers and dates for the sample
 * data readers. ReadLines opens files in binary and leaves carriage returns in place; Fields
 * strips them when it splits a line. The helpers share no state and report bad input by an empty
 * result, 0 or false.
 */
#include "SampleText.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace SampleText {

std::vector<std::string> Fields(std::string line)
{
    std::vector<std::string> fields;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    if (line.empty() || line[0] == '%')
        return fields;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type tab = line.find('\t', start);
        // Empty fields are kept so that columns stay in position: "a", tab, tab, "b" gives "a", ""
        // and "b".
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    return fields;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text)
{
    const std::string::size_type first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const std::string::size_type last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

int Number(const std::string& text) { return std::atoi(text.c_str()); }

// Yields a number that sorts by date: "7/4/2015" becomes 2015 * 10000 + 7 * 100 + 4 = 20150704.
// Null and out-of-range parts give 0.
int DateNumber(const char* text)
{
    if (!text)
        return 0;
    int month = 0, day = 0, year = 0;
    if (std::sscanf(text, "%d/%d/%d", &month, &day, &year) != 3)
        return 0;
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1900)
        return 0;
    return year * 10000 + month * 100 + day;
}

// Lines as std::getline gives them (a last line without its line feed
// counts, an empty tail does not), read with C I/O: the stream library's
// start-up would be most of the engine's memory.
bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    // Lines are appended; what the caller's vector already holds stays.
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return false;
    std::string line;
    char block[16384];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, in)) > 0) {
        for (size_t i = 0; i < n; ++i) {
            if (block[i] == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += block[i];
            }
        }
    }
    std::fclose(in);
    if (!line.empty())
        lines.push_back(line);
    return true;
}

}  // namespace SampleText
