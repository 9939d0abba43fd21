/*
 * Builds real windows from a layout, runs their message loop and writes what reaches them to the
 * event file. Start loads the layout, creates and checks the main window and logs "ready"; Run
 * then takes messages until the main window is destroyed or a popup cannot be built. Windows of
 * the program's own classes go through Handle, while controls with a field are subclassed and pass
 * ControlProc first. The field map ties both together: it holds a field's value while its popup is
 * closed and its control while it is open. Messages reach the object through one global pointer,
 * so one StandIn at a time can be served.
 */
#include "standins/carrierkit/StandIn.h"

#include "standins/carrierkit/KitAccessible.h"

#include <ole2.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace carrierkit {

namespace {

// The window procedures are static and get no object from Windows; this is how they find theirs.
// The constructor sets it and the destructor clears it.
StandIn* g_standIn = nullptr;
const char kPopupClass[] = "KitPopup";
const char kPanelClass[] = "KitPanel";
const char kMaskClass[] = "KitMaskedEdit";

// What a layout's kind becomes: the window class and the styles that Build adds to WS_CHILD and
// WS_VISIBLE.
struct KindClass {
    const char* kind;
    const char* className;
    DWORD style;
};
const KindClass kKinds[] = {
    {"edit", "EDIT", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
    {"static", "STATIC", 0},
    {"button", "BUTTON", BS_PUSHBUTTON | WS_TABSTOP},
    {"check", "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP},
    {"combo", "COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP},
    {"list", "LISTBOX", WS_BORDER | LBS_NOTIFY},
    {"mask", kMaskClass, WS_BORDER},
    {"panel", kPanelClass, 0},
};

// Null for a kind that the table lacks, which makes Build fail.
const KindClass* KindFor(const std::string& kind) {
    for (const KindClass& k : kKinds)
        if (kind == k.kind) return &k;
    return nullptr;
}

std::string TextOf(HWND window) {
    const int length = GetWindowTextLengthA(window);
    // One more than the length, for the terminating zero that GetWindowTextA writes.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    GetWindowTextA(window, buffer.data(), length + 1);
    return buffer.data();
}

}  // namespace

// The names used in the event file and compared with the argument of "steal". VK_F5 is 0x74 and
// VK_F1 is 0x70, so it becomes "F5"; digits and letters have their ASCII codes as key codes. A key
// without a name here, such as 0x25, becomes "VK_25".
std::string KeyName(unsigned vk) {
    if (vk >= VK_F1 && vk <= VK_F24) return "F" + std::to_string(vk - VK_F1 + 1);
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, static_cast<char>(vk));
    static const struct {
        unsigned vk;
        const char* name;
    } kNames[] = {{VK_RETURN, "ENTER"}, {VK_TAB, "TAB"},        {VK_ESCAPE, "ESC"},   {VK_SHIFT, "SHIFT"},
                  {VK_CONTROL, "CTRL"}, {VK_MENU, "ALT"},       {VK_SPACE, "SPACE"},  {VK_OEM_PERIOD, "PERIOD"},
                  {VK_OEM_MINUS, "MINUS"}, {VK_BACK, "BACKSPACE"}, {VK_DELETE, "DELETE"}};
    for (const auto& k : kNames)
        if (k.vk == vk) return k.name;
    char text[16];
    std::snprintf(text, sizeof text, "VK_%02X", vk);
    return text;
}

StandIn::StandIn() { g_standIn = this; }

StandIn::~StandIn() { g_standIn = nullptr; }

std::string StandIn::Option(int argc, char** argv, const char* name) {
    // The name must have an argument after it, so an option at the very end counts as absent. The
    // first match wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    return std::string();
}

bool StandIn::HasFlag(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

void StandIn::Log(const std::string& line) {
    if (m_eventsPath.empty()) return;
    // Opening and closing the file for each line lets another process read the line at once, and
    // lets it delete the file between two lines: the next one creates it again.
    if (FILE* file = std::fopen(m_eventsPath.c_str(), "ab")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

bool StandIn::Start(int argc, char** argv) {
    // Read before the layout, so that a layout error can already be logged.
    m_eventsPath = Option(argc, argv, "--events");
    // Accessible objects travel to other processes through COM.
    OleInitialize(nullptr);
    std::string error;
    if (!LoadLayout(Option(argc, argv, "--layout"), m_layout, error)) {
        Log("layout-error " + error);
        return false;
    }
    // A popup's fields can be filled while it is closed; it shows them when it opens.
    for (const WindowShape& popup : m_layout.popups)
        for (const ControlShape& control : popup.controls)
            if (!control.field.empty()) {
                // An entry without a window lets SetField accept the name before the popup has
                // ever been opened. Build finds the entry later and keeps its value instead of the
                // layout's text.
                Field& field = m_fields[control.field];
                field.kind = control.kind;
                field.value = control.text;
            }
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    // All four classes share WindowProc, so popups, panels and masks without a field reach Handle
    // just as the main window does.
    for (const char* name : {m_layout.main.className.c_str(), kPopupClass, kPanelClass, kMaskClass}) {
        windowClass.lpszClassName = name;
        RegisterClassA(&windowClass);
    }
    m_main = CreateWindowExA(0, m_layout.main.className.c_str(), m_layout.main.title.c_str(),
                             WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 60, 60, m_layout.main.width,
                             m_layout.main.height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!m_main || !Build(m_main, m_layout.main) || !CheckPaths(m_main, m_layout.main)) return false;
    ShowWindow(m_main, SW_SHOW);
    SetForegroundWindow(m_main);
    // The hook runs before "ready" is logged, so whoever waits for that line finds its work done.
    if (!OnReady()) return false;
    Log("ready");
    return true;
}

// Creates the controls of one window and ties those with a field to their entry in m_fields. It
// stops at the first unknown kind or failed creation and leaves the controls made so far in place.
bool StandIn::Build(HWND window, const WindowShape& shape) {
    std::map<std::vector<int>, HWND> created;
    int row = 0;
    for (const ControlShape& control : CompleteTree(shape.controls)) {
        const KindClass* kind = KindFor(control.kind);
        if (!kind) {
            Log("layout-error kind " + control.kind);
            return false;
        }
        // The path without its last number names the parent: 1;2 for 1;2;3, and nothing for a
        // top-level control. CompleteTree puts parents first, so the lookup below finds a window
        // that already exists.
        std::vector<int> parentPath(control.path.begin(), control.path.end() - 1);
        HWND parent = parentPath.empty() ? window : created[parentPath];
        // Top-level controls stack downwards; nested ones fill their panel.
        const bool top = parentPath.empty();
        RECT area = {};
        GetClientRect(parent, &area);
        // The first top-level control lies at 4, the next at 26, then 48; with a height of 20 that
        // leaves 2 pixels between them.
        const int y = top ? 4 + 22 * row++ : 0;
        // A field's text comes from its value; a check box shows its field's name.
        const std::string text = control.field.empty() || control.kind == "button" ? control.text
                                 : control.kind != "check"                         ? std::string()
                                 : control.caption.empty()                         ? control.field
                                                                                   : control.caption;
        // Windows puts a new child window behind its existing siblings, so the creation order is
        // the order in which CheckPaths and others walk them.
        HWND child = CreateWindowExA(0, kind->className, text.c_str(), WS_CHILD | WS_VISIBLE | kind->style, top ? 4 : 0,
                                     y, top ? 300 : area.right, top ? 20 : area.bottom, parent,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)),
                                     GetModuleHandleA(nullptr), nullptr);
        if (!child) {
            Log("layout-error create " + PathText(control.path));
            return false;
        }
        created[control.path] = child;
        if (!control.field.empty()) {
            // A known field keeps its value: it was set while the popup was closed, or kept by
            // ClosePopup. Only a new one takes the layout's text.
            const bool known = m_fields.count(control.field) != 0;
            Field& field = m_fields[control.field];
            if (!known) field.value = control.text;
            field.window = child;
            field.kind = control.kind;
            m_fieldOfWindow[child] = control.field;
            const LONG_PTR original = SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc));
            // Must be stored before SetField sends anything to the control: without an entry
            // ControlProc falls back to DefWindowProcA and the control's own class would not see
            // the message.
            m_controlProcs[child] = reinterpret_cast<WNDPROC>(original);
            SetField(control.field, field.value);
        }
    }
    return true;
}

bool StandIn::CheckPaths(HWND window, const WindowShape& shape) {
    // Our own walk, so that the layout is known to hold before any connector reads it.
    for (const ControlShape& control : shape.controls) {
        HWND current = window;
        for (int position : control.path) {
            HWND child = GetWindow(current, GW_CHILD);
            // GW_CHILD is already position 1, so position 3 takes two steps further. Running out
            // of siblings leaves null, which ends the walk and fails the check.
            for (int n = 1; n < position && child; ++n) child = GetWindow(child, GW_HWNDNEXT);
            current = child;
            if (!current) break;
        }
        // Reaching some window is not enough; its id must be the one in the layout.
        if (!current || GetDlgCtrlID(current) != control.id) {
            Log("layout-error path " + PathText(control.path) + " of " + (shape.name.empty() ? "main" : shape.name));
            m_exitCode = 3;
            return false;
        }
    }
    return true;
}

// Answers "?" for other windows, such as a panel that receives the click of a button inside it.
std::string StandIn::NameOf(HWND window) const {
    if (window == m_main) return "main";
    for (const auto& popup : m_popups)
        if (popup.second == window) return popup.first;
    return "?";
}

// Stores the value first and then shows it if the control exists. False only for a field that no
// control of the layout has.
bool StandIn::SetField(const std::string& name, const std::string& text) {
    auto found = m_fields.find(name);
    if (found == m_fields.end()) return false;
    Field& field = found->second;
    field.value = text;
    if (!field.window || !IsWindow(field.window)) return true;  // shown when its popup opens
    // SendMessageA and SetWindowTextA call ControlProc before they return, so the count is above
    // zero for exactly these messages and they stay out of the log.
    ++m_selfSetting;
    if (field.kind == "check") {
        // Only "" and "0" clear the tick; every other text sets it.
        SendMessageA(field.window, BM_SETCHECK, text.empty() || text == "0" ? BST_UNCHECKED : BST_CHECKED, 0);
    } else if (field.kind == "list") {
        // The value becomes the list's single, selected entry; an empty value leaves the list
        // empty.
        SendMessageA(field.window, LB_RESETCONTENT, 0, 0);
        if (!text.empty()) {
            SendMessageA(field.window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            SendMessageA(field.window, LB_SETCURSEL, 0, 0);
        }
    } else {
        SetWindowTextA(field.window, text.c_str());
    }
    --m_selfSetting;
    return true;
}

std::string StandIn::GetField(const std::string& name) const {
    auto found = m_fields.find(name);
    if (found == m_fields.end()) return std::string();
    const Field& field = found->second;
    // An open control is asked itself, because its content may have changed since SetField stored
    // the value.
    if (!field.window || !IsWindow(field.window)) return field.value;
    if (field.kind == "check") return SendMessageA(field.window, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "";
    return TextOf(field.window);
}

HWND StandIn::Popup(const std::string& name) const {
    auto found = m_popups.find(name);
    return found == m_popups.end() ? nullptr : found->second;
}

// Answers the existing window when the popup is already open, without building or logging again.
// Null for a name that the layout lacks or when creation fails.
HWND StandIn::OpenPopup(const std::string& name) {
    const WindowShape* shape = m_layout.Popup(name);
    if (!shape) return nullptr;
    if (HWND open = Popup(name)) return open;
    // The main window is the owner, which is what lets InFront count the popup as part of the
    // program.
    HWND popup = CreateWindowExA(WS_EX_DLGMODALFRAME, kPopupClass, shape->title.c_str(),
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU, 120, 120, shape->width, shape->height, m_main,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!popup) return nullptr;
    m_popups[name] = popup;
    if (!Build(popup, *shape) || !CheckPaths(popup, *shape)) {
        // Ends Run. CheckPaths has set m_exitCode to 3, but Build leaves it alone, so a 0 is
        // replaced by 3 here.
        PostQuitMessage(m_exitCode ? m_exitCode : 3);
        return nullptr;
    }
    ShowWindow(popup, SW_SHOW);
    SetActiveWindow(popup);
    Log("popup-open " + name);
    return popup;
}

void StandIn::ClosePopup(const std::string& name) {
    HWND popup = Popup(name);
    if (!popup) return;
    // Keep what the popup showed for the next time it opens.
    std::vector<HWND> controls;
    for (auto& field : m_fields)
        if (field.second.window && GetAncestor(field.second.window, GA_ROOT) == popup) {
            // Read while the control still exists and before its handle is cleared, since GetField
            // falls back to the old stored value without a window.
            field.second.value = GetField(field.first);
            controls.push_back(field.second.window);
            field.second.window = nullptr;
        }
    m_popups.erase(name);
    DestroyWindow(popup);
    // Only after DestroyWindow: the controls still receive messages while they are destroyed, and
    // ControlProc needs their original procedures for those.
    for (HWND control : controls) {
        m_fieldOfWindow.erase(control);
        m_controlProcs.erase(control);
    }
    Log("popup-close " + name);
}

void StandIn::StealFront() {
    // As if the operator had switched to another program: a window that this
    // program does not own comes to the front.
    m_stealKey.clear();
    HWND other = CreateWindowExA(0, kPopupClass, "Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 300,
                                 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(other);
    Log("stolen");
}

bool StandIn::InFront() const {
    HWND front = GetForegroundWindow();
    // GA_ROOTOWNER follows owners too, so a popup leads to the main window. The window from
    // StealFront has no owner and leads to itself, which counts as behind.
    return front && (front == m_main || GetAncestor(front, GA_ROOTOWNER) == m_main);
}

bool StandIn::RunCommand(const std::string& command) {
    const size_t blank = command.find(' ');
    // Without a blank the position is npos and the whole command is the verb.
    const std::string verb = command.substr(0, blank);
    const std::string argument = blank == std::string::npos ? std::string() : command.substr(blank + 1);
    if (verb == "set") {
        // Split at the first "=", so "set A=x=y z" stores "x=y z" in A. Without any "=" the
        // command fails.
        const size_t equals = argument.find('=');
        return equals != std::string::npos && SetField(argument.substr(0, equals), argument.substr(equals + 1));
    }
    if (verb == "open") return OpenPopup(argument) != nullptr;
    if (verb == "close") {
        ClosePopup(argument);
        return true;
    }
    if (verb == "front") return SetForegroundWindow(m_main) != FALSE;
    if (verb == "title") return SetWindowTextA(m_main, argument.c_str()) != FALSE;
    if (verb == "steal") {
        // Only remembered here; Run acts when the key arrives. The argument has to be spelled as
        // KeyName writes it, and an empty one cancels a waiting steal.
        m_stealKey = argument;
        return true;
    }
    return OnCommand(verb, argument);
}

LRESULT CALLBACK StandIn::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Without a StandIn, messages get the default treatment.
    if (g_standIn) return g_standIn->Handle(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK StandIn::ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    StandIn* self = g_standIn;
    auto proc = self->m_controlProcs.find(window);
    WNDPROC original = proc == self->m_controlProcs.end() ? DefWindowProcA : proc->second;
    // Logged before the control handles it. Texts from SetField are left out through
    // m_selfSetting.
    if (message == WM_SETTEXT && !self->m_selfSetting && lParam) {
        auto field = self->m_fieldOfWindow.find(window);
        if (field != self->m_fieldOfWindow.end())
            self->Log("settext " + field->second + " " + reinterpret_cast<const char*>(lParam));
    }
    if (message == WM_CHAR && !self->m_selfSetting) {
        auto field = self->m_fieldOfWindow.find(window);
        if (field != self->m_fieldOfWindow.end())
            self->Log("char " + field->second + " " + std::string(1, static_cast<char>(wParam)));
    }
    if (message == WM_GETOBJECT) {
        // Zero means that there is no answer, and the message goes on to the control.
        if (const LRESULT answer = AnswerGetObject(window, wParam, lParam)) return answer;
    }
    return CallWindowProcA(original, window, message, wParam, lParam);
}

LRESULT StandIn::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COPYDATA: {
        const COPYDATASTRUCT* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (!data || data->dwData != kCommandTag) return FALSE;
        // The length comes from cbData, so the sender needs no terminating zero.
        std::string command(static_cast<const char*>(data->lpData), data->cbData);
        return RunCommand(command) ? TRUE : FALSE;
    }
    case WM_COMMAND: {
        const int code = HIWORD(wParam);
        if (code == BN_CLICKED || code == CBN_SELCHANGE || code == CBN_SELENDOK) {
            const int id = LOWORD(wParam);
            // Check boxes are of the BUTTON class too, so ticking one is logged and passed to
            // OnButton like a push button.
            if (code == BN_CLICKED) {
                Log("button " + NameOf(window) + " " + std::to_string(id));
                OnButton(NameOf(window), id);
            } else {
                Log("combo " + NameOf(window) + " " + std::to_string(id) + " " + std::to_string(code));
            }
        }
        return 0;
    }
    case WM_GETOBJECT:
        if (const LRESULT answer = AnswerGetObject(window, wParam, lParam)) return answer;
        break;
    case WM_TIMER:
        // Makes each timer fire once. Stopping it before the hook lets OnTimer start one with the
        // same id again; the other way round, that new timer would be stopped.
        KillTimer(window, wParam);
        OnTimer(wParam);
        return 0;
    case WM_CLOSE:
        if (window == m_main) {
            DestroyWindow(window);
            return 0;
        }
        // Closing by the title bar takes the same way as the "close" command, so the popup's
        // values are kept.
        ClosePopup(NameOf(window));
        return 0;
    case WM_DESTROY:
        // Popups and panels come through here as well; only the end of the main window ends the
        // program.
        if (window == m_main) PostQuitMessage(m_exitCode);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int StandIn::Run() {
    MSG message;
    // GetMessageA answers 0 for WM_QUIT and -1 for an error, and both end the loop. After WM_QUIT,
    // wParam holds the code given to PostQuitMessage.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
            // Keys are logged as they leave the queue, before the control with the focus gets
            // them. InFront is asked before OnKey or a steal can change the foreground window.
            Log("key " + KeyName(static_cast<unsigned>(message.wParam)) + (InFront() ? " front" : " behind"));
            OnKey(static_cast<unsigned>(message.wParam));
            if (!m_stealKey.empty() && KeyName(static_cast<unsigned>(message.wParam)) == m_stealKey) StealFront();
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace carrierkit
