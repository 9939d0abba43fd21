/*
 * Gives the program its message boxes, time, pauses, folders, file dialog and shell opening, each
 * through a replaceable hook or override with the real system call behind it. Hooks, folder cache
 * and operator window share one state under one mutex. Callers copy what they need under the lock
 * and run it after letting go: the mutex is not recursive, so a hook that asks for the time or a
 * folder would otherwise lock it twice, and an open box would hold up the other threads.
 */
#include "framework/Seams.h"

#include "framework/FolderPath.h"

#include <shellapi.h>
#include <shlobj.h>

#include <mutex>

namespace fw {
namespace {

// Counted from the last enumerator, so Desktop has to stay last in Folder: its value 4 gives
// arrays of 5 entries.
const int kFolderCount = static_cast<int>(Folder::Desktop) + 1;

struct SeamState {
    std::mutex lock;  // the worker threads read folders and the clock too
    MessageBoxHook messageBox;
    std::function<std::time_t()> clock;
    std::function<void(DWORD)> pause;
    ShellOpenHook shellOpen;
    OpenFileHook openFile;
    HWND operatorWindow = nullptr;
    DWORD operatorThread = 0;
    std::function<void()> beforeBox;
    std::string folderOverride[kFolderCount];
    // The system's folders do not change while the process runs; asking the
    // shell again costs more than the callers' whole work.
    std::string realFolder[kFolderCount];
    bool realFolderKnown[kFolderCount] = {};
};

// Never destroyed: code that logs from static destructors still asks for folders.
SeamState& State() {
    // C++ runs this initialisation once even when several threads arrive together, and code in
    // another file's static constructors finds the state ready.
    static SeamState& state = *new SeamState;
    return state;
}

// Any answer but S_OK counts as no folder and gives an empty string, which GetFolder does not
// cache.
std::string ShellFolder(int csidl) {
    char buffer[MAX_PATH * 2] = {};
    if (SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer) != S_OK) return std::string();
    return AsFolder(buffer);
}

// Asks the system afresh on each call and takes no lock; GetFolder does the caching.
std::string RealFolder(Folder which) {
    char buffer[MAX_PATH * 2] = {};
    switch (which) {
    case Folder::Program: {
        DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
        std::string path(buffer, length);
        size_t slash = path.find_last_of('\\');
        // The backslash is kept: C:\App\tool.exe gives C:\App\.
        return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }
    case Folder::Temporary: {
        char shortPath[MAX_PATH * 2] = {};
        GetTempPathA(sizeof shortPath, shortPath);
        // The temporary path may come in its short 8.3 form. When it cannot be expanded, for
        // instance because the directory does not exist, the short form is used.
        if (GetLongPathNameA(shortPath, buffer, sizeof buffer) == 0) return AsFolder(shortPath);
        return AsFolder(buffer);
    }
    case Folder::CommonAppData:
        return ShellFolder(CSIDL_COMMON_APPDATA);
    case Folder::StartMenuPrograms:
        return ShellFolder(CSIDL_PROGRAMS);
    case Folder::Desktop:
        return ShellFolder(CSIDL_DESKTOPDIRECTORY);
    }
    return std::string();
}

}  // namespace

namespace {
// Kept per thread, so boxes open on two threads at once do not overwrite each other's owner.
thread_local HWND t_messageOwner = nullptr;
}  // namespace

int ShowMessage(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    MessageBoxHook hook;
    {
        std::lock_guard<std::mutex> guard(State().lock);
        hook = State().messageBox;
    }
    BeforeModal();
    // A hook or the box's message loop can show a further box on this thread. Putting the outer
    // owner back afterwards keeps MessageOwner() right for the box still open.
    const HWND outerOwner = t_messageOwner;
    t_messageOwner = owner;
    const int answer = hook ? hook(text, caption, type) : MessageBoxA(owner, text.c_str(), caption.c_str(), type);
    t_messageOwner = outerOwner;
    return answer;
}

