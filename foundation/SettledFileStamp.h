#pragma once
// A file's write time and size, to tell whether it changed since it was last
// read without reading it. A file written in the last two seconds is never
// "settled", as a write time may not tell two quick writes apart: its reader
// reads it again each time.
#include <windows.h>

#include <string>

struct SettledFileStamp {
    WIN32_FILE_ATTRIBUTE_DATA data = {};

    // False when the file is missing or was written too recently to be trusted.
    bool Take(const std::string& path);
    bool operator==(const SettledFileStamp& other) const;
};
