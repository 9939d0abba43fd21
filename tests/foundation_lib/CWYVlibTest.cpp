/*
 * Checks the general helpers against real files, folders, registry values and access lists, and
 * the text helpers against tables of cases. Most file tests build a file in the temporary folder,
 * call the helper, read the result back by other means and delete the file. HeldFile plays the
 * other program that has a file open, and the two access list readers find what Everyone was
 * granted. The browser test changes a real registry value, so it first saves what was there and
 * restores it at the end.
 */
#include "foundation/CWYVlib.h"
#include "foundation/CWYVregistry.h"

#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

namespace {

using testsupport::TempPath;
using testsupport::ReadFileText;
using testsupport::WriteFileText;

const DWORD kModifyMask = 0x1301bf;  // read, write, execute, delete
// Rights that full control has and kModifyMask lacks: they let the holder rewrite the permissions
// or take ownership.
const DWORD kFullControlOnly = WRITE_DAC | WRITE_OWNER;

// The allow entry for Everyone in an access list; false when there is none.
bool FindEveryoneEntry(PACL dacl, DWORD& mask, BYTE& flags) {
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    // The account is compared by its SID because its name differs between language versions of
    // Windows. The SID is allocated here and must go back through FreeSid.
    AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
    bool found = false;
    // A null list has no entries to look at and gives false. The search ends at the first match;
    // without one, `mask` and `flags` keep the caller's values.
    for (DWORD i = 0; dacl && i < dacl->AceCount && !found; ++i) {
        ACCESS_ALLOWED_ACE* ace = nullptr;
        // The header is common to the entry types, but the rest is read as an allow entry, so
        // other types, such as deny, are passed over first.
        if (!GetAce(dacl, i, reinterpret_cast<void**>(&ace)) || ace->Header.AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        // The SID is stored inside the entry itself and SidStart is its first part, so the address
        // of that member is the SID.
        if (EqualSid(reinterpret_cast<PSID>(&ace->SidStart), everyone)) {
            mask = ace->Mask;
            flags = ace->Header.AceFlags;
            found = true;
        }
    }
    FreeSid(everyone);
    return found;
}

// The entry for Everyone in the descriptor read back from a file or folder.
bool ReadEveryoneEntry(const std::string& path, DWORD& mask, BYTE& flags) {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                              nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    bool found = FindEveryoneEntry(dacl, mask, flags);
    // `dacl` points into this block. It is neither freed by itself nor usable after this call.
    LocalFree(descriptor);
    return found;
}

// Keeps a file open for the length of a scope, to show how a helper behaves while somebody else
// has it. `share` is what others may still do: 0 shuts them out.
class HeldFile {
public:
    // OPEN_ALWAYS creates the file when it is missing, so ok() says nothing about whether it was
    // there before.
    HeldFile(const std::string& path, DWORD share)
        : handle_(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS, 0, nullptr)) {}
    ~HeldFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

}  // namespace

TEST(CWYVlib, FileExists) {
    std::string path = TempPath("cwyvlib_exists.txt");
    WriteFileText(path, "x");
    EXPECT_TRUE(CWYVlib::FileExists(path));
    {
        HeldFile shared(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(shared.ok());
        EXPECT_TRUE(CWYVlib::FileExists(path));
    }
    {
        // The file is there but cannot be opened by anyone else, and the expected answer is false.
        // Callers must not read that as leave to create the file.
        HeldFile exclusive(path, 0);
        ASSERT_TRUE(exclusive.ok());
        EXPECT_FALSE(CWYVlib::FileExists(path));
    }
    DeleteFileA(path.c_str());
    EXPECT_FALSE(CWYVlib::FileExists(path));
    EXPECT_FALSE(CWYVlib::FileExists(TempPath("")));
    EXPECT_FALSE(CWYVlib::FileExists(""));
}

TEST(CWYVlib, AppendToFileAddsBytesOnlyWhenAlone) {
    std::string path = TempPath("cwyvlib_append.txt");
    // Starts without the file, so that the first call also shows that appending creates it.
    DeleteFileA(path.c_str());
    EXPECT_TRUE(CWYVlib::AppendToFile(path, "ab"));
    EXPECT_TRUE(CWYVlib::AppendToFile(path, "c\r\nd"));
    EXPECT_EQ("abc\r\nd", ReadFileText(path));
    {
        // The other handle shares reading and writing, and still the append must fail: the helper
        // insists on having the file to itself. The contents are compared again afterwards to show
        // that nothing was written.
        HeldFile other(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(other.ok());
        EXPECT_FALSE(CWYVlib::AppendToFile(path, "e"));
    }
    EXPECT_EQ("abc\r\nd", ReadFileText(path));
    // A missing folder is not created on the way.
    EXPECT_FALSE(CWYVlib::AppendToFile(TempPath("no_such_folder\\x.txt"), "e"));
    DeleteFileA(path.c_str());
}

TEST(CWYVlib, CreateWorldWritableFileReplacesTheFile) {
    std::string path = TempPath("cwyvlib_world.txt");
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);  // a run cut short may have left it read-only
    DeleteFileA(path.c_str());
    // Gives the file contents to lose, so that the empty result below shows a replacement and not
    // just a new file.
    ASSERT_TRUE(WriteFileText(path, "old content"));
    ASSERT_TRUE(CWYVlib::CreateWorldWritableFile(path));
    EXPECT_EQ("", ReadFileText(path));
    EXPECT_TRUE(CWYVlib::AppendToFile(path, "new"));
    EXPECT_EQ("new", ReadFileText(path));
    // Wine keeps no descriptor given at creation and answers one made from
    // the file's mode bits, so only "not full control" holds on both
    // platforms here; the descriptor itself is checked below.
    DWORD mask = 0;
    BYTE flags = 0;
    ASSERT_TRUE(ReadEveryoneEntry(path, mask, flags));
    // Only the two rights beyond modify are tested, and neither may be set.
    EXPECT_EQ(0u, mask & kFullControlOnly);

    {
        HeldFile exclusive(path, 0);
        ASSERT_TRUE(exclusive.ok());
        EXPECT_FALSE(CWYVlib::CreateWorldWritableFile(path));  // held file cannot be replaced
    }
    DeleteFileA(path.c_str());
}

// Modify (read, write, create, delete), not full control: exactly one entry,
// for Everyone, with nothing that could change permissions or ownership.
TEST(CWYVlib, WorldWritableFileDescriptorGrantsEveryoneModify) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // The descriptor is built from the helper's text alone, with no file in between, so the result
    // does not depend on what a file system keeps.
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(CWYVlib::WorldWritableFileSddl(), SDDL_REVISION_1,
                                                                     &descriptor, nullptr));
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted));
    // A missing or null access list would let everybody do everything, so both cases are ruled out
    // before the entries are counted.
    ASSERT_TRUE(present && dacl);
    EXPECT_EQ(1, dacl->AceCount);
    DWORD mask = 0;
    BYTE flags = 0;
    ASSERT_TRUE(FindEveryoneEntry(dacl, mask, flags));
    // Compared as a whole: here a right too many fails as well as one too few.
    EXPECT_EQ(kModifyMask, mask);
    LocalFree(descriptor);
}

