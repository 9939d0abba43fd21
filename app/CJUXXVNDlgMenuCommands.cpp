// The screen's commands: the setup launchers by the entry table, the small
// dialogs of the tool bar and the maker's pages.
#include "app/CAboutDlg.h"
#include "app/CAddPackageTypeDlg.h"
#include "app/CJUXXVNDlg.h"
#include "app/CPasswordDlg.h"
#include "app/MakerLinks.h"
#include "app/PasswordGate.h"
#include "connectors/WorkerEventNames.h"
#include "foundation/SettingsFile.h"
#include "foundation/ZarvelRegistry.h"
#include "framework/Seams.h"
#include "labelbridge/CBuyPostage.h"
#include "labelbridge/CCustomsDlg.h"
#include "labelbridge/CDateAdvance.h"
#include "resources/MainDialogIds.h"
#include "setup/CSelectMailClasses.h"
#include "setup/CSelectSpecialServicesDlg.h"
#include "setup/CSetupConsolidator.h"
#include "setup/CSetupDomestic.h"
#include "setup/CSetupGeneral.h"
#include "setup/CSetupGlobal.h"
#include "setup/CSetupInsuranceDlg.h"
#include "setup/CSetupIntegration.h"
#include "setup/CSetupPackageTypes.h"
#include "setup/CSetupRating.h"
#include "setup/CSetupShipFrom.h"
#include "setup/CSetupWeight.h"
#include "setup/SetupAfterActions.h"
#include "setup/SetupEntries.h"

#include <shlwapi.h>

#include <utility>
#include <vector>

namespace {

// Opened by name, set and closed at once; the worker thread reacts in its own time.
void SignalWorker(const char* name) {
    // If the name already exists, this opens that event and ignores the reset arguments. Otherwise
    // it makes a new event that goes away with CloseHandle, so a signal that no one holds the
    // event for is lost.
    if (HANDLE event = CreateEventA(nullptr, TRUE, FALSE, name)) {
        SetEvent(event);
        CloseHandle(event);
    }
}

// The prompt that CheckFunctionPassword hands to the password gate. The typed text is written only
// after OK; a cancel returns false and leaves it alone.
bool RunPasswordPrompt(HWND owner, std::string& typed) {
    CPasswordDlg dialog(owner);
    if (dialog.DoModal() != IDOK) return false;
    typed = dialog.GetPassword();
    return true;
}

// Handed to the package type setup as its editor. The texts fill the dialog and are replaced only
// after OK, so a cancel keeps the caller's values.
bool EditPackageType(HWND owner, PackageTypeTexts& texts) {
    CAddPackageTypeDlg dialog(owner);
    dialog.m_strName = texts.name;
    dialog.m_strLength = texts.length;
    dialog.m_strWidth = texts.width;
    dialog.m_strHeight = texts.height;
    if (dialog.DoModal() != IDOK) return false;
    texts = {dialog.m_strName, dialog.m_strLength, dialog.m_strWidth, dialog.m_strHeight};
    return true;
}

// The maker's pages: settings of section Setup with fixed defaults.
const char kSetup[] = "Setup";
std::string Setting(const CSettings& settings, const char* key, const std::string& defaultValue) {
    return SettingsFile(settings.GetIniPath()).ReadText(kSetup, key, defaultValue);
}

}  // namespace

bool CJUXXVNDlg::CheckFunctionPassword(const std::string& title) {
    const GateAnswer answer = RunPasswordGate(m_hwnd, m_settings.GetIniPath(), title, RunPasswordPrompt);
    // Two answers let the caller go on, Open and Passed; any other one stops the function.
    return answer == GateAnswer::Open || answer == GateAnswer::Passed;
}

