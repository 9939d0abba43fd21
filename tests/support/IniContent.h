#pragma once
// A settings file read as the profile functions see it, and what differs
// between two of them, for tests that compare a written file with the one expected.
#include <map>
#include <string>

namespace testsupport {

// Section -> key -> value, names lower-cased (the file matches them without case).
using IniContent = std::map<std::string, std::map<std::string, std::string>>;

// Comments and blank lines skipped, names and values trimmed; an empty
// section counts as none, as it does to the profile functions.
IniContent ParseIni(const std::string& text);
// "" when equal; else one line per difference.
std::string DescribeDifferences(const IniContent& expected, const IniContent& actual);

}  // namespace testsupport
