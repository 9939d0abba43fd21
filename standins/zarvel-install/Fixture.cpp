/*
 * Looks up names and values in one INI file through the Windows profile calls. Section fetches the
 * key names first and then asks Value for each of them; the object itself keeps only the path. A
 * missing section yields no pairs, a missing key an empty string.
 */
#include "Fixture.h"

#include <windows.h>

namespace {

// Profile lists come back as NUL-separated names ending in a double NUL;
// grow the buffer until the list fits.
std::vector<std::string> KeyNames(const std::string& path, const std::string& section) {
    std::vector<char> buffer(4096);
    for (;;) {
        DWORD got = GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer.data(),
                                             static_cast<DWORD>(buffer.size()), path.c_str());
        // A cut-off name list returns the buffer size minus two: 4094 for 4096 bytes, so 4094 + 2
        // is not below 4096 and the buffer doubles.
        if (got + 2 < buffer.size()) break;
        buffer.resize(buffer.size() * 2);
    }
    std::vector<std::string> names;
    for (const char* p = buffer.data(); *p; p += names.back().size() + 1) names.emplace_back(p);
    return names;
}

}  // namespace

bool Fixture::Exists() const {
    DWORD attributes = GetFileAttributesA(path_.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::pair<std::string, std::string>> Fixture::Section(const std::string& name) const {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string& key : KeyNames(path_, name)) pairs.emplace_back(key, Value(name, key));
    return pairs;
}

std::string Fixture::Value(const std::string& section, const std::string& key) const {
    std::vector<char> buffer(4096);
    for (;;) {
        DWORD got = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer.data(),
                                             static_cast<DWORD>(buffer.size()), path_.c_str());
        // A cut-off single value returns the size minus one, hence + 1 here.
        if (got + 1 < buffer.size()) return std::string(buffer.data(), got);
        buffer.resize(buffer.size() * 2);
    }
}
