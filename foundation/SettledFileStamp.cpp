#include "foundation/SettledFileStamp.h"

namespace {

ULONGLONG AsNumber(const FILETIME& time) { return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

}  // namespace

bool SettledFileStamp::Take(const std::string& path) {
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const ULONGLONG twoSeconds = 20000000;
    return AsNumber(data.ftLastWriteTime) + twoSeconds <= AsNumber(now);
}

bool SettledFileStamp::operator==(const SettledFileStamp& other) const {
    return AsNumber(data.ftLastWriteTime) == AsNumber(other.data.ftLastWriteTime) &&
           data.nFileSizeHigh == other.data.nFileSizeHigh && data.nFileSizeLow == other.data.nFileSizeLow;
}
