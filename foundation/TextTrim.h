#pragma once
// White space trimmed off the ends of a text in the system's ANSI code page.
// A trail byte of a double-byte character is never taken for a blank.
#include <string>

std::string TrimWhiteSpace(const std::string& text);
std::string TrimTrailingWhiteSpace(const std::string& text);
std::string TrimLeadingWhiteSpace(const std::string& text);

// The given characters trimmed off both ends, byte by byte.
std::string TrimCharacters(const std::string& text, const char* characters);
