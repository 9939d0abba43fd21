/*
 * Drives another program's windows with Win32 messages and simulated keystrokes. Configure parses
 * the settings text, then Start adopts a window that is already open or launches the command line
 * and waits for its window. The handle ends up in m_target, and control access, key scripts, popup
 * waits and menu commands return false or null without it. Controls are looked up in the target's
 * last active popup, or in the target itself, through a cached list of descendants. Stop forgets
 * the target and marks that list as stale, so the next lookup that misses rebuilds it.
 */
#include "connectors/CWYVdevice.h"

#include "connectors/BringForward.h"
#include "connectors/ControlName.h"
#include "connectors/DeviceWaits.h"
#include "connectors/FindTopLevelWindow.h"
#include "connectors/KeyScript.h"
#include "foundation/DebugLog.h"
#include "framework/Seams.h"

#include <shellapi.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace {

// WaitForWindow makes five looks per second of waiting, which holds only while this is 200; change
// the two together.
const DWORD kStartLookMs = 200;
const DWORD kPopupLookMs = 10;
const DWORD kFrontLookMs = 5;

std::string LowerCase(std::string text) {
    // The cast to unsigned char is required: tolower is undefined for negative values, which
    // characters above 127 have when char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Text shorter than the prefix never matches, and an empty prefix matches any text.
bool BeginsNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return text.size() >= n && LowerCase(text.substr(0, n)) == LowerCase(prefix);
}

std::string WindowText(HWND window) {
    // One message for the usual short text; the length is asked only for a longer one.
    char buffer[512];
    // WM_GETTEXT is sent directly because GetWindowText does not fetch the text of a control in
    // another process.
    const LRESULT copied = SendMessageA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    // The count excludes the terminator, so a full buffer reports 511. That may be a cut text, and
    // only a smaller count is accepted as complete.
    if (copied < static_cast<LRESULT>(sizeof buffer) - 1)
        return std::string(buffer, copied > 0 ? static_cast<size_t>(copied) : 0);
    const LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    std::vector<char> whole(static_cast<size_t>(length > 0 ? length : 0) + 1);
    const LRESULT all = SendMessageA(window, WM_GETTEXT, whole.size(), reinterpret_cast<LPARAM>(whole.data()));
    return std::string(whole.data(), static_cast<size_t>(all > 0 ? all : 0));
}

// Every descendant, depth first in the window manager's order of children.
void ListDescendants(HWND parent, bool direct, std::vector<CWYVdevice::IndexedControl>& list) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Only the first level carries the caller's flag; the recursion passes false, which lets
        // FindControlById prefer direct children.
        list.push_back({GetDlgCtrlID(child), child, direct});
        ListDescendants(child, false, list);
    }
}

INPUT KeyInput(unsigned char virtualKey, bool extended, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    // The scan code is only additional information here: without KEYEVENTF_SCANCODE the virtual
    // key decides which key is meant.
    input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

// The events go out in one SendInput call, so no other keyboard input can slip in between them.
// True means that at least one event was inserted.
bool Send(std::vector<INPUT> inputs) {
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) > 0;
}

void ReleaseModifiers() {
    Send({KeyInput(VK_SHIFT, false, true), KeyInput(VK_CONTROL, false, true), KeyInput(VK_MENU, false, true)});
}

// An unknown token comes back unchanged, which ReplaceFolderToken takes as the sign to leave the
// command line alone.
std::string FolderToken(const std::string& token) {
    char buffer[MAX_PATH] = {};
    const std::string lower = LowerCase(token);
    if (lower == "%windir%") {
        GetWindowsDirectoryA(buffer, MAX_PATH);
    } else if (lower == "%sysdir%") {
        GetSystemDirectoryA(buffer, MAX_PATH);
    } else if (lower == "%curdir%") {
        GetCurrentDirectoryA(MAX_PATH, buffer);
    } else if (lower == "%tmpdir%") {
        GetTempPathA(MAX_PATH, buffer);
        size_t length = std::strlen(buffer);
        // Without its closing backslash, unless it is a drive's root.
        if (length > 3 && buffer[length - 1] == '\\') buffer[length - 1] = '\0';
    } else {
        return token;
    }
    return buffer;
}

