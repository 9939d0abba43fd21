#pragma once
// The insured value field as a number for pricing: "1,000.00" and "$25" read
// as amounts; a text that is not an amount prices as 0 (print refuses it).
#include <string>

double InsuredAmount(const std::string& text);
