/*
 * Builds the log folder's path under the common application data folder, creating both levels and
 * opening their access on every call.
 */
#include "integration/LogsFolder.h"

#include "foundation/CWYVlib.h"
#include "framework/Seams.h"

#include <windows.h>

namespace {

std::string OpenFolder(const std::string& path) {
    // The result is ignored because the call also fails when the folder already exists.
    CreateDirectoryA(path.c_str(), nullptr);
    CWYVlib::GrantEveryoneAccess(path);
    return path + "\\";
}

}  // namespace

std::string ProgramLogsFolder() {
    std::string common = fw::GetFolder(fw::Folder::CommonAppData);
    if (!common.empty() && common.back() == '\\') common.pop_back();
    // The inner call comes first, since CreateDirectoryA makes only the last level of a path.
    return OpenFolder(OpenFolder(common + "\\Corvana") + "Logs");
}
