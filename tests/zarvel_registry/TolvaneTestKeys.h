#pragma once
// Helpers for tests that write the label program's and meter's registry
// branches of the test prefix. Every test starts and ends with them removed.
#include <windows.h>

#include <string>

#include "tests/support/TestFiles.h"
#include "tests/support/TolvaneKeys.h"

namespace TolvaneTestKeys {

using testsupport::kQrb;
using testsupport::kZarvelMachine;
using testsupport::kZarvelPreferences;
using testsupport::kZarvelUser;

// Removes the branches and the meter's key container.
inline void RemoveAll() { testsupport::RemoveTolvaneKeys(); }

void Set(HKEY hive, const char* key, const std::string& name, const std::string& value);
inline void SetQrb(const std::string& name, const std::string& value) { Set(HKEY_CURRENT_USER, kQrb, name, value); }
inline void SetZarvel(const std::string& name, const std::string& value) {
    Set(HKEY_CURRENT_USER, kZarvelUser, name, value);
}
inline void SetZarvelMachine(const std::string& name, const std::string& value) {
    Set(HKEY_LOCAL_MACHINE, kZarvelMachine, name, value);
}

using testsupport::MakeTempFolder;
using testsupport::RemoveFolder;
using testsupport::WriteFileText;

// Runs `program` with `arguments` and waits; the exit code, or -1.
int RunProgram(const std::string& program, const std::string& arguments, std::string* output = nullptr);

}  // namespace TolvaneTestKeys
