/*
 * Runs the system's open-file dialog and puts the chosen path into the caller's edit box.
 */
#include "setup/BrowseLayoutFile.h"

#include "framework/Seams.h"

#include <vector>

bool BrowseLayoutFile(const fw::Window& owner, const fw::Window& edit, const std::string& folder) {
    // Label and pattern alternate, each ended by NUL; the literal's own terminator supplies the
    // second NUL that closes the list.
    static const char kFilter[] = "Layout Files (*.LYT)\0*.LYT\0All Files (*.*)\0*.*\0";
    // Room for long paths: one longer than the settings keep is refused on
    // Save, never cut here.
    std::vector<char> file(32768, '\0');
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner.Handle();
    dialog.lpstrFilter = kFilter;
    dialog.nFilterIndex = 1;
    // The buffer starts with NUL, so the dialog opens with no file name preset.
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = "Select Layout File";
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (!fw::ShowOpenFile(dialog)) return false;
    edit.SetText(file.data());
    return true;
}
