/*
 * Turns a fixture into registry values, an enciphered pass phrase and folders with copied files.
 * Install runs Uninstall first and stops if that fails; then it writes the registry branches, the
 * pass phrase and the folders in that order, going on after a failed step and joining the results
 * into one verdict. Messages collect in the report string handed down through the helpers.
 * Uninstall clears the registry branches and the key container but leaves folders and copied files
 * in place.
 */
#include "Installation.h"

#include "MeterPassphrase.h"

#include <windows.h>

#include <cctype>
#include <vector>

namespace {

// Ties a fixture section to the registry key that receives its values. Install writes from this
// table and Uninstall deletes by it, so a new row takes effect in both.
struct Branch {
    const char* section;  // fixture section holding the branch's values
    HKEY hive;
    const char* key;
};

// Preferences sit below the per-user key (the registry ignores case), so
// removing the per-user key removes them too.
const Branch kBranches[] = {
    {"Zarvel", HKEY_CURRENT_USER, "Software\\Tolvane\\Zarvel"},
    {"ZarvelMachine", HKEY_LOCAL_MACHINE, "SOFTWARE\\Tolvane\\Zarvel"},
    {"ZarvelPreferences", HKEY_CURRENT_USER, "Software\\Tolvane\\zarvel\\Preferences"},
    {"QRB", HKEY_CURRENT_USER, "Software\\Tolvane\\QRB"},
};
const char kMeterKey[] = "Software\\Tolvane\\QRB";

void Say(std::string& report, const std::string& line) { report += line + "\n"; }

// Creates the key when absent, missing parents included. `length` counts bytes, so for a string
// type the caller must include the terminating zero.
bool SetValue(HKEY hive, const char* subKey, const std::string& name, DWORD type, const void* data, size_t length) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(hive, subKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    LONG result = RegSetValueExA(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(length));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

// Spaces and commas are dropped wherever they stand and the remaining digits are paired: "0a, 1B"
// gives the digits 0, 10, 1, 11 and so the bytes 10 and 27. Any other character or an odd number
// of digits fails, with `bytes` left as it was.
bool ParseHex(const std::string& text, std::vector<unsigned char>& bytes) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    std::vector<int> digits;
    for (char c : text) {
        if (c == ' ' || c == ',') continue;
        int d = nibble(c);
        if (d < 0) return false;
        digits.push_back(d);
    }
    if (digits.size() % 2) return false;
    bytes.clear();
    for (size_t i = 0; i < digits.size(); i += 2) bytes.push_back(static_cast<unsigned char>(digits[i] * 16 + digits[i + 1]));
    return true;
}

// "hex:0a1b..." writes a binary value; anything else a string value.
bool WriteFixtureValue(const Branch& branch, const std::string& name, const std::string& value, std::string& report) {
    bool ok;
    if (value.compare(0, 4, "hex:") == 0) {
        std::vector<unsigned char> bytes;
        if (!ParseHex(value.substr(4), bytes)) {
            Say(report, "zarvel-install: value " + name + " is not hex");
            return false;
        }
        ok = SetValue(branch.hive, branch.key, name, REG_BINARY, bytes.data(), bytes.size());
    } else {
        ok = SetValue(branch.hive, branch.key, name, REG_SZ, value.c_str(), value.size() + 1);
    }
    if (!ok) Say(report, std::string("zarvel-install: cannot write ") + branch.key + "\\" + name);
    return ok;
}

bool MakeFolder(const std::string& path) {
    std::string partial;
    // The loop runs one past the end so that the last part is handled like those before a
    // separator. For "C:\A\B" it skips "C:", then creates "C:\A" and "C:\A\B".
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '\\' || path[i] == '/') {
            bool isDrive = partial.size() == 2 && partial[1] == ':';
            if (!partial.empty() && !isDrive) CreateDirectoryA(partial.c_str(), nullptr);
        }
        if (i < path.size()) partial += path[i];
    }
    // CreateDirectoryA also fails for a folder that already exists, so its result is ignored and
    // this check of the final path decides.
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string WithBackslash(std::string path) {
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path;
}

// Items lose surrounding blanks, and empty ones are dropped: "a.exe, b.dll ,," gives "a.exe" and
// "b.dll".
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::string item;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            size_t first = item.find_first_not_of(" \t");
            size_t last = item.find_last_not_of(" \t");
            if (first != std::string::npos) items.push_back(item.substr(first, last - first + 1));
            item.clear();
        } else {
            item += text[i];
        }
    }
    return items;
}

bool CopyInto(const std::string& from, const std::string& toFolder, const std::string& name, std::string& report) {
    // FALSE lets the copy replace a file of the same name, so an install can be repeated over an
    // earlier one.
    if (!CopyFileA(from.c_str(), (WithBackslash(toFolder) + name).c_str(), FALSE)) {
        Say(report, "zarvel-install: cannot copy " + from + " to " + toFolder);
        return false;
    }
    return true;
}