TEST(CWYVlib, GrantEveryoneModifyOnFolderAndFile) {
    std::string folder = TempPath("cwyvlib_folder");
    // The result is ignored because a folder left by an earlier run will do.
    CreateDirectoryA(folder.c_str(), nullptr);
    ASSERT_TRUE(CWYVlib::GrantEveryoneAccess(folder));
    DWORD mask = 0;
    BYTE flags = 0;
    ASSERT_TRUE(ReadEveryoneEntry(folder, mask, flags));
    // Asks only that the modify rights are all there. Further bits are let through, except the two
    // ruled out on the next line.
    EXPECT_EQ(kModifyMask, mask & kModifyMask);
    EXPECT_EQ(0u, mask & kFullControlOnly);  // modify, not full control
    // With both flags, files as well as folders made inside later inherit the entry.
    EXPECT_EQ(OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE, flags & (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE));
    std::string file = folder + "\\f.txt";
    WriteFileText(file, "x");
    EXPECT_TRUE(CWYVlib::GrantEveryoneAccess(file));
    ASSERT_TRUE(ReadEveryoneEntry(file, mask, flags));
    EXPECT_EQ(kModifyMask, mask & kModifyMask);
    EXPECT_EQ(0u, mask & kFullControlOnly);
    EXPECT_FALSE(CWYVlib::GrantEveryoneAccess(folder + "\\missing\\nothing.txt"));
    // The file goes first, because a folder that is not empty cannot be removed.
    DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
}

