#pragma once
// The shipping screen's idle gate: hidden label 499 reads "Clear" while the
// screen may take the worker threads' hand-offs and "Busy" while a handler
// that must not be interrupted runs. The screen sets it (CJUXXVNDlg::SetBusy,
// CJUXXVNDlg::SetClear); any thread reads it here, knowing only the window.
#include <windows.h>

#include <string>

enum { kIdleGateLabelId = 499 };
extern const char kIdleGateClear[];  // "Clear"
extern const char kIdleGateBusy[];   // "Busy"

// Label 499's text (at most 9 characters) of the main dialog. Any thread:
// reads the text the system keeps for the label without sending a message,
// so it never waits for the interface thread, also while that one is busy.
std::string ReadIdleGate(HWND mainDialog);
bool IsIdleGateClear(HWND mainDialog);
