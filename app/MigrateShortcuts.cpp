/*
 * Brings old shortcuts to their current names by file moves and deletions. If the current
 * Start-menu shortcut exists, the old items are merely removed; otherwise they are renamed.
 * Running it again is harmless to shortcuts already moved.
 */
#include "app/MigrateShortcuts.h"

#include "framework/Seams.h"

#include <windows.h>

#include <string>

namespace {

const char kCurrentStartMenuShortcut[] = "Corvana\\Quenloft Shipper.lnk";
const char kOldStartMenuFolder[] = "QuenloftShipper";
const char kNewStartMenuFolder[] = "Corvana";
const char kOldStartMenuShortcut[] = "QuenloftShipper\\QuenloftShipper.lnk";
const char kOldStartMenuUninstall[] = "QuenloftShipper\\QuenloftShipper Uninstall.lnk";
const char kMovedShortcut[] = "Corvana\\QuenloftShipper.lnk";
const char kMovedUninstall[] = "Corvana\\QuenloftShipper Uninstall.lnk";
const char kOldDesktopShortcut[] = "QuenloftShipper.lnk";
const char kCurrentDesktopShortcut[] = "Quenloft Shipper.lnk";

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

void MigrateShortcuts() {
    // Both folders come with their trailing "\".
    const std::string programs = fw::GetFolder(fw::Folder::StartMenuPrograms);
    // An empty folder would turn the names below into relative paths.
    if (programs.empty()) return;
    const std::string desktop = fw::GetFolder(fw::Folder::Desktop);

    if (Exists(programs + kCurrentStartMenuShortcut)) {
        // The two shortcuts go first, since the folder can be removed only once it is empty.
        DeleteFileA((programs + kOldStartMenuShortcut).c_str());
        DeleteFileA((programs + kOldStartMenuUninstall).c_str());
        RemoveDirectoryA((programs + kOldStartMenuFolder).c_str());  // only when empty
        if (!desktop.empty()) DeleteFileA((desktop + kOldDesktopShortcut).c_str());
        return;
    }
    // The move fails when the new folder already exists or the old one is missing; the steps
    // inside rely on files that arrived with the folder.
    if (MoveFileA((programs + kOldStartMenuFolder).c_str(), (programs + kNewStartMenuFolder).c_str())) {
        DeleteFileA((programs + kMovedUninstall).c_str());
        MoveFileA((programs + kMovedShortcut).c_str(), (programs + kCurrentStartMenuShortcut).c_str());
    }
    // An existing shortcut of the current name is not overwritten.
    if (!desktop.empty())
        MoveFileA((desktop + kOldDesktopShortcut).c_str(), (desktop + kCurrentDesktopShortcut).c_str());
}
