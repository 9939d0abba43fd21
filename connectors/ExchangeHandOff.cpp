#include "connectors/ExchangeHandOff.h"

#include "foundation/DebugLog.h"

#include <windows.h>

#include <mutex>
#include <set>

namespace {

std::mutex g_lock;
std::set<std::string> g_leftOver;  // hand-off files read, not yet deletable

// True when the file is gone, by this delete or before it.
bool Delete(const std::string& path) {
    if (DeleteFileA(path.c_str())) return true;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace

HandOff HandOverExchangeFile(const std::string& exchangePath, const std::string& handOffPath) {
    // Sharing reading only: refused while a writer holds the file.
    HANDLE probe = CreateFileA(exchangePath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? HandOff::Waiting
                                                                                 : HandOff::NoFile;
    }
    CloseHandle(probe);
    // Without MOVEFILE_REPLACE_EXISTING: refused while the hand-off file exists.
    return MoveFileA(exchangePath.c_str(), handOffPath.c_str()) ? HandOff::Moved : HandOff::Waiting;
}

void RemoveHandOffFile(const std::string& handOffPath) {
    if (Delete(handOffPath)) return;
    WriteDebugLog("RemoveHandOffFile - " + handOffPath +
                  " is held open by another program; it is deleted as soon as it is free");
    std::lock_guard<std::mutex> hold(g_lock);
    g_leftOver.insert(handOffPath);
}

void RetryHandOffRemoval() {
    std::lock_guard<std::mutex> hold(g_lock);
    for (auto path = g_leftOver.begin(); path != g_leftOver.end();) {
        if (Delete(*path)) {
            WriteDebugLog("RemoveHandOffFile - " + *path + " deleted");
            path = g_leftOver.erase(path);
        } else {
            ++path;
        }
    }
}
