/*
 * Hands out consecutive label numbers from a per-user registry counter: it reads the stored count,
 * writes it back raised by the request, and answers the first number of that block.
 */
#include "standins/zarvel/LabelNumbers.h"

#include <windows.h>

namespace {

const char kKey[] = "Software\\Tolvane\\Zarvel";
const char kValue[] = "LabelCount";

}  // namespace

unsigned long TakeLabelNumbers(unsigned long labels) {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, "Local\\ZarvelLabelCount");
    if (mutex) WaitForSingleObject(mutex, 10000);
    DWORD count = 0;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
        DWORD size = sizeof count, type = 0;
        // A missing value, or one that is not a DWORD, counts as zero, so numbering starts at 1.
        if (RegQueryValueExA(key, kValue, nullptr, &type, reinterpret_cast<BYTE*>(&count), &size) != ERROR_SUCCESS ||
            type != REG_DWORD)
            count = 0;
        const DWORD next = count + labels;
        RegSetValueExA(key, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&next), sizeof next);
        RegCloseKey(key);
    }
    if (mutex) {
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    }
    // A stored 7 and three labels write 10 and return 8: the caller owns 8 to 10.
    return count + 1;
}
