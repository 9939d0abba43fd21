#pragma once
// Static helpers for files, delimited text, file-system security and facts
// about the running system. No state; failures are answered, never thrown.
#include <string>

class CWYVlib {
public:
    CWYVlib() = default;
    virtual ~CWYVlib() = default;

    // True when the path is a file that can be opened for reading while
    // others read and write it (folders and exclusively held files: false).
    static bool FileExists(const std::string& path);

    // Appends the text's bytes (no line end added), holding the file
    // exclusively while writing. False when it cannot be opened.
    static bool AppendToFile(const std::string& path, const std::string& text);

    // Replaces any existing file by a new empty file that Everyone may modify.
    static bool CreateWorldWritableFile(const std::string& path);
    // The descriptor, as SDDL text, that such a file is created with.
    static const char* WorldWritableFileSddl();

    // Gives Everyone modify rights on a file or folder, inherited below it.
    static bool GrantEveryoneAccess(const std::string& path);

    // Field n (from 1) of delimited text; empty when there is no such field.
    static std::string GetField(const std::string& text, int n, const std::string& delimiter = ";");

    // Number of fields; 0 for empty text; a trailing delimiter opens no field.
    static int CountFields(const std::string& text, const std::string& delimiter = ";");

    // Lower-cased file name of the default browser's program, e.g. "x.exe";
    // empty when it cannot be found.
    static std::string GetDefaultBrowserExe();

    static std::string GetWindowsVersionName();
    // The display name for a version, product type (1 workstation, 2 domain
    // controller, 3 server), suite mask and the server's R2 flag.
    static std::string NameWindowsVersion(int major, int minor, int productType, unsigned suiteMask, bool serverR2);

    // True when this 32-bit process runs on 64-bit Windows.
    static bool IsWow64();

    // Whole file into `contents` (binary). False when it cannot be read.
    static bool ReadFileToString(const std::string& path, std::string& contents);

    // A module's file version as "%d.%d.%d.%d"; empty when it has none.
    static std::string GetFileVersion(const std::string& modulePath);
    // One part (1 to 4, most significant first) of that version; -1 when absent.
    static int GetFileVersionPart(const std::string& modulePath, int part);
    // All four parts from one read of the file; false (parts untouched) when absent.
    static bool GetFileVersionParts(const std::string& modulePath, int (&parts)[4]);
};
