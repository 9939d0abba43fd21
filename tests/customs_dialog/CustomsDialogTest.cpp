// The customs dialog created modeless from its real template, with its item
// form, driven as an operator would: typing, choosing, clicking, scrolling,
// OK, Cancel and "Save as defaults". Control ids are the dialog's published
// ids, written out here by hand, so a wrong id in the program fails a test.
#include "labelbridge/CCustomsDlg.h"

#include "tests/dialog_layout_support/DialogLayout.h"
#include "foundation/CSettings.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "labelbridge/CCustomsInfo.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- The dialog's ids ----
const int kOk = 1, kCancel = 2;
// Several of these numbers are used again by the controls of the item form, so an id means
// something only together with its parent window.
const int kSigner = 1004, kOtherContents = 1005, kDdp = 1007, kExemptA = 1010, kNoSeparateForm = 1011,
          kExemptH = 1012, kSendersCopy = 1013, kExemptOther = 1014, kLicense = 1016, kCertificate = 1017,
          kInvoice = 1018, kSendersReference = 1019, kImportersReference = 1020, kComments = 1021,
          kExemptionText = 1022, kVat = 1023, kCertify = 1052, kSaveDefaults = 1055, kDocuments = 1056,
          kHumanitarian = 1059, kDangerous = 1061, kOther = 1062, kFormPlace = 1080, kSample = 1109, kGift = 1110,
          kMerchandise = 1111, kReturned = 1112;

// ---- The form's ids: quantity, description, weight, value, country of each row ----
enum Field { Quantity, Description, Weight, Value, Country };
// Indexed by item minus one and then by Field. The numbers follow no formula: the countries of
// rows 1 to 11 run from 1046 to 1056, apart from their rows, and the early rows are out of
// sequence.
const int kRows[30][5] = {
    {1000, 1001, 1002, 1003, 1046}, {1005, 1008, 1009, 1010, 1047}, {1012, 1013, 1014, 1015, 1048},
    {1017, 1018, 1019, 1020, 1049}, {1028, 1029, 1030, 1031, 1050}, {1004, 1006, 1007, 1011, 1051},
    {1016, 1021, 1022, 1023, 1052}, {1024, 1025, 1026, 1027, 1053}, {1032, 1033, 1034, 1035, 1054},
    {1036, 1037, 1038, 1039, 1055}, {1040, 1041, 1042, 1043, 1056}, {1044, 1045, 1057, 1058, 1059},
    {1060, 1061, 1062, 1063, 1064}, {1065, 1066, 1067, 1068, 1069}, {1070, 1071, 1072, 1073, 1074},
    {1075, 1076, 1077, 1078, 1079}, {1080, 1081, 1082, 1083, 1084}, {1085, 1086, 1087, 1088, 1089},
    {1090, 1091, 1092, 1093, 1094}, {1095, 1096, 1097, 1098, 1099}, {1100, 1101, 1102, 1103, 1104},
    {1105, 1106, 1107, 1108, 1109}, {1110, 1111, 1112, 1113, 1114}, {1115, 1116, 1117, 1118, 1119},
    {1120, 1121, 1122, 1123, 1124}, {1125, 1126, 1127, 1128, 1129}, {1130, 1131, 1132, 1133, 1134},
    {1135, 1136, 1137, 1138, 1139}, {1140, 1141, 1142, 1143, 1144}, {1145, 1146, 1147, 1148, 1149},
};
// True for items 1, 6, 11, 16, 21 and 26, whose weight fields refuse a decimal point.
bool WeightTakesDigitsOnly(int item) { return item % 5 == 1; }

// A country file as the label program's data folder holds one: comments,
// a repeated line, a line without a tab, names in mixed case.
const char kCountryFile[] =
    "% SAMPLE country file of the customs dialog tests\r\n"
    "% code\tname\tregion\r\n"
    "CA\tCanada\tNORTH AMERICA\r\n"
    "DE\tGermany\tEUROPE\r\n"
    "DE\tGermany\tEUROPE\r\n"
    "GB\tUnited Kingdom\tEUROPE\r\n"
    "a line without a tab\r\n"
    "KR\tKorea, Republic of (South Korea)\tASIA\r\n"
    "FR\tFrance\tEUROPE\r\n";

// What a message box would have shown, recorded by the hook in Environment.
struct Box {
    std::string text, caption;
    UINT type;
};

