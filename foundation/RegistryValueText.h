#pragma once
// Conversions of registry value texts, kept apart from the registry so they
// can be checked on their own.
#include <string>

#include "framework/FolderPath.h"

namespace RegistryValueText {

// Leading decimal number after optional white space and sign; 0 when none.
int WholeNumber(const std::string& text);

// A non-empty text gets a trailing "\"; an empty one stays empty.
using fw::AsFolder;

// Thousandths of a dollar ("0x" hexadecimal, leading "0" octal, else decimal)
// as "$%0.2f".
std::string Balance(const std::string& text);

// "YYYYMMDD..." as "MM/DD/YYYY"; a shorter text gives shorter pieces.
std::string StatusDate(const std::string& text);

// Account type 4, 8, 12, 24 as level 10, 20, 30, 40; any other type gives 0.
int AccountLevel(int accountType);

}  // namespace RegistryValueText
