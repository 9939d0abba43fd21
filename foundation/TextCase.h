#pragma once
// Letter case of the program's texts, which are in the system's ANSI code
// page: the one place that knows which bytes are letters of another case.
// Accented letters fold with their partners ("é" and "É"); nothing is
// expanded or skipped, so two texts equal without case have equal lengths.
#include <string>
#include <string_view>

std::string UpperCase(std::string text);
std::string LowerCase(std::string text);

// Equal without regard to letter case.
bool EqualsNoCase(std::string_view a, std::string_view b);
