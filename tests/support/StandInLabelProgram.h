#pragma once
// The stand-in label program installed for a test: copied from the build's
// program folder into `folder`, named by the registry as the machine's label
// program, archiving a copy of every job it takes into `archive`.
#include <string>

namespace testsupport {

bool InstallStandInLabelProgram(const std::string& folder, const std::string& archive);
// The stand-ins started later archive nothing.
void StopArchivingLabelJobs();

}  // namespace testsupport
