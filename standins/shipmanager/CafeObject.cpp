/*
 * Publishes an automation object in the running-object table and answers calls on it from a
 * CafeState. A client fetches the application object by its class, asks it for the screen object,
 * and on that reads fields or clears the shipment. Names are not resolved, so clients must call
 * Invoke with the numeric dispatch ids. All objects refer to the same CafeState without owning it;
 * it must outlive each of them, including those a client still holds.
 */
#include "standins/shipmanager/CafeObject.h"

#include <oleauto.h>

namespace shipmanager {

namespace {

const CLSID kCafeClass = {0x221FB6F4, 0x2A3E, 0x4587, {0x8F, 0x3A, 0x38, 0x19, 0x7F, 0x00, 0x03, 0x95}};
const DISPID kScreenObject = 0x68030004;
const DISPID kClearShipment = 0x60030002;
const DISPID kFieldValue = 0x60030004;

// The length -1 makes the conversion include the terminating NUL, hence one extra place in the
// buffer and one less in the result: "12" needs 3, reports 3 and is cut to 2.
std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
    return wide;
}

// Keeps the low byte of each character, which is enough for field numbers in digits. A null BSTR
// gives an empty string.
std::string Narrow(BSTR text) {
    std::string narrow;
    for (UINT i = 0; text && i < SysStringLen(text); ++i) narrow += static_cast<char>(text[i]);
    return narrow;
}

// The caller takes over both strings and frees them, as COM prescribes for EXCEPINFO. A caller
// that passes none still gets DISP_E_EXCEPTION.
HRESULT Raise(EXCEPINFO* exception, const std::string& description) {
    if (exception) {
        ZeroMemory(exception, sizeof *exception);
        exception->bstrSource = SysAllocString(L"Ship Manager");
        exception->bstrDescription = SysAllocString(Wide(description).c_str());
        exception->scode = E_FAIL;
    }
    return DISP_E_EXCEPTION;
}

// One dispatch object of the automation object: the application or its screen.
class CafeDispatchObject : public IDispatch {
public:
    CafeDispatchObject(CafeState& state, bool screen) : m_state(state), m_screen(screen) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* parameters, VARIANT* result,
                                     EXCEPINFO* exception, UINT*) override {
        const UINT count = parameters ? parameters->cArgs : 0;
        // The kind is a bit mask, so a get combined with a method call is accepted too.
        if (!m_screen && id == kScreenObject && (kind & DISPATCH_PROPERTYGET) && count == 0) {
            // Logged ahead of the failure switches, so refused attempts also show in the log.
            Log("cafe-screen");
            if (m_state.screenFails) return Raise(exception, "The shipment screen is not open.");
            if (!result) return E_POINTER;
            V_VT(result) = VT_DISPATCH;
            // The new object starts with one reference, which passes to the caller; a further
            // AddRef would leak it.
            V_DISPATCH(result) = new CafeDispatchObject(m_state, true);
            return S_OK;
        }
        if (m_screen && id == kFieldValue && (kind & DISPATCH_METHOD)) {
            // Arguments arrive last first: the number as text, then the integer 1.
            if (count != 2 || V_VT(&parameters->rgvarg[1]) != VT_BSTR || V_VT(&parameters->rgvarg[0]) != VT_I4 ||
                V_I4(&parameters->rgvarg[0]) != 1)
                return DISP_E_TYPEMISMATCH;
            const std::string field = Narrow(V_BSTR(&parameters->rgvarg[1]));
            Log("cafe-get " + field);
            // Tested before objectField: a field named in both raises the exception.
            if (field == m_state.failingField) return Raise(exception, "Field " + field + " could not be read.");
            if (!result) return E_POINTER;
            if (field == m_state.objectField) {
                V_VT(result) = VT_DISPATCH;
                V_DISPATCH(result) = new CafeDispatchObject(m_state, true);
                return S_OK;
            }
            // A field without a value answers empty text, not an error.
            auto value = m_state.values.find(field);
            V_VT(result) = VT_BSTR;
            V_BSTR(result) = SysAllocString(Wide(value == m_state.values.end() ? "" : value->second).c_str());
            return S_OK;
        }
        if (m_screen && id == kClearShipment && (kind & DISPATCH_METHOD)) {
            if (count != 1 || V_VT(&parameters->rgvarg[0]) != VT_I4 || V_I4(&parameters->rgvarg[0]) != 1)
                return DISP_E_TYPEMISMATCH;
            Log("cafe-clear");
            // Fails before the callback runs, so the shipment and its values stay as they were.
            if (m_state.clearFails) return Raise(exception, "The shipment could not be cleared.");
            if (m_state.clear) m_state.clear();
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    // Private, so that objects live on the heap and end only through Release.
    virtual ~CafeDispatchObject() = default;
    void Log(const std::string& line) {
        if (m_state.log) m_state.log(line);
    }

    LONG m_references = 1;
    CafeState& m_state;
    bool m_screen;
};

}  // namespace

// A second call while registered changes nothing and succeeds. The strong registration keeps the
// object alive after the local Release; if registering failed, that Release deletes it.
bool CafeRegistration::Register() {
    if (m_cookie) return true;
    CafeDispatchObject* application = new CafeDispatchObject(m_state, false);
    const HRESULT hr = RegisterActiveObject(application, kCafeClass, ACTIVEOBJECT_STRONG, &m_cookie);
    application->Release();  // the table keeps its own reference
    if (FAILED(hr)) m_cookie = 0;
    return SUCCEEDED(hr);
}

// May be called repeatedly, as happens when the destructor follows an explicit call.
void CafeRegistration::Revoke() {
    if (!m_cookie) return;
    RevokeActiveObject(m_cookie, nullptr);
    m_cookie = 0;
}

}  // namespace shipmanager
