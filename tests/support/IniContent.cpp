/*
 * Turns settings text into nested maps and lists where two such maps differ. Section and key names
 * are lower-cased while parsing, so the comparison can find them by plain lookup. Values keep
 * their case and must match exactly.
 */
#include "tests/support/IniContent.h"

#include <algorithm>
#include <sstream>

namespace testsupport {

namespace {

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char above 127 can be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return text;
}

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    // The length is last minus first plus one: for " a b " that is 3 - 1 + 1 = 3, giving "a b".
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

IniContent ParseIni(const std::string& text) {
    IniContent content;
    std::istringstream lines(text);
    std::string line, section;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = Lower(line.substr(1, line.size() - 2));
            content[section];
            continue;
        }
        size_t equals = line.find('=');
        std::string key = Lower(Trim(line.substr(0, equals)));
        content[section][key] = equals == std::string::npos ? std::string() : Trim(line.substr(equals + 1));
    }
    // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
    for (auto it = content.begin(); it != content.end();) it = it->second.empty() ? content.erase(it) : std::next(it);
    return content;
}

// The first pass reports missing and changed keys, the second just those that the expected side
// lacks, so a changed value gives one line, not two.
std::string DescribeDifferences(const IniContent& expected, const IniContent& actual) {
    std::ostringstream out;
    for (const auto& section : expected) {
        auto found = actual.find(section.first);
        for (const auto& key : section.second) {
            if (found == actual.end() || !found->second.count(key.first))
                out << "missing [" << section.first << "] " << key.first << "=" << key.second << "\n";
            else if (found->second.at(key.first) != key.second)
                out << "[" << section.first << "] " << key.first << ": expected \"" << key.second << "\", got \""
                    << found->second.at(key.first) << "\"\n";
        }
    }
    for (const auto& section : actual) {
        auto found = expected.find(section.first);
        for (const auto& key : section.second)
            if (found == expected.end() || !found->second.count(key.first))
                out << "unexpected [" << section.first << "] " << key.first << "=" << key.second << "\n";
    }
    return out.str();
}

}  // namespace testsupport