HWND MessageOwner() { return t_messageOwner; }

void SetOperatorWindow(HWND window, std::function<void()> beforeBox) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().operatorWindow = window;
    // No thread has the id 0, so a null window makes the thread checks in BeforeModal and
    // OperatorWindow fail everywhere.
    State().operatorThread = window ? GetWindowThreadProcessId(window, nullptr) : 0;
    State().beforeBox = window ? std::move(beforeBox) : nullptr;
}

void BeforeModal() {
    std::function<void()> beforeBox;
    {
        std::lock_guard<std::mutex> guard(State().lock);
        if (State().operatorThread != GetCurrentThreadId()) return;
        beforeBox = State().beforeBox;
    }
    if (beforeBox) beforeBox();
}

HWND OperatorWindow() {
    HWND window;
    {
        std::lock_guard<std::mutex> guard(State().lock);
        if (State().operatorThread != GetCurrentThreadId()) return nullptr;
        window = State().operatorWindow;
    }
    // A screen that has closed owns nothing.
    return window && IsWindow(window) ? window : nullptr;
}

int TellOperator(const std::string& text, const std::string& caption, UINT type) {
    return ShowMessage(OperatorWindow(), text, caption, type);
}

void SetMessageBoxHook(MessageBoxHook hook) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().messageBox = std::move(hook);
}

std::time_t CurrentTime() {
    std::function<std::time_t()> hook;
    {
        std::lock_guard<std::mutex> guard(State().lock);
        hook = State().clock;
    }
    return hook ? hook() : std::time(nullptr);
}

void SetClockHook(std::function<std::time_t()> hook) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().clock = std::move(hook);
}

void Pause(DWORD milliseconds) {
    std::function<void(DWORD)> hook;
    {
        std::lock_guard<std::mutex> guard(State().lock);
        hook = State().pause;
    }
    if (hook)
        hook(milliseconds);
    else
        Sleep(milliseconds);
}

void SetPauseHook(std::function<void(DWORD milliseconds)> hook) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().pause = std::move(hook);
}

std::string GetFolder(Folder which) {
    const int index = static_cast<int>(which);
    {
        std::lock_guard<std::mutex> guard(State().lock);
        // This refers into the shared state, but the returned copy is made before the guard lets
        // go.
        const std::string& forced = State().folderOverride[index];
        if (!forced.empty()) return forced;
        if (State().realFolderKnown[index]) return State().realFolder[index];
    }
    // Asked without the lock, so a slow shell call holds no other thread up. Two threads may get
    // here for the same folder; each then stores its own answer, the later one staying.
    std::string real = RealFolder(which);
    std::lock_guard<std::mutex> guard(State().lock);
    // An empty answer is asked again next time: the shell may not be ready yet.
    if (!real.empty()) {
        State().realFolder[index] = real;
        State().realFolderKnown[index] = true;
    }
    return real;
}

void SetFolderOverride(Folder which, const std::string& path) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().folderOverride[static_cast<int>(which)] = AsFolder(path);
}

bool ShowOpenFile(OPENFILENAMEA& dialog) {
    OpenFileHook hook;
    {
        std::lock_guard<std::mutex> guard(State().lock);
        hook = State().openFile;
    }
    if (hook) return hook(dialog);
    // FALSE stands for a cancelled dialog as well as a failed one; CommDlgExtendedError tells them
    // apart.
    return GetOpenFileNameA(&dialog) != FALSE;
}

void SetOpenFileHook(OpenFileHook hook) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().openFile = std::move(hook);
}

bool ShellOpen(const std::string& target) {
    ShellOpenHook hook;
    {
        std::lock_guard<std::mutex> guard(State().lock);
        hook = State().shellOpen;
    }
    if (hook) return hook(target);
    HINSTANCE result = ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // The returned HINSTANCE is only a status number: above 32 means success, while 2 (file not
    // found) gives false.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void SetShellOpenHook(ShellOpenHook hook) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().shellOpen = std::move(hook);
}

}  // namespace fw