// Runs a setup dialog by the rules of its entry in the setup table: busy state, password, dialog,
// then the follow-up step. A command without an entry runs its dialog with no password and no
// follow-up. Both functions are called before this returns, which is why the callers may capture
// their locals by reference.
void CJUXXVNDlg::OpenSetup(int command, const std::function<INT_PTR()>& run,
                           const std::function<void(INT_PTR)>& after) {
    const SetupEntry* entry = FindSetupEntry(command);
    const bool busy = entry && entry->busyWhileOpen;
    if (busy) SetBusy();
    // The password is asked only when the entry has a title for it. A refusal skips the dialog and
    // the follow-up, but the busy state is still cleared below.
    if (!entry || !entry->passwordTitle || CheckFunctionPassword(entry->passwordTitle)) {
        const INT_PTR result = run();
        const SetupAfter when = entry ? entry->after : SetupAfter::Nothing;
        // With AfterOk a result of IDCANCEL skips the follow-up; with Always it runs and gets that
        // result.
        if (when == SetupAfter::Always || (when == SetupAfter::AfterOk && result == IDOK)) after(result);
    }
    if (busy) SetClear();
}

void CJUXXVNDlg::OnSetupGeneral() {
    // Noted before the dialog can change the settings, so that the follow-up can tell what is
    // different.
    const GeneralSetupNote before = NoteGeneralSetup(m_settings);
    OpenSetup(ID_SETUP_GENERAL, [this] { return CSetupGeneral(&m_settings, m_hwnd).DoModal(); },
              [this, &before](INT_PTR) {
                  ShowModeLine();
                  const GeneralSetupChanges changes = CompareGeneralSetup(before, m_settings);
                  // A new origin comes first: if the address checks changed too, only
                  // ReRateFromNewOrigin runs. The consolidator is tested on its own, so its
                  // re-rate can follow either branch.
                  if (changes.originZip)
                      ReRateFromNewOrigin();
                  else if (changes.addressChecks)
                      RecheckAddress();
                  if (changes.consolidator) {
                      ShowConsolidatorMenuItem();
                      ReRate();
                  }
              });
}

void CJUXXVNDlg::OnSetupWeight() {
    // Copies of the old name and port; the worker is signalled only if at least one of them
    // differs afterwards.
    const std::string name = m_settings.GetScaleName();
    const std::string port = m_settings.GetScalePort();
    OpenSetup(ID_SETUP_WEIGHT, [this] { return CSetupWeight(&m_settings, m_hwnd).DoModal(); },
              [this, &name, &port](INT_PTR) {
                  if (m_settings.GetScaleName() != name || m_settings.GetScalePort() != port)
                      SignalWorker(kScaleEventName);
              });
}

void CJUXXVNDlg::OnSetupRating() {
    OpenSetup(ID_SETUP_RATING, [this] { return CSetupRating(&m_settings, m_hwnd).DoModal(); },
              [this](INT_PTR) {
                  // The class modes are set before the re-rate, not after it.
                  SetDefaultClassModes();
                  ReRate();
              });
}

void CJUXXVNDlg::OnSetupDomestic() {
    OpenSetup(ID_SETUP_DOMESTIC, [this] { return CSetupDomestic(&m_settings, &m_domesticRules, m_hwnd).DoModal(); },
              [this](INT_PTR) { ReRate(); });
}

void CJUXXVNDlg::OnSetupInternational() {
    OpenSetup(ID_SETUP_INTERNATIONAL, [this] { return CSetupGlobal(&m_settings, &m_globalRules, m_hwnd).DoModal(); },
              [this](INT_PTR) { ReRate(); });
}

void CJUXXVNDlg::OnSetupConsolidator() {
    OpenSetup(ID_SETUP_CONSOLIDATOR, [this] { return CSetupConsolidator(&m_settings, m_hwnd).DoModal(); },
              [this](INT_PTR) { ReRate(); });
}

void CJUXXVNDlg::OnSetupShipFrom() {
    const int selected = m_shipFrom.GetCurSel();
    // The text is kept rather than the index, because the rebuilt list may have the same entry at
    // another position. No selection gives an empty text.
    const std::string noted = selected == CB_ERR ? std::string() : m_shipFrom.GetItemText(selected);
    const int count = m_shipFrom.GetCount();
    // An order lookup may have added its own entry at the end. It is not in the settings, so it is
    // passed to ShipFromEntries along with them.
    const std::string extra = m_extraShipFrom && count > 0 ? m_shipFrom.GetItemText(count - 1) : std::string();
    OpenSetup(ID_SETUP_SHIP_FROM, [this] { return CSetupShipFrom(&m_settings, m_hwnd).DoModal(); },
              [this, &noted, &extra](INT_PTR) {
                  const std::vector<std::string> entries = ShipFromEntries(m_settings, extra);
                  m_shipFrom.ResetContent();
                  // Index 0 is the fallback when the noted entry is gone. With entries A, B and C
                  // and "c" noted, the comparison ignores case and chosen becomes 2.
                  int chosen = 0;
                  for (size_t i = 0; i < entries.size(); ++i) {
                      m_shipFrom.AddString(entries[i]);
                      if (chosen == 0 && lstrcmpiA(entries[i].c_str(), noted.c_str()) == 0)
                          chosen = static_cast<int>(i);
                  }
                  m_shipFrom.SetCurSel(chosen);
              });
}