// A token is recognised only at the very start, but then each occurrence of it is replaced,
// ignoring case. With C:\Windows as the folder, "%windir%\a.exe %WINDIR%\b.txt" becomes
// "C:\Windows\a.exe C:\Windows\b.txt".
std::string ReplaceFolderToken(const std::string& commandLine) {
    if (commandLine.empty() || commandLine[0] != '%') return commandLine;
    const size_t close = commandLine.find('%', 1);
    if (close == std::string::npos) return commandLine;
    const std::string token = commandLine.substr(0, close + 1);
    const std::string folder = FolderToken(token);
    if (folder == token) return commandLine;
    std::string result;
    // The scan walks the original text and builds a separate result, so an inserted folder is not
    // searched for tokens again.
    for (size_t i = 0; i < commandLine.size();) {
        if (commandLine.compare(i, token.size(), token) == 0 ||
            LowerCase(commandLine.substr(i, token.size())) == LowerCase(token)) {
            result += folder;
            i += token.size();
        } else {
            result += commandLine[i++];
        }
    }
    return result;
}

}  // namespace

CWYVdevice::CWYVdevice() = default;

CWYVdevice::~CWYVdevice() = default;

bool CWYVdevice::Configure(const std::string& name, const std::string& settings) {
    m_deviceName = name;
    m_settingsText = settings;
    return ParseSettings();
}

// Reads "key=value" lines ending in CR LF. Keys ignore case but must start the line, unknown lines
// are skipped, and a key that is absent leaves its field as it was. "KeyDelay=20" matches index 4
// and sets m_KeyDelay to 20.
bool CWYVdevice::ParseSettings() {
    static const char* const kKeys[] = {"windowtitle=", "titlematchtype=", "autostop=", "commandline=",
                                        "keydelay=",    "startwait=",      "showerrors="};
    size_t start = 0;
    for (;;) {
        const size_t end = m_settingsText.find("\r\n", start);
        if (end == std::string::npos) break;  // a last line without its end is not read
        const std::string line = m_settingsText.substr(start, end - start);
        start = end + 2;
        // The index found here selects the case below, so the key list, the count 7 and the case
        // numbers must change together.
        for (int k = 0; k < 7; ++k) {
            if (!BeginsNoCase(line, kKeys[k])) continue;
            const std::string value = line.substr(std::strlen(kKeys[k]));
            const bool isTrue = BeginsNoCase(value, "true");
            switch (k) {
            case 0: m_WindowTitle = value; break;
            case 1:
                m_TitleMatchType = std::atoi(value.c_str());
                // Type 0 looks for the exact title and type 1 goes through FindTopLevelWindow;
                // other numbers fall back to 0. Text that is not a number also gives 0, as atoi
                // does.
                if (m_TitleMatchType != 0 && m_TitleMatchType != 1) m_TitleMatchType = 0;
                break;
            case 2: if (isTrue) m_AutoStop = true; break;
            case 3: m_CommandLine = ReplaceFolderToken(value); break;
            case 4: m_KeyDelay = std::atoi(value.c_str()); break;
            case 5: m_StartWait = std::atoi(value.c_str()); break;
            case 6: if (isTrue) m_ShowErrors = true; break;
            }
            break;
        }
    }
    return true;
}

bool CWYVdevice::Shutdown() {
    Stop();
    m_settingsText.clear();
    m_deviceName.clear();
    return true;
}

// Acts only with autostop on, and then on an adopted window as well as on one that Start launched.
// The close request is posted, so the call does not wait for the program to end.
bool CWYVdevice::CloseTarget() {
    if (m_AutoStop && m_target) {
        Activate();
        PostMessageA(m_target, WM_CLOSE, 0, 0);
    }
    return true;
}

bool CWYVdevice::Open() { return Start(); }

