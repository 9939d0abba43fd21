// FedEx Ship Manager's check boxes and rate read through Active
// Accessibility: the window object, its client object (the fourth child),
// and the client object's own children.
#include "connectors/CFedEx.h"

#include "foundation/DebugLog.h"
#include "foundation/TextEncoding.h"
#include "framework/ComPtr.h"
#include "framework/Format.h"

#include <oleacc.h>

namespace {

// The variant that stands for a left-out optional argument.
VARIANT MissingArgument() {
    // The child argument of the IAccessible properties is optional; left out, the question is
    // about the object itself and not one of its children.
    VARIANT missing;
    VariantInit(&missing);
    V_VT(&missing) = VT_ERROR;
    V_ERROR(&missing) = DISP_E_PARAMNOTFOUND;
    return missing;
}

// The caller owns the returned reference and must release it; the callers here put it into a
// ComPtr at once.
IAccessible* WindowObject(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_WINDOW, IID_IAccessible, reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

// The child at `index` (counting from 0) when exactly one object is had.
IAccessible* ChildObject(IAccessible* container, long index) {
    VARIANT child;
    VariantInit(&child);
    long obtained = 0;
    IAccessible* object = nullptr;
    const HRESULT hr = AccessibleChildren(container, index, 1, &child, &obtained);
    // AccessibleChildren also succeeds, with S_FALSE, when it delivers fewer children than asked,
    // so the count is checked too. A child that is only a number and no object of its own gives
    // null.
    if (SUCCEEDED(hr) && obtained == 1 && V_VT(&child) == VT_DISPATCH && V_DISPATCH(&child))
        V_DISPATCH(&child)->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&object));
    // QueryInterface took its own reference for the caller, so the one held by the variant can be
    // released here.
    if (obtained >= 1) VariantClear(&child);
    return object;
}

// A null BSTR stands for an empty string, so its length is taken as 0.
std::string Narrow(BSTR text) { return ::Narrow(text, text ? SysStringLen(text) : 0); }

// The accessible name of a child object; false when it cannot be asked.
bool NameOf(IAccessible* object, std::string& name) {
    BSTR text = nullptr;
    const HRESULT hr = object->get_accName(MissingArgument(), &text);
    // An object without a name answers S_FALSE, which is no failure: the result is then true with
    // an empty name. ReadRate relies on this to try its second item.
    if (FAILED(hr)) return false;
    name = Narrow(text);
    SysFreeString(text);
    return true;
}

// Positions count from 0, so 3 is the fourth child.
const long kClientObject = 3;
const long kRateItem = 14;
const long kRateItemEx = 15;
const long kRateItemEx2 = 16;

}  // namespace

// An unchecked box, a missing window and a failed call all give the empty string; the caller
// cannot tell them apart.
std::string ReadCheckStateByAccessibility(HWND window) {
    if (!window) return std::string();
    fw::ComPtr<IAccessible> object{WindowObject(window)};
    if (!object.get()) return std::string();
    fw::ComPtr<IAccessible> client{ChildObject(object.get(), kClientObject)};
    if (!client.get()) return std::string();
    VARIANT state;
    VariantInit(&state);
    std::string result;
    // The state is a set of flags, so the checked bit is masked out instead of comparing the whole
    // value.
    if (SUCCEEDED(client.get()->get_accState(MissingArgument(), &state)) && V_VT(&state) == VT_I4 &&
        (V_I4(&state) & STATE_SYSTEM_CHECKED))
        result = "checked";
    VariantClear(&state);
    return result;
}

void CFedEx::ReadRate(const std::string& path, bool extended) {
    HWND control = FindControl(path);
    // Each early return from here to the name query leaves the rate in the record as it was.
    if (!control) return;
    WriteDebugLog("reading rate: found control.");
    fw::ComPtr<IAccessible> object{WindowObject(control)};
    if (!object.get()) return;
    WriteDebugLog("reading rate: got the bottom toolbar window handle");
    fw::ComPtr<IAccessible> client{ChildObject(object.get(), kClientObject)};
    if (!client.get()) return;
    WriteDebugLog("reading rate: got bottom toolbar child.");
    fw::ComPtr<IAccessible> item{ChildObject(client.get(), extended ? kRateItemEx : kRateItem)};
    if (!item.get()) return;
    WriteDebugLog("reading rate: got rate window.");
    std::string rate;
    if (!NameOf(item.get(), rate)) {
        WriteDebugLog("caught error in read rate!");
        return;
    }
    // An empty name is stored as well, which clears an earlier rate.
    m_current.Rate = rate;
    // Only the extended read goes on, and only while the rate is empty. If item 16 is missing or
    // cannot be asked, the rate stays empty.
    if (!extended || !m_current.Rate.empty()) return;
    fw::ComPtr<IAccessible> second{ChildObject(client.get(), kRateItemEx2)};
    if (second.get() && NameOf(second.get(), rate)) m_current.Rate = rate;
}

void CFedEx::ReadRateByAccessibility(const std::string& path) { ReadRate(path, false); }

void CFedEx::ReadRateByAccessibilityEx(const std::string& path) { ReadRate(path, true); }
