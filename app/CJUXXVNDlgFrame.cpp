// Construction, window creation, keys and closing of the shipping screen.
#include "app/AppGlobals.h"
#include "app/CJUXXVNDlg.h"
#include "app/CWyvDlgTermsAndConditionsWarning.h"
#include "foundation/CWYVlib.h"
#include "foundation/DebugLog.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "framework/StageClock.h"
#include "rating/MailingDate.h"
#include "resources/MainDialogIds.h"

namespace {

const char kProgramTitle[] = "Corvana Quenloft Shipper";

HICON LoadProgramIcon(int size) {
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_QUENLOFT_SHIPPER),
                                         IMAGE_ICON, size, size, 0));
}

}  // namespace

CJUXXVNDlg::CJUXXVNDlg(HWND parent)
    : Dialog(IDD_MAIN_DIALOG, parent),
      m_icon(LoadProgramIcon(GetSystemMetrics(SM_CXICON))),
      m_smallIcon(LoadProgramIcon(GetSystemMetrics(SM_CXSMICON))) {
    LoadDialogSettings();
}

CJUXXVNDlg::~CJUXXVNDlg() {
    if (m_hwnd && fw::OperatorWindow() == m_hwnd) fw::SetOperatorWindow(nullptr);
    // The window goes before the fonts and icons it shows.
    if (IsWindow()) DestroyWindow(m_hwnd);
    for (HFONT font : {m_statusFont, m_boldLabelFont, m_totalsFont})
        if (font) DeleteObject(font);
    if (m_accelerators) DestroyAcceleratorTable(m_accelerators);
    if (m_icon) DestroyIcon(m_icon);
    if (m_smallIcon) DestroyIcon(m_smallIcon);
}

void CJUXXVNDlg::LoadDialogSettings() {
    fw::StageTimer stage("screen settings load");
    g_bSimulateEffectiveDate = m_settings.GetSimulateEffectiveDate();
    m_settings.Upgrade();
    m_settings.Load();
    m_domesticRules.Load(m_settings.GetIniPath());
    m_globalRules.Load(m_settings.GetIniPath());
    // Leftovers of an earlier run are never processed.
    m_inputFilePath = m_settings.GetWorkingInputXmlPath();
    m_weightFilePath = m_settings.GetWeightIniPath();
    DeleteHandOffFiles();
    m_daysAdvance = 0;
    m_rememberDate = 0;
    SetDefaultClassModes();
}

void CJUXXVNDlg::SetDefaultClassModes() {
    const std::string domestic = m_settings.GetDefaultDomesticService();
    const std::string global = m_settings.GetDefaultGlobalService();
    m_domesticAutoSelect = domestic == "Auto Select";
    m_domesticLowestCost = !m_domesticAutoSelect && domestic == "Lowest cost";
    m_globalAutoSelect = global == "Auto Select";
    m_globalLowestCost = !m_globalAutoSelect && global == "Lowest cost";
}

void CJUXXVNDlg::DeleteHandOffFiles() const {
    DeleteFileA(m_inputFilePath.c_str());
    DeleteFileA(m_weightFilePath.c_str());
}

