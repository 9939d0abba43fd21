/*
 * Takes a file's times and size by path and judges whether they are old enough to rely on. Take
 * converts the path to its NT form, queries ntdll, fills the three fields and compares the later
 * time with the clock. A reader compares two stamps with == only after Take has answered true for
 * both.
 */
#include "foundation/SettledFileStamp.h"

#include <windows.h>
#include <winternl.h>

#include <vector>

namespace {

// The high half must be widened before the shift; as a 32-bit value it would be lost.
ULONGLONG AsNumber(const FILETIME& time) { return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

// ntdll's attribute query by path: the change time is not offered by the
// Win32 functions, and it needs no open handle (under Wine no server call).
struct AttributeQuery {
    using ToNtPath = BOOLEAN(NTAPI*)(PCWSTR, PUNICODE_STRING, PCWSTR*, void*);
    using FreeString = void(NTAPI*)(PUNICODE_STRING);
    using Query = NTSTATUS(NTAPI*)(POBJECT_ATTRIBUTES, FILE_NETWORK_OPEN_INFORMATION*);
    ToNtPath toNtPath = nullptr;
    FreeString freeString = nullptr;
    Query query = nullptr;

    AttributeQuery() {
        HMODULE ntdll = GetModuleHandleA("ntdll.dll");
        if (!ntdll) return;
        toNtPath = reinterpret_cast<ToNtPath>(
            reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlDosPathNameToNtPathName_U")));
        freeString = reinterpret_cast<FreeString>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlFreeUnicodeString")));
        query = reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryFullAttributesFile")));
    }
    bool Ready() const { return toNtPath && freeString && query; }
};

bool QueryAttributes(const std::string& path, FILE_NETWORK_OPEN_INFORMATION& info) {
    // Bound at the first query and kept; ntdll is loaded in every Windows process, so the handle
    // needs no release.
    static const AttributeQuery bound;
    if (!bound.Ready() || path.empty()) return false;
    const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    if (length <= 0) return false;
    std::vector<wchar_t> wide(static_cast<size_t>(length));
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), length);
    UNICODE_STRING ntPath = {};
    if (!bound.toNtPath(wide.data(), &ntPath, nullptr, nullptr)) return false;
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &ntPath, OBJ_CASE_INSENSITIVE, nullptr, nullptr);
    const NTSTATUS status = bound.query(&attributes, &info);
    // toNtPath allocated the string, so it is freed before the status is looked at, on success and
    // failure alike.
    bound.freeString(&ntPath);
    return status >= 0;
}

}  // namespace

bool SettledFileStamp::Take(const std::string& path) {
    FILE_NETWORK_OPEN_INFORMATION info = {};
    if (!QueryAttributes(path, info)) return false;
    // The fields are filled even when the answer is then false for a recent change; after a failed
    // query they keep their former values.
    writeTime = static_cast<ULONGLONG>(info.LastWriteTime.QuadPart);
    changeTime = static_cast<ULONGLONG>(info.ChangeTime.QuadPart);
    size = static_cast<ULONGLONG>(info.EndOfFile.QuadPart);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // File times count units of 100 ns, so 20,000,000 of them make two seconds. A file changed 1.9
    // seconds ago is refused, one changed exactly 2 seconds ago is accepted, and one with a time
    // in the future is refused.
    const ULONGLONG twoSeconds = 20000000;
    const ULONGLONG latest = writeTime > changeTime ? writeTime : changeTime;
    return latest + twoSeconds <= AsNumber(now);
}

bool SettledFileStamp::operator==(const SettledFileStamp& other) const {
    return writeTime == other.writeTime && changeTime == other.changeTime && size == other.size;
}
