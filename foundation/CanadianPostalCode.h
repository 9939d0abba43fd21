#pragma once
// A Canadian postal code as the rate engine and the label program take it:
// every blank and every "-" removed, upper case ("k1a 0b1" gives "K1A0B1").
#include <string>

std::string CanadianPostalCode(const std::string& text);
