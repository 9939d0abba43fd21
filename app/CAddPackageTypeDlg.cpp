/*
 * Lets the user enter or change a package type's name and three dimensions. OnInitDialog copies
 * the members into the controls and sets the layout; OnOK reads the controls back, checks them and
 * stores them only when all pass. The kDimensions table drives the filling, checking and storing
 * of the dimensions, so its order decides which bad one is reported first.
 */
#include "app/CAddPackageTypeDlg.h"

#include "foundation/TextTrim.h"
#include "framework/Edit.h"
#include "framework/Seams.h"
#include "resources/SmallDialogIds.h"

namespace {

struct Placement {
    int id;
    int x, y, width, height;
};

// Fixed pixel positions; labels are 15 high.
const Placement kPlacements[] = {
    {IDC_PACKAGE_FRAME, 15, 9, 279, 88},
    {IDC_PACKAGE_NAME_LABEL, 16, 34, 55, 15},
    {IDC_PACKAGE_NAME, 73, 31, 205, 20},
    {IDC_PACKAGE_LENGTH_LABEL, 16, 64, 55, 15},
    {IDC_PACKAGE_LENGTH, 73, 61, 40, 20},
    {IDC_PACKAGE_WIDTH_LABEL, 113, 64, 42, 15},
    {IDC_PACKAGE_WIDTH, 156, 61, 40, 20},
    {IDC_PACKAGE_HEIGHT_LABEL, 197, 64, 40, 15},
    {IDC_PACKAGE_HEIGHT, 238, 61, 40, 20},
    {IDOK, 145, 112, 72, 24},
    {IDCANCEL, 222, 112, 72, 24},
};

// The dimensions in the order they are checked, with their messages.
struct Dimension {
    int id;
    std::string CAddPackageTypeDlg::*member;
    const char* refusal;
};

// OnOK's loops and its array of values count on exactly three entries here.
const Dimension kDimensions[] = {
    {IDC_PACKAGE_LENGTH, &CAddPackageTypeDlg::m_strLength, "Length must be numeric."},
    {IDC_PACKAGE_WIDTH, &CAddPackageTypeDlg::m_strWidth, "Width must be numeric."},
    {IDC_PACKAGE_HEIGHT, &CAddPackageTypeDlg::m_strHeight, "Height must be numeric."},
};

}  // namespace

// A sign, a blank or a comma refuses the text: "12.5" passes, "12,5" does not.
bool IsNumericText(const std::string& text) {
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != '.') return false;
    return true;
}

CAddPackageTypeDlg::CAddPackageTypeDlg(HWND parent) : Dialog(IDD_ADD_PACKAGE_TYPE, parent) {}

CAddPackageTypeDlg::~CAddPackageTypeDlg() = default;

bool CAddPackageTypeDlg::OnInitDialog() {
    ApplyToChildren(m_hwnd);
    // The name alone tells an edit from an addition, so it must be filled in before the dialog
    // opens when editing.
    m_strTitle = m_strName.empty() ? "Add Package Type" : "Edit Package Type";
    SetText(m_strTitle);
    SetItemText(IDC_PACKAGE_NAME, m_strName);
    for (const Dimension& dimension : kDimensions) {
        SetItemText(dimension.id, this->*dimension.member);
        fw::Edit(GetItem(dimension.id)).LimitText(DimensionLimit);
    }
    PlaceControls();
    return true;
}

void CAddPackageTypeDlg::PlaceControls() {
    for (const Placement& place : kPlacements)
        MoveWindow(GetItem(place.id), place.x, place.y, place.width, place.height, TRUE);
    // The client area is 309 by 151, which leaves 15 pixels beyond the buttons' edges at 294 and
    // 136. The window needs the frame on both sides and the caption on top of that: a frame of 3
    // and a caption of 22 give 315 by 179.
    const int frameX = GetSystemMetrics(SM_CXDLGFRAME);
    const int frameY = GetSystemMetrics(SM_CYDLGFRAME);
    const RECT window = GetWindowRect();
    Move(window.left, window.top, 309 + 2 * frameX, 151 + GetSystemMetrics(SM_CYCAPTION) + 2 * frameY);
}

// Each refusal puts the focus on the field at fault and returns without EndDialog, so the dialog
// stays open. A name of blanks only counts as missing.
void CAddPackageTypeDlg::OnOK() {
    const std::string name = TrimCharacters(GetItemText(IDC_PACKAGE_NAME), " \t\r\n");
    if (name.empty()) {
        fw::ShowMessage(m_hwnd, "Please provide a name.", m_strTitle, MB_OK | MB_ICONINFORMATION);
        ::SetFocus(GetItem(IDC_PACKAGE_NAME));
        return;
    }
    // Collected apart from the members, so a bad height does not leave a new length and width
    // already stored.
    std::string values[3];
    for (int i = 0; i < 3; ++i) {
        values[i] = GetItemText(kDimensions[i].id);
        if (!IsNumericText(values[i])) {
            fw::ShowMessage(m_hwnd, kDimensions[i].refusal, "Invalid Dimension", MB_OK | MB_ICONWARNING);
            ::SetFocus(GetItem(kDimensions[i].id));
            return;
        }
    }
    m_strName = name;
    for (int i = 0; i < 3; ++i) this->*kDimensions[i].member = values[i];
    EndDialog(IDOK);
}