std::string TextOf(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Keys as the operator types them: what is there is selected and replaced.
void Type(HWND window, const std::string& text) {
    // A combo box does not take the typing itself; the edit control inside it does.
    HWND edit = window;
    if (ClassOf(window) == "ComboBox") {
        COMBOBOXINFO info = {sizeof info};
        GetComboBoxInfo(window, &info);
        edit = info.hwndItem;
    }
    // The characters are sent as WM_CHAR so that they pass the edit's own rules, such as digits
    // only, capitals and the length limit. Setting the window text would get round the digits-only
    // rule.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_CHAR, VK_BACK, 0);
    // Without the cast a character above 127 would be sign-extended into a wrong code.
    for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
}

// The click is sent and not posted, so the dialog has handled it, and may have closed, when this
// returns.
void Click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

// Picks a list entry as a click in the dropped list does.
void Choose(HWND combo, const std::string& entry) {
    // The search compares whole entries but ignores case. If it fails, the assertion leaves only
    // this helper, and the calling test goes on.
    int index = static_cast<int>(SendMessageA(combo, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(entry.c_str())));
    ASSERT_NE(CB_ERR, index) << entry;
    // CB_SETCURSEL does not notify the parent, so the selection message that a real click causes
    // is sent by hand.
    SendMessageA(combo, CB_SETCURSEL, index, 0);
    SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

std::vector<std::string> Entries(HWND combo) {
    std::vector<std::string> entries;
    int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

bool Checked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// A control's rectangle in `parent`'s client coordinates.
RECT RectIn(HWND parent, HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    // From a null window means from screen coordinates; the rectangle is passed as its two corner
    // points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The scratch settings folder, the label program's data folder with its
// country file, and the message-box seam, for one test or one suite.
struct Environment {
    std::string root;
    // Every message box of the test in the order shown, so the size also tells how many there
    // were.
    std::vector<Box> boxes;

    // Has to run before a CCustomsInfo is built, because its constructor reads the settings and
    // the country file prepared here. The process id in the folder name keeps parallel runs apart.
    void Set(const std::string& name) {
        root = testsupport::MakeTempFolder(name + " " + std::to_string(GetCurrentProcessId()));
        fw::SetFolderOverride(fw::Folder::CommonAppData, root);
        testsupport::RemoveTolvaneKeys();
        testsupport::SetZarvel("ZarvelDirectory", root + "zarvel");
        CreateDirectoryA((root + "zarvel").c_str(), nullptr);
        ASSERT_TRUE(testsupport::WriteFileText(root + "zarvel\\country.dat", kCountryFile));
        // Records the box and answers OK at once, so no test waits for a click. The hook holds
        // this object's address, so Clear has to remove it before the object goes away.
        fw::SetMessageBoxHook([this](const std::string& text, const std::string& caption, UINT type) {
            boxes.push_back({text, caption, type});
            return IDOK;
        });
    }
    void Clear() {
        fw::SetMessageBoxHook(nullptr);
        testsupport::RemoveTolvaneKeys();
        fw::SetFolderOverride(fw::Folder::CommonAppData, std::string());
        testsupport::RemoveFolder(root);
    }
};

// One declaration and its dialog, opened by the test (each opening makes 180
// controls, which takes Wine a good second: tests open as few as they can).
struct Opened {
    // Declared before the dialog, which keeps a plain pointer to it: members are destroyed in
    // reverse order, so the dialog goes first.
    std::unique_ptr<CCustomsInfo> model;
    std::unique_ptr<CCustomsDlg> dialog;
    HWND form = nullptr;

    // May be called again for the same declaration. The new dialog is constructed before the
    // assignment destroys the old one, and the form handle is then fetched anew.
    void Open() {
        dialog = std::make_unique<CCustomsDlg>(model.get());
        ASSERT_TRUE(dialog->Create());
        form = dialog->GetForm().Handle();
        ASSERT_TRUE(IsWindow(form));
    }
    HWND Item(int id) const { return GetDlgItem(dialog->Handle(), id); }
    // Items count from 1. The lookup goes through the form, because the same ids under the dialog
    // belong to other controls.
    HWND Row(int item, Field field) const { return GetDlgItem(form, kRows[item - 1][field]); }
    std::string Text(int id) const { return TextOf(Item(id)); }
    bool IsOpen() const { return dialog->IsWindow(); }
};

class CustomsDialog : public ::testing::Test, protected Opened {
protected:
    void SetUp() override {
        environment.Set("qs customs dialog");
        // Built after the environment is set; otherwise it would load settings and countries from
        // elsewhere.
        model = std::make_unique<CCustomsInfo>();  // reads the country file
    }
    void TearDown() override {
        // The dialog goes while the hook and the scratch folder are still there.
        dialog.reset();
        environment.Clear();
    }
    // Reads the INI itself and not the model, so it shows what was really saved; "<absent>" stands
    // for a key that was not written.
    std::string Stored(const std::string& key) const {
        char value[512] = {};
        GetPrivateProfileStringA("CustomsInformation", key.c_str(), "<absent>", value, sizeof value,
                                 CSettings().GetIniPath().c_str());
        return value;
    }

    Environment environment;
    // A shorter name for the environment's list. It is declared after the environment, so it
    // refers to a member that already exists.
    std::vector<Box>& boxes = environment.boxes;
};

// ---- Item rows ----

TEST_F(CustomsDialog, ThirtyRowsShowTheDeclarationAndGoBackIntoIt) {
    // How each row's country stands in the declaration, and how it shows:
    // the code decides, a name is found in the list or typed in capitals.
    const struct {
        // With both given, the code wins: "Germany" with CA shows CANADA. A code or name that is
        // not in the list is shown as text with no entry selected.
        const char *country, *code, *shown;
        bool selected;
    } stored[] = {
        {"Germany", "", "GERMANY", true},  {"germany", "", "GERMANY", true},    {"Atlantis", "", "ATLANTIS", false},
        {"", "CA", "CANADA", true},        {"", "US", "UNITED STATES", true}, {"", "ZZ", "ZZ", false},
        {"Germany", "CA", "CANADA", true}, {"Atlantis", "ZZ", "ZZ", false},   {"", "", "", false},
    };
    // How the operator gives each row's country, and the code it becomes.
    const struct {
        // A typed text may be a code or a name in any case. Atlantis is not in the list and is
        // stored as the capitals that the field turned it into.
        const char* input;
        bool choose;
        const char* code;
    } given[] = {
        {"GERMANY", true, "DE"},   {"DE", false, "DE"},   {"germany", false, "DE"}, {"United Kingdom", false, "GB"},
        {"KOREA, REPUBLIC OF (SOUTH KOREA)", true, "KR"}, {"UNITED STATES", true, "US"},
        {"Atlantis", false, "ATLANTIS"},                  {"", false, ""},
    };
    // Values as typed and as stored.
    const struct {
        // Patterns filled with the item number. Item 4 uses the first one: "$4,004.50" is typed
        // and "4004.50" stored.
        const char *typed, *plain;
    } values[] = {{"$%d,%03d.50", "%d%03d.50"}, {" $ %d.05", "%d.05"}, {"%d", "%d"}, {"", ""}};

    model->SetPackageWeight(16);  // row 1 has its own weight: the package weight is not shown
    for (int item = 1; item <= 30; ++item) {
        model->SetQuantity(item, std::to_string(item));
        model->SetDescription(item, fw::Format("Item %d & <parts>", item));
        model->SetWeight(item, std::to_string(item + 2));
        model->SetValue(item, fw::Format("%d.25", item));
        const auto& s = stored[(item - 1) % 9];
        model->SetCountry(item, s.country);
        // An empty code is not set, so those rows rely on their name alone.
        if (*s.code) model->SetCountryCode(item, s.code);
    }
    Open();
    for (int item = 1; item <= 30; ++item) {
        SCOPED_TRACE("item " + std::to_string(item));
        const auto& s = stored[(item - 1) % 9];
        EXPECT_EQ(std::to_string(item), TextOf(Row(item, Quantity)));
        EXPECT_EQ(fw::Format("Item %d & <parts>", item), TextOf(Row(item, Description)));
        EXPECT_EQ(std::to_string(item + 2), TextOf(Row(item, Weight)));
        EXPECT_EQ(fw::Format("%d.25", item), TextOf(Row(item, Value)));
        EXPECT_EQ(s.shown, TextOf(Row(item, Country)));
        EXPECT_EQ(s.selected, SendMessageA(Row(item, Country), CB_GETCURSEL, 0, 0) != CB_ERR);
    }

    for (int item = 1; item <= 30; ++item) {
        // The inputs repeat every 8 rows and the stored countries every 9, so the same pair does
        // not come up twice in the 30 rows.
        const auto& g = given[(item - 1) % 8];
        Type(Row(item, Quantity), std::to_string(100 + item));
        Type(Row(item, Description), fw::Format("Desc %d", item));
        // Whole numbers only, because every fifth row would drop a decimal point.
        Type(Row(item, Weight), std::to_string(3 * item));
        Type(Row(item, Value), fw::Format(values[item % 4].typed, item, item));
        if (g.choose)
            Choose(Row(item, Country), g.input);
        else
            Type(Row(item, Country), g.input);
    }
    Click(Item(kOk));
    ASSERT_FALSE(IsOpen());
    EXPECT_EQ(IDOK, dialog->GetResult());
    EXPECT_TRUE(boxes.empty());
    for (int item = 1; item <= 30; ++item) {
        SCOPED_TRACE("item " + std::to_string(item));
        EXPECT_EQ(std::to_string(100 + item), model->GetQuantity(item));
        EXPECT_EQ(fw::Format("Desc %d", item), model->GetDescription(item));
        EXPECT_EQ(std::to_string(3 * item), model->GetWeight(item));
        EXPECT_EQ(fw::Format(values[item % 4].plain, item, item), model->GetValue(item));
        // The dialog stores the country as a code and empties the name. Row 1 started as the name
        // Germany and ends with no name and the code DE.
        EXPECT_EQ("", model->GetCountry(item));
        EXPECT_EQ(given[(item - 1) % 8].code, model->GetCountryCode(item));
    }
}

TEST_F(CustomsDialog, AValueThatIsNotAnAmountIsRefusedNamingItsItem) {
    Open();
    // Typed correctly and before the bad value, to show below that OK checks all values before it
    // copies any field.
    Type(Row(1, Quantity), "9");
    // A comma must be followed by three digits, so this is no amount; dropping the comma would
    // turn it into 1250.
    Type(Row(7, Value), "12,50");
    Click(Item(kOk));
    ASSERT_TRUE(IsOpen());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[0].text.find("Value of item 7")) << boxes[0].text;
    EXPECT_EQ("Customs Information", boxes[0].caption);
    EXPECT_TRUE(boxes[0].type & MB_ICONEXCLAMATION);
    // Nothing was copied, and the field is in sight to be mended.
    EXPECT_FALSE(model->IsModified());
    EXPECT_EQ("", model->GetQuantity(1));
    RECT client;
    GetClientRect(form, &client);
    // Measured in the form's visible area. A row scrolled out of sight would lie above 0 or below
    // the client's bottom edge.
    RECT value = RectIn(form, Row(7, Value));
    EXPECT_GE(value.top, 0);
    EXPECT_LE(value.bottom, client.bottom);

    // "Save as defaults" refuses it too and writes nothing.
    Click(Item(kSaveDefaults));
    // One box from OK and a second one from this click.
    EXPECT_EQ(2u, boxes.size());
    EXPECT_EQ("<absent>", Stored("Value7"));

    Type(Row(7, Value), "$1,250.00");
    Click(Item(kOk));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ("1250.00", model->GetValue(7));
    EXPECT_EQ("9", model->GetQuantity(1));
}

// ---- Form fields ----

struct TextField {
    // Ties an edit field to the getter and setter of the same text, so one loop can check all of
    // them.
    int id;
    std::string (CCustomsInfo::*get)() const;
    void (CCustomsInfo::*set)(const std::string&);
};
const TextField kTextFields[] = {
    {kLicense, &CCustomsInfo::GetLicenseNumber, &CCustomsInfo::SetLicenseNumber},
    {kCertificate, &CCustomsInfo::GetCertificateNumber, &CCustomsInfo::SetCertificateNumber},
    {kInvoice, &CCustomsInfo::GetInvoiceNumber, &CCustomsInfo::SetInvoiceNumber},
    {kSendersReference, &CCustomsInfo::GetSendersReference, &CCustomsInfo::SetSendersReference},
    {kImportersReference, &CCustomsInfo::GetImportersReference, &CCustomsInfo::SetImportersReference},
    {kComments, &CCustomsInfo::GetComments, &CCustomsInfo::SetComments},
    {kVat, &CCustomsInfo::GetVATNo, &CCustomsInfo::SetVATNo},
    {kSigner, &CCustomsInfo::GetSigner, &CCustomsInfo::SetSigner},
};

TEST_F(CustomsDialog, FormFieldsShowTheDeclarationAndGoBackIntoIt) {
    // Each text contains the id of its field, so two fields wired to each other's setters would be
    // noticed. The raw pointer is needed because unique_ptr offers no member-pointer operator.
    for (const TextField& f : kTextFields) (model.get()->*f.set)(fw::Format("was %d", f.id));
    model->SetCertify(true);
    model->SetAutoPrint(false);
    model->SetPrintSendersCopy(true);
    model->SetPackageWeight(16);
    Open();
    for (const TextField& f : kTextFields) EXPECT_EQ(fw::Format("was %d", f.id), Text(f.id)) << f.id;
    EXPECT_TRUE(Checked(Item(kCertify)));
    // This box means the opposite of AutoPrint, which was set to false: checked here stands for
    // false there.
    EXPECT_TRUE(Checked(Item(kNoSeparateForm)));
    EXPECT_FALSE(IsWindowVisible(Item(kNoSeparateForm))) << "kept hidden";
    EXPECT_TRUE(Checked(Item(kSendersCopy)));
    EXPECT_EQ("16", TextOf(Row(1, Weight))) << "item 1 has no weight: the package's shows";
    EXPECT_EQ("", TextOf(Row(2, Weight)));

    // Every other field gets a new text, the rest are emptied.
    auto changed = [](const TextField& f) { return (&f - kTextFields) % 2 == 0; };
    // Entries 0, 2, 4 and 6 of the table get a new text: licence, invoice, importer's reference
    // and VAT number. Certificate, sender's reference, comments and signer are emptied.
    for (const TextField& f : kTextFields) Type(Item(f.id), changed(f) ? fw::Format("new %d", f.id) : "");
    Click(Item(kCertify));  // the signer is emptied: certification goes too
    Click(Item(kSendersCopy));
    // The box is hidden from the operator, so its state is set directly. Unchecked must come back
    // as AutoPrint true.
    SendMessageA(Item(kNoSeparateForm), BM_SETCHECK, BST_UNCHECKED, 0);
    Click(Item(kOk));
    ASSERT_FALSE(IsOpen());
    for (const TextField& f : kTextFields) {
        // An emptied number or reference keeps its earlier text; the signer does not.
        std::string expected = changed(f)          ? fw::Format("new %d", f.id)
                               : f.id == kSigner ? ""
                                                 : fw::Format("was %d", f.id);
        EXPECT_EQ(expected, (model.get()->*f.get)()) << f.id;
    }
    EXPECT_FALSE(model->GetCertify());
    EXPECT_TRUE(model->GetAutoPrint());
    EXPECT_FALSE(model->GetPrintSendersCopy());
    // The package weight that row 1 showed has become that item's own weight through OK.
    EXPECT_EQ("16", model->GetWeight(1));
}

// Contents types, exemption and duties as a declaration holds them, as the
// dialog shows them, and as OK without a change stores them again.
TEST_F(CustomsDialog, ContentsExemptionAndDutiesAreShownAndStoredAgain) {
    const int boxesInOrder[] = {kSample, kGift, kDocuments, kReturned, kMerchandise, kDangerous, kHumanitarian, kOther};
    const struct {
        const char* contents;
        std::vector<int> ticked;
        const char* otherText;
        const char* exemption;
        // The one button expected to be checked. An empty exemption selects the first, and a text
        // that names neither paragraph selects Other.
        int exemptionButton;
        // A known exemption is stored in its standard spelling, so "noeei 30.37(h)" comes back
        // with capitals; other text is kept as it was.
        const char* exemptionAfterOk;
        const char* ddp;
        // Matched without regard to case, and anything unknown shows as "None Selected". OK then
        // stores the shown text, so even an untouched dialog can change the stored one.
        const char* ddpShown;
    } cases[] = {
        {"SAMPLE", {kSample}, "", "", kExemptA, "NOEEI 30.37(a)", "", "None Selected"},
        {"GIFT,OTHER:BOOKS", {kGift, kOther}, "BOOKS", "noeei 30.37(h)", kExemptH, "NOEEI 30.37(h)",
         "recipient pays on delivery", "Recipient Pays on Delivery"},
        {"DOCUMENTS,RETURNEDGOODS,MERCHANDISE", {kDocuments, kReturned, kMerchandise}, "", "AES X20260313000001",
         kExemptOther, "AES X20260313000001", "Prepay Duties and Taxes", "Prepay Duties and Taxes"},
        // The free text names no more types, whatever words it holds.
        {"DANGEROUSGOODS,HUMANITARIANGOODS,OTHER:GIFTS AND SAMPLES", {kDangerous, kHumanitarian, kOther},
         "GIFTS AND SAMPLES", "NOEEI 30.37(A)", kExemptA, "NOEEI 30.37(a)", "something else", "None Selected"},
        {"", {}, "", "", kExemptA, "NOEEI 30.37(a)", "None Selected", "None Selected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents);
        model->SetContents(c.contents);
        model->SetExemption(c.exemption);
        model->SetDDPSelection(c.ddp);
        // Each case opens a new dialog on the same declaration; the setters above replace all
        // three texts it shows here.
        Open();
        for (int id : boxesInOrder) {
            bool expected = std::find(c.ticked.begin(), c.ticked.end(), id) != c.ticked.end();
            EXPECT_EQ(expected, Checked(Item(id))) << id;
        }
        EXPECT_EQ(c.otherText, Text(kOtherContents));
        for (int id : {kExemptA, kExemptH, kExemptOther}) EXPECT_EQ(id == c.exemptionButton, Checked(Item(id))) << id;
        EXPECT_EQ(c.exemptionButton == kExemptOther ? c.exemption : "", Text(kExemptionText));
        // IsWindowEnabled returns an integer that is nonzero for true, so it is turned into a bool
        // before the comparison.
        EXPECT_EQ(c.exemptionButton == kExemptOther, IsWindowEnabled(Item(kExemptionText)) != FALSE);
        EXPECT_EQ((std::vector<std::string>{"None Selected", "Prepay Duties and Taxes", "Recipient Pays on Delivery"}),
                  Entries(Item(kDdp)));
        EXPECT_EQ(c.ddpShown, Text(kDdp));

        Click(Item(kOk));
        ASSERT_FALSE(IsOpen());
        EXPECT_EQ(c.contents, model->GetContents());
        EXPECT_EQ(c.exemptionAfterOk, model->GetExemption());
        EXPECT_EQ(c.ddpShown, model->GetDDPSelection());
    }
}

TEST_F(CustomsDialog, TypingOtherContentsTicksOtherButTheFormsSameIdsDoNot) {
    Open();
    // 1005 is the other-contents edit of the dialog and row 2's quantity of
    // the form; 1004, 1007, 1010 and 1011 are shared the same way.
    EXPECT_EQ(dialog->Handle(), GetParent(Item(kOtherContents)));
    EXPECT_EQ(form, GetParent(GetDlgItem(form, 1005)));
    // SAMPLE is ticked by default; this click takes it off, so it is missing from the contents at
    // the end.
    Click(Item(kSample));
    Type(Row(2, Quantity), "7");
    // Row 6 uses 1004, 1007 and 1011 for quantity, weight and value. In the dialog these are the
    // signer, the duties list and the hidden box, none of which may react.
    Type(Row(6, Quantity), "3");
    Type(Row(6, Weight), "12");
    Type(Row(6, Value), "9.99");
    EXPECT_FALSE(Checked(Item(kOther))) << "typing a quantity ticked Other";
    EXPECT_EQ("", Text(kOtherContents));
    EXPECT_EQ("", Text(kSigner));
    EXPECT_EQ("None Selected", Text(kDdp));
    EXPECT_TRUE(Checked(Item(kExemptA)));

    Type(Item(kOtherContents), "A,B:C");
    EXPECT_TRUE(Checked(Item(kOther)));
    Click(Item(kMerchandise));
    Click(Item(kOk));
    ASSERT_FALSE(IsOpen());
    EXPECT_EQ("MERCHANDISE,OTHER:ABC", model->GetContents());
    EXPECT_EQ("7", model->GetQuantity(2));
    EXPECT_EQ("3", model->GetQuantity(6));
    EXPECT_EQ("12", model->GetWeight(6));
    EXPECT_EQ("9.99", model->GetValue(6));
    EXPECT_EQ("", model->GetSigner());
    EXPECT_EQ("NOEEI 30.37(a)", model->GetExemption());
}

TEST_F(CustomsDialog, ChoosingAnExemptionClearsTheOthersAndOnlyOtherTakesText) {
    Open();
    Click(Item(kExemptOther));
    EXPECT_TRUE(IsWindowEnabled(Item(kExemptionText)));
    EXPECT_FALSE(Checked(Item(kExemptA)));
    Type(Item(kExemptionText), "NOEEI 30.36");
    // This disables the exemption text but must not erase it: the OK below still finds it after
    // Other is chosen again.
    Click(Item(kExemptH));
    EXPECT_TRUE(Checked(Item(kExemptH)));
    EXPECT_FALSE(Checked(Item(kExemptOther)));
    EXPECT_FALSE(Checked(Item(kExemptA)));
    EXPECT_FALSE(IsWindowEnabled(Item(kExemptionText)));
    Click(Item(kExemptOther));
    EXPECT_TRUE(IsWindowEnabled(Item(kExemptionText)));
    EXPECT_FALSE(Checked(Item(kExemptH)));
    Click(Item(kOk));
    EXPECT_EQ("NOEEI 30.36", model->GetExemption());
}

// ---- Certification, OK, Cancel ----

TEST_F(CustomsDialog, CertifyingWithoutASignerAsksForOneAndStaysOpen) {
    Open();
    ShowWindow(dialog->Handle(), SW_SHOW);
    Click(Item(kCertify));
    Click(Item(kOk));
    ASSERT_TRUE(IsOpen());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Please enter a signature for certification.", boxes[0].text);
    EXPECT_EQ("Signature Required", boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), boxes[0].type);
    EXPECT_EQ(Item(kSigner), GetFocus());
    // Unlike a bad amount, a missing signer is noticed only after the fields were copied, so the
    // declaration has already changed while the dialog stays open.
    EXPECT_TRUE(model->GetCertify()) << "what was copied stays";
    EXPECT_TRUE(model->IsModified());

    Type(Item(kSigner), "Pat Doe");
    Click(Item(kOk));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(IDOK, dialog->GetResult());
    EXPECT_EQ("Pat Doe", model->GetSigner());
    // Still the one box from before: the second OK had nothing to ask.
    EXPECT_EQ(1u, boxes.size());
}

TEST_F(CustomsDialog, CancelLeavesTheDeclarationAsItWas) {
    model->SetDescription(1, "Books");
    Open();
    Type(Row(1, Description), "Toys");
    // Not an amount, so OK would refuse it. Cancel has to close without checking.
    Type(Row(2, Value), "oops");
    Type(Item(kInvoice), "INV-1");
    Click(Item(kGift));
    Click(Item(kCertify));
    Click(Item(kCancel));
    ASSERT_FALSE(IsOpen());
    EXPECT_EQ(IDCANCEL, dialog->GetResult());
    EXPECT_EQ("Books", model->GetDescription(1));
    EXPECT_EQ("", model->GetInvoiceNumber());
    EXPECT_EQ("SAMPLE", model->GetContents());
    EXPECT_FALSE(model->GetCertify());
    EXPECT_TRUE(boxes.empty()) << "Cancel reads nothing";
}

// ---- Save as defaults ----

TEST_F(CustomsDialog, SavingDefaultsOfAnUntouchedDeclarationKeepsItUntouched) {
    model->SetPackageWeight(16);
    // The case depends on this: what the button does to the declaration differs once it is
    // modified.
    ASSERT_FALSE(model->IsModified());
    Open();
    Type(Row(1, Description), "Books");
    Type(Row(1, Value), "$1,000.00");
    Choose(Row(1, Country), "GERMANY");
    Click(Item(kGift));
    Type(Item(kInvoice), "INV-7");
    Click(Item(kSaveDefaults));
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ("Books", Stored("Description1"));
    // Nobody typed this weight. Row 1 showed the package weight, and the save takes what the field
    // shows.
    EXPECT_EQ("16", Stored("Weight1"));
    EXPECT_EQ("1000.00", Stored("Value1"));
    EXPECT_EQ("DE", Stored("CountryCode1"));
    EXPECT_EQ("", Stored("Country1"));
    // SAMPLE was ticked by default and the click added GIFT to it.
    EXPECT_EQ("SAMPLE,GIFT", Stored("Contents"));
    EXPECT_EQ("INV-7", Stored("InvoiceNumber"));
    EXPECT_EQ("NOEEI 30.37(a)", Stored("Exemption"));
    // The declaration took the new defaults and is still not modified.
    EXPECT_FALSE(model->IsModified());
    // LoadDefaults on its own empties the package weight, so the dialog has to keep it across the
    // save.
    EXPECT_EQ("16", model->GetPackageWeight());
    EXPECT_EQ("Books", model->GetDescription(1));
    EXPECT_EQ("INV-7", model->GetInvoiceNumber());
    // The texts are already in the declaration and the INI; Cancel only closes the dialog.
    Click(Item(kCancel));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CustomsDialog, SavingDefaultsOfAModifiedDeclarationCopiesTheDialogIntoIt) {
    // SetSigner is one of the setters that count as a change, which puts the declaration in the
    // modified state this test needs.
    model->SetSigner("Pat Doe");
    ASSERT_TRUE(model->IsModified());
    Open();
    Type(Item(kInvoice), "INV-9");
    Type(Row(2, Quantity), "4");
    Click(Item(kSaveDefaults));
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ("INV-9", Stored("InvoiceNumber"));
    EXPECT_EQ("4", Stored("Quantity2"));
    EXPECT_EQ("Pat Doe", Stored("Signer"));
    EXPECT_EQ("INV-9", model->GetInvoiceNumber());
    EXPECT_EQ("4", model->GetQuantity(2));
    // Saving does not clear the mark, unlike a reload of the defaults.
    EXPECT_TRUE(model->IsModified());
}

// ---- Scrolling ----

TEST_F(CustomsDialog, TheFormScrollsItsRowsIntoSight) {
    Open();
    ShowWindow(dialog->Handle(), SW_SHOW);
    RECT client;
    GetClientRect(form, &client);
    // True only when the whole control lies inside the form's client area; one that is cut off at
    // an edge does not count.
    auto inSight = [&](HWND control) {
        RECT rect = RectIn(form, control);
        return rect.top >= 0 && rect.bottom <= client.bottom && rect.left >= 0 && rect.right <= client.right;
    };
    // The form sits where the hidden placeholder is, and its whole template scrolls.
    EXPECT_FALSE(IsWindowVisible(Item(kFormPlace)));
    RECT place = RectIn(dialog->Handle(), Item(kFormPlace)), shown = RectIn(dialog->Handle(), form);
    EXPECT_TRUE(EqualRect(&place, &shown));
    // The size of the form's template in dialog units. MapDialogRect turns it into pixels for the
    // form's font, so the checks hold for any font size.
    RECT extent = {0, 0, 445, 516};
    MapDialogRect(form, &extent);
    EXPECT_EQ(extent.bottom, dialog->GetForm().GetExtent().cy);
    SCROLLINFO bar = {sizeof bar, SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(form, SB_VERT, &bar));
    // A scroll bar's maximum is inclusive, hence one less than the height. The last position is
    // nMax + 1 - nPage: a height of 1000 with a page of 400 gives 999 and 600.
    EXPECT_EQ(extent.bottom - 1, bar.nMax);
    EXPECT_EQ(static_cast<UINT>(client.bottom), bar.nPage);
    EXPECT_LE(extent.right, client.right) << "the rows fit the width: no side scrolling";

    EXPECT_TRUE(inSight(Row(1, Quantity)));
    EXPECT_TRUE(inSight(Row(1, Country)));
    EXPECT_FALSE(inSight(Row(30, Quantity)));

    SendMessageA(form, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_TRUE(inSight(Row(30, Country)));
    EXPECT_FALSE(inSight(Row(1, Quantity)));
    EXPECT_EQ(bar.nMax + 1 - static_cast<int>(bar.nPage), GetScrollPos(form, SB_VERT));

    SendMessageA(form, WM_VSCROLL, SB_TOP, 0);
    EXPECT_TRUE(inSight(Row(1, Quantity)));
    EXPECT_EQ(0, GetScrollPos(form, SB_VERT));

    SendMessageA(form, WM_VSCROLL, SB_LINEDOWN, 0);
    // One line's height is read from the form and not written here, so the test does not depend on
    // its size.
    const int line = GetScrollPos(form, SB_VERT);
    EXPECT_GT(line, 0);
    // A negative delta turns the wheel down. One notch adds three lines to the one already
    // scrolled, which makes four.
    SendMessageA(form, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_EQ(4 * line, GetScrollPos(form, SB_VERT)) << "three lines a notch";
    // A page is more than these four lines, so the position has to stop at 0.
    SendMessageA(form, WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(0, GetScrollPos(form, SB_VERT));

    // Moving the focus to a row out of sight brings it into sight, either way.
    SendMessageA(dialog->Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Row(20, Value)), TRUE);
    EXPECT_EQ(Row(20, Value), GetFocus());
    EXPECT_TRUE(inSight(Row(20, Value)));
    SendMessageA(dialog->Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Row(2, Country)), TRUE);
    EXPECT_TRUE(inSight(Row(2, Country)));
    // Scrolling moved the rows, not what they hold.
    Type(Row(20, Value), "5");
    Click(Item(kOk));
    EXPECT_EQ("5", model->GetValue(20));
}

// ---- What a fresh dialog offers: one opening for the suite ----

class FreshCustomsDialog : public ::testing::Test {
protected:
    // The tests of this suite share one dialog, so texts typed by one are still there for the
    // next. Each test must type what it needs, which replaces the old text, and may not expect an
    // empty field.
    static void SetUpTestSuite() {
        environment = new Environment;
        environment->Set("qs fresh customs dialog");
        opened = new Opened;
        opened->model = std::make_unique<CCustomsInfo>();
        opened->Open();
    }
    static void TearDownTestSuite() {
        // The dialog and its declaration go before the environment is cleared, as in the other
        // fixture.
        delete opened;
        environment->Clear();
        delete environment;
    }
    static Environment* environment;
    static Opened* opened;
    // Bound when a test's fixture object is made, which is after SetUpTestSuite has filled the
    // pointer.
    const Opened& d = *opened;
};
Environment* FreshCustomsDialog::environment = nullptr;
Opened* FreshCustomsDialog::opened = nullptr;

TEST_F(FreshCustomsDialog, EveryCountryListHoldsTheFileSortedInCapitalsWithTheUnitedStates) {
    const std::vector<std::string> expected = {"CANADA", "FRANCE", "GERMANY", "KOREA, REPUBLIC OF (SOUTH KOREA)",
                                               "UNITED KINGDOM", "UNITED STATES"};
    for (int item = 1; item <= 30; ++item) {
        SCOPED_TRACE("item " + std::to_string(item));
        HWND combo = d.Row(item, Country);
        EXPECT_EQ(expected, Entries(combo));
        const LONG style = GetWindowLongA(combo, GWL_STYLE);
        // The two lowest style bits hold the kind of combo box. This kind can be typed into,
        // unlike CBS_DROPDOWNLIST, whose value is 3.
        EXPECT_EQ(CBS_DROPDOWN, style & 3);
        EXPECT_TRUE(style & CBS_SORT);
        COMBOBOXINFO info = {sizeof info};
        GetComboBoxInfo(combo, &info);
        // The limit applies to typing only. The Korean entry has 32 characters and can still be
        // chosen from the list.
        EXPECT_EQ(25, SendMessageA(info.hwndItem, EM_GETLIMITTEXT, 0, 0));
    }
    Type(d.Row(3, Country), "a name longer than twenty-five letters");
    EXPECT_EQ("A NAME LONGER THAN TWENTY", TextOf(d.Row(3, Country)));
}

TEST_F(FreshCustomsDialog, QuantitiesAndTheFirstWeightOfEveryFiveRowsTakeDigitsOnly) {
    for (int item = 1; item <= 30; ++item) {
        SCOPED_TRACE("item " + std::to_string(item));
        // The field drops the letter and the point and keeps the digits in order.
        Type(d.Row(item, Quantity), "1a2.");
        EXPECT_EQ("12", TextOf(d.Row(item, Quantity)));
        Type(d.Row(item, Weight), "2.5");
        // In a digits-only row the point is lost and 2.5 becomes 25; the other rows keep it.
        EXPECT_EQ(WeightTakesDigitsOnly(item) ? "25" : "2.5", TextOf(d.Row(item, Weight)));
        Type(d.Row(item, Value), "$1.5");
        EXPECT_EQ("$1.5", TextOf(d.Row(item, Value))) << "values are typed freely and read on OK";
    }
}

TEST_F(FreshCustomsDialog, TabbingRunsThroughTheRowsInOrderAndOnToTheDialog) {
    HWND dlg = d.dialog->Handle();
    // Into the form from the dialog's last control, out of it to the first contents box.
    EXPECT_EQ(d.Row(1, Quantity), GetNextDlgTabItem(dlg, d.Item(kCancel), FALSE));
    for (int item = 1; item <= 30; ++item) {
        SCOPED_TRACE("item " + std::to_string(item));
        for (int field = Quantity; field < Country; ++field)
            EXPECT_EQ(d.Row(item, Field(field + 1)), GetNextDlgTabItem(dlg, d.Row(item, Field(field)), FALSE));
        // After the last country the order leaves the form for the dialog's first contents box.
        HWND next = item < 30 ? d.Row(item + 1, Quantity) : d.Item(kSample);
        EXPECT_EQ(next, GetNextDlgTabItem(dlg, d.Row(item, Country), FALSE));
    }
    // TRUE asks for the previous control, so this goes the same way backwards.
    EXPECT_EQ(d.Row(30, Country), GetNextDlgTabItem(dlg, d.Item(kSample), TRUE));
}

TEST_F(FreshCustomsDialog, EveryControlIsEnabledButTheExemptionTextUnlessOtherIsChosen) {
    EXPECT_EQ("Customs Information", TextOf(d.dialog->Handle()));
    // Counts the children of both windows, so that the loop cannot pass by finding none. Inside it
    // the parent is compared as well as the id, because row 7's weight has the same number as the
    // exemption text.
    int count = 0;
    for (HWND parent : {d.dialog->Handle(), d.form})
        for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT), ++count)
            EXPECT_EQ(GetDlgCtrlID(child) != kExemptionText || parent != d.dialog->Handle(),
                      IsWindowEnabled(child) != FALSE)
                << GetDlgCtrlID(child);
    // Thirty rows with a number label and five fields each already make 180, and the dialog adds
    // its own.
    EXPECT_GT(count, 180);
}

TEST_F(FreshCustomsDialog, NothingIsClippedOrOverlapping) {
    for (const std::string& problem : layout::Problems(d.dialog->Handle())) ADD_FAILURE() << "dialog: " << problem;
    // The form is checked against its whole scrolling height, since most rows lie outside the
    // visible part.
    const SIZE extent = d.dialog->GetForm().GetExtent();
    for (const std::string& problem : layout::Problems(d.form, {0, 0, extent.cx, extent.cy}))
        ADD_FAILURE() << "form: " << problem;
    // The drop-down lists have a check of their own, here and for each country below.
    for (const std::string& problem : layout::ListProblems(d.Item(kDdp))) ADD_FAILURE() << problem;
    for (int item = 1; item <= 30; ++item)
        for (const std::string& problem : layout::ListProblems(d.Row(item, Country))) ADD_FAILURE() << problem;
    // Each row begins with its number.
    for (int item = 1; item <= 30; ++item)
        EXPECT_EQ(std::to_string(item), TextOf(GetWindow(d.Row(item, Quantity), GW_HWNDPREV)));
}

}  // namespace
