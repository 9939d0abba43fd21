#pragma once
// Text between the program's ANSI code page, UTF-16 and UTF-8.
#include <string>

std::wstring Widen(const std::string& ansi);
// `length` UTF-16 units from `text` (which may be null when length is 0).
std::string Narrow(const wchar_t* text, size_t length);
std::string AnsiToUtf8(const std::string& ansi);
// Characters the code page lacks become "?".
std::string Utf8ToAnsi(const std::string& utf8);
