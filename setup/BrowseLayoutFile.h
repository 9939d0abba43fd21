#pragma once
// The open-file dialog for a label layout file, opened in the label program's
// user-data folder; shared by the domestic, international and consolidator
// setup.
#include "framework/Window.h"

#include <string>

// On a confirmed file, replaces the edit box's text with the file's full path
// and answers true; on cancel the box keeps its text. `folder` empty leaves
// the first folder to the system.
bool BrowseLayoutFile(const fw::Window& owner, const fw::Window& edit, const std::string& folder);