void CJUXXVNDlg::OnSetupIntegration() {
    OpenSetup(ID_SETUP_INTEGRATION, [this] { return CSetupIntegration(&m_settings, m_hwnd).DoModal(); },
              [this](INT_PTR result) {
                  // Both the dialog's result and the settings decide what is reloaded and whether
                  // the lookup button is enabled.
                  const IntegrationSetupAfter after = AfterIntegrationSetup(result, m_settings);
                  if (after.reloadPostBack) m_postBack.LoadSettings();
                  if (after.reloadLookup) m_lookup.LoadSettings();
                  EnableItem(IDC_LOOKUP, after.enableLookup);
              });
}

void CJUXXVNDlg::OnSetupPackageTypes() {
    // Outlives the dialog object, which is gone by the time the follow-up needs the chosen name.
    std::string chosen;
    OpenSetup(IDC_DIMS_LABEL,
              [this, &chosen] {
                  CSetupPackageTypes dialog(&m_settings, m_hwnd, EditPackageType);
                  const INT_PTR result = dialog.DoModal();
                  chosen = dialog.GetChosenTypeName();
                  return result;
              },
              [this, &chosen](INT_PTR) {
                  // The types must be loaded again before the list is filled from them.
                  m_settings.LoadPackagingTypes();
                  FillPackageTypes();
                  if (chosen.empty()) return;
                  for (int i = 0, n = m_packageTypes.GetCount(); i < n; ++i) {
                      const std::string item = m_packageTypes.GetItemText(i);
                      // Only the first chosen.size() characters count, without regard to case, so
                      // "Box" finds an item "Box 10x8". The first such item is taken.
                      if (item.size() >= chosen.size() && StrCmpNIA(item.c_str(), chosen.c_str(), chosen.size()) == 0) {
                          m_packageTypes.SetCurSel(i);
                          // Selecting by code sends no CBN_SELCHANGE, so the handler is called
                          // directly.
                          OnPackageTypeChange();
                          break;
                      }
                  }
              });
}

void CJUXXVNDlg::OnSetupInsurance() {
    // The total shown follows the new type at once, not at the next event.
    OpenSetup(IDC_INSURANCE_LABEL, [this] { return CSetupInsuranceDlg(&m_settings, m_hwnd).DoModal(); },
              [this](INT_PTR) { ReRate(); });
}

// Owned by the screen: while it is open the screen takes no second copy and no print.
void CJUXXVNDlg::OnSelectMailClasses() {
    // The dialogs get a pointer to this local, which lives until OpenSetup has run them.
    const MailClassShipTo shipTo = ShipToForClasses();
    // The fraction is cut off, not rounded: 5.9 ounces become 5.
    const int ounces = static_cast<int>(m_snapshot.ounces);
    OpenSetup(IDC_MAIL_CLASS_LINK,
              [&] {
                  // The destination picks the dialog; both kinds get the same weight, dimensions
                  // and days in advance.
                  if (IsShipToInternational())
                      return CSelectGlobalMailClasses(&m_settings, &shipTo, m_snapshot.pounds, ounces,
                                                      m_snapshot.length, m_snapshot.width, m_snapshot.height,
                                                      m_hwnd, m_daysAdvance)
                          .DoModal();
                  return CSelectDomesticMailClasses(&m_settings, &shipTo, m_snapshot.pounds, ounces,
                                                    m_snapshot.length, m_snapshot.width, m_snapshot.height, m_hwnd,
                                                    m_daysAdvance)
                      .DoModal();
              },
              [this](INT_PTR) { ReRate(); });
}