TEST(CWYVlib, GetField) {
    // Fields are counted from 1, and a number below 1 or past the end gives an empty text. So an
    // empty field, as in "a;;c", cannot be told from a missing one. A delimiter of several
    // characters counts only as a whole: "a::b:c" cut at "::" has the second field "b:c".
    struct Case {
        const char* text;
        int n;
        const char* delimiter;
        const char* field;
    } cases[] = {
        {"a;b;c", 1, ";", "a"},   {"a;b;c", 2, ";", "b"},   {"a;b;c", 3, ";", "c"}, {"a;b;c", 4, ";", ""},
        {"a;b;c", 0, ";", ""},    {"a;b;c", -1, ";", ""},   {"a;;c", 2, ";", ""},   {"a;;c", 3, ";", "c"},
        {"x|y", 2, "|", "y"},     {"x|y", 1, ";", "x|y"},   {"", 1, ";", ""},       {"a;b;", 3, ";", ""},
        {"1.2.3", 2, ".", "2"},   {"a::b:c", 2, "::", "b:c"}, {"a:b", 2, "::", ""},  {";a", 1, ";", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.field, CWYVlib::GetField(c.text, c.n, c.delimiter))
            << c.text << " field " << c.n << " by " << c.delimiter;
    // Without a third argument the delimiter is a semicolon.
    EXPECT_EQ("b", CWYVlib::GetField("a;b", 2));
}

TEST(CWYVlib, CountFields) {
    // A delimiter at the end closes the last field and does not open another: "a;b;" has 2 fields
    // and ";" has 1, while the empty field inside "a;;c" counts, which makes 3. An empty text has
    // none.
    struct Case {
        const char* text;
        const char* delimiter;
        int count;
    } cases[] = {
        {"a;b;c", ";", 3}, {"a;b;", ";", 2}, {"", ";", 0},      {"a", ";", 1},     {";", ";", 1},
        {"a;;c", ";", 3},  {"x|y", "|", 2},  {"a::b::", "::", 2}, {"a:b", "::", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.count, CWYVlib::CountFields(c.text, c.delimiter)) << c.text;
    EXPECT_EQ(2, CWYVlib::CountFields("a;b"));
}

// Written through the merged class view: Wine does not lay the per-user
// classes over the machine's, so the value is saved and put back.
TEST(CWYVlib, DefaultBrowserFromTheRegistry) {
    const char key[] = "http\\shell\\open\\command";
    std::string saved;
    // The empty name means the key's default value. Whether one was read decides between writing
    // it back and deleting it at the end.
    bool hadValue = CWYVregistry::ReadString(HKEY_CLASSES_ROOT, key, "", saved);
    // The rows show the rules: folder, quotes and arguments are cut off and the name is put in
    // lower case. It ends right after ".exe", so "viewer.exe.bak" gives "viewer.exe". A command
    // with no folder, or with no ".exe" in it, gives an empty text.
    struct Case {
        const char* command;
        const char* exe;
    } cases[] = {
        {"\"C:\\Program Files\\Some Browser\\BrowSer.EXE\" -osint -url \"%1\"", "browser.exe"},
        {"C:\\Tools\\viewer.exe.bak", "viewer.exe"},
        {"browser.exe %1", ""},
        {"C:\\Tools\\launcher.cmd %1", ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(CWYVregistry::WriteString(HKEY_CLASSES_ROOT, key, "", c.command));
        EXPECT_EQ(c.exe, CWYVlib::GetDefaultBrowserExe()) << c.command;
    }
    if (hadValue)
        CWYVregistry::WriteString(HKEY_CLASSES_ROOT, key, "", saved);
    else
        CWYVregistry::DeleteValue(HKEY_CLASSES_ROOT, key, "");
}

TEST(CWYVlib, WindowsVersionNames) {
    // Type 1 gives the desktop name, 2 and 3 the server name. `suite` and `r2` tell the 5.2
    // servers apart, whereas 6.1 and 6.3 get their "R2" from the version alone. An unknown version
    // comes out as plain numbers: "11.2 1" is major, minor and type.
    struct Case {
        int major, minor, type;
        unsigned suite;
        bool r2;
        const char* name;
    } cases[] = {
        {5, 0, 1, 0, false, "Windows 2000"},
        {5, 1, 1, 0, false, "Windows XP"},
        {5, 2, 3, 0x8000, false, "Windows Home Server"},
        {5, 2, 3, 0, true, "Windows Server 2003 R2"},
        {5, 2, 3, 0, false, "Windows Server 2003"},
        {6, 0, 1, 0, false, "Windows Vista"},
        {6, 0, 3, 0, false, "Windows Server 2008"},
        {6, 1, 1, 0, false, "Windows 7"},
        {6, 1, 2, 0, false, "Windows Server 2008 R2"},
        {6, 2, 1, 0, false, "Windows 8"},
        {6, 2, 3, 0, false, "Windows Server 2012"},
        {6, 3, 1, 0, false, "Windows 8.1"},
        {6, 3, 3, 0, false, "Windows Server 2012 R2"},
        {10, 0, 1, 0, false, "Windows 10"},
        {10, 0, 3, 0, false, "Windows Server Technical Preview"},
        {11, 2, 1, 0, false, "11.2 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, CWYVlib::NameWindowsVersion(c.major, c.minor, c.type, c.suite, c.r2));
    // Position 0 means that the text starts with the word. The plain-number fallback would fail
    // here.
    EXPECT_EQ(0u, CWYVlib::GetWindowsVersionName().find("Windows ")) << CWYVlib::GetWindowsVersionName();
}

TEST(CWYVlib, ReadFileAndVersions) {
    std::string path = TempPath("cwyvlib_read.bin");
    // The length of 5 is given because the text holds a NUL, at which the string would otherwise
    // end after "a".
    WriteFileText(path, std::string("a\0b\r\n", 5));
    std::string contents = "unchanged";
    ASSERT_TRUE(CWYVlib::ReadFileToString(path, contents));
    EXPECT_EQ(std::string("a\0b\r\n", 5), contents);
    // A file without version information gives an empty text, and -1 when a single part is asked
    // for.
    EXPECT_EQ("", CWYVlib::GetFileVersion(path));
    EXPECT_EQ(-1, CWYVlib::GetFileVersionPart(path, 1));
    DeleteFileA(path.c_str());
    EXPECT_FALSE(CWYVlib::ReadFileToString(path, contents));

    char system[MAX_PATH];
    GetSystemDirectoryA(system, MAX_PATH);
    // A system library that has version information, whatever the machine.
    std::string kernel = std::string(system) + "\\kernel32.dll";
    std::string version = CWYVlib::GetFileVersion(kernel);
    // Three dots mean four parts. The parts are compared with the text and not with fixed numbers,
    // since they differ between systems.
    ASSERT_EQ(3, std::count(version.begin(), version.end(), '.')) << version;
    EXPECT_EQ(std::to_string(CWYVlib::GetFileVersionPart(kernel, 1)), CWYVlib::GetField(version, 1, "."));
    EXPECT_EQ(std::to_string(CWYVlib::GetFileVersionPart(kernel, 4)), CWYVlib::GetField(version, 4, "."));
    // Parts are numbered 1 to 4; beyond that the answer is -1.
    EXPECT_EQ(-1, CWYVlib::GetFileVersionPart(kernel, 5));
}

// Versions are remembered per file while the file stays as it was; a file
// replaced by one of the same size and write time (a copy keeps its source's
// write time) still gives its own version.
TEST(CWYVlib, AReplacedFileGivesItsOwnVersion) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string bin(self);
    // Keeps the last backslash, so a program name can be appended directly. The programs to copy
    // lie beside the test program.
    bin.erase(bin.find_last_of('\\') + 1);
    const std::string path = TempPath("cwyvlib_version.exe");
    const FILETIME written = {0x2a69c000, 0x01d5a1b0};  // a day in 2019: long settled
    auto install = [&](const char* program) {
        DeleteFileA(path.c_str());
        ASSERT_TRUE(CopyFileA((bin + program).c_str(), path.c_str(), FALSE)) << program;
        // The right to write attributes is all that SetFileTime needs; the contents are not
        // touched.
        HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        // Both programs get the same time under the same path, so neither can reveal the exchange.
        SetFileTime(file, nullptr, nullptr, &written);
        CloseHandle(file);
    };
    install("Zarvel13.exe");
    EXPECT_EQ("13.0.1.0", CWYVlib::GetFileVersion(path));
    EXPECT_EQ(13, CWYVlib::GetFileVersionPart(path, 1));
    install("Zarvel1532.exe");
    EXPECT_EQ("15.3.2.0", CWYVlib::GetFileVersion(path));
    int parts[4] = {};
    ASSERT_TRUE(CWYVlib::GetFileVersionParts(path, parts));
    EXPECT_EQ(3, parts[1]);
    DeleteFileA(path.c_str());
    // Once the file is gone, its remembered version must not be given either.
    EXPECT_EQ("", CWYVlib::GetFileVersion(path));
}
