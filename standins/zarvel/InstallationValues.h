#pragma once
// What the label program reads of its own installation and of the meter
// from the registry: its data folder, the account's origin ZIP, discounts,
// free-insurance thresholds and account level.
#include <string>

// The data folder (ending in "\"): AppDataDirectory of the per-user
// preferences when installed privately, of the machine otherwise, or the
// program's own folder when not installed "VistaCompliant".
std::string DataFolder();
// A text of the meter (HKCU Software\Tolvane\QRB); empty when absent.
std::string MeterText(const char* value);
// The meter value's leading whole number; `fallback` when absent or empty.
int MeterNumber(const char* value, int fallback);
// 10, 20, 30 or 40 for the account types 4, 8, 12 and 24; else 0.
int AccountLevel();
