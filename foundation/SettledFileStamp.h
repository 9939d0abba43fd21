#pragma once
// A file's write time, change time and size, to tell whether it changed since
// it was last read without reading it. The change time is the file system's
// own (no program sets it), so a file replaced by a copy that kept its
// source's write time and size still shows as changed. A file changed in the
// last two seconds is never "settled", as a time may not tell two quick
// changes apart: its reader reads it again each time.
#include <string>

struct SettledFileStamp {
    unsigned long long writeTime = 0;
    unsigned long long changeTime = 0;
    unsigned long long size = 0;

    // False when the file is missing or was changed too recently to be trusted.
    bool Take(const std::string& path);
    bool operator==(const SettledFileStamp& other) const;
};