bool CJUXXVNDlg::OnInitDialog() {
    fw::StageTimer stage("screen init");
    // Boxes of code with no window of its own belong to the screen from here on.
    fw::SetOperatorWindow(m_hwnd, [this] { ShowHeldScreenWrites(); });
    Send(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon));
    if (!m_accelerators)
        m_accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAIN_ACCELERATORS));

    {
        fw::StageTimer decoration("tool bar and links");
        CreateToolBar();
        CreateLinkLabels();
    }

    m_shipFrom.Attach(GetItem(IDC_SHIP_FROM));
    m_packageTypes.Attach(GetItem(IDC_PACKAGE_TYPE));
    m_mailClasses.Attach(GetItem(IDC_MAIL_CLASSES));
    m_services.Attach(GetItem(IDC_SERVICES));
    m_shipToDisplay.SubclassDlgItem(IDC_SHIP_TO, m_hwnd);
    m_shipToDisplay.SetNotifyDialog(this);
    FillShipFromList();
    m_shipFrom.SetCurSel(0);

    {
        fw::StageTimer lists("class list set-up");
        SetUpClassList();
    }
    CreateFonts();
    SetText(m_captionText.empty() ? kProgramTitle : m_captionText);
    ShowModeLine();
    // A driver that asks for a missing log-in asks over the screen.
    m_postBack.SetOwnerWindow(m_hwnd);
    m_lookup.SetOwnerWindow(m_hwnd);
    {
        fw::StageTimer connectors("connector settings");
        if (m_settings.GetPostBackMode() != 0) m_postBack.LoadSettings();
        if (m_settings.GetLookupMode() != 0) m_lookup.LoadSettings();
    }
    EnableItem(IDC_LOOKUP, m_settings.GetLookupMode() != 0);

    DeleteMenu(GetMenu(m_hwnd), ID_TOOLS_SAVINGS_LOG, MF_BYCOMMAND);
    ShowConsolidatorMenuItem();

    {
        fw::StageTimer tips("tool tips");
        EnableToolTips();
    }
    {
        fw::StageTimer placement("placement");
        PlaceMainWindow();
    }
    LimitTexts();
    {
        fw::StageTimer bitmaps("bitmaps");
        CreateBitmaps();
    }
    // Owned by the screen, so nothing is handed over while it is open.
    if (m_settings.GetShowTermsAndConditionsWarning()) CWyvDlgTermsAndConditionsWarning(m_hwnd).DoModal();
    ResetShipment();

    WriteDebugLog(fw::Format("OnInitDialog() - g_JuxWindow = %d", static_cast<int>(reinterpret_cast<INT_PTR>(g_JuxWindow))).c_str());
    g_JuxWindow = m_hwnd;
    WriteDebugLog(fw::Format("OnInitDialog() - g_JuxWindow = %d", static_cast<int>(reinterpret_cast<INT_PTR>(g_JuxWindow))).c_str());

    if (m_settings.GetPostBackMode() == 2 || m_settings.GetLookupMode() == 2) StartXmlProgram();
    // A first run opens the general set-up as soon as the window shows.
    if (m_settings.GetOriginZip().empty()) Post(WM_COMMAND, ID_SETUP_GENERAL, 0);
    return true;
}

void CJUXXVNDlg::StartXmlProgram() const {
    std::string command = m_settings.GetXmlExe();
    if (command.empty()) return;
    // A bare path with blanks is quoted, so no shorter path can be taken for it.
    if (command.front() != '"' && CWYVlib::FileExists(command)) command = "\"" + command + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                        &startup, &process))
        return;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

bool CJUXXVNDlg::PreTranslateMessage(MSG& message) {
    m_toolTip.RelayEvent(message);
    if (m_accelerators && TranslateAcceleratorA(m_hwnd, m_accelerators, &message)) return true;
    return message.hwnd == m_services.Handle() && IsServicesClickConsumed(message);
}

// Enter runs Lookup from the order-number field only, also while its button is disabled.
void CJUXXVNDlg::OnOK() {
    if (GetFocus() == GetItem(IDC_ORDER_NUMBER)) OnCommand(IDC_LOOKUP, BN_CLICKED, GetItem(IDC_LOOKUP));
}

void CJUXXVNDlg::OnCancel() {}

bool CJUXXVNDlg::OnSysCommand(WPARAM command) {
    if ((command & 0xFFF0) != SC_CLOSE) return false;
    // A close posted while a print runs waits for nothing: it is dropped, as the print holds the screen.
    if (m_printing) return true;
    DeleteHandOffFiles();
    EndDialog(IDOK);
    return true;
}

bool CJUXXVNDlg::OnPaintMinimised() {
    if (!IsIconic(m_hwnd)) return false;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hwnd, &paint);
    Send(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc));
    RECT area = GetClientRect();
    int x = (area.right - area.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    int y = (area.bottom - area.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, m_icon);
    EndPaint(m_hwnd, &paint);
    return true;
}
