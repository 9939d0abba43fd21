#pragma once
// Every occurrence of a text replaced, left to right; a replacement is never
// searched again, so "a" -> "aa" ends.
#include <string>

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
