/*
 * Keeps one shipping screen alive for a whole test suite and drives it with window messages.
 * OpenSuiteScreen writes the settings and then creates the dialog, which waits in s_dialog; SetUp
 * moves it to m_dialog, removes the listed settings keys and resets the shipment, and TearDown
 * hands it back. Helpers that click post their messages and pump the queue, so the screen has
 * reacted before they return. Reading helpers take names, rates, ticks and greying from the list
 * controls themselves.
 */
#include "tests/screen_support/ScreenFixture.h"

#include "tests/rating_support/EngineTestSupport.h"
#include "resources/MainDialogIds.h"
#include "resources/ShipToDialogIds.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <commctrl.h>

#include <fstream>
#include <sstream>

// Empty while a test runs, because the running test owns the dialog through m_dialog.
std::unique_ptr<RecordingDialog> ScreenTest::s_dialog;
std::string ScreenTest::s_root;
std::vector<std::string> ScreenTest::s_messages;

namespace {

// Sections and keys a test may write; each test starts without them.
const char* const kLiveSections[] = {"DisplayDomestic", "DisplayGlobal", "DisplaySpecialService",
                                     "AutoSelectSpecialService"};
// Removed key by key, so that the rest of the Setup section survives.
const char* const kLiveSetupKeys[] = {"EnableConsolidator", "EnableSBRLabels"};

void BindEngineOnce() {
    // A static local binds the engine once per process and keeps the error text, so a failed
    // binding is reported again for each later suite.
    static const std::string error = enginetest::BindStandIns();
    ASSERT_EQ("", error);
}

// The point of a row, `x` from the row's left edge, in the list's client area.
POINT RowPoint(HWND list, int row, int x) {
    RECT bounds = {};
    // LVM_GETITEMRECT reads the wanted part of the row from the left field and then overwrites the
    // whole rectangle, so this must be set before the call.
    bounds.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
    return {bounds.left + x, (bounds.top + bounds.bottom) / 2};
}

// Posted, as the mouse's messages are, so the screen sees them before the list.
void Click(HWND list, POINT at, bool twice = false) {
    const LPARAM where = MAKELPARAM(at.x, at.y);
    PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageA(list, WM_LBUTTONUP, 0, where);
    if (twice) {
        // Windows reports the second press of a double click as WM_LBUTTONDBLCLK in place of
        // another WM_LBUTTONDOWN, so the sequence is down, up, double click, up.
        PostMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
        PostMessageA(list, WM_LBUTTONUP, 0, where);
    }
}

}  // namespace

// GoogleTest finds this function by its name and argument type and uses it to show rows in failure
// messages.
void PrintTo(const ClassRow& row, std::ostream* out) { *out << "{" << row.name << ", " << row.rate << "}"; }

void ScreenTest::OpenSuiteScreen(const std::function<void(CSettings&)>& configure,
                                 const std::function<void(const std::string& iniPath)>& keys) {
    BindEngineOnce();
    s_root = CreateWorld(::testing::UnitTest::GetInstance()->current_test_suite()->name(), &s_messages);
    CSettings settings;
    settings.Upgrade();
    settings.Load();
    configure(settings);
    settings.Save();
    // Runs after Save, so these keys go into the file that the settings object has already
    // written, and before the dialog is created, so the new screen can find them. The default for
    // `keys` is an empty function, hence the test.
    if (keys) keys(settings.GetIniPath());
    s_dialog.reset(new RecordingDialog);
    s_dialog->Create();
    s_dialog->Show(SW_SHOWNOACTIVATE);
}

void PlainScreen::SetUpTestSuite() {
    OpenSuiteScreen([](CSettings& s) {
        s.SetDefaultOption("None");
        s.SetValidateAddress(0);
        s.SetInsuranceType("Corvana");
    });
}

void UspsScreen::SetUpTestSuite() {
    OpenSuiteScreen([](CSettings& s) {
        s.SetDefaultOption("None");
        s.SetValidateAddress(0);
        s.SetInsuranceType("USPS");
    });
}

