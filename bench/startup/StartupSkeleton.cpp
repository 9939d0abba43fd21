// The start-up skeleton: what any start of the program pays before its own
// logic runs. It loads the DLLs that QuenloftShipper.exe beside it imports
// (read from that program's import table), starts OLE, shows the program's
// splash for its second, starts three idle threads and shows the real main
// dialog template with nothing behind it. The start-up bench runs it beside
// the program, so the program's figures are read against this floor on any
// machine.
#include "app/CSplash.h"
#include "framework/Dialog.h"
#include "resources/MainDialogIds.h"

#include <windows.h>
#include <ole2.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const char kSkeletonTitle[] = "Quenloft Shipper start-up skeleton";

std::string OwnFolder() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string full(path, length);
    return full.substr(0, full.find_last_of('\\') + 1);
}

bool ReadAt(HANDLE file, DWORD offset, void* target, DWORD size) {
    DWORD read = 0;
    return SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
           ReadFile(file, target, size, &read, nullptr) && read == size;
}

// The names of the DLLs a 32-bit program imports, from its file's headers
// and import directory; empty when the file cannot be read.
std::vector<std::string> ImportedDlls(const std::string& program) {
    std::vector<std::string> names;
    HANDLE file = CreateFileA(program.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return names;
    IMAGE_DOS_HEADER dos = {};
    IMAGE_NT_HEADERS32 nt = {};
    if (ReadAt(file, 0, &dos, sizeof dos) && ReadAt(file, static_cast<DWORD>(dos.e_lfanew), &nt, sizeof nt)) {
        std::vector<IMAGE_SECTION_HEADER> sections(nt.FileHeader.NumberOfSections);
        const DWORD sectionsAt = static_cast<DWORD>(dos.e_lfanew) + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                                 nt.FileHeader.SizeOfOptionalHeader;
        ReadAt(file, sectionsAt, sections.data(), static_cast<DWORD>(sections.size() * sizeof(IMAGE_SECTION_HEADER)));
        // A virtual address as an offset in the file.
        auto fileOffset = [&](DWORD rva) -> DWORD {
            for (const IMAGE_SECTION_HEADER& s : sections)
                if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.SizeOfRawData)
                    return rva - s.VirtualAddress + s.PointerToRawData;
            return 0;
        };
        DWORD at = fileOffset(nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
        IMAGE_IMPORT_DESCRIPTOR entry = {};
        while (at && ReadAt(file, at, &entry, sizeof entry) && entry.Name) {
            char name[MAX_PATH] = {};
            if (DWORD nameAt = fileOffset(entry.Name)) {
                DWORD read = 0;
                SetFilePointer(file, static_cast<LONG>(nameAt), nullptr, FILE_BEGIN);
                ReadFile(file, name, sizeof name - 1, &read, nullptr);
                names.emplace_back(name, strnlen(name, read));
            }
            at += sizeof entry;
        }
    }
    CloseHandle(file);
    return names;
}

DWORD WINAPI IdleThread(LPVOID stop) {
    WaitForSingleObject(stop, INFINITE);
    return 0;
}

class SkeletonScreen : public fw::Dialog {
public:
    SkeletonScreen() : Dialog(IDD_MAIN_DIALOG) {}

protected:
    bool OnInitDialog() override {
        SetWindowTextA(m_hwnd, kSkeletonTitle);
        return true;
    }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The system's DLLs, from the system folder, as the loader would bind them.
    for (const std::string& dll : ImportedDlls(OwnFolder() + "QuenloftShipper.exe"))
        LoadLibraryExA(dll.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    OleInitialize(nullptr);
    {
        CSplash splash;
        splash.DoModal();
    }
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE threads[3];
    for (HANDLE& thread : threads) thread = CreateThread(nullptr, 0, IdleThread, stop, 0, nullptr);
    {
        SkeletonScreen screen;
        screen.DoModal();
    }
    SetEvent(stop);
    WaitForMultipleObjects(3, threads, TRUE, 5000);
    for (HANDLE thread : threads) CloseHandle(thread);
    CloseHandle(stop);
    OleUninitialize();
    return 0;
}
