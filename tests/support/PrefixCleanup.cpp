// Compiled into every test program that links the shared support: the
// programs take turns in one Wine prefix, so each removes what tests write to
// the registry and the common folders, when it starts (a program cut short
// before may have left them) and again when it ends.
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

namespace {

std::string KnownFolder(int csidl) {
    char path[MAX_PATH] = {};
    if (SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return std::string();
    return std::string(path) + "\\";
}

// The settings folder (a settings object made without a folder override
// creates it), and the label program's folders that its stand-in installer
// writes from its default fixture.
void RemoveSharedState() {
    testsupport::RemoveTolvaneKeys();
    const std::string common = KnownFolder(CSIDL_COMMON_APPDATA);
    const std::string programs = KnownFolder(CSIDL_PROGRAM_FILES);
    if (!common.empty()) {
        testsupport::RemoveFolder(common + "Corvana");
        testsupport::RemoveFolder(common + "Tolvane");
    }
    if (!programs.empty()) testsupport::RemoveFolder(programs + "Tolvane");
}

// Made before, and so destroyed after, every other static object of the
// program: the rate wrapper logs from its destructor, and logging opens the
// settings folder again.
struct CleanAtStartAndExit {
    CleanAtStartAndExit() { RemoveSharedState(); }
    ~CleanAtStartAndExit() { RemoveSharedState(); }
};

CleanAtStartAndExit g_cleanAtStartAndExit __attribute__((init_priority(101)));

}  // namespace