void ScreenTest::CloseSuiteScreen() {
    // The window goes first, while the folder it was opened on still exists.
    s_dialog.reset();
    RemoveWorld(s_root, false);
}

void ScreenTest::SetUp() {
    m_root = s_root;
    ASSERT_TRUE(s_dialog && s_dialog->IsWindow());
    m_dialog = std::move(s_dialog);
    // A null key deletes the whole section; below, a null value deletes just the one key. Both
    // come before ResetShipment, so the reset starts from the suite's own settings.
    for (const char* section : kLiveSections) WritePrivateProfileStringA(section, nullptr, nullptr, IniPath().c_str());
    for (const char* key : kLiveSetupKeys) WritePrivateProfileStringA("Setup", key, nullptr, IniPath().c_str());
    testsupport::RemoveTolvaneKeys();
    m_dialog->ResetShipment();
    Pump();
    // Cleared after the reset and the pump, so that messages and commands caused by the reset are
    // not counted as the test's.
    s_messages.clear();
    m_dialog->commands.clear();
}

void ScreenTest::TearDown() { s_dialog = std::move(m_dialog); }

void ScreenTest::Type(int id, const std::string& text) {
    SendMessageA(Item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void ScreenTest::TypeWeight(const std::string& pounds, const std::string& ounces) {
    Type(IDC_POUNDS, pounds);
    Type(IDC_OUNCES, ounces);
}

void ScreenTest::EnterAddress(const TypedAddress& address, bool save) {
    EditAddressAnswer answer;
    answer.typed = {{IDC_EDIT_NAME, address.name},         {IDC_EDIT_COMPANY, address.company},
                    {IDC_EDIT_ADDRESS1, address.address1}, {IDC_EDIT_CITY, address.city},
                    {IDC_EDIT_STATE, address.state},       {IDC_EDIT_POSTAL_CODE, address.postalCode},
                    {IDC_EDIT_ZIP4, address.zip4},         {IDC_EDIT_COUNTRY, address.country}};
    answer.save = save;
    // The command is sent, not posted, so it is handled inside this call, while the prepared
    // answer is in place.
    WithEditAddressAnswer(answer, [this] {
        SendMessageA(m_dialog->Handle(), WM_COMMAND, MAKEWPARAM(ID_TOOLS_EDIT_ADDRESS, 0), 0);
    });
}

void ScreenTest::Ship(const char* mailClass, const char* pounds, const char* ounces, const char* insured) {
    EnterDomestic("30301");
    TypeWeight(pounds, ounces);
    Type(IDC_INSURED_VALUE, insured);
    // The class is clicked last, once address, weight and insured value are entered, because
    // ClickClass needs its row in the list.
    ClickClass(mailClass);
    ASSERT_EQ(mailClass, Selected());
}

EditAddressVisit ScreenTest::Reopen() {
    const size_t before = EditAddressVisits().size();
    WithEditAddressAnswer(EditAddressAnswer(), [this] {
        SendMessageA(m_dialog->Handle(), WM_COMMAND, MAKEWPARAM(ID_TOOLS_EDIT_ADDRESS, 0), 0);
    });
    // Exactly one more visit must have been recorded; otherwise the entry returned below could
    // belong to an earlier opening.
    EXPECT_EQ(before + 1, EditAddressVisits().size());
    return EditAddressVisits().empty() ? EditAddressVisit() : EditAddressVisits().back();
}

void ScreenTest::CountryFiles(const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string folder = testsupport::MakeTempFolder("zarvel-data");
    testsupport::SetZarvel("ZarvelDirectory", folder);
    // Folder and file name are joined as they stand, with no separator added here.
    for (const auto& file : files) testsupport::WriteFileText(folder + file.first, file.second);
}

void ScreenTest::PostScaleWeight() {
    PostMessageA(m_dialog->Handle(), WM_COMMAND, MAKEWPARAM(IDC_WEIGHT_HANDOFF, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Item(IDC_WEIGHT_HANDOFF)));
    Pump();
}

std::vector<ClassRow> ScreenTest::Classes() const {
    fw::ListView list(Item(IDC_MAIL_CLASSES));
    std::vector<ClassRow> rows;
    for (int i = 0; i < list.GetItemCount(); ++i) rows.push_back({list.GetItemText(i, 0), list.GetItemText(i, 1)});
    return rows;
}

std::string ScreenTest::RateOf(const std::string& mailClass) const {
    for (const ClassRow& row : Classes())
        if (row.name == mailClass) return row.rate;
    // A text of its own tells a missing class from one whose rate is blank.
    return "<no row>";
}

void ScreenTest::ClickClass(const std::string& mailClass) {
    fw::ListView list(Item(IDC_MAIL_CLASSES));
    const int row = list.FindItem(mailClass);
    ASSERT_GE(row, 0) << mailClass;
    // A row scrolled out of view has no point that a click could reach.
    list.EnsureVisible(row);
    Click(list.Handle(), RowPoint(list.Handle(), row, 20));
    Pump();
}

std::vector<std::string> ScreenTest::Ticked() const {
    fw::ListView list(Item(IDC_SERVICES));
    std::vector<std::string> names;
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetCheck(i)) names.push_back(list.GetItemText(i, 0));
    return names;
}

bool ScreenTest::IsGreyed(const std::string& service) const {
    fw::ListView list(Item(IDC_SERVICES));
    const int row = list.FindItem(service);
    // Item data of -1 marks a greyed row. A service without a row also gives false, so false does
    // not prove that the row exists.
    return row >= 0 && list.GetItemData(row) == -1;
}

std::vector<std::string> ScreenTest::Services() const {
    fw::ListView list(Item(IDC_SERVICES));
    std::vector<std::string> names;
    for (int i = 0; i < list.GetItemCount(); ++i) names.push_back(list.GetItemText(i, 0));
    return names;
}

void ScreenTest::ClickCheckBox(const std::string& service, bool twice) {
    fw::ListView list(Item(IDC_SERVICES));
    const int row = list.FindItem(service);
    ASSERT_GE(row, 0) << service;
    list.EnsureVisible(row);
    // The check box is the row's state image, at its left.
    for (int x = 0; x < 24; ++x) {
        LVHITTESTINFO hit = {};
        hit.pt = RowPoint(list.Handle(), row, x);
        SendMessageA(list.Handle(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.iItem == row && (hit.flags & LVHT_ONITEMSTATEICON)) {
            Click(list.Handle(), hit.pt, twice);
            Pump();
            return;
        }
    }
    ADD_FAILURE() << "no check box found on the row of " << service;
}

void ScreenTest::SetDisplayed(const char* section, const std::string& name, bool shown) {
    SetKey(section, name.c_str(), shown ? "1" : "0");
}

// The trace file is deleted beforehand so that lines of an earlier run are not counted. The
// variable is set just while `action` runs: engine calls that `action` leaves waiting in the
// message queue are not traced, so it has to pump them itself.
std::string ScreenTest::EngineTrace(const std::function<void()>& action) {
    const std::string path = testsupport::TempPath("qs_screen_trace.txt");
    DeleteFileA(path.c_str());
    SetEnvironmentVariableA("QS_RATE_TRACE", path.c_str());
    action();
    SetEnvironmentVariableA("QS_RATE_TRACE", nullptr);
    const std::string trace = testsupport::ReadFileText(path);
    DeleteFileA(path.c_str());
    return trace;
}

int ScreenTest::Calls(const std::string& trace, const char* entryPoint) {
    std::istringstream lines(trace);
    // The closing bar is part of the prefix, so an entry point whose name merely begins with the
    // wanted one is not counted.
    const std::string wanted = std::string("ratekit:") + entryPoint + "|";
    int calls = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, wanted.size(), wanted) == 0) ++calls;
    return calls;
}
