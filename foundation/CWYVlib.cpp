/*
 * Wraps Win32 calls for files and their permissions, delimited text, the default browser, the
 * Windows version and module versions. Most functions stand alone and report failure through the
 * return value. The module version getters share state: they go through QueryFixedFileInfo, which
 * answers from a cache guarded by a mutex while the file's stamp is unchanged and otherwise reads
 * the version resource again. GetWindowsVersionName collects the facts about the running system,
 * and NameWindowsVersion turns them into a name without asking the system.
 */
#include "foundation/CWYVlib.h"

#include "foundation/CWYVregistry.h"
#include "foundation/SettledFileStamp.h"
#include "foundation/TextCase.h"
#include "framework/Format.h"
#include "framework/OwnedHandle.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Everyone may read, write, create and delete (modify), but not change
// permissions or take ownership.
const DWORD kModifyAccess = FILE_GENERIC_READ | FILE_GENERIC_WRITE | FILE_GENERIC_EXECUTE | DELETE;
// One entry that allows (A) Everyone (WD) the mask 0x1301bf, which is the numeric value of
// kModifyAccess. Change the two together.
const char kWorldWritableFileSddl[] = "D:(A;;0x1301bf;;;WD)";

bool IsFolder(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the folder bit included, so without the first test
    // a missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// An empty delimiter must not reach the searches: find would match it at the same place again and
// again, and the loop in CountFields would not end. The result may refer to the argument, so it is
// valid only as long as that is.
const std::string& DelimiterOrDefault(const std::string& delimiter) {
    static const std::string semicolon = ";";
    return delimiter.empty() ? semicolon : delimiter;
}

bool ReadFixedFileInfo(const std::string& modulePath, VS_FIXEDFILEINFO& info) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(modulePath.c_str(), &ignored);
    if (size == 0) return false;
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(modulePath.c_str(), 0, size, block.data())) return false;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length) || !fixed ||
        length < sizeof(VS_FIXEDFILEINFO))
        return false;
    // The pointer leads into block, which is freed on return, so the structure is copied out.
    info = *fixed;
    return true;
}

// A file's version as last read, with the file's stamp then: start-up asks
// for the label program's version three times, and each read maps the file
// twice.
struct VersionCache {
    struct Entry {
        SettledFileStamp stamp;
        // Kept as well when false, so a module without version information is not read again while
        // its stamp stays the same.
        bool found = false;
        VS_FIXEDFILEINFO info = {};
    };
    // Guards entries. It is held for the lookup and for the store but not while the file is read,
    // so a slow read does not block callers asking about other modules; two threads may read the
    // same file at once.
    std::mutex lock;
    std::map<std::string, Entry> entries;
};

bool QueryFixedFileInfo(const std::string& modulePath, VS_FIXEDFILEINFO& info) {
    static VersionCache& cache = *new VersionCache;  // never destroyed: workers may ask while the process ends
    VersionCache::Entry entry;
    const bool settled = entry.stamp.Take(modulePath);
    {
        std::lock_guard<std::mutex> guard(cache.lock);
        auto known = cache.entries.find(modulePath);
        if (settled && known != cache.entries.end() && known->second.stamp == entry.stamp) {
            info = known->second.info;
            return known->second.found;
        }
    }
    // Stamped before reading: a change in between shows as a new stamp next time.
    entry.found = ReadFixedFileInfo(modulePath, entry.info);
    info = entry.info;
    std::lock_guard<std::mutex> guard(cache.lock);
    // Without a settled stamp the answer is returned but not kept, and an older entry is dropped,
    // so the next call reads the file again.
    if (settled)
        cache.entries[modulePath] = entry;
    else
        cache.entries.erase(modulePath);
    return entry.found;
}

// The platform tells programs without a compatibility manifest 6.2 from
// Windows 8 on; ask for the true version by equality instead.
bool IsVersion(DWORD major, DWORD minor) {
    OSVERSIONINFOEXA wanted = {};
    wanted.dwOSVersionInfoSize = sizeof wanted;
    wanted.dwMajorVersion = major;
    wanted.dwMinorVersion = minor;
    DWORDLONG condition = 0;
    // Each call adds one comparison to the mask it is given, so the result has to be passed on to
    // the next call.
    condition = VerSetConditionMask(condition, VER_MAJORVERSION, VER_EQUAL);
    condition = VerSetConditionMask(condition, VER_MINORVERSION, VER_EQUAL);
    return VerifyVersionInfoA(&wanted, VER_MAJORVERSION | VER_MINORVERSION, condition) != FALSE;
}

}  // namespace

bool CWYVlib::FileExists(const std::string& path) {
    if (path.empty() || IsFolder(path)) return false;
    fw::UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}