bool CWYVdevice::Start() {
    if (m_target && IsWindow(m_target)) return true;
    // The old handle is dropped first, because WaitForWindow may leave m_target untouched and
    // would then report a destroyed window as found.
    m_target = nullptr;
    // Zero means a single look without sleeping, so a program that is already running is not
    // launched a second time.
    if (WaitForWindow(0)) return true;
    bool started = false;
    // CreateProcess cannot run a shortcut, so a command line ending in "lnk" goes through the
    // shell.
    if (m_CommandLine.size() >= 3 && LowerCase(m_CommandLine.substr(m_CommandLine.size() - 3)) == "lnk") {
        SHELLEXECUTEINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = SEE_MASK_FLAG_NO_UI;
        info.lpFile = m_CommandLine.c_str();
        info.nShow = SW_SHOWNORMAL;
        started = ShellExecuteExA(&info) != FALSE;
    } else if (!m_CommandLine.empty()) {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        // CreateProcess takes a writable buffer, so it gets a copy and m_CommandLine stays
        // unchanged.
        std::string commandLine = m_CommandLine;
        started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                                 nullptr, &startup, &process) != FALSE;
        if (started) {
            // Waits, with no time limit, until the new program is first idle for input, so the
            // timed window search starts after its initialisation. Closing the two handles
            // afterwards does not end the program.
            WaitForInputIdle(process.hProcess, INFINITE);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    if (started) return WaitForWindow(m_StartWait);
    // Reached when the launch failed or when there is no command line to launch.
    ShowError();
    return false;
}

bool CWYVdevice::Stop() {
    // Must come before the handle is cleared, since CloseTarget does nothing without a target.
    CloseTarget();
    m_target = nullptr;
    m_indexFresh = false;
    return true;
}

// The argument works out as seconds: 20 gives 100 looks with 99 sleeps of 200 ms between them,
// about 19.8 s. Zero or less gives one look.
bool CWYVdevice::WaitForWindow(int tries) {
    const int attempts = tries > 0 ? 5 * tries : 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0) Sleep(kStartLookMs);
        HWND found = nullptr;
        if (!m_WindowClass.empty()) {
            found = FindWindowA(m_WindowClass.c_str(), m_WindowTitle.c_str());
            if (found) {
                if (IsWindowVisible(found)) {
                    m_target = found;
                    return true;
                }
                continue;  // the exact window exists but is hidden: this look ends here
            }
            // No window has both the class and the title, so any window of the class is accepted.
            found = FindWindowA(m_WindowClass.c_str(), nullptr);
        } else {
            if (m_WindowTitle.empty()) break;
            found = m_TitleMatchType == 1 ? FindTopLevelWindow(m_WindowTitle, 0, false)
                                          : FindWindowA(nullptr, m_WindowTitle.c_str());
        }
        // A hidden window is remembered but the looks go on, since it may still become visible. If
        // it never does, the method still returns true with that window as the target.
        m_target = found;
        if (found && IsWindowVisible(found)) return true;
    }
    return m_target != nullptr;
}

// Returns what SetFocus reports, the window that had the focus before, or null on failure. Null
// therefore does not prove that the target stayed behind, and SendKeys checks IsTargetInFront
// instead.
HWND CWYVdevice::Activate() {
    if (!m_target) return nullptr;
    if (IsIconic(m_target))
        ShowWindow(m_target, SW_RESTORE);
    else if (IsZoomed(m_target) && !IsWindowVisible(m_target))
        ShowWindow(m_target, SW_SHOWMAXIMIZED);
    HWND popup = PopupOrTarget();
    if (IsBringForwardRefused() || !SetForegroundWindow(popup)) return nullptr;
    return SetFocus(popup);
}

bool CWYVdevice::IsTargetInFront() const {
    HWND front = GetForegroundWindow();
    // GA_ROOTOWNER follows the whole chain of parents and owners, so a dialog opened by one of the
    // target's dialogs counts too.
    return m_target && front && (front == m_target || GetAncestor(front, GA_ROOTOWNER) == m_target);
}

HWND CWYVdevice::PopupOrTarget() const {
    HWND popup = GetLastActivePopup(m_target);
    return popup ? popup : m_target;
}

// An invalid name or a missing target leaves both outputs untouched. Otherwise the kind is filled
// in even if no control is found; the id is too, except for a path, which has an id only once its
// control is found.
HWND CWYVdevice::FindControlByName(const std::string& name, int* id, int* kind) {
    const ControlName parsed = ParseControlName(name);
    if (!parsed.valid || !m_target) return nullptr;
    HWND base = PopupOrTarget();
    HWND control = nullptr;
    if (parsed.byPath) {
        control = FindControlByPath(base, parsed.path);
        if (id && control) *id = GetDlgCtrlID(control);
    } else {
        control = FindControlById(base, parsed.id);
        if (id) *id = parsed.id;
    }
    if (kind) *kind = static_cast<int>(parsed.kind);
    return control;
}

