#pragma once
// Small text helpers shared by the sample data readers.
#include <string>
#include <vector>

namespace SampleText {

// Tab-separated fields of one line (CR removed); empty for comments ("%").
std::vector<std::string> Fields(std::string line);
std::string Upper(std::string text);
std::string Trim(const std::string& text);
// Leading integer of a text; 0 when none.
int Number(const std::string& text);
// "%m/%d/%Y" as yyyymmdd; 0 when the text is not such a date.
int DateNumber(const char* text);
// Lines of a file; false when it cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace SampleText
