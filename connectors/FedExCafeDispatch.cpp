/*
 * Calls the automation object through IDispatch with fixed dispatch ids and turns each outcome
 * into a CafeCallResult. The public calls all go through the private Invoke, which gives
 * GeneralError until a dispatch has been attached. GetScreenObject attaches the returned object to
 * a second CafeDispatch, which then releases it by itself. Invoke frees the exception strings,
 * while the calling method clears its own arguments and result.
 */
#include "connectors/FedExCafeDispatch.h"

#include "foundation/TextEncoding.h"

#include <vector>

const CLSID kCafeObjectClassId = {0x221FB6F4, 0x2A3E, 0x4587, {0x8F, 0x3A, 0x38, 0x19, 0x7F, 0x00, 0x03, 0x95}};

namespace {

const DISPID kGetScreenObject = 0x68030004;
const DISPID kClearShipment = 0x60030002;
const DISPID kGetFieldValue = 0x60030004;

std::string SystemMessage(HRESULT error) {
    char* buffer = nullptr;
    // With ALLOCATE_BUFFER the function stores the address of its own buffer in the pointer, hence
    // the cast and the LocalFree below. IGNORE_INSERTS leaves marks like %1 in the text, as no
    // arguments are supplied for them.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<char*>(&buffer), 0,
                                        nullptr);
    std::string text = length && buffer ? std::string(buffer, length) : std::string();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty()) {
        char code[32];
        // Needs 17 of the 32 characters: 8 for "Error 0x", 8 hex digits and the terminating null.
        wsprintfA(code, "Error 0x%08lX", static_cast<unsigned long>(error));
        text = code;
    }
    return text;
}

// Picks the most specific message there is: the server's own description, else the system text for
// its scode, else that for the HRESULT.
CafeCallResult ComError(HRESULT error, EXCEPINFO& exception) {
    // A server may put off filling in the exception until asked, so this must run before the
    // description or scode is read.
    if (error == DISP_E_EXCEPTION && exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
    CafeCallResult result;
    result.kind = CafeCallResult::ComError;
    if (error == DISP_E_EXCEPTION && exception.bstrDescription)
        result.message = Narrow(exception.bstrDescription, SysStringLen(exception.bstrDescription));
    else
        result.message = SystemMessage(error == DISP_E_EXCEPTION && FAILED(exception.scode) ? exception.scode : error);
    return result;
}

}  // namespace

// Adds no reference: the caller gives up the one it holds and must not release it afterwards. The
// dispatch held before is released first.
void CafeDispatch::AttachDispatch(IDispatch* dispatch) {
    ReleaseDispatch();
    m_dispatch = dispatch;
}

void CafeDispatch::ReleaseDispatch() {
    if (m_dispatch) m_dispatch->Release();
    m_dispatch = nullptr;
}

CafeCallResult CafeDispatch::Invoke(DISPID id, WORD kind, VARIANT* arguments, UINT count, VARIANT* result) {
    if (!m_dispatch) {
        CafeCallResult failed;
        failed.kind = CafeCallResult::GeneralError;
        return failed;
    }
    // The arguments are positional, so there are no named ids. They still belong to the caller
    // after the call.
    DISPPARAMS parameters = {arguments, nullptr, count, 0};
    EXCEPINFO exception = {};
    const HRESULT hr = m_dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, result, &exception,
                                          nullptr);
    CafeCallResult outcome;
    if (FAILED(hr)) outcome = ComError(hr, exception);
    // Freed only after ComError has copied the description. Strings the server left unset are null
    // from the zeroed structure, which SysFreeString ignores.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return outcome;
}

CafeCallResult CafeDispatch::GetScreenObject(CafeDispatch& screen) {
    VARIANT result;
    VariantInit(&result);
    CafeCallResult outcome = Invoke(kGetScreenObject, DISPATCH_PROPERTYGET, nullptr, 0, &result);
    if (!outcome.Failed()) {
        if (V_VT(&result) == VT_DISPATCH && V_DISPATCH(&result)) {
            screen.AttachDispatch(V_DISPATCH(&result));
            V_VT(&result) = VT_EMPTY;  // the reference now belongs to `screen`
        } else {
            outcome.kind = CafeCallResult::GeneralError;
        }
    }
    VariantClear(&result);
    return outcome;
}

// `value` is written only on success and otherwise keeps what it held.
CafeCallResult CafeDispatch::GetFieldValue(const std::string& fieldNumber, int flag, std::string& value) {
    // Arguments travel last first.
    VARIANT arguments[2];
    V_VT(&arguments[0]) = VT_I4;
    V_I4(&arguments[0]) = flag;
    // The length -1 includes the terminating null, so "123" needs 4 characters. If the conversion
    // fails, the vector keeps its single zero and an empty text is sent.
    const int wide = MultiByteToWideChar(CP_ACP, 0, fieldNumber.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> text(static_cast<size_t>(wide > 0 ? wide : 1));
    MultiByteToWideChar(CP_ACP, 0, fieldNumber.c_str(), -1, text.data(), wide);
    V_VT(&arguments[1]) = VT_BSTR;
    V_BSTR(&arguments[1]) = SysAllocString(text.data());
    VARIANT result;
    VariantInit(&result);
    CafeCallResult outcome = Invoke(kGetFieldValue, DISPATCH_METHOD, arguments, 2, &result);
    if (!outcome.Failed()) {
        // A result that does not read as text is no value.
        if (V_VT(&result) != VT_BSTR && FAILED(VariantChangeType(&result, &result, 0, VT_BSTR)))
            outcome.kind = CafeCallResult::GeneralError;
        else
            value = Narrow(V_BSTR(&result), SysStringLen(V_BSTR(&result)));
    }
    VariantClear(&result);
    // Frees the string allocated above. The other argument is a plain integer and owns nothing.
    VariantClear(&arguments[1]);
    return outcome;
}

// A null result pointer tells the server that no return value is wanted, so only success or
// failure comes back.
CafeCallResult CafeDispatch::ClearShipment(int flag) {
    VARIANT argument;
    V_VT(&argument) = VT_I4;
    V_I4(&argument) = flag;
    return Invoke(kClearShipment, DISPATCH_METHOD, &argument, 1, nullptr);
}
