#pragma once
// Helpers for tests that write the label program's and meter's registry
// branches of the test prefix. Every test starts and ends with them removed.
#include <windows.h>

#include <string>

namespace TolvaneTestKeys {

extern const char kZarvelUser[];
extern const char kZarvelMachine[];
extern const char kZarvelPreferences[];
extern const char kQrb[];

// Removes the four branches and the meter's key container.
void RemoveAll();

void Set(HKEY hive, const char* key, const std::string& name, const std::string& value);
inline void SetQrb(const std::string& name, const std::string& value) { Set(HKEY_CURRENT_USER, kQrb, name, value); }
inline void SetZarvel(const std::string& name, const std::string& value) {
    Set(HKEY_CURRENT_USER, kZarvelUser, name, value);
}
inline void SetZarvelMachine(const std::string& name, const std::string& value) {
    Set(HKEY_LOCAL_MACHINE, kZarvelMachine, name, value);
}

// A fresh empty folder below the temporary folder, ending in "\".
std::string MakeTempFolder(const std::string& name);
void RemoveFolder(const std::string& folder);
void WriteTextFile(const std::string& path, const std::string& text);

// Runs `program` with `arguments` and waits; the exit code, or -1.
int RunProgram(const std::string& program, const std::string& arguments, std::string* output = nullptr);

}  // namespace TolvaneTestKeys
