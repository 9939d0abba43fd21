#pragma once
// Scratch files and folders of the test programs.
#include <string>

namespace testsupport {

// `name` in the system's temporary folder (GetTempPath, not the folder seam).
std::string TempPath(const std::string& name);
// The program's settings file in the system's common application-data folder
// (not the folder seam), where a program started by a test reads it.
std::string SettingsPath();
// A fresh empty folder `name` below the temporary folder seam's folder, ending in "\".
std::string MakeTempFolder(const std::string& name);
// Deletes a folder and everything below it; a missing folder is no error.
void RemoveFolder(const std::string& folder);

// The whole file as bytes; "" when it cannot be read.
std::string ReadFileText(const std::string& path);
// Writes the bytes as the whole file; true when they were written.
bool WriteFileText(const std::string& path, const std::string& text);
// Sets the file's write time that many minutes before now; true when set.
bool SetWrittenMinutesAgo(const std::string& path, int minutes);

// The running test program's folder (the build's bin folder), ending in "\".
std::string ProgramFolder();
// A path below the source tree (QS_SOURCE_DIR) as Wine sees it; "/" or "\" between parts.
std::string SourcePath(const std::string& relative);

}  // namespace testsupport