// The base must not be null, because null marks an index that has to be rebuilt. The loop runs at
// most twice, as a rebuild sets m_indexFresh. When an id occurs more than once, the first direct
// child wins, then the first deeper one.
HWND CWYVdevice::FindControlById(HWND base, int id) {
    // Polls read many controls of the same window: its tree is listed once and
    // listed again only when a control is missing from the list or has gone
    // (each step of a walk is a round trip to the window server).
    for (;;) {
        if (m_indexBase != base) {
            m_index.clear();
            ListDescendants(base, true, m_index);
            m_indexBase = base;
            m_indexFresh = true;
        }
        HWND found = nullptr;
        for (const IndexedControl& control : m_index)  // a direct child comes first
            if (control.direct && control.id == id) {
                found = control.window;
                break;
            }
        if (!found)
            for (const IndexedControl& control : m_index)
                if (control.id == id) {
                    found = control.window;
                    break;
                }
        if (found && IsWindow(found)) return found;
        // The list was built since the last Stop, so the miss is final. A control created later is
        // found only after Stop or after a lookup in another base window.
        if (m_indexFresh) return nullptr;
        m_indexBase = nullptr;  // list it again, once per poll
    }
}

HWND CWYVdevice::FindControl(const std::string& path) {
    if (!m_target) return nullptr;
    return FindControlByPath(PopupOrTarget(), path);
}

// False means only that the control was not found. A list without a selection, or a row that
// cannot be read, returns true and leaves the output as it was.
bool CWYVdevice::ReadControl(std::string& output, const std::string& name, int item) {
    int kind = 0;
    HWND control = FindControlByName(name, nullptr, &kind);
    if (!control) return false;
    switch (static_cast<ControlKind>(kind)) {
    case ControlKind::List: {
        // Rows are counted from 1 by the caller and from 0 by the list box, so item 3 reads index
        // 2. Zero or less reads the selected row, and LB_GETCURSEL gives -1 when there is none.
        const LRESULT index = item > 0 ? item - 1 : SendMessageA(control, LB_GETCURSEL, 0, 0);
        if (index < 0) return true;
        const LRESULT length = SendMessageA(control, LB_GETTEXTLEN, index, 0);
        if (length < 0) return true;
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        const LRESULT copied = SendMessageA(control, LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer.data()));
        if (copied >= 0) output.assign(buffer.data(), static_cast<size_t>(copied));
        return true;
    }
    case ControlKind::Check:
        output = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? "checked" : "";
        return true;
    default:
        output = WindowText(control);
        return true;
    }
}

bool CWYVdevice::SetControl(const std::string& name, const char* value) {
    int id = 0, kind = 0;
    HWND control = FindControlByName(name, &id, &kind);
    if (!control) return false;
    HWND parent = GetParent(control);
    const ControlKind controlKind = static_cast<ControlKind>(kind);
    if (controlKind == ControlKind::Button) {
        // The control itself is not clicked; its parent receives the command message that a click
        // would cause.
        const WPARAM command = MAKEWPARAM(id, BN_CLICKED);
        // Posting returns at once. A sent message blocks until the parent has handled it, which
        // for a command that opens a modal dialog means until the dialog closes.
        if (value && LowerCase(value) == "post")
            PostMessageA(parent, WM_COMMAND, command, reinterpret_cast<LPARAM>(control));
        else
            SendMessageA(parent, WM_COMMAND, command, reinterpret_cast<LPARAM>(control));
        return true;
    }
    if (!value) {
        ShowError();
        return false;
    }
    if (controlKind == ControlKind::Check) {
        const bool checked = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
        // "check" in any case ticks the box, and any other value clears it.
        if (LowerCase(value) == "check") {
            if (!checked) SendMessageA(control, BM_SETCHECK, BST_CHECKED, 0);
        } else {
            SendMessageA(control, BM_SETCHECK, BST_UNCHECKED, 0);
        }
        return true;
    }
    if (controlKind == ControlKind::Combo) {
        // CB_FINDSTRING accepts the first entry that begins with the value, ignoring case; -1
        // starts the search at the top.
        const LRESULT index =
            SendMessageA(control, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value));
        if (index != CB_ERR && SendMessageA(control, CB_SETCURSEL, index, 0) != CB_ERR) {
            // CB_SETCURSEL does not notify the parent, so the messages that a user's choice would
            // produce are sent by hand.
            SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
            SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(control));
            return true;
        }
    }
    return SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value)) != FALSE;
}

