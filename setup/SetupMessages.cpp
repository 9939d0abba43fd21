/*
 * Puts the setup dialogs' notices and write failures into two fixed styles of the framework's
 * message box, with the owner and caption supplied by the caller.
 */
#include "setup/SetupMessages.h"

#include "framework/Format.h"
#include "framework/Seams.h"

void TellSetup(HWND owner, const std::string& caption, const std::string& text) {
    fw::ShowMessage(owner, text, caption, MB_OK | MB_ICONINFORMATION);
}

// The path goes into the text, so the user sees which file refused the write.
void TellNotSaved(HWND owner, const std::string& caption, const std::string& path) {
    fw::ShowMessage(owner,
                    fw::Format("The settings could not be written to %s.\n\n"
                               "Check that the file is not read-only, then save again.",
                               path.c_str()),
                    caption, MB_OK | MB_ICONWARNING);
}
