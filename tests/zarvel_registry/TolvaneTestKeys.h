#pragma once
// Helpers for tests that write the label program's and meter's registry
// branches of the test prefix. Every test starts and ends with them removed.
#include <windows.h>

#include <string>

#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

namespace TolvaneTestKeys {

using testsupport::kQrb;
using testsupport::kZarvelMachine;
using testsupport::kZarvelPreferences;
using testsupport::kZarvelUser;

// Removes the branches and the meter's key container.
inline void RemoveAll() { testsupport::RemoveTolvaneKeys(); }

using testsupport::SetQrb;
using testsupport::SetZarvel;
using testsupport::SetZarvelMachine;
using testsupport::SetZarvelPreference;

using testsupport::MakeTempFolder;
using testsupport::RemoveFolder;
using testsupport::WriteFileText;

// Runs `program` with `arguments` and waits; the exit code, or -1.
int RunProgram(const std::string& program, const std::string& arguments, std::string* output = nullptr);

}  // namespace TolvaneTestKeys
