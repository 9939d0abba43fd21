#pragma once
// The shipping screen: the one window of the program that stays open, run
// modally by start-up. It owns the settings, the rule stores, the label job
// and the customs declaration of the shipment on screen for its whole life.
// Its members are spread over the CJUXXVNDlg*.cpp files by what they do.
#include "app/CAddress.h"
#include "app/HeldScreenWrites.h"
#include "app/PrintPermission.h"
#include "app/ServiceRules.h"
#include "app/ShipmentInputs.h"
#include "foundation/CSettings.h"
#include "foundation/CWYVbitmap.h"
#include "foundation/CWYVbuttonLink.h"
#include "foundation/CWYVxml.h"
#include "foundation/CWyvEditCtrl.h"
#include "framework/ComboBox.h"
#include "framework/Dialog.h"
#include "framework/ListView.h"
#include "framework/ToolBar.h"
#include "framework/ToolTip.h"
#include "integration/CJUXLog.h"
#include "integration/CLookup.h"
#include "integration/CPostBack.h"
#include "labelbridge/CCustomsInfo.h"
#include "labelbridge/CZarvel.h"
#include "rating/CDomesticRules.h"
#include "rating/CGlobalRules.h"
#include "rating/IRatingHost.h"
#include "rating/MeterWatch.h"
#include "setup/MailClassShipTo.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct ServicePlan;
struct RatedClasses;
struct ResetPlan;
struct ExchangeUiStep;
struct LabelJobPlan;

