#pragma once
// Reads an amount of money as an operator or another program types it:
// blanks around it, a "$" in front (blanks may follow it), thousands
// separated by commas in groups of three, and a decimal point. The answer is
// the plain decimal the rest of the program and the label program take
// ("$1,000.00" gives "1000.00", ".5" gives "0.5"); a blank text is the empty
// amount. Anything else (a sign, letters, two points, a decimal comma such as
// "25,00", commas out of place) is not an amount and gives nothing, so it can
// be refused instead of turning into another number.
#include <optional>
#include <string>

std::optional<std::string> ParseAmount(const std::string& text);
