#pragma once
// Rules for the scale's serial port: which names may be opened, where its
// line settings are stored, and its write time-out.
#include <string>
#include <string_view>

// "COM1" to "COM256" in any case. Any other name (a path, a device of
// another kind, "COM0", "COM01") is not a scale port and is never opened.
bool IsScaleComPort(std::string_view name);

// The Ports value that holds the port's line settings: the name with a
// colon appended unless it already ends with one.
std::string PortsValueName(const std::string& port);

// Milliseconds per byte written: 2 from 9600 baud up, else (9600 / baud) x 2.
// A baud of 0 (unknown, as a pseudo-terminal reports) counts as 9600.
unsigned long WriteTotalMultiplier(unsigned long baud);
