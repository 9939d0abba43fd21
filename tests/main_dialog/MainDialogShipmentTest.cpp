// The reset for the next shipment and the small operations the rest of the
// screen calls.
#include "tests/main_dialog_support/MainDialogFixture.h"

#include "resources/MainDialogIds.h"

#include <commctrl.h>

#include <cstring>

namespace {

// The structure is zeroed first, so fields not set here are zero. lstrcpynA cuts a long name to
// fit and still ends it with a null.
PackagingType Type(const char* name, double length, double width, double height) {
    PackagingType type = {};
    lstrcpynA(type.Name, name, sizeof type.Name);
    type.Length = length;
    type.Width = width;
    type.Height = height;
    return type;
}

// Picks a type as a user would. CB_SETCURSEL sends no CBN_SELCHANGE of its own, so the
// notification is sent by hand; without it the dialog would not learn of the choice.
void ChoosePackageType(HWND dialog, const std::string& name) {
    HWND combo = GetDlgItem(dialog, IDC_PACKAGE_TYPE);
    // Starting at -1 searches the whole list. The match ignores case, and an unknown name gives
    // CB_ERR, which as an index clears the selection.
    int index = static_cast<int>(SendMessageA(combo, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(name.c_str())));
    SendMessageA(combo, CB_SETCURSEL, index, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PACKAGE_TYPE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Service rows as the services list holds them: name, check box, 0 or -1.
void AddServiceRows(HWND list, const std::vector<std::string>& names) {
    fw::ListView services(list);
    services.DeleteAllItems();
    // The check box style has to be on before a test ticks rows, as a list without it keeps no
    // check state.
    services.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    // A zero width is taken as no column yet, so filling the same list again adds no second
    // column.
    if (!services.GetColumnWidth(0)) services.InsertColumn(0, "Service", 50);
    for (const std::string& name : names) services.InsertItem(services.GetItemCount(), name, 0);
}

// Names come back in row order, so comparing with a vector checks the order of the rows too.
std::vector<std::string> Ticked(HWND list) {
    fw::ListView services(list);
    std::vector<std::string> names;
    for (int i = 0; i < services.GetItemCount(); ++i)
        if (services.GetCheck(i)) names.push_back(services.GetItemText(i, 0));
    return names;
}

}  // namespace

// Each field, check box, enabled state and menu item is first put into a state the reset must
// change, so a step missing from ResetShipment shows up as a leftover value.
TEST_F(MainDialogTest, ResetEmptiesTheShipmentAndRestoresTheDefaults) {
    // Written before Open, so the screen is made with these defaults. Two different numbers tell
    // pounds and ounces apart if they are swapped.
    Configure([](CSettings& s) {
        s.SetDefaultPounds(2);
        s.SetDefaultOunces(3);
    });
    Open();
    CJUXXVNDlg& dialog = *m_dialog;
    for (int id : {IDC_SHIP_TO, IDC_ORDER_NUMBER, IDC_ADDRESS_MESSAGE, IDC_RESIDENTIAL, IDC_RURAL, IDC_LENGTH,
                   IDC_WIDTH, IDC_HEIGHT, IDC_ZONE})
        dialog.SetItemText(id, "x");
    dialog.SetItemText(IDC_POUNDS, "9");
    dialog.SetItemText(IDC_INSURED_VALUE, "100");
    dialog.SetItemText(IDC_OPTIONS_TOTAL, "4.10");
    dialog.ShowTotals(12.5, false);
    dialog.CheckItem(IDC_LARGE_PACKAGE, true);
    dialog.CheckItem(IDC_NON_RECTANGULAR, true);
    dialog.EnableItem(IDC_PROCESS_SHIPMENT, true);
    for (int id : {IDC_POUNDS, IDC_OUNCES, IDC_LENGTH, IDC_INSURED_VALUE, IDC_MAIL_CLASSES}) dialog.EnableItem(id, false);
    HMENU menu = GetMenu(dialog.Handle());
    // The two menu items start out opposite to what the reset should leave: printing greyed, since
    // there is nothing to print, and address editing available.
    EnableMenuItem(menu, ID_TOOLS_PRINT, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(menu, ID_TOOLS_EDIT_ADDRESS, MF_BYCOMMAND | MF_GRAYED);

    dialog.ResetShipment();

    for (int id : {IDC_SHIP_TO, IDC_ORDER_NUMBER, IDC_ADDRESS_MESSAGE, IDC_RESIDENTIAL, IDC_RURAL, IDC_LENGTH,
                   IDC_WIDTH, IDC_HEIGHT, IDC_ZONE})
        EXPECT_EQ("", Text(id)) << id;
    EXPECT_EQ("2", Text(IDC_POUNDS));
    EXPECT_EQ("3", Text(IDC_OUNCES));
    EXPECT_EQ("0", Text(IDC_INSURED_VALUE));
    EXPECT_EQ("0.00", Text(IDC_OPTIONS_TOTAL));
    EXPECT_EQ("$0.00", Text(IDC_POSTAGE_TOTAL));
    EXPECT_FALSE(dialog.IsItemChecked(IDC_LARGE_PACKAGE));
    EXPECT_FALSE(dialog.IsItemChecked(IDC_NON_RECTANGULAR));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_PROCESS_SHIPMENT)));
    for (int id : {IDC_POUNDS, IDC_OUNCES, IDC_LENGTH, IDC_INSURED_VALUE, IDC_MAIL_CLASSES})
        EXPECT_TRUE(IsWindowEnabled(Item(id))) << id;
    EXPECT_NE(0u, GetMenuState(menu, ID_TOOLS_PRINT, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(0u, GetMenuState(menu, ID_TOOLS_EDIT_ADDRESS, MF_BYCOMMAND) & MF_GRAYED);
    // Compares just the 15 characters of the label, as the date after it changes from day to day.
    EXPECT_EQ(0, std::strncmp("Postmark date: ", Text(IDC_POSTMARK_DATE).c_str(), 15));
}

TEST_F(MainDialogTest, ResetTicksTheDefaultOptionAndUnticksAccountableServices) {
    Configure([](CSettings& s) { s.SetDefaultOption("Signature Confirmation"); });
    Open();
    HWND list = Item(IDC_SERVICES);
    AddServiceRows(list, {"USPS Tracking/eDelCon", "Signature Confirmation", "Registered Mail", "Return Receipt",
                          "Certified Mail", "Non Machinable", "Restricted Delivery", "HazMat"});
    fw::ListView services(list);
    // Every row starts ticked, so a single tick left over afterwards can only be the reset's
    // doing.
    for (int i = 0; i < services.GetItemCount(); ++i) services.SetCheck(i, true);
    m_dialog->SetServiceFee("Insurance", 3.5);
    m_dialog->ResetShipment();
    // The list is filled again: only the default option is ticked.
    EXPECT_EQ(std::vector<std::string>({"Signature Confirmation"}), Ticked(list));
}

TEST_F(MainDialogTest, ResetSelectsTheStoredShipFromAndDropsNothingElse) {
    Configure([](CSettings& s) {
        // The list ends up with three entries for these two ids, and the expected selection, 2, is
        // the last of them. The chosen id is given in lower case to show that the lookup ignores
        // case.
        s.AddShipFromId("Warehouse");
        s.AddShipFromId("Store");
        s.SetShipFrom("store");
    });
    Open();
    fw::ComboBox shipFrom(Item(IDC_SHIP_FROM));
    EXPECT_EQ(2, shipFrom.GetCurSel());
    // Moves away from the stored choice, so the reset has to bring it back. The count checked
    // afterwards shows that the ids are not added a second time.
    shipFrom.SetCurSel(1);
    m_dialog->ResetShipment();
    EXPECT_EQ(3, shipFrom.GetCount());
    EXPECT_EQ(2, shipFrom.GetCurSel());
}

TEST_F(MainDialogTest, PackageTypesAreListedSortedAndFillTheDimensions) {
    Configure([](CSettings& s) {
        // Given out of order and with a nameless entry: the list must sort the names and leave the
        // nameless one out, giving (None), Crate and Small Box.
        PackagingType types[] = {Type("Small Box", 6, 4, 2.5), Type("Crate", 30, 20, 10), Type("", 0, 0, 0)};
        s.SavePackagingTypes(types);
    });
    Open();
    fw::ComboBox types(Item(IDC_PACKAGE_TYPE));
    // Stops the test on a wrong count, since the checks below address entries by index.
    ASSERT_EQ(3, types.GetCount());
    EXPECT_EQ("(None)", types.GetItemText(0));
    EXPECT_EQ("Crate", types.GetItemText(1));
    EXPECT_EQ("Small Box", types.GetItemText(2));
    EXPECT_EQ(CB_ERR, types.GetCurSel());

    ChoosePackageType(m_dialog->Handle(), "Small Box");
    EXPECT_EQ("6.00", Text(IDC_LENGTH));
    EXPECT_EQ("4.00", Text(IDC_WIDTH));
    EXPECT_EQ("2.50", Text(IDC_HEIGHT));
    // Follows a real type on purpose: the dimensions hold 6.00, 4.00 and 2.50 at this point, so
    // the zeros prove that (None) overwrites them.
    ChoosePackageType(m_dialog->Handle(), "(None)");
    for (int id : {IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT}) EXPECT_EQ("0.00", Text(id)) << id;
}

TEST_F(OpenMainDialog, ServiceRowsAreTickedAndReadByName) {
    HWND list = Item(IDC_SERVICES);
    AddServiceRows(list, {"USPS Tracking/eDelCon", "Fragile Items", "HazMat"});
    // Lower case here and upper case in the query below: row names match whatever their case.
    m_dialog->SetServiceCheck("usps tracking/edelcon", true);
    m_dialog->SetServiceCheck("Fragile Items", true);
    m_dialog->SetServiceCheck("Perishable Items", true);  // no such row: nothing
    EXPECT_EQ(std::vector<std::string>({"USPS Tracking/eDelCon", "Fragile Items"}), Ticked(list));
    EXPECT_EQ(1, m_dialog->IsServiceChecked("USPS TRACKING/EDELCON"));
    EXPECT_EQ(0, m_dialog->IsServiceChecked("HazMat"));
    EXPECT_EQ(0, m_dialog->IsServiceChecked("Perishable Items"));
    // Only a whole name matches; the beginning of Fragile Items is not enough.
    EXPECT_EQ(0, m_dialog->IsServiceChecked("Fragile"));

    // A greyed row counts as unticked; it is made available again only while shown.
    fw::ListView services(list);
    // The row keeps its tick and only its data changes, so the 0 below comes from the -1 alone,
    // and the tick counts again once the data is back to 0.
    services.SetItemData(1, -1);
    EXPECT_EQ(0, m_dialog->IsServiceChecked("Fragile Items"));
    services.Show(SW_HIDE);
    // Ignored because the list is hidden, so the row's data stays -1.
    m_dialog->EnableServiceRow("Fragile Items", true);
    EXPECT_EQ(-1, services.GetItemData(1));
    services.Show(SW_SHOW);
    // Selected beforehand to show that making a row available again also takes the selection off
    // it.
    services.Select(1);
    m_dialog->EnableServiceRow("Fragile Items", true);
    EXPECT_EQ(0, services.GetItemData(1));
    EXPECT_EQ(0u, services.GetItemState(1, LVIS_SELECTED));
    EXPECT_EQ(1, m_dialog->IsServiceChecked("Fragile Items"));
    m_dialog->EnableServiceRow("HazMat", false);
    EXPECT_EQ(-1, services.GetItemData(2));
    // The screen is shared with the suite's other tests, so the rows made here are taken out
    // again.
    services.DeleteAllItems();
}

TEST_F(MainDialogTest, SelectedMailClassIsTheSelectionMarkRow) {
    Open();
    fw::ListView classes(Item(IDC_MAIL_CLASSES));
    classes.DeleteAllItems();
    EXPECT_EQ("", m_dialog->GetSelectedMailClass());
    for (const char* name : {"Priority Mail Express", "Priority Mail", "Media Mail"})
        classes.InsertItem(classes.GetItemCount(), name);
    // The selection mark is separate from the selected state: no row has been selected here, yet
    // the marked row 1 is the one reported.
    classes.Send(LVM_SETSELECTIONMARK, 0, 1);
    EXPECT_EQ("Priority Mail", m_dialog->GetSelectedMailClass());

    // A click on empty space keeps the marked class selected.
    classes.Select(1, false);
    // Built by hand instead of with the mouse. An iItem of -1 is how the list reports a click that
    // hit no row, and NM_CLICK is negative, hence the cast to the unsigned code field.
    NMITEMACTIVATE click = {};
    click.hdr = {classes.Handle(), IDC_MAIL_CLASSES, static_cast<UINT>(NM_CLICK)};
    click.iItem = -1;
    m_dialog->Send(WM_NOTIFY, IDC_MAIL_CLASSES, reinterpret_cast<LPARAM>(&click));
    EXPECT_NE(0u, classes.GetItemState(1, LVIS_SELECTED));
}

TEST_F(OpenMainDialog, TotalsAndTheirTextWithoutTheDollarSign) {
    m_dialog->ShowTotals(12.5, false);
    EXPECT_EQ("$12.50", Text(IDC_POSTAGE_TOTAL));
    EXPECT_EQ("12.50", m_dialog->GetPostageTotalText());
    // With true the third decimal is kept, so 0.465 is not rounded to cents, while 12.5 with false
    // is padded to 12.50.
    m_dialog->ShowTotals(0.465, true);
    EXPECT_EQ("0.465", m_dialog->GetPostageTotalText());
    m_dialog->SetItemText(IDC_POSTAGE_TOTAL, "");
    EXPECT_EQ("", m_dialog->GetPostageTotalText());
}

// Text that is not a number counts as zero, so an empty field and abc both give true. Fractions
// are kept, so 0.5 is not zero, and 1e1 is read as a number in exponent form.
TEST_F(OpenMainDialog, AnyDimensionZeroReadsLengthWidthAndHeight) {
    const struct {
        const char* length;
        const char* width;
        const char* height;
        bool expected;
    } cases[] = {
        {"12", "10", "0.5", false}, {"", "10", "4", true},    {"12", "abc", "4", true},
        {"12", "10", "0.00", true}, {"12", "10", "", true},   {"1e1", "2", "3", false},
    };
    // All three fields are written for each row, so nothing from the row before can decide the
    // answer.
    for (const auto& c : cases) {
        m_dialog->SetItemText(IDC_LENGTH, c.length);
        m_dialog->SetItemText(IDC_WIDTH, c.width);
        m_dialog->SetItemText(IDC_HEIGHT, c.height);
        EXPECT_EQ(c.expected, m_dialog->AnyDimensionZero()) << c.length << " x " << c.width << " x " << c.height;
    }
}

TEST_F(OpenMainDialog, ResidentialAndRuralAreDrawnRed) {
    // A memory device context stands in for the one a control would be painted with; the colour
    // the dialog sets can be read back from it.
    HDC dc = CreateCompatibleDC(nullptr);
    for (int id : {IDC_RESIDENTIAL, IDC_RURAL, IDC_SAVINGS, IDC_SAVINGS_LABEL}) {
        // Back to black before each control, or red left by the one before would let a control
        // that sets no colour pass.
        SetTextColor(dc, RGB(0, 0, 0));
        m_dialog->Send(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Item(id)));
        EXPECT_EQ(RGB(255, 0, 0), GetTextColor(dc)) << id;
    }
    SetTextColor(dc, RGB(0, 0, 0));
    LRESULT brush =
        m_dialog->Send(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Item(IDC_POSTAGE_LABEL)));
    EXPECT_NE(RGB(255, 0, 0), GetTextColor(dc));
    EXPECT_NE(0, brush);  // the default handling's brush
    DeleteDC(dc);
}
