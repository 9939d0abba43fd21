#include "foundation/StampedSections.h"

#include "foundation/SettledFileStamp.h"
#include "foundation/TextCase.h"

#include <windows.h>

#include <map>
#include <mutex>
#include <utility>

namespace StampedSections {
namespace {

struct Kept {
    SettledFileStamp stamp;
    std::shared_ptr<const Section> section;
};

std::mutex g_lock;
// By lower-case path, then lower-case section name.
std::map<std::string, std::map<std::string, Kept>>& KeptFiles() {
    // Never destroyed: settings may still be read while other statics are torn down.
    static auto* files = new std::map<std::string, std::map<std::string, Kept>>;
    return *files;
}

}  // namespace

std::vector<std::string> ReadLinesNow(const std::string& path, const char* section) {
    // The profile functions answer size - 2 when the section did not fit.
    std::vector<char> buffer;
    DWORD length = 0;
    for (DWORD size = 32768;; size *= 2) {
        buffer.assign(size, '\0');
        length = GetPrivateProfileSectionA(section, buffer.data(), size, path.c_str());
        if (length + 2 < size) break;
    }
    std::vector<std::string> lines;
    for (const char *p = buffer.data(), *end = buffer.data() + length; p < end && *p; p += lines.back().size() + 1)
        lines.emplace_back(p);
    return lines;
}

std::shared_ptr<const Section> Read(const std::string& path, const char* section) {
    SettledFileStamp before;
    const bool settled = before.Take(path);
    const std::string file = LowerCase(path);
    const std::string name = LowerCase(section);
    bool changed = false;
    if (settled) {
        std::lock_guard<std::mutex> guard(g_lock);
        auto& sections = KeptFiles()[file];
        const auto kept = sections.find(name);
        if (kept != sections.end() && kept->second.stamp == before) return kept->second.section;
        changed = kept != sections.end();
    }
    // Wine keeps its own copy of a profile file while the write time stands; a
    // change seen only in the change time or size needs that copy dropped.
    if (changed) WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    auto read = std::make_shared<Section>();
    read->lines = ReadLinesNow(path, section);
    read->values = ProfileSection(read->lines);
    // Kept only when the file held still around the read.
    SettledFileStamp after;
    if (settled && after.Take(path) && after == before) {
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
