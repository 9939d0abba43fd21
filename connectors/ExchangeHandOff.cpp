#include "connectors/ExchangeHandOff.h"

#include <windows.h>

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
