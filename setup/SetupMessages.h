#pragma once
// Message boxes of the setup dialogs: modal on the dialog, captioned with the
// function at hand.
#include <windows.h>

#include <string>

// A notice with the information icon.
void TellSetup(HWND owner, const std::string& caption, const std::string& text);
// The settings file (or one of its sections) could not be written.
void TellNotSaved(HWND owner, const std::string& caption, const std::string& path);