void CWYVdevice::NoteRefusedScript(const std::string& script, const char* why) {
    m_refusedWindow = m_target;
    const std::string name = !m_deviceName.empty() ? m_deviceName : m_WindowTitle;
    WriteDebugLog("CWYVdevice::SendKeys - the keys \"" + script + "\" were not sent: " + name + " " + why);
}

// The result is that of the last step, not of the whole script. An empty script returns false,
// although the target has been brought forward by then.
bool CWYVdevice::SendKeys(const std::string& script) {
    const HWND focusBefore = Activate();
    // Keys only ever go to the target: wait for it to come forward (a window
    // brought forward becomes the foreground window a moment later), and type
    // nothing when it does not.
    const DWORD frontMs = GetDeviceWaits().frontMs;
    const DWORD start = GetTickCount();
    while (!IsTargetInFront()) {
        // The unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to
        // 0x10 it gives 32 ms.
        if (GetTickCount() - start >= frontMs) {
            NoteRefusedScript(script, "did not come to the front");
            return false;
        }
        Sleep(kFrontLookMs);
    }
    // Modifiers still down from earlier input would change the first keys of the script, so they
    // are released before typing.
    if (focusBefore != m_target) ReleaseModifiers();
    if (script.empty()) return false;

    std::set<unsigned char> held;  // pressed by this script and not yet released
    bool result = false;
    for (const KeyStep& step : ParseKeyScript(script)) {
        if (!IsTargetInFront()) {
            // The operator switched away: stop, and leave no key of ours held down.
            std::vector<INPUT> release;
            for (unsigned char key : held) release.push_back(KeyInput(key, false, true));
            if (!release.empty()) Send(release);
            NoteRefusedScript(script, "left the front while the keys were typed");
            return false;
        }
        // An unknown key name does not stop the script. Its false result survives only if no later
        // step replaces it.
        if (step.type == KeyStep::UnknownName) {
            result = false;
            continue;
        }
        if (step.type == KeyStep::Character) {
            if (step.shift)
                Send({KeyInput(VK_SHIFT, false, false), KeyInput(step.virtualKey, false, false),
                      KeyInput(step.virtualKey, false, true), KeyInput(VK_SHIFT, false, true)});
            else
                Send({KeyInput(step.virtualKey, false, false), KeyInput(step.virtualKey, false, true)});
            result = true;  // text always counts as typed
            if (m_KeyDelay > 0) fw::Pause(static_cast<DWORD>(m_KeyDelay));
            continue;
        }
        const KeyName& key = *step.key;
        // The low bit of GetKeyState is the toggle state of a lock key, while the high bit tells
        // whether it is down.
        const bool capsOn = (GetKeyState(VK_CAPITAL) & 1) != 0;
        const bool numOn = (GetKeyState(VK_NUMLOCK) & 1) != 0;
        const INPUT down = KeyInput(key.virtualKey, key.extended, false);
        const INPUT up = KeyInput(key.virtualKey, key.extended, true);
        switch (key.kind) {
        case KeyKind::Tap: result = Send({down, up}); break;
        case KeyKind::Press:
            result = Send({down});
            held.insert(key.virtualKey);
            break;
        case KeyKind::Release:
            result = Send({up});
            held.erase(key.virtualKey);
            break;
        // Lock keys only toggle, so a tap is sent just when the state differs from the one wanted.
        // If it already matches, nothing is sent and the step's result is false.
        case KeyKind::CapsLockOn: result = !capsOn && Send({down, up}); break;
        case KeyKind::CapsLockOff: result = capsOn && Send({down, up}); break;
        case KeyKind::NumLockOn: result = !numOn && Send({down, up}); break;
        case KeyKind::NumLockOff: result = numOn && Send({down, up}); break;
        }
        if (key.pause && m_KeyDelay > 0) fw::Pause(static_cast<DWORD>(m_KeyDelay));
    }
    return result;
}

