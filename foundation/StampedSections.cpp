#include "foundation/StampedSections.h"

#include "foundation/TextCase.h"

#include <windows.h>

#include <map>
#include <mutex>
#include <utility>

namespace StampedSections {
namespace {

// Longer than any file system's time steps (FAT keeps two seconds).
const ULONGLONG kSettleTicks = 3ULL * 10 * 1000 * 1000;

struct Stamp {
    ULONGLONG written = 0;
    ULONGLONG size = 0;
    bool operator==(const Stamp& other) const { return written == other.written && size == other.size; }
};

ULONGLONG Ticks(const FILETIME& time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// False when the file cannot be looked at: nothing is kept then.
bool ReadStamp(const std::string& path, Stamp& stamp) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    stamp.written = Ticks(data.ftLastWriteTime);
    stamp.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

bool Settled(const Stamp& stamp) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return Ticks(now) > stamp.written && Ticks(now) - stamp.written > kSettleTicks;
}

std::vector<std::string> SplitList(const char* buffer, DWORD length) {
    std::vector<std::string> items;
    for (const char *p = buffer, *end = buffer + length; p < end && *p; p += items.back().size() + 1)
        items.emplace_back(p);
    return items;
}

std::vector<std::string> ReadLines(const std::string& path, const char* section) {
    // The profile functions answer size - 2 when the section did not fit.
    std::vector<char> buffer;
    DWORD length = 0;
    for (DWORD size = 32768;; size *= 2) {
        buffer.assign(size, '\0');
        length = GetPrivateProfileSectionA(section, buffer.data(), size, path.c_str());
        if (length + 2 < size) break;
    }
    return SplitList(buffer.data(), length);
}

struct Kept {
    Stamp stamp;
    Section section;
};

std::mutex g_lock;
// By lower-case path, then lower-case section name.
std::map<std::string, std::map<std::string, Kept>>& KeptFiles() {
    // Never destroyed: settings may still be read while other statics are torn down.
    static auto* files = new std::map<std::string, std::map<std::string, Kept>>;
    return *files;
}

}  // namespace

Section Read(const std::string& path, const char* section) {
    Stamp before;
    const bool stamped = ReadStamp(path, before);
    const std::string file = LowerCase(path);
    const std::string name = LowerCase(section);
    if (stamped) {
        std::lock_guard<std::mutex> guard(g_lock);
        auto& sections = KeptFiles()[file];
        const auto kept = sections.find(name);
        if (kept != sections.end() && kept->second.stamp == before) return kept->second.section;
    }
    Section read;
    read.lines = ReadLines(path, section);
    read.values = ProfileSection(read.lines);
    // Kept only when the file held still around the read and has settled.
    Stamp after;
    if (stamped && ReadStamp(path, after) && after == before && Settled(after)) {
        std::lock_guard<std::mutex> guard(g_lock);
        KeptFiles()[file][name] = Kept{after, read};
    }
    return read;
}

void Forget(const std::string& path) {
    std::lock_guard<std::mutex> guard(g_lock);
    KeptFiles().erase(LowerCase(path));
}

}  // namespace StampedSections
