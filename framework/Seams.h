#pragma once
// The few places where tests stand in for the platform: the message box, the
// clock, pauses for another program, the well-known folders, the open-file dialog and the shell's "open"
// verb. Production code calls these; tests install a hook. Nothing else is
// mocked.
#include <windows.h>
#include <commdlg.h>

#include <ctime>
#include <functional>
#include <string>

namespace fw {

// Message box. With no hook installed this is MessageBoxA.
using MessageBoxHook = std::function<int(const std::string& text, const std::string& caption, UINT type)>;
int ShowMessage(HWND owner, const std::string& text, const std::string& caption, UINT type = MB_OK);
void SetMessageBoxHook(MessageBoxHook hook);  // empty hook: back to the real box
// The owner handed to the box being shown, for a hook that records it.
HWND MessageOwner();

// The window that owns the boxes of code with no window of its own (lookup,
// post-back, the label job, the carrier clear): the screen, once it exists.
// On any other thread than the screen's, or before the screen exists, it is
// none, so a worker thread never blocks the screen with a box.
// `beforeBox` runs on the screen's thread before any box or modal dialog opens
// there, so what the screen shows behind it is current.
void SetOperatorWindow(HWND window, std::function<void()> beforeBox = nullptr);
HWND OperatorWindow();
// Runs the screen's `beforeBox` when called on the screen's thread.
void BeforeModal();
// A box owned by OperatorWindow(): the screen takes no input while it is open.
int TellOperator(const std::string& text, const std::string& caption, UINT type = MB_OK);

// Clock: the current time, which tests may fix to a given moment.
std::time_t CurrentTime();
void SetClockHook(std::function<std::time_t()> hook);

// A pause that gives another program time to react (to keys, to a file
// taken away). With no hook installed this is Sleep; a test's hook waits for
// what the pause stands for instead, or counts it without sitting it out.
void Pause(DWORD milliseconds);
void SetPauseHook(std::function<void(DWORD milliseconds)> hook);  // empty hook: back to Sleep

// Well-known folders, always ending in "\". Tests may redirect each one.
// StartMenuPrograms and Desktop are the user's own; empty when the shell has none.
enum class Folder { Program, Temporary, CommonAppData, StartMenuPrograms, Desktop };
std::string GetFolder(Folder which);
void SetFolderOverride(Folder which, const std::string& path);  // empty path: back to the real one

// The open-file dialog. With no hook installed this is GetOpenFileNameA; a
// hook fills the structure's file buffer as the dialog would.
using OpenFileHook = std::function<bool(OPENFILENAMEA& dialog)>;
bool ShowOpenFile(OPENFILENAMEA& dialog);
void SetOpenFileHook(OpenFileHook hook);

// The shell's "open" verb for web pages and mail. With no hook, ShellExecuteA.
using ShellOpenHook = std::function<bool(const std::string& target)>;
bool ShellOpen(const std::string& target);
void SetShellOpenHook(ShellOpenHook hook);

}  // namespace fw
