/*
 * Only the exact text "Clear" counts as clear; any other text, an empty one included, does not.
 */
#include "foundation/IdleGate.h"

#include "framework/Window.h"

const char kIdleGateClear[] = "Clear";
const char kIdleGateBusy[] = "Busy";

std::string ReadIdleGate(HWND mainDialog) {
    return fw::Window::ReadStoredText(GetDlgItem(mainDialog, kIdleGateLabelId), 9);
}

bool IsIdleGateClear(HWND mainDialog) { return ReadIdleGate(mainDialog) == kIdleGateClear; }
