/*
 * Installing leaves a file, a registry value and an environment variable that child processes
 * inherit; stopping clears only the variable.
 */
#include "tests/support/StandInLabelProgram.h"

#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <windows.h>

namespace testsupport {

bool InstallStandInLabelProgram(const std::string& folder, const std::string& archive) {
    // Plain concatenation, so `folder` must already end in a backslash.
    const std::string program = folder + "Zarvel.exe";
    if (!CopyFileA((ProgramFolder() + "Zarvel.exe").c_str(), program.c_str(), FALSE)) return false;
    SetZarvelMachine("DesignCommand", program);
    return SetEnvironmentVariableA("ZARVEL_JOB_ARCHIVE", archive.c_str()) != FALSE;
}

// Null deletes the variable; processes already running keep their own copy.
void StopArchivingLabelJobs() { SetEnvironmentVariableA("ZARVEL_JOB_ARCHIVE", nullptr); }

}  // namespace testsupport
