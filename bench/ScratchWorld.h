#pragma once
// The scratch world a screen benchmark runs in: its own settings, temporary
// and program folders, in place of the machine's.
#include "framework/Seams.h"
#include "tests/support/TestFiles.h"

#include <windows.h>

#include <string>

namespace bench {

// In memory when Wine reaches the machine's RAM disk (Z: is the machine's
// root). A disk mounted with online discard makes every deletion wait for
// the device; a hand-off file's removal measured 176 us there against 25 us
// in memory, which would time the disk rather than the program.
inline std::string ScratchFolder(const std::string& name) {
    const char memory[] = "Z:\\dev\\shm\\";
    const DWORD attributes = GetFileAttributesA(memory);
    const bool inMemory = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    return (inMemory ? std::string(memory) : testsupport::TempPath("")) + name + "\\";
}

// Made empty, with the program's folders pointed into it; answers its root.
inline std::string MakeScratchWorld(const std::string& name) {
    const std::string root = ScratchFolder(name);
    testsupport::RemoveFolder(root);
    for (const char* sub : {"", "common", "common\\Corvana", "temp", "program"})
        CreateDirectoryA((root + sub).c_str(), nullptr);
    fw::SetFolderOverride(fw::Folder::CommonAppData, root + "common");
    fw::SetFolderOverride(fw::Folder::Temporary, root + "temp");
    fw::SetFolderOverride(fw::Folder::Program, root + "program");
    return root;
}

inline void RemoveScratchWorld(const std::string& root) {
    fw::SetFolderOverride(fw::Folder::CommonAppData, "");
    fw::SetFolderOverride(fw::Folder::Temporary, "");
    fw::SetFolderOverride(fw::Folder::Program, "");
    testsupport::RemoveFolder(root);
}

}  // namespace bench
