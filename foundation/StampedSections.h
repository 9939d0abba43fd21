#pragma once
// Sections of settings files kept whole between reads while their file is
// unchanged. The screen asks a few live flags (debug log, consolidator, the
// classes to display) at every rating pass; under Wine each profile read costs
// four server round trips, a look at the file's stamp (SettledFileStamp)
// costs none. Another process's write shows in the stamp; this process's
// writes through SettingsFile forget the file at once. A file changed within
// the last seconds is read again at every call.
#include "foundation/ProfileSection.h"

#include <memory>
#include <string>
#include <vector>

namespace StampedSections {

struct Section {
    std::vector<std::string> lines;  // "key=value" as GetPrivateProfileSection lists them
    ProfileSection values;
};

// The section as the file holds it now: the kept one itself while the file
// is unchanged (a copy would cost as much as the stamp).
std::shared_ptr<const Section> Read(const std::string& path, const char* section);
// The section's lines read from the file now, whatever is kept.
std::vector<std::string> ReadLinesNow(const std::string& path, const char* section);
// Everything kept of the file; after this process wrote to it.
void Forget(const std::string& path);

}  // namespace StampedSections
