/*
 * Answers accessibility queries about a window with small reference-counted COM objects.
 * AnswerGetObject hands out a window object; its fourth child is the client object of the same
 * window, and from there each child window appears as another client object. Names, child counts
 * and check states are asked from the live window on every call, so the objects keep no copy that
 * could go stale.
 */
#include "standins/carrierkit/KitAccessible.h"

#include <oleacc.h>

#include <string>
#include <vector>

namespace carrierkit {

namespace {

const long kWindowChildren = 7;  // system menu, title bar, menu bar, client, two scroll bars, size grip
const long kClientChild = 4;     // child id of the client object

// Lists direct children only, from the top of the Z order down. Child ids are positions in this
// list, so they can shift when windows are created, destroyed or restacked between calls.
std::vector<HWND> ChildWindows(HWND window) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// A caller means the object itself by child id 0; an empty variant or a VT_ERROR one, the form of
// an omitted argument, is taken the same way.
bool IsSelf(const VARIANT& child) {
    return V_VT(&child) == VT_EMPTY || V_VT(&child) == VT_ERROR || (V_VT(&child) == VT_I4 && V_I4(&child) == 0);
}

// The class is tested first because BM_GETCHECK has its meaning only for buttons; another class
// could use that message number for something else.
bool IsCheckedButton(HWND window) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    return lstrcmpiA(name, "Button") == 0 && SendMessageA(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// One class plays both roles, and m_client tells them apart: false for the window object, true for
// the client object.
class Accessible : public IAccessible {
public:
    Accessible(HWND window, bool client) : m_window(window), m_client(client) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        // IAccessible derives from IDispatch, and that from IUnknown, so one pointer answers for
        // the three interfaces.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the members are gone after the delete.
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    // Late binding is not offered: the type and name lookups and Invoke are refused, so clients
    // must call the IAccessible methods directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        *parent = nullptr;
        // No parent is reported, so a client can walk down from an object but not up.
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        *count = m_client ? static_cast<long>(ChildWindows(m_window).size()) : kWindowChildren;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        *out = nullptr;
        if (V_VT(&child) != VT_I4) return E_INVALIDARG;
        const long id = V_I4(&child);
        if (!m_client) {
            if (id < 1 || id > kWindowChildren) return E_INVALIDARG;
            // Of the ids 1 to 7 only 4 yields an object; 1 to 3 and 5 to 7 end here, while 0 and 8
            // were refused above.
            if (id != kClientChild) return S_FALSE;  // a simple element, no object
            *out = new Accessible(m_window, true);
            return S_OK;
        }
        const std::vector<HWND> children = ChildWindows(m_window);
        // With three child windows, ids 1 to 3 map to indexes 0 to 2. The child is wrapped
        // directly as a client object, so no window object stands between the levels. Its first
        // reference passes to the caller.
        if (id < 1 || id > static_cast<long>(children.size())) return E_INVALIDARG;
        *out = new Accessible(children[static_cast<size_t>(id - 1)], true);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        *name = nullptr;
        // A simple element such as the title bar has no name of its own here; only the object
        // itself can be asked.
        if (!IsSelf(child)) return E_INVALIDARG;
        const int length = GetWindowTextLengthW(m_window);
        // The extra element holds the terminating zero and keeps text[0] valid when the window has
        // no text.
        std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
        GetWindowTextW(m_window, text.data(), length + 1);
        if (text[0] == 0) return S_FALSE;
        *name = SysAllocString(text.data());
        return S_OK;
    }
    // Like the other properties that answer S_FALSE, this clears its output first, so the caller
    // never reads an uninitialised pointer.
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override {
        *value = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* text) override {
        *text = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child)) return E_INVALIDARG;
        V_VT(role) = VT_I4;
        V_I4(role) = m_client ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_WINDOW;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!IsSelf(child)) return E_INVALIDARG;
        V_VT(state) = VT_I4;
        // Only the client object reports a check; the window object of the same button gives 0.
        V_I4(state) = m_client && IsCheckedButton(m_window) ? STATE_SYSTEM_CHECKED : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override {
        *help = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        *file = nullptr;
        *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
        *shortcut = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        V_VT(focus) = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        V_VT(selection) = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* action) override {
        *action = nullptr;
        return S_FALSE;
    }
    // The objects are for reading only: selecting, moving, pressing or renaming through them is
    // refused.
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accLocation(long*, long*, long*, long*, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
        // The variant is set even though the call fails, so a caller that clears it finds a valid
        // type.
        V_VT(end) = VT_EMPTY;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long, long, VARIANT* child) override {
        V_VT(child) = VT_EMPTY;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so code outside the class cannot delete an object or place one on the stack; its
    // life ends in Release.
    virtual ~Accessible() = default;

    // A new object already counts its creator's reference, which the creator must release or pass
    // on.
    LONG m_references = 1;
    // Borrowed: the object neither destroys the window nor keeps it alive.
    HWND m_window;
    bool m_client;
};

}  // namespace

LRESULT AnswerGetObject(HWND window, WPARAM flags, LPARAM objectId) {
    // Object ids are 32-bit values, so the upper half of a 64-bit LPARAM is cut off before
    // comparing.
    if (static_cast<LONG>(objectId) != OBJID_WINDOW) return 0;
    Accessible* object = new Accessible(window, false);
    const LRESULT result = LresultFromObject(IID_IAccessible, flags, object);
    // Gives up the creator's reference; LresultFromObject takes what it needs for the client, so
    // without this call the object would never be freed.
    object->Release();
    return result;
}

}  // namespace carrierkit