bool CopySampleData(const std::string& toolFolder, const std::string& dataFolder, std::string& report) {
    // `toolFolder` is joined without a separator and must therefore end in a backslash, as
    // ToolFolder in main.cpp returns it.
    std::string source = toolFolder + "sampledata\\zarveldata\\";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((source + "*").c_str(), &found);
    // Absent sample data is reported but does not count as a failure.
    if (search == INVALID_HANDLE_VALUE) {
        Say(report, "zarvel-install: no sample data in " + source + "; data folder left without it");
        return true;
    }
    bool ok = true;
    int copied = 0;
    do {
        // In a do-while loop `continue` still evaluates the condition, so the search moves on past
        // "." and ".." and other folders.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (CopyInto(source + found.cFileName, dataFolder, found.cFileName, report))
            ++copied;
        else
            ok = false;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    Say(report, "zarvel-install: " + std::to_string(copied) + " sample data file(s) copied to " + dataFolder);
    return ok;
}

bool MakeFolders(const Fixture& fixture, const std::string& toolFolder, std::string& report) {
    bool ok = true;
    for (const char* key : {"ProgramFolder", "DataFolder", "UserDataFolder"}) {
        std::string folder = fixture.Value("Install", key);
        if (folder.empty()) continue;
        if (!MakeFolder(folder)) {
            Say(report, "zarvel-install: cannot make folder " + folder);
            ok = false;
        }
    }
    // Every named folder has been tried by now, so the report lists each one that failed; nothing
    // is copied unless they all exist.
    if (!ok) return false;

    std::string programFolder = fixture.Value("Install", "ProgramFolder");
    for (const std::string& name : SplitList(fixture.Value("Install", "CopyFiles"))) {
        std::string from = toolFolder + name;
        // A listed file that is absent only earns a note, and the install can still succeed
        // without it.
        if (GetFileAttributesA(from.c_str()) == INVALID_FILE_ATTRIBUTES) {
            Say(report, "zarvel-install: " + name + " is not beside the installer (not built?); not copied");
            continue;
        }
        if (programFolder.empty()) {
            Say(report, "zarvel-install: CopyFiles needs ProgramFolder");
            return false;
        }
        // The call stands before `&& ok` so that it runs even after an earlier copy has failed.
        ok = CopyInto(from, programFolder, name, report) && ok;
    }

    std::string dataFolder = fixture.Value("Install", "DataFolder");
    std::string sample = fixture.Value("Install", "CopySampleData");
    // Only "NO", in upper or lower case, turns the copy off; a missing CopySampleData entry leaves
    // it on.
    if (!dataFolder.empty() && lstrcmpiA(sample.c_str(), "NO") != 0)
        ok = CopySampleData(toolFolder, dataFolder, report) && ok;
    return ok;
}

// The Meter section is not in kBranches, so the plain phrase is not written to the registry with
// the other values. An empty phrase is a success that stores nothing.
bool WritePassphrase(const Fixture& fixture, std::string& report) {
    std::string phrase = fixture.Value("Meter", "PassPhrase");
    if (phrase.empty()) return true;
    EncipheredPassphrase enciphered;
    std::string error = EncipherPassphrase(phrase, enciphered);
    // Wiped before the error check, so this copy is cleared on both outcomes.
    SecureZeroMemory(&phrase[0], phrase.size());
    if (!error.empty()) {
        Say(report, "zarvel-install: pass phrase not stored: " + error);
        return false;
    }
    return SetValue(HKEY_CURRENT_USER, kMeterKey, "Offset", REG_BINARY, enciphered.offset.data(),
                    enciphered.offset.size()) &&
           SetValue(HKEY_CURRENT_USER, kMeterKey, "Settings", REG_BINARY, enciphered.settings.data(),
                    enciphered.settings.size());
}

}  // namespace

bool Uninstall(std::string& report) {
    bool ok = true;
    for (const Branch& branch : kBranches) {
        LONG result = RegDeleteTreeA(branch.hive, branch.key);
        // A missing key is fine: it may not have been installed, and the preferences are already
        // gone once the per-user key above them is deleted.
        if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) {
            Say(report, std::string("zarvel-install: cannot remove ") + branch.key);
            ok = false;
        }
    }
    if (!DeleteMeterContainer()) {
        Say(report, "zarvel-install: cannot remove the key container");
        ok = false;
    }
    return ok;
}

bool Install(const Fixture& fixture, const std::string& toolFolder, std::string& report) {
    if (!Uninstall(report)) return false;
    bool ok = true;
    for (const Branch& branch : kBranches)
        for (const auto& pair : fixture.Section(branch.section))
            ok = WriteFixtureValue(branch, pair.first, pair.second, report) && ok;
    // Follows the branch values, so Offset and Settings made here replace entries of the same name
    // from the fixture's QRB section. It also has to follow Uninstall, which deletes the key
    // container that this step creates.
    ok = WritePassphrase(fixture, report) && ok;
    ok = MakeFolders(fixture, toolFolder, report) && ok;
    return ok;
}
