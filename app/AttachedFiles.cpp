#include "app/AttachedFiles.h"

#include "foundation/CSettings.h"
#include "foundation/DebugLog.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "resources/AttachedFileIds.h"

#include <lzexpand.h>

#include <vector>

namespace {

const char kResourceType[] = "ATTACHEDFILES";

const AttachedFile kAttachedFiles[] = {
    {IDR_ATTACHED_ZONEDATA, "zonedata.txt"},
    {IDR_ATTACHED_ZONE_EXCEPTIONS, "zone_exceptions.txt"},
    {IDR_ATTACHED_ZONEKIT, "zonekit.dll"},
    {IDR_ATTACHED_RATEKIT, "ratekit.dll"},
    {IDR_ATTACHED_COUNTRY, "Country.dat"},
    {IDR_ATTACHED_COUNTRY_ALIASES, "country-aliases.txt"},
};

bool WriteWhole(HANDLE file, const void* bytes, DWORD size) {
    DWORD written = 0;
    return WriteFile(file, bytes, size, &written, nullptr) && written == size;
}

// The compressed bytes go to the temporary file; false when the file exists
// already or takes fewer bytes than the resource holds. `copy` writes them.
template <typename Copy>
bool WriteCompressed(const std::string& temporary, Copy copy) {
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool written = copy(file) && FlushFileBuffers(file);
    CloseHandle(file);
    return written;
}

// Where a resource's bytes lie in the file of the image `module`; false for
// a module loaded as a data file or bytes outside its sections.
bool FileOffsetOf(HMODULE module, const void* bytes, DWORD& offset) {
    const auto base = reinterpret_cast<const BYTE*>(module);
    if (reinterpret_cast<ULONG_PTR>(module) & 3) return false;
    const auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const DWORD rva = static_cast<DWORD>(static_cast<const BYTE*>(bytes) - base);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        if (rva >= section->VirtualAddress && rva < section->VirtualAddress + section->SizeOfRawData) {
            offset = rva - section->VirtualAddress + section->PointerToRawData;
            return true;
        }
    }
    return false;
}

// Copies `size` bytes at `offset` of the module's own file through a small
// buffer. Read through the image instead, the resources' pages (over a
// megabyte) would stay in the process's memory for its whole life.
bool CopyFromModuleFile(HANDLE target, HMODULE module, DWORD offset, DWORD size) {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    HANDLE source = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (source == INVALID_HANDLE_VALUE) return false;
    bool copied = SetFilePointer(source, static_cast<LONG>(offset), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
    static const DWORD kBlock = 65536;
    std::vector<char> block(kBlock);
    for (DWORD left = size; copied && left > 0;) {
        const DWORD want = left < kBlock ? left : kBlock;
        DWORD read = 0;
        copied = ReadFile(source, block.data(), want, &read, nullptr) && read == want && WriteWhole(target, block.data(), want);
        left -= want;
    }
    CloseHandle(source);
    return copied;
}

// Expands into a staging file beside the target and only then replaces the
// target, so a failed expansion or a target in use keeps the old copy whole.
bool Expand(const std::string& temporary, const std::string& target) {
    const std::string staging = target + ".new";
    OFSTRUCT sourceInfo = {}, targetInfo = {};
    INT source = LZOpenFileA(const_cast<char*>(temporary.c_str()), &sourceInfo, OF_READ);
    if (source < 0) return false;
    INT destination = LZOpenFileA(const_cast<char*>(staging.c_str()), &targetInfo, OF_CREATE);
    if (destination < 0) {
        LZClose(source);
        return false;
    }
    LONG expanded = LZCopy(source, destination);
    LZClose(source);
    LZClose(destination);
    bool replaced = expanded >= 0 && MoveFileExA(staging.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
    if (!replaced) DeleteFileA(staging.c_str());
    return replaced;
}

}  // namespace

const AttachedFile* AttachedFileTable(size_t& count) {
    count = sizeof kAttachedFiles / sizeof kAttachedFiles[0];
    return kAttachedFiles;
}

bool ExtractAttachedFile(int resourceId, const std::string& targetPath, HMODULE module) {
    // One fixed name, reused for every file: the system does not create it.
    char temporary[MAX_PATH] = {};
    const std::string folder = fw::GetFolder(fw::Folder::Temporary);
    if (folder.empty() || GetTempFileNameA(folder.c_str(), "_ux", 1, temporary) == 0) return false;

    if (!module) module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(resourceId), kResourceType);
    if (!resource) return false;
    const DWORD size = SizeofResource(module, resource);
    HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;

    DWORD offset = 0;
    const bool fromFile = bytes && FileOffsetOf(module, bytes, offset);
    auto copy = [&](HANDLE file) {
        return fromFile ? CopyFromModuleFile(file, module, offset, size) : WriteWhole(file, bytes, size);
    };
    bool written = bytes && size && WriteCompressed(temporary, copy) && Expand(temporary, targetPath);
    // Removed in every case, also a leftover from an earlier failure, so the
    // next file can use the name.
    DeleteFileA(temporary);
    return written;
}

bool ExtractAttachedFiles(const std::string& programFolder) {
    size_t count = 0;
    const AttachedFile* table = AttachedFileTable(count);
    for (size_t i = 0; i < count; ++i) {
        const std::string target = programFolder + table[i].fileName;
        // The program folder itself is not opened to everyone, nor what is written there.
        if (!ExtractAttachedFile(table[i].resourceId, target)) {
            const bool kept = GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES;
            WriteDebugLog(fw::Format("ExtractAttachedFiles: could not write %s; %s", target.c_str(),
                                     kept ? "the copy already there is kept." : "there is no copy.")
                              .c_str());
        }
        // The shared settings folder exists before anything else of the program runs.
        if (i == 0) CSettings::PrepareSharedFolder();
    }
    return true;
}
