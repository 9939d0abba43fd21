// The toolkit that every FedEx reader shares, and the reader of the oldest
// versions, which still have fixed control ids.
#include "connectors/CFedEx.h"

#include "connectors/FedExText.h"
#include "connectors/FedExVersions.h"
#include "foundation/TextCase.h"

#include <cctype>
#include <vector>

namespace {

// The text is asked for with WM_GETTEXT because GetWindowText does not fetch a control's text from
// another process. At most 127 characters fit beside the terminator; a result of zero or less
// gives an empty string.
std::string ChildText(HWND window) {
    char text[128] = {};
    const LRESULT copied = SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return std::string(text, copied > 0 ? static_cast<size_t>(copied) : 0);
}

BOOL CALLBACK ListChild(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

}  // namespace

// Climbs from the window towards its top-level window, putting each level's 1-based place among
// its siblings in front. The third child of a second child gives 3, then 2;3; a starting path of 7
// would make that 2;3;7. Hidden siblings count too.
std::string BuildControlPath(HWND window, const std::string& path) {
    std::string result = path;
    for (HWND current = window; current;) {
        int position = 1;
        for (HWND sibling = GetWindow(current, GW_HWNDFIRST); sibling && sibling != current;
             sibling = GetWindow(sibling, GW_HWNDNEXT))
            ++position;
        result = result.empty() ? std::to_string(position) : std::to_string(position) + ";" + result;
        HWND parent = GetParent(current);
        // Up to, not including, the child of the top-level window.
        if (!parent || !GetParent(parent) || GetParent(parent) == GetDesktopWindow()) break;
        // For an owned popup GetParent returns the owner, so the climb ends at a parent without
        // WS_CHILD; otherwise positions from the owner's window would enter the path.
        if (!(GetWindowLongA(parent, GWL_STYLE) & WS_CHILD)) break;
        current = parent;
    }
    return result;
}

std::string CFedEx::FindLabelPath(HWND parent, const std::string& label) {
    // Every text costs a message to the other program, so the list is kept and lookups under the
    // same root share it. Texts are therefore as they were when the list was built, while
    // visibility is tested afresh on each lookup.
    if (parent != m_labelRoot) {
        std::vector<HWND> descendants;  // depth first, in the system's order
        EnumChildWindows(parent, ListChild, reinterpret_cast<LPARAM>(&descendants));
        m_labelWindows.clear();
        for (HWND window : descendants) m_labelWindows.push_back({window, ChildText(window)});
        m_labelRoot = parent;
    }
    const bool hiddenToo = EqualsNoCase(label, "Recipient:");
    for (const LabelledWindow& candidate : m_labelWindows) {
        if (candidate.text != label) continue;
        if (!IsWindowVisible(candidate.window) && !hiddenToo) continue;
        return BuildControlPath(candidate.window, std::string());
    }
    return std::string();
}

// An empty string can mean that the root was not found, that no control name could be formed, or
// that the control itself gave no text; callers cannot tell these apart.
std::string CFedEx::FindControlByLabel(const std::string& label, const std::string& kind, int offset) {
    HWND root = FindControl(FedExLabelRoot(GetShipManagerVersion()));
    if (!root) return std::string();
    const std::string name = FedExLabelRelativeName(kind, FindLabelPath(root, label), offset);
    return name.empty() ? std::string() : Text(name);
}

std::string CFedEx::ReadResidentialFlag() {
    HWND root = FindControl(FedExLabelRoot(GetShipManagerVersion()));
    if (!root) return std::string();
    // The check box carries this caption itself, so its own path is used and no offset is needed.
    const std::string path = FindLabelPath(root, "This is a residential address");
    return path.empty() ? std::string() : CheckState(path);
}

void CFedEx::ReadDimensions(const std::string& name) {
    const std::string text = Text(name);
    // An empty text leaves the three dimensions as they are.
    if (text.empty()) return;
    SplitFedExDimensions(text, m_current.Length, m_current.Width, m_current.Height);
}

void CFedEx::ReadService(const std::string& name) {
    Read(m_current.Service, name);
    m_current.Service = CleanFedExService(m_current.Service);
}

std::string CFedEx::CleanCountryName(const std::string& country) { return CleanFedExCountryName(country); }

void CFedEx::ServiceCodeToName() { m_current.Service = FedExServiceCodeToName(m_current.Service, m_current.Country); }

// Name, company, service and rate have ids for 2264 and up, for 2246 and for 2205; another version
// skips them but still reads the shared fields below. The id tests nest by version: 2320 takes the
// ZIP from Edit10214 and the invoice from Edit10294, while 2351 takes the invoice from Combo3192.
void CFedEx::ReadBefore2433(int version) {
    ShipmentRecord& r = m_current;
    if (version >= 2264) {
        Read(r.Name, "Edit1839");
        Read(r.Company, "Edit1842");
        Read(r.Service, "Combo1902");
        Read(r.Rate, "Text2043");
        Read(r.Residential, "Check1894");
        // From 2285 to 2306 the email control depends on the service, so Service must be read
        // first and still hold the screen's own text; it is cleaned only after this block. From
        // 2264 to 2284 no email is read.
        if (version >= 2307)
            Read(r.Email, "Edit1848");
        else if (version >= 2285)
            Read(r.Email, r.Service == "R - FedEx Ground Service" ? "Edit1843" : "Edit1848");
        ReadDimensions("Text10113");
    } else if (version == 2246) {
        Read(r.Name, "Edit1827");
        Read(r.Company, "Edit1830");
        Read(r.Service, "Combo1902");
        Read(r.Rate, "Text2043");
    } else if (version == 2205) {
        Read(r.Name, "Edit2069");
        Read(r.Company, "Edit2073");
        Read(r.Service, "Combo2129");
        Read(r.Rate, "Text2279");
    }
    r.Service = CleanFedExService(r.Service);
    Read(r.Phone, "Edit1891");
    Read(r.Address1, "Edit10058");
    Read(r.Address2, "Edit10059");
    Read(r.City, "Combo10027");
    Read(r.State, "Combo10042");
    r.State = CleanFedExState(r.State);
    Read(r.Weight, "Edit10091");
    const bool from2307 = version >= 2307, from2351 = version >= 2351;
    Read(m_rawZip, from2307 ? "Edit10214" : "Edit10172");
    Read(r.Country, from2307 ? "Combo10213" : "Combo10171");
    StoreReference(Text(from2307 ? (from2351 ? "Combo3192" : "Edit10294") : "Edit10301"), FedExReference::Invoice);
    r.Country = CleanCountryName(r.Country);
    StoreReference(Text("Edit1914"), FedExReference::DepartmentNotes);
    StoreReference(Text(from2351 ? "Combo1978" : "Edit1813"), FedExReference::CustomerReference);
    StoreReference(Text(from2351 ? "Combo1979" : "Edit1817"), FedExReference::PONumber);
    StoreReference(Text(from2351 ? "Combo3193" : "Edit1825"), FedExReference::ShipmentID);
}
