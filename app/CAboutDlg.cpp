/*
 * Fills, paints and closes the Help/About dialog. OnInitDialog loads the picture before
 * PlaceGraphic, which takes the control's size from it, and then fills in the label program's
 * facts and the program's own version. Painting happens later, whenever the graphic control asks
 * for it through WM_DRAWITEM, so the picture is held until Finish.
 */
#include "app/CAboutDlg.h"

#include "app/SplashPicture.h"
#include "foundation/CWYVlib.h"
#include "framework/Format.h"
#include "labelbridge/CZarvel.h"
#include "foundation/ZarvelRegistry.h"
#include "resources/SmallDialogIds.h"

CAboutDlg::CAboutDlg(HWND parent) : Dialog(IDD_ABOUTBOX, parent) {}

// WM_SETFONT does not hand the font over to the control, so the dialog must delete it. It is null
// when ShowOwnVersion found no version.
CAboutDlg::~CAboutDlg() {
    if (m_versionFont) DeleteObject(m_versionFont);
}

bool CAboutDlg::OnInitDialog() {
    m_picture = LoadSplashPicture();
    PlaceGraphic();
    ShowLabelProgramFacts();
    ShowOwnVersion();
    return true;
}

// The graphic takes the picture's size, centred at the top edge.
void CAboutDlg::PlaceGraphic() {
    const int width = m_picture->GetWidth();
    const int height = m_picture->GetHeight();
    const RECT client = GetClientRect();
    // A client area's left edge is 0, so its right edge is its width: 400 with a picture 300 wide
    // puts the graphic at 50.
    MoveWindow(GetItem(IDC_ABOUT_GRAPHIC), (client.right - width) / 2, 0, width, height, TRUE);
}

void CAboutDlg::ShowLabelProgramFacts() {
    CZarvel zarvel;
    if (zarvel.IsInstalled()) {
        SetItemText(IDC_ABOUT_ACCOUNT, ReadQrbAccountNumber());
        SetItemText(IDC_ABOUT_STATUS_DATE, ReadQrbLastStatusTime());
        SetItemText(IDC_ABOUT_ZARVEL_TYPE, ReadZarvelType());
        SetItemText(IDC_ABOUT_ZARVEL_VERSION,
                    fw::Format("%d.%d.%d.%d", zarvel.GetVersionMajor(), zarvel.GetVersionMinor(),
                               zarvel.GetVersionBuild(), zarvel.GetVersionRevision()));
    } else {
        SetItemText(IDC_ABOUT_ACCOUNT, "Not available");
        SetItemText(IDC_ABOUT_STATUS_DATE, "Not available");
        SetItemText(IDC_ABOUT_ZARVEL_TYPE, "Not installed");
        SetItemText(IDC_ABOUT_ZARVEL_VERSION, "Not installed");
    }
}

void CAboutDlg::ShowOwnVersion() {
    char path[MAX_PATH * 2] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    int version[4];
    // Without a version resource both keep their template texts.
    if (!CWYVlib::GetFileVersionParts(path, version)) return;
    // The third part is not shown: 5, 2, 0, 118 appear as "Version 5.2" and build "118".
    const int major = version[0], minor = version[1], build = version[3];
    // A negative height asks for the height of the characters themselves, not of the cell with its
    // leading.
    m_versionFont = CreateFontA(-19, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Microsoft Sans Serif");
    SendMessageA(GetItem(IDC_ABOUT_VERSION), WM_SETFONT, reinterpret_cast<WPARAM>(m_versionFont), TRUE);
    SetItemText(IDC_ABOUT_VERSION, fw::Format("Version %d.%d", major, minor));
    SetItemText(IDC_ABOUT_BUILD, fw::Format("%d", build));
}

void CAboutDlg::Finish() {
    m_picture.reset();
    EndDialog(IDOK);
}

// For WM_DRAWITEM, wParam is the control's id. The null test covers a paint request that arrives
// after Finish has released the picture.
LRESULT CAboutDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (message != WM_DRAWITEM || wParam != IDC_ABOUT_GRAPHIC) return 0;
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (m_picture) DrawPicture(*m_picture, item->hDC, item->rcItem);
    handled = true;
    return TRUE;
}
