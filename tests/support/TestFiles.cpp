/*
 * Gives tests their paths, scratch folders and whole-file reads and writes. Folder paths are
 * returned with a trailing backslash, so callers append names directly. Files are opened in binary
 * mode, which keeps line endings exactly as they are.
 */
#include "tests/support/TestFiles.h"

#include "framework/Seams.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

std::string TempPath(const std::string& name) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

std::string SettingsPath() {
    char folder[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
    return std::string(folder) + "\\Corvana\\QuenloftShipper.ini";
}

// A folder left by an earlier run is removed first, so the caller starts with an empty one.
std::string MakeTempFolder(const std::string& name) {
    std::string folder = fw::GetFolder(fw::Folder::Temporary) + name + "\\";
    RemoveFolder(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// The shell operation deletes the contents too. Its result is ignored, so a folder that does not
// exist is no error.
void RemoveFolder(const std::string& folder) {
    std::string from = folder;
    if (!from.empty() && from.back() == '\\') from.pop_back();
    from.append(2, '\0');  // the operation takes a list ended by an empty name
    SHFILEOPSTRUCTA operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NO_UI;
    SHFileOperationA(&operation);
}

// A missing file gives "", just as an empty one does.
std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteFileText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return out.good();
}

bool SetWrittenMinutesAgo(const std::string& path, int minutes) {
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time;
    time.LowPart = now.dwLowDateTime;
    time.HighPart = now.dwHighDateTime;
    // File times count units of 100 nanoseconds, 10,000,000 to the second, so 5 minutes are
    // 3,000,000,000 units. That exceeds a 32-bit int, hence the cast before multiplying.
    time.QuadPart -= static_cast<ULONGLONG>(minutes) * 60 * 10000000;
    const FILETIME then = {time.LowPart, time.HighPart};
    // The null arguments leave the creation and access times as they were.
    const bool set = SetFileTime(file, nullptr, nullptr, &then) != FALSE;
    CloseHandle(file);
    return set;
}

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
    std::string text(path, length);
    return text.substr(0, text.find_last_of('\\') + 1);
}

std::string SourcePath(const std::string& relative) {
    const char* source = std::getenv("QS_SOURCE_DIR");
    // Wine maps Z: to the Unix root, so "/src" and "tests/a.txt" become "Z:\src\tests\a.txt".
    std::string path = std::string("Z:") + (source ? source : "") + "/" + relative;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace testsupport
