#pragma once
// A flag written as text ("TRUE", "true", "True") in the exchange and job files.
#include <string>

bool IsTrue(const std::string& text);