bool CWYVdevice::WaitForPopupTitle(const std::string& title, double seconds) {
    if (!m_target) return false;
    // 1.5 seconds give 150 looks, 10 ms apart, after the first one; zero seconds still give that
    // first look.
    const int looks = static_cast<int>(seconds * 1000) / static_cast<int>(kPopupLookMs);
    // The buffer holds just the length of the wanted title, so a longer title is cut and matches
    // by its beginning: "Printing" is read as "Print" when "Print" is wanted.
    std::vector<char> buffer(title.size() + 1);
    for (int count = 0;; ++count) {
        HWND popup = GetLastActivePopup(m_target);
        if (popup && popup != m_target) {
            const int length = GetWindowTextA(popup, buffer.data(), static_cast<int>(buffer.size()));
            if (std::string(buffer.data(), length > 0 ? static_cast<size_t>(length) : 0) == title) {
                // The wait for visibility uses up the same count, so both phases together stay
                // within the time given.
                while (!IsWindowVisible(popup) && count < looks) {
                    Sleep(kPopupLookMs);
                    ++count;
                }
                return IsWindowVisible(popup) != FALSE;
            }
        }
        if (count >= looks) return false;
        Sleep(kPopupLookMs);
    }
}

std::string CWYVdevice::ReadClipboard(int line, int column, int width) {
    std::string text;
    bool read = false;
    if (OpenClipboard(nullptr)) {
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            if (const char* locked = static_cast<const char*>(GlobalLock(data))) {
                // The text is copied while the memory is locked. The clipboard owns the handle, so
                // it is unlocked but not freed.
                text = locked;
                read = true;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    if (!read) {
        ShowError();
        return std::string();
    }
    // Without a line number the whole text is returned, and column and width are ignored.
    if (line <= 0) return text;
    size_t start = 0;
    for (int n = 1; n < line; ++n) {
        start = text.find("\r\n", start);
        if (start == std::string::npos) return std::string();
        start += 2;
    }
    const size_t end = text.find("\r\n", start);
    std::string wanted = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (column < 1 || static_cast<size_t>(column) > wanted.size()) return std::string();
    return wanted.substr(static_cast<size_t>(column - 1), width > 0 ? static_cast<size_t>(width) : 0);
}

// The path names one menu item per level, separated by semicolons, as in "File;Save". A window
// without a menu gives false.
bool CWYVdevice::SelectMenu(const std::string& path) {
    if (!m_target) return false;
    HMENU menu = GetMenu(m_target);
    std::vector<std::string> items;
    for (size_t start = 0;;) {
        const size_t semicolon = path.find(';', start);
        items.push_back(path.substr(start, semicolon == std::string::npos ? std::string::npos : semicolon - start));
        if (semicolon == std::string::npos) break;
        start = semicolon + 1;
    }
    bool posted = false;
    for (size_t level = 0; level < items.size() && menu; ++level) {
        HMENU next = nullptr;
        const int count = GetMenuItemCount(menu);
        for (int i = 0; i < count; ++i) {
            char buffer[256] = {};
            GetMenuStringA(menu, static_cast<UINT>(i), buffer, sizeof buffer, MF_BYPOSITION);
            std::string text;
            // The ampersand marks the access key in a menu text, so "&File" has to be compared as
            // "File".
            for (const char* p = buffer; *p; ++p)
                if (*p != '&') text += *p;
            // Matching by the beginning ignores case and whatever follows the name, such as a
            // shortcut shown after a tab.
            if (!BeginsNoCase(text, items[level].c_str())) continue;
            if (level + 1 == items.size()) {
                PostMessageA(m_target, WM_COMMAND, GetMenuItemID(menu, i), 0);
                posted = true;
            } else {
                next = GetSubMenu(menu, i);
                break;
            }
        }
        // Null here ends the walk, either because no submenu matched or because the last level was
        // handled.
        menu = next;
    }
    return posted;
}

void CWYVdevice::ShowError() {
    if (!m_ShowErrors) return;
    fw::TellOperator(m_errorText.empty() ? "The device could not complete the request." : m_errorText, "Error",
                    MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
}