bool CWYVlib::AppendToFile(const std::string& path, const std::string& text) {
    // FILE_APPEND_DATA without general write access puts each write at the end of the file, so no
    // seek is needed. OPEN_ALWAYS creates a missing file.
    fw::UniqueHandle file(
        CreateFileA(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    // Tested after opening, so empty text still creates a missing file and reports one that cannot
    // be opened.
    if (text.empty()) return true;
    return WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

const char* CWYVlib::WorldWritableFileSddl() { return kWorldWritableFileSddl; }

bool CWYVlib::CreateWorldWritableFile(const std::string& path) {
    // The old file has to go first, because the security attributes take effect only when a file
    // is created. If something FileExists does not report holds the path, such as a folder,
    // CREATE_NEW fails and the answer is false.
    if (FileExists(path) && !DeleteFileA(path.c_str())) return false;

    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(kWorldWritableFileSddl, SDDL_REVISION_1, &descriptor,
                                                              nullptr))
        return false;
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, descriptor, FALSE};
    HANDLE file =
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, &attributes, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool created = file != INVALID_HANDLE_VALUE;
    if (created) CloseHandle(file);
    // The attributes point to the descriptor, so it is released only after CreateFileA has used
    // it.
    LocalFree(descriptor);
    return created;
}

bool CWYVlib::GrantEveryoneAccess(const std::string& path) {
    SID_IDENTIFIER_AUTHORITY worldAuthority = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    // Built from its identifier, since the account name of Everyone differs between Windows
    // languages.
    if (!AllocateAndInitializeSid(&worldAuthority, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone))
        return false;

    EXPLICIT_ACCESSA entry = {};
    entry.grfAccessPermissions = kModifyAccess;
    entry.grfAccessMode = SET_ACCESS;
    entry.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    entry.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    // With TRUSTEE_IS_SID this field carries the SID pointer, not a name. The SID must stay
    // allocated until the access list has been built.
    entry.Trustee.ptstrName = static_cast<LPSTR>(everyone);

    PACL acl = nullptr;
    bool granted = false;
    // No old list is passed in, so the new one holds this entry alone and replaces the path's
    // explicit entries. UNPROTECTED_DACL_SECURITY_INFORMATION below lets entries inherited from
    // the parent folder apply as well.
    if (SetEntriesInAclA(1, &entry, nullptr, &acl) == ERROR_SUCCESS) {
        // SetNamedSecurityInfoA takes a non-const name, hence the writable copy with its own
        // terminator.
        std::vector<char> name(path.begin(), path.end());
        name.push_back('\0');
        granted = SetNamedSecurityInfoA(name.data(), SE_FILE_OBJECT,
                                        DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                        nullptr, acl, nullptr) == ERROR_SUCCESS;
        LocalFree(acl);
    }
    FreeSid(everyone);
    return granted;
}

std::string CWYVlib::GetField(const std::string& text, int n, const std::string& delimiter) {
    if (n < 1 || text.empty()) return std::string();
    const std::string& separator = DelimiterOrDefault(delimiter);
    size_t start = 0;
    // Skips n - 1 delimiters. For "a;b;c" and n = 2 the start moves to 2, the next delimiter is at
    // 3, and the result is "b".
    for (int field = 1; field < n; ++field) {
        size_t next = text.find(separator, start);
        if (next == std::string::npos) return std::string();
        start = next + separator.size();
    }
    size_t end = text.find(separator, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int CWYVlib::CountFields(const std::string& text, const std::string& delimiter) {
    if (text.empty()) return 0;
    const std::string& separator = DelimiterOrDefault(delimiter);
    int count = 1;
    size_t last = std::string::npos;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, at + separator.size())) {
        ++count;
        last = at;
    }
    // For "a;b;" the loop counts 3 and last is 3; 3 + 1 equals the length 4, so the answer is 2.
    // Empty fields in the middle do count: "a;;b" has 3.
    if (last != std::string::npos && last + separator.size() == text.size()) --count;
    return count;
}

std::string CWYVlib::GetDefaultBrowserExe() {
    std::string command;
    if (!CWYVregistry::ReadString(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", "", command)) return std::string();
    // A command such as "C:\Apps\Browser.exe" "%1" is cut after its last backslash, lower-cased,
    // and ended behind .exe, which drops the closing quote and the arguments and leaves
    // browser.exe.
    size_t slash = command.rfind('\\');
    if (slash == std::string::npos) return std::string();
    std::string name = LowerCase(command.substr(slash + 1));
    size_t exe = name.find(".exe");
    if (exe == std::string::npos) return std::string();
    return name.substr(0, exe + 4);
}

std::string CWYVlib::NameWindowsVersion(int major, int minor, int productType, unsigned suiteMask, bool serverR2) {
    const bool workstation = productType == VER_NT_WORKSTATION;
    struct Name {
        int major, minor;
        const char* workstation;
        const char* server;
    };
    static const Name names[] = {
        {5, 0, "Windows 2000", "Windows 2000"},
        {5, 1, "Windows XP", "Windows XP"},
        {6, 0, "Windows Vista", "Windows Server 2008"},
        {6, 1, "Windows 7", "Windows Server 2008 R2"},
        {6, 2, "Windows 8", "Windows Server 2012"},
        {6, 3, "Windows 8.1", "Windows Server 2012 R2"},
        {10, 0, "Windows 10", "Windows Server Technical Preview"},
    };
    // Version 5.2 is kept out of the table because its name depends on the suite mask and the R2
    // flag. The suite is tested first, so Home Server wins over R2.
    if (major == 5 && minor == 2) {
        if (suiteMask & VER_SUITE_WH_SERVER) return "Windows Home Server";
        return serverR2 ? "Windows Server 2003 R2" : "Windows Server 2003";
    }
    for (const Name& name : names)
        if (name.major == major && name.minor == minor) return workstation ? name.workstation : name.server;
    // A version not in the table is shown by its numbers: 7.1 with product type 3 gives "7.1 3".
    return fw::Format("%d.%d %d", major, minor, productType);
}

std::string CWYVlib::GetWindowsVersionName() {
    OSVERSIONINFOEXA info = {};
    // The size of the extended structure is what makes GetVersionExA fill in the product type and
    // suite mask used below.
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) return std::string();
#pragma GCC diagnostic pop
    DWORD major = info.dwMajorVersion, minor = info.dwMinorVersion;
    // Only 6.2 is in doubt, so other answers are taken as they are. If neither newer version
    // matches, 6.2 stands.
    if (major == 6 && minor == 2) {
        static const DWORD newer[][2] = {{10, 0}, {6, 3}};
        for (const auto& version : newer)
            if (IsVersion(version[0], version[1])) {
                major = version[0];
                minor = version[1];
                break;
            }
    }
    return NameWindowsVersion(static_cast<int>(major), static_cast<int>(minor), info.wProductType, info.wSuiteMask,
                              GetSystemMetrics(SM_SERVERR2) != 0);
}

bool CWYVlib::IsWow64() {
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (!kernel) return false;
    // Looked up at run time so that the program still starts where kernel32 lacks this function; a
    // missing function or a failed call gives false.
    auto isWow64Process = reinterpret_cast<IsWow64ProcessFn>(GetProcAddress(kernel, "IsWow64Process"));
    BOOL wow64 = FALSE;
    return isWow64Process && isWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

bool CWYVlib::ReadFileToString(const std::string& path, std::string& contents) {
    fw::UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size = {};
    // Sizes above 0x7fffffff bytes are refused, which keeps the size within the DWORD that
    // ReadFile takes.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > 0x7fffffff) return false;
    std::string buffer(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    // An empty file skips the read and succeeds with empty contents. Fewer bytes than the size
    // taken above count as failure.
    if (!buffer.empty() && (!::ReadFile(file.get(), &buffer[0], static_cast<DWORD>(buffer.size()), &read, nullptr) ||
                            read != buffer.size()))
        return false;
    // Swapped in only after a complete read, so the caller's string is untouched on failure.
    contents.swap(buffer);
    return true;
}

std::string CWYVlib::GetFileVersion(const std::string& modulePath) {
    VS_FIXEDFILEINFO info = {};
    if (!QueryFixedFileInfo(modulePath, info)) return std::string();
    return fw::Format("%d.%d.%d.%d", static_cast<int>(HIWORD(info.dwFileVersionMS)),
                      static_cast<int>(LOWORD(info.dwFileVersionMS)), static_cast<int>(HIWORD(info.dwFileVersionLS)),
                      static_cast<int>(LOWORD(info.dwFileVersionLS)));
}

int CWYVlib::GetFileVersionPart(const std::string& modulePath, int part) {
    int parts[4];
    // The range is tested first, so a bad part number costs no file access.
    if (part < 1 || part > 4 || !GetFileVersionParts(modulePath, parts)) return -1;
    return parts[part - 1];
}

bool CWYVlib::GetFileVersionParts(const std::string& modulePath, int (&parts)[4]) {
    VS_FIXEDFILEINFO info = {};
    if (!QueryFixedFileInfo(modulePath, info)) return false;
    const DWORD words[] = {HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS), HIWORD(info.dwFileVersionLS),
                           LOWORD(info.dwFileVersionLS)};
    for (int i = 0; i < 4; ++i) parts[i] = static_cast<int>(words[i]);
    return true;
}