class CJUXXVNDlg : public fw::Dialog,
                   public IRatingHost,
                   public CWyvEditCtrl::NotifyDialog,
                   private IServiceBoard {
public:
    // Upgrades and loads the settings, reads the rules and deletes the
    // hand-off and weight files; runs also when no window will be shown.
    explicit CJUXXVNDlg(HWND parent = nullptr);
    ~CJUXXVNDlg() override;

    // Empty: the title "Corvana Quenloft Shipper".
    void SetCaptionText(const std::string& text) { m_captionText = text; }

    // ---- Operations the rest of the screen calls (interface thread) ----
    // Column 0 of the class list's selection-mark row; empty when none.
    std::string GetSelectedMailClass() const override;
    // 1 when the services list has the row, it is available and ticked.
    int IsServiceChecked(const std::string& serviceName) const override;
    // Ticks or unticks the row of that name (case ignored); an untick clears
    // the service's fee. Nothing when no row has the name.
    void SetServiceCheck(const std::string& serviceName, bool checked);
    // Only the fee named "Insurance" is kept.
    void SetServiceFee(const std::string& name, double fee);
    // While the services list is visible: the row available (0) or greyed
    // (-1), deselected and redrawn.
    void EnableServiceRow(const std::string& serviceName, bool available);
    // The window's own, or held while a rating event runs (see HeldScreenWrites).
    bool ShowItemText(int id, const std::string& text);
    bool EnableItem(int id, bool enable);
    bool IsItemEnabled(int id) const;
    // An entry field written now, unless it already reads so; for writes
    // whose change nothing reacts to (an import's).
    void SetEntryText(int id, const std::string& text) { fw::Dialog::ShowItemText(id, text); }
    // Label 1070: "$%0.02f", or "$%0.03f" with `threeDecimals`.
    void ShowTotals(double amount, bool threeDecimals);
    // The postmark line for today plus the days advance, and the rate
    // engine's price set for that date.
    void ShowPostmarkDate();
    // The postage total without its "$".
    std::string GetPostageTotalText() const;
    // True at the first of length, width and height that reads as 0.
    bool AnyDimensionZero() const;
    // Empties the screen and the job for the next shipment.
    // An import that follows at once writes every entry field and rates the
    // shipment itself: the reset's own writes and pass would be overwritten unseen.
    enum class ResetRating { Rate, LeftToImport };
    void ResetShipment(ResetRating rating = ResetRating::Rate);
    void FillPackageTypes();
    // Beside UPS WorldShip's window when that fits, else where it was left.
    void PlaceMainWindow();
    // The idle gate (label 499) that the worker threads read before they post.
    // Nested holds count: the gate reads "Clear" again only when the last one ends.
    void SetBusy();
    void SetClear();
    // Neither busy nor showing a box or dialog of its own.
    bool IsIdle() const;

    // ---- Mail classes, services and rating ----
    // Rebuilds the class list for the ship-to's destination and selects the
    // remembered row, the default class's row or row 0; every rate reads "-".
    void FillMailClassList();
    // Rebuilds the services list from the displayed services, ticking those
    // chosen for automatic selection.
    void FillServicesList();
    // Prices every listed class for the shipment on screen (only when its
    // inputs changed since the last full rating), then the selected class.
    void RateAllClasses();
    // The selected class's services, fees and totals.
    void OnMailClassSelected();
    // The rules of the row whose check box changed.
    void OnServiceToggled(const std::string& serviceName);
    // Greys services 1 to 20 (not the pay-on-use return label).
    void DisableAllServices();
    // Warns about ounces or dimensions that are not numeric.
    void ValidateWeightAndDims();
    void NoteHeldWeight();
    // 1 when the USPS commitment for the shipment offers 10:30 delivery.
    int QueryExpressCommitment();

    // ---- Print and after print ----
    // The print permission asked again first; the whole print holds the idle
    // gate at "Busy" and holds off every other shipment command.
    void OnPrint();
    void OnPrintCommand() { OnPrint(); }
    void PrintDemoLabel(const ShipmentInputs& shipment);
    // `order`: the order a print was for, named in the box (none for a postage purchase).
    void TellLabelJobStopped(const char* outcome, const char* caption, const std::string& order = std::string());
    // Database post-back mode: waits for the label program's output and posts it.
    void PostBackAfterPrint();
    void ClearHostShipment();

    // ---- The exchange file (WM_COMMAND 699) ----
    // Imports at once when idle; otherwise the hand-off waits, holding the
    // gate busy, until the screen is idle again.
    void OnInputCommand();
    void ProcessInputCommand();
    void ImportShipmentXml();
    void ApplyUiXml();

    // ---- Ship-to address and scale weight ----
    const CAddress& GetShipTo() const { return m_address; }
    // The edit-address dialog, then the address status and a rating.
    void OnEditAddress();
    void EditShipToAddress() override;  // a double click in the ship-to display
    // Validates the address when that applies and shows the result.
    void ShowAddressStatus();
    // The bitmap id of the address-status picture shown (213 the empty frame).
    int GetShownStatusBitmap() const;
    // The scale's weight from the weight file into pounds and ounces, rated.
    void OnScaleWeight();
    void ReadScaleWeight(int& pounds, double& ounces) const;

    // ---- Commands of the menu, tool bar and links (CJUXXVNDlgMenuCommands.cpp) ----
    // The password gate of a protected function; true when it may open.
    bool CheckFunctionPassword(const std::string& title);

protected:
    // The screen's answers to a changed setup (CJUXXVNDlgAfterSetup.cpp).
    // Forget the last rating's weight (or, after a new origin, its postal
    // code) and rate every displayed class again.
    virtual void ReRate();
    virtual void ReRateFromNewOrigin();
    // Show the address status again and re-apply the selected class.
    virtual void RecheckAddress();
    virtual void RefillServices();
    // The ship-to address as the class-display dialogs price it.
    MailClassShipTo ShipToForClasses() const;
    bool IsShipToInternational() const;

    bool PreTranslateMessage(MSG& message) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnNotify(int id, NMHDR& header, LRESULT& result) override;
    void OnTimer(UINT_PTR id) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    // The message map: which member handles which command or notification.
    struct CommandRoute;
    struct NotifyRoute;
    static const CommandRoute kCommandRoutes[];
    static const NotifyRoute kNotifyRoutes[];

    // Construction and window creation
    void LoadDialogSettings();
    void SetDefaultClassModes();
    void DeleteHandOffFiles() const;
    void CreateToolBar();
    void CreateLinkLabels();
    void FillShipFromList();
    void SetUpClassList();
    void CreateFonts();
    void ShowModeLine();
    void ShowConsolidatorMenuItem();
    void EnableToolTips();
    void LimitTexts();
    void CreateBitmaps();
    void StartXmlProgram() const;
    // Menu item and tool-bar button of one command together.
    void EnableCommand(int id, bool enable);
    void EnableToolBarButton(int id, bool enable);
    void HoldScreenWrites();
    void ReleaseScreenWrites();
    void ShowStatusBitmap(int bitmapId);

    // Print: the steps of OnPrint, run while the screen is busy.
    void PrintShipment(const ShipmentInputs& shipment);
    // The print permission: read from the screen, shown on Process Shipment,
    // the Print menu item and its tool-bar button together, told when refused.
    // `mailClass` and `rate`: the marked row's, as the caller read them (an
    // empty rate when no row is marked).
    PrintPermissionInputs ReadPrintPermission(const ShipmentInputs& in, const std::string& mailClass,
                                              const std::string& rate) const;
    void ShowPrintAllowed(bool allowed);
    bool IsHeldOffByPrint(void (CJUXXVNDlg::*handler)()) const;
    // The held texts and states written now, as a box opens inside an event.
    void ShowHeldScreenWrites();
    // The order a label job was made for: the job's reference, else the order field.
    std::string PrintedOrder() const;
    // The exchange file: the waiting hand-off, retried on a timer.
    void WaitForIdleThenImport();
    void ImportWaitingHandOff();
    void RunInputCommand();
    // Print: the checks before the label job is filled; false stops the print.
    bool CheckCustoms(const ShipmentInputs& shipment);
    bool CheckInternational(const std::string& mailClass, const std::string& insuredValue);
    // Fills the label job from the screen; false stops the print.
    bool FillLabelJob(const ShipmentInputs& shipment, const std::string& mailClass, const std::string& insuredValue);
    bool ApplyLabelJobPlan(const LabelJobPlan& plan, const std::string& mailClass);
    void HandOverUsageReport(const std::string& mailClass, const std::string& postageTotal);
    void WaitForOutboundLabel();
    // Import
    void ReadImportAddress(int vocabulary);
    void ReadImportCommon();
    void ReadImportCustoms();
    void ReadImportWeight();
    void EnableSinglePackageControls(bool enable);
    // Ticks, unticks and service rules run, in the plan's order.
    void ApplyServiceSteps(const std::vector<ExchangeUiStep>& steps);
    void AutoSelectCarrierClass();
    // Selects, scrolls to and focuses the class row of that text (case ignored); -1 when none.
    int FindAndSelectClass(const std::string& name);

    // Rating
    // The shipment as the controls show it, read once per event; the
    // services list is read apart, where a pass first needs it.
    ShipmentInputs ReadShipmentInputs() const;
    ServiceTicks ReadServiceTicks() const;
    bool IsServiceRowTicked(int row) const;
    // A row's availability: as held during a rating pass, else as `shown`
    // (the row's item value) says.
    bool IsServiceRowAvailable(int row, LPARAM shown) const;
    // A rating pass or a hand-off greys and frees service rows more than once;
    // while held (holds nest), the changes are kept here and only the net
    // change reaches the list, at the outermost release.
    void HoldServiceRows();
    void ReleaseServiceRows();
    // The services row of that name (case ignored), -1 when none. While the
    // rows are held they are named from one read of the list: asking the
    // list to find a row compares every row's text, a dozen times an event.
    int FindServiceRow(const std::string& serviceName) const;
    // The rows as the list shows them, read once while held; only this
    // screen changes a row's name, value or selection meanwhile.
    struct SeenServiceRow {
        std::string name;
        bool shownAvailable;
        bool selected;
    };
    std::vector<SeenServiceRow>& SeenServiceRows() const;
    void ShowServiceRow(int row, bool available);
    void MarkServiceRow(int row, bool available);
    // Each rates only when its inputs differ from the last full rating's.
    void RateInternational(ShipmentInputs in);
    void RateDomestic(ShipmentInputs in);
    void ApplyRatedClasses(const RatedClasses& rated);
    // Each true when the rows were made anew.
    bool ListClasses(const std::vector<std::string>& names);
    bool ListServices(const std::vector<std::string>& names);
    void ShowConsolidatorRow(int row);
    // Selects, marks and scrolls to the row; held to the end of a rating pass.
    void SelectClassRow(int row);
    void ApplyHeldClassRow();
    void ShowClassRow(int row);
    bool IsShownClassRow(int row) const;
    // The rate column's texts live here and the list asks for them, so a
    // changed price costs no write to the list, and the rows that changed
    // are repainted once, when the event's held writes are released.
    void SetRateCell(int row, const std::string& text);
    void RepaintChangedRateCells();
    void ApplyResetPlan(const ResetPlan& plan, ResetRating rating);
    // Class selection
    void ApplyServicePlan(const ServicePlan& plan);
    // Both answer the class's options fee.
    // The selected class for the shipment as read for this event.
    void ShowSelectedClass(const ShipmentInputs& in);
    double SelectInternationalClass(const std::string& mailClass, const ShipmentInputs& in);
    double SelectDomesticClass(const std::string& mailClass, const std::string& zoneLine, const ShipmentInputs& in);
    void ShowUnpricedSelection();
    double InsuredValue() const;
    std::string InsuranceType() const { return m_settings.GetInsuranceType(); }
    int IsNonRectangular() const;

    // The service rules' view of the screen
    bool IsTicked(const std::string& service) const override { return IsServiceChecked(service) != 0; }
    void Untick(const std::string& service) override { SetServiceCheck(service, false); }
    void Warn(const std::string& text) override;
    std::string SelectedClass() const override { return GetSelectedMailClass(); }
    bool IsInternational() const override { return m_address.IsInternational() != 0; }
    bool UspsInsuranceOver500() const override;
    bool IsImporting() const override { return m_importing != 0; }

    // Commands: the common shape of a setup launcher (busy label, password
    // gate, the dialog, its after-action by the entry table), then one
    // handler per command.
    void OpenSetup(int command, const std::function<INT_PTR()>& run, const std::function<void(INT_PTR)>& after);
    void OnSetupGeneral();
    void OnSetupWeight();
    void OnSetupRating();
    void OnSetupDomestic();
    void OnSetupInternational();
    void OnSetupConsolidator();
    void OnSetupShipFrom();
    void OnSetupIntegration();
    // Button 1005 and Enter in the order number: the order from the database
    // or by the XML lookup program.
    void OnLookup();
    void OnSetupPackageTypes();
    void OnSetupInsurance();
    void OnSelectMailClasses();
    void OnSelectSpecialServices();
    void OnBuyPostage();
    void OnSetDate();
    void OnCustomsInformation();
    void OnClearAddress();
    void OnExit();
    void OnAbout();
    void OnWebsite();
    void OnFeedback();
    void OnSupport();
    void OnRequestRefund();
    void OnCreateScanForm();

    // Handlers of the frame
    void OnPackageTypeChange();
    void OnShipmentFieldChanged();
    void OnInsuredValueChanged();
    LRESULT OnClassListClick(NMHDR& header);
    LRESULT OnClassListItemChanged(NMHDR& header);
    LRESULT OnClassListDisplayInfo(NMHDR& header);
    LRESULT OnServicesItemChanged(NMHDR& header);
    LRESULT OnServicesCustomDraw(NMHDR& header);
    // A click on a greyed row and every double click never reach the list.
    bool IsServicesClickConsumed(const MSG& message) const;
    LRESULT OnToolTipText(NMHDR& header);
    bool OnSysCommand(WPARAM command);
    bool OnPaintMinimised();
    HBRUSH OnCtlColor(HDC dc, HWND control);
    void OnMove();

    std::string m_captionText;
    double m_insuranceFee = 0;
    fw::ComboBox m_shipFrom;
    fw::ComboBox m_packageTypes;
    fw::ListView m_mailClasses;
    fw::ListView m_services;
    CWyvEditCtrl m_shipToDisplay;
    CWYVxml m_inputDocument;
    fw::ToolBar m_toolBar;
    HFONT m_statusFont = nullptr;
    HFONT m_boldLabelFont = nullptr;
    HFONT m_totalsFont = nullptr;
    std::array<CWYVbuttonLink, 7> m_links;
    std::string m_inputFilePath;
    std::string m_weightFilePath;
    std::string m_carrierService;
    std::string m_carrierCharge;
    CSettings m_settings;
    CDomesticRules m_domesticRules;
    CGlobalRules m_globalRules;
    CZarvel m_zarvel;
    CAddress m_address;
    CCustomsInfo m_customs;
    CPostBack m_postBack;
    CLookup m_lookup;
    CJUXLog m_savingsLog;  // built with the screen: this month's savings-log files exist from then on
    // The parcel mark 207, then the address-status pictures 213, 208, 209, 211, 210.
    std::array<CWYVbitmap, 6> m_bitmaps;
    fw::ToolTip m_toolTip;
    // The inputs of the last full rating.
    ShipmentInputs m_snapshot;
    // The class list's column 0, row by row, as last filled.
    std::vector<std::string> m_listedClasses;
    int m_rememberedClassRow = -1;
    int m_connectorNumber = 0;  // 1 UPS WorldShip, 3 Clippership, 4 FedEx Ship Manager
    std::map<std::string, std::string> m_zoneMap;
    HICON m_icon = nullptr;
    HICON m_smallIcon = nullptr;
    int m_daysAdvance = 0;
    int m_rememberDate = 0;
    int m_domesticAutoSelect = 0;
    int m_globalAutoSelect = 0;
    int m_domesticLowestCost = 0;
    int m_globalLowestCost = 0;
    int m_multiPackage = 0;
    int m_extraShipFrom = 0;
    int m_listIsInternational = 0;
    int m_importing = 0;
    int m_express1030Available = 0;
    bool m_refillingServices = false;
    // While a rating pass fills and prices the class list (see RatingPass).
    bool m_ratingPass = false;
    // The row a rating pass selects at its end; -1 for none.
    int m_heldClassRow = -1;
    std::vector<std::string> m_rateCells;
    int m_firstChangedRateRow = -1;
    int m_lastChangedRateRow = -1;
    // Set while the reset writes weight and dimensions: it rates once, after the last write.
    bool m_ratingHeld = false;
    // The debug-log flag read once for the raters of a rating event; -1 outside one.
    int m_raterDebugLog = -1;
    bool RaterDebugLog() const;
    // The meter's values, kept across events while its registry keys are
    // unchanged; those of the running event while one runs.
    MeterWatch m_meterWatch;
    MeterSnapshot* m_eventMeter = nullptr;
    MeterSnapshot& EventMeter();
    int m_heldChanges = 0;
    struct HeldServiceRow {
        bool available;
    };
    int m_serviceRowHolds = 0;
    std::map<int, HeldServiceRow> m_heldServiceRows;
    mutable std::vector<SeenServiceRow> m_seenServiceRows;
    mutable bool m_serviceRowsSeen = false;
    int m_screenWriteHolds = 0;
    HeldScreenWrites m_heldScreenWrites;
    int m_busyDepth = 0;
    bool m_handOffWaiting = false;
    // From the press to the reset: no second print, lookup or clear meanwhile.
    bool m_printing = false;
    // A command that came while the screen was not idle waits on a timer of
    // its own, holding the gate busy (WaitForIdle). Its wait ends once the
    // only holds left are those of waiting commands and no box or dialog of
    // the screen is open (EndWaitIfIdle true): it runs, then ends its hold
    // with SetClear.
    static constexpr UINT_PTR kScaleWeightTimer = 696;
    void WaitForIdle(UINT_PTR timer);
    bool EndWaitIfIdle(UINT_PTR timer);
    int m_idleWaits = 0;
    bool m_scaleWeightWaiting = false;
    void TakeWaitingScaleWeight();
    // Both fields written, then one rating pass at the weight read.
    void TakeScaleWeight();
    HACCEL m_accelerators = nullptr;
    char m_toolTipText[256] = {};
};
