#pragma once
// Moving a mail-class name through the settings file.
#include <string>

class SettingsFile;

// Moves the name through the default service and display list of the kinds
// asked for (domestic, international), the lookup and post-back value
// translations, the class's rules section and, when asked, its layout key.
void MoveMailClass(const SettingsFile& file, const std::string& oldName, const std::string& newName, bool domestic,
                   bool international, bool layout);
