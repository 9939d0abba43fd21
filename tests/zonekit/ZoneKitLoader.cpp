/*
 * Loads a zonekit DLL for the tests, binds its four functions by name, lists its export table, and
 * gives a test its own folder in which a copy of the DLL can run against chosen data. A failed
 * load leaves the function pointers null, so Bound() has to be asked before calling through them.
 * A TempFolder must outlive the ZoneKit loaded from it, because Windows does not delete the file
 * of a loaded DLL.
 */
#include "ZoneKitLoader.h"

#include <cstdio>

ZoneKit::ZoneKit(const std::string& path) {
    module = LoadLibraryA(path.c_str());
    if (!module) return;
    GetZone = reinterpret_cast<GetZoneProc>(GetProcAddress(module, "_GetZone"));
    GetDomesticRate = reinterpret_cast<GetDomesticRateProc>(GetProcAddress(module, "_GetDomesticRate"));
    GetRate = reinterpret_cast<GetRateProc>(GetProcAddress(module, "_GetRate"));
    Use2006Rates = reinterpret_cast<Use2006RatesProc>(GetProcAddress(module, "_Use2006Rates"));
}

ZoneKit::~ZoneKit() {
    if (module) FreeLibrary(module);
}

std::vector<std::string> ZoneKit::ExportNames() const {
    std::vector<std::string> names;
    if (!module) return names;
    // The module handle is the address the DLL is mapped at, so the RVAs in its headers become
    // pointers by adding them to it.
    auto base = reinterpret_cast<const BYTE*>(module);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (dir.VirtualAddress == 0) return names;
    auto exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    auto nameRvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        names.emplace_back(reinterpret_cast<const char*>(base + nameRvas[i]));
    return names;
}

TempFolder::TempFolder() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    static int counter = 0;
    char name[MAX_PATH];
    // Process id and counter keep folders apart between parallel runs and within one: the second
    // folder of process 412 is "zk_412_2\".
    std::snprintf(name, sizeof name, "%szk_%lu_%d\\", temp, GetCurrentProcessId(), ++counter);
    path_ = name;
    CreateDirectoryA(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() {
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((path_ + "*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((path_ + found.cFileName).c_str());
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }
    // Removes only an empty folder, so the files go first and the search handle is closed before
    // this.
    RemoveDirectoryA(path_.c_str());
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
    testsupport::WriteFileText(path_ + name, bytes);
}

std::string CopyZoneKitTo(const TempFolder& folder, const std::string& name) {
    std::string target = folder.Path() + name;
    CopyFileA((ProgramFolder() + "zonekit.dll").c_str(), target.c_str(), FALSE);
    return target;
}
