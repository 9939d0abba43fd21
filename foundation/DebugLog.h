#pragma once
// The program's one debug log, "juxdebug.log" in the shared "Corvana" data
// folder beside the settings file (open to every user of the machine),
// written only while Setup/DebugLog is non-zero in the settings file.
#include <string>

// Appends "[HH:MM:SS] text". The text is written as it stands (never used as
// a format). Never fails towards the caller.
void WriteDebugLog(const char* text);
inline void WriteDebugLog(const std::string& text) { WriteDebugLog(text.c_str()); }
