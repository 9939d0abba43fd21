#include "framework/Dialog.h"

#include "framework/OwnControl.h"
#include "framework/Seams.h"

#include <commctrl.h>

#include <map>
#include <mutex>

namespace fw {
namespace {

// The forms by their window, kept in the process rather than as a window
// property: every queued message asks, and under Wine a property read is a
// server round trip. A form leaves the map at WM_NCDESTROY or when destroyed.
std::mutex g_formsLock;
std::map<HWND, Dialog*>& Forms() {
    static auto* forms = new std::map<HWND, Dialog*>;  // never destroyed: windows may outlive statics
    return *forms;
}
void SetForm(HWND window, Dialog* dialog) {
    std::lock_guard<std::mutex> guard(g_formsLock);
    if (dialog)
        Forms()[window] = dialog;
    else
        Forms().erase(window);
}
Dialog* FormOf(HWND window) {
    std::lock_guard<std::mutex> guard(g_formsLock);
    const auto form = Forms().find(window);
    return form == Forms().end() ? nullptr : form->second;
}

// One filter hook per thread that makes forms; the system's dialog loop and
// IsDialogMessage call it with MSGF_DIALOGBOX for every queued message.
struct MessageFilter {
    HHOOK hook = nullptr;
    ~MessageFilter() {
        if (hook) UnhookWindowsHookEx(hook);
    }
};
thread_local MessageFilter t_filter;

LRESULT CALLBACK FilterProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX && lParam && Dialog::PreTranslate(*reinterpret_cast<MSG*>(lParam))) return 1;
    return CallNextHookEx(t_filter.hook, code, wParam, lParam);
}

void InstallMessageFilter() {
    if (!t_filter.hook) t_filter.hook = SetWindowsHookExA(WH_MSGFILTER, FilterProc, nullptr, GetCurrentThreadId());
}

}  // namespace

void InitControls() {
    static std::once_flag once;
    std::call_once(once, [] {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES |
                                                              ICC_TAB_CLASSES | ICC_BAR_CLASSES |
                                                              ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
    });
}

Dialog::Dialog(int templateId, HWND parent, HINSTANCE instance)
    : m_templateId(templateId), m_parent(parent), m_instance(instance ? instance : GetModuleHandleA(nullptr)) {}

Dialog::~Dialog() {
    if (m_hwnd && ::IsWindow(m_hwnd)) {
        // The derived part is gone already: let the procedure no longer reach us.
        SetWindowLongPtrA(m_hwnd, DWLP_USER, 0);
        SetForm(m_hwnd, nullptr);
        if (!m_modal) DestroyWindow(m_hwnd);
    }
}

Dialog* Dialog::FromWindow(HWND window) {
    for (HWND w = window; w; w = (GetWindowLongA(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr) {
        if (Dialog* dialog = FormOf(w)) return dialog;
    }
    return nullptr;
}

bool Dialog::PreTranslate(MSG& message) {
    // The nearest form first, then each form that holds it (a page in a sheet).
    for (Dialog* dialog = FromWindow(message.hwnd); dialog;) {
        if (dialog->PreTranslateMessage(message)) return true;
        HWND outer = (GetWindowLongA(dialog->m_hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(dialog->m_hwnd) : nullptr;
        dialog = FromWindow(outer);
    }
    return false;
}

INT_PTR Dialog::DoModal() {
    BeforeModal();
    InitControls();
    InstallMessageFilter();
    m_modal = true;
    m_result = DialogBoxParamA(m_instance, MAKEINTRESOURCEA(m_templateId), m_parent, DialogProc,
                               reinterpret_cast<LPARAM>(this));
    return m_result;
}

bool Dialog::Create() {
    InitControls();
    InstallMessageFilter();
    m_modal = false;
    HWND created = CreateDialogParamA(m_instance, MAKEINTRESOURCEA(m_templateId), m_parent, DialogProc,
                                      reinterpret_cast<LPARAM>(this));
    return created != nullptr;
}

void Dialog::EndDialog(INT_PTR result) {
    m_result = result;
    if (!m_hwnd) return;
    if (m_modal)
        ::EndDialog(m_hwnd, result);
    else
        DestroyWindow(m_hwnd);
}

INT_PTR CALLBACK Dialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<Dialog*>(lParam);
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        SetForm(hwnd, dialog);
        MarkOwnWindow(hwnd);
        dialog->m_hwnd = hwnd;
        return dialog->OnInitDialog() ? TRUE : FALSE;
    }
    auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    if (!dialog) return FALSE;  // messages before WM_INITDIALOG get default handling
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        SetForm(hwnd, nullptr);
        MarkOwnWindow(hwnd, false);
        dialog->m_hwnd = nullptr;
        return FALSE;
    }
    return dialog->Route(message, wParam, lParam);
}

INT_PTR Dialog::Route(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        LRESULT reflected = 0;
        if (lParam && ReflectToOwnControl(reinterpret_cast<HWND>(lParam), message, wParam, lParam, reflected))
            return TRUE;
        int id = LOWORD(wParam);
        if (OnCommand(id, HIWORD(wParam), reinterpret_cast<HWND>(lParam))) return TRUE;
        if (id == IDOK)
            OnOK();
        else if (id == IDCANCEL)
            OnCancel();
        else
            return FALSE;
        return TRUE;
    }
    case WM_NOTIFY: {
        LRESULT result = 0;
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!header || !OnNotify(static_cast<int>(wParam), *header, result)) return FALSE;
        return Answer(message, result);
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        LRESULT reflected = 0;
        if (item && item->CtlType != ODT_MENU &&
            ReflectToOwnControl(item->hwndItem, message, wParam, lParam, reflected))
            return TRUE;
        bool handled = false;
        LRESULT result = OnMessage(message, wParam, lParam, handled);
        return handled ? Answer(message, result) : FALSE;
    }
    case WM_TIMER:
        OnTimer(wParam);
        return TRUE;
    case WM_CLOSE:
        OnClose();
        return TRUE;
    case WM_DESTROY:
        OnDestroy();
        return FALSE;
    default: {
        bool handled = false;
        LRESULT result = OnMessage(message, wParam, lParam, handled);
        return handled ? Answer(message, result) : FALSE;
    }
    }
}

// A few messages take their answer straight from the dialog procedure; the
// rest through DWLP_MSGRESULT.
INT_PTR Dialog::Answer(UINT message, LRESULT result) {
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return static_cast<INT_PTR>(result);
    default:
        // Read in the process; a write is a server round trip under Wine.
        if (m_hwnd && GetWindowLongPtrA(m_hwnd, DWLP_MSGRESULT) != result)
            SetWindowLongPtrA(m_hwnd, DWLP_MSGRESULT, result);
        return TRUE;
    }
}

}  // namespace fw