void CJUXXVNDlg::OnSelectSpecialServices() {
    // Ticks are kept by service name, since RefillServices may leave a service on another row or
    // without one.
    std::vector<std::pair<std::string, bool>> ticks;
    for (int row = 0, n = m_services.GetItemCount(); row < n; ++row)
        ticks.emplace_back(m_services.GetItemText(row, 0), m_services.GetCheck(row));
    OpenSetup(IDC_SERVICES_LABEL, [this] { return CSelectSpecialServicesDlg(&m_settings, m_hwnd).DoModal(); },
              [this, &ticks](INT_PTR) {
                  RefillServices();
                  ReRate();
                  // Restored after the refill and the re-rate; services no longer in the list are
                  // skipped. Putting back an unticked insurance row also sets its fee to 0 through
                  // SetServiceCheck.
                  for (const auto& tick : ticks)
                      if (FindServiceRow(tick.first) >= 0) SetServiceCheck(tick.first, tick.second);
              });
}

void CJUXXVNDlg::OnBuyPostage() {
    SetBusy();
    // Goes through the same busy and password steps as OpenSetup, but without a table entry. A
    // cancelled dialog ends quietly; only a purchase that returns false brings the message.
    if (CheckFunctionPassword("Buy Postage")) {
        CBuyPostage dialog(m_hwnd);
        if (dialog.DoModal() == IDOK && !m_zarvel.BuyPostage(dialog.GetAmount()))
            TellLabelJobStopped("No postage was bought.", "Buy Postage");
    }
    SetClear();
}

void CJUXXVNDlg::OnSetDate() {
    SetBusy();
    CDateAdvance dialog(m_daysAdvance, m_rememberDate != 0, m_hwnd);
    if (dialog.DoModal() == IDOK) {
        // The old count decides about the refill: going from 0 to 1 day refills and re-rates,
        // while changing only the remember choice does not.
        const int before = m_daysAdvance;
        m_daysAdvance = dialog.GetSelection();
        m_rememberDate = dialog.GetRemember() ? 1 : 0;
        ShowPostmarkDate();
        if (m_daysAdvance != before) {
            RefillServices();
            ReRate();
        }
    }
    SetClear();
}

void CJUXXVNDlg::OnCustomsInformation() {
    SetBusy();
    CCustomsDlg(&m_customs, m_hwnd).DoModal();
    SetClear();
}

void CJUXXVNDlg::OnClearAddress() {
    ResetShipment();
    // Besides emptying the screen, this wakes the worker through its clear event.
    SignalWorker(kConnectorClearEventName);
}

void CJUXXVNDlg::OnExit() {
    // The files are deleted while the dialog is still running, before EndDialog closes it.
    DeleteHandOffFiles();
    EndDialog(IDOK);
}

void CJUXXVNDlg::OnAbout() {
    SetBusy();
    CAboutDlg(m_hwnd).DoModal();
    SetClear();
}

void CJUXXVNDlg::OnWebsite() {
    // The setting replaces the whole address, not just the host, when it is present.
    fw::ShellOpen(Setting(m_settings, "WebSite", "https://" + MakerLinks(m_settings).WebHost() + "/"));
}

void CJUXXVNDlg::OnFeedback() {
    fw::ShellOpen(Setting(m_settings, "FeedbackForm", "https://" + MakerLinks(m_settings).WebHost() + "/feedback/"));
}

void CJUXXVNDlg::OnSupport() {
    // The setting holds just the mail address. The subject is added here with its spaces already
    // written as %20, as a mailto link needs.
    fw::ShellOpen("mailto:" + Setting(m_settings, "SupportMail", "support@corvana.com") +
                  "?subject=Quenloft%20Shipper%20e-mail%20Support");
}

void CJUXXVNDlg::OnCreateScanForm() {
    fw::ShellOpen("https://" + MakerLinks(m_settings).WebHost() + "/account/tools/createscan/");
}

void CJUXXVNDlg::OnRequestRefund() {
    // The account number is encoded so that a character such as & can't end the parameter early.
    // RefundRequest is a bare name without a value.
    fw::ShellOpen("https://" + MakerLinks(m_settings).WebHost() + "/Account/LogIn/?SerialNumber=" +
                  EncodeQueryValue(ReadQrbAccountNumber()) + "&RefundRequest");
}
