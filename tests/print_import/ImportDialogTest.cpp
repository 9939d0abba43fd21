// Exchange documents handed to the shipping screen as the monitor thread
// does it: the file at "wyv_jux_input.xml", then WM_COMMAND 699 from the
// hidden button "Cmd". The screen is read back after each one.
#include "tests/main_dialog_support/MainDialogFixture.h"

#include "framework/ListView.h"
#include "framework/Seams.h"
#include "resources/MainDialogIds.h"
#include "tests/support/TestFiles.h"

#include <functional>

namespace {

// Feeds small XML documents to a live shipping dialog, one file and one posted command at a time,
// then compares its controls, ship-to address and recorded message boxes with what each document
// should have caused. Most checks are rows of a table: ImportTable applies the row's settings,
// opens the dialog, hands over all the row's documents in turn and calls its check once, so a
// check sees only the final state. The two tests after the table call Hand themselves because they
// must act between hand-offs. Doc's root text picks the vocabulary: the default VERSION="2" reads
// the TO... elements, an empty one reads ATTENTION, CITY and the like.
std::string Doc(const std::string& body, const std::string& root = " VERSION=\"2\"") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><QUENLOFTSHIPPERDATA" + root + ">" + body +
           "</QUENLOFTSHIPPERDATA>";
}

// Meant for documents with Doc's default root. It serves the cases where the address only has to
// be present, or has to stay out.
const char kAddress2[] =
    "<TONAME>Pat Smith</TONAME><TOADDRESS1>12 Main St</TOADDRESS1><TOCITY>Springfield</TOCITY>"
    "<TOSTATE>IL</TOSTATE><TOPOSTALCODE>62701</TOPOSTALCODE>";

// Every address element of each vocabulary, each with a text of its own.
const char kEveryAddressField2[] =
    "<TONAME>Pat Smith</TONAME><TOCOMPANY>Smith Tools</TOCOMPANY><TOADDRESS1>12 Main St</TOADDRESS1>"
    "<TOADDRESS2>Suite 4</TOADDRESS2><TOADDRESS3>Back Door</TOADDRESS3><TOCITY>Springfield</TOCITY>"
    "<TOSTATE>IL</TOSTATE><TOPOSTALCODE>62701</TOPOSTALCODE><TOZIP4>1234</TOZIP4>"
    "<TOCOUNTRY>United States</TOCOUNTRY>";
// The two Rate vocabulary cases put both blocks into one document, this one last each time. A
// reader that let the last address win would fail RateVocabularyTwo, and one that kept the first
// would fail RateVocabularyOne.
const char kEveryAddressField1[] =
    "<ATTENTION>Lee Chan</ATTENTION><COMPANYNAME>Chan Books</COMPANYNAME><ADDRESS1>5 Elm St</ADDRESS1>"
    "<ADDRESS2>Floor 2</ADDRESS2><ADDRESS3>Rear</ADDRESS3><CITY>New York</CITY><STATE>NY</STATE>"
    "<ZIP>10001</ZIP><PLUS4>5678</PLUS4><COUNTRY>US</COUNTRY>";

// The screen's ship-to address, field by field.
void ExpectShipTo(const CShipToAddress& a, const std::vector<std::string>& nameToCountry) {
    // This list, the labels below and the caller's list are matched by position, so a field added
    // or moved here must be added or moved in all three.
    const std::vector<std::string> shown = {a.GetName(),     a.GetCompany(), a.GetAddress1(),   a.GetAddress2(),
                                            a.GetAddress3(), a.GetCity(),    a.GetState(),      a.GetPostalCode(),
                                            a.GetZip4(),     a.GetCountryEntered()};
    const char* const fields[] = {"name", "company", "address 1", "address 2", "address 3",
                                  "city", "state",   "postal code", "ZIP+4",   "country"};
    // Guards the indexing below: a caller's list of nine texts would otherwise be read past its
    // end. It ends only this helper, and the calling check goes on.
    ASSERT_EQ(shown.size(), nameToCountry.size());
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(nameToCountry[i], shown[i]) << fields[i];
}

// The table's checks are plain lambdas, not members, so whatever they call on the fixture has to
// be public. The using lines give Item and Text that access here.
class ImportDialogTest : public MainDialogTest {
public:
    using MainDialogTest::Item;
    using MainDialogTest::Text;

    // The path is fixed, so documents go over strictly one by one: write, post, pump, then verify
    // the file is gone. The two closing expectations apply to every hand-off, including documents
    // that are refused or cannot be parsed.
    void Hand(const std::string& text) {
        const std::string path = TemporaryFolder() + "wyv_jux_input.xml";
        ASSERT_TRUE(testsupport::WriteFileText(path, text));
        // Packed as a button press would be: control id in the low word, BN_CLICKED in the high
        // word, the button's handle in lParam. Posting returns before the command is handled, so
        // Pump has to come before anything is checked.
        PostMessageA(m_dialog->Handle(), WM_COMMAND, MAKEWPARAM(IDC_COMMAND_HANDOFF, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(IDC_COMMAND_HANDOFF)));
        Pump();
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str())) << "the hand-off file stays";
        EXPECT_EQ("Clear", Text(IDC_IDLE_GATE));
    }
    // A service missing from the list gives a negative row and counts as not ticked, so a false
    // answer does not prove that the row exists.
    bool Ticked(const std::string& service) const {
        fw::ListView services(Item(IDC_SERVICES));
        const int row = services.FindItem(service);
        return row >= 0 && services.GetCheck(row);
    }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
};

// One table row. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores. A null configure keeps the common settings.
struct ImportCase {
    const char* name;
    std::function<void(CSettings&)> configure;
    std::vector<std::string> documents;  // handed over in turn
    std::function<void(ImportDialogTest&, CJUXXVNDlg&, const std::vector<std::string>& messages)> check;
};

// GoogleTest finds this by argument lookup and prints the row's name in failures instead of the
// struct's raw bytes.
void PrintTo(const ImportCase& c, std::ostream* out) { *out << c.name; }

class ImportTable : public ImportDialogTest, public ::testing::WithParamInterface<ImportCase> {
protected:
    // Parameter names hold a "/", which a folder name cannot.
    void SetUp() override {
        // For a table row this is, for example, "Imports/DtdIsRefused", which becomes
        // "Imports-DtdIsRefused".
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '-';
        // The base SetUp is not called from this override, so m_root has to be set here. The
        // address of m_messages is passed along, and the row's check later reads that list.
        m_root = CreateWorld(name, &m_messages);
    }
};

TEST_P(ImportTable, Imports) {
    const ImportCase& c = GetParam();
    // The row's own settings run last so that they can override the common ones. The 3 lb 4 oz
    // default differs from the weights in the documents, which shows whether a weight came from
    // the file or from the settings.
    Configure([&c](CSettings& s) {
        s.SetNoScale(1);
        s.SetDefaultPounds(3);
        s.SetDefaultOunces(4);
        s.SetValidateAddress(0);
        if (c.configure) c.configure(s);
    });
    Open();
    for (const std::string& document : c.documents) Hand(document);
    c.check(*this, *m_dialog, m_messages);
}

// Commands appear as "Rate", "rate", "CLEAR" and "ui" on purpose: letter case must not matter.
const ImportCase kCases[] = {
    {"RateVocabularyTwo", nullptr,
     {Doc(std::string("<COMMAND>Rate</COMMAND>") + kEveryAddressField2 + kEveryAddressField1 +
          "<WEIGHT>2.5</WEIGHT><VALUE>$1,025.00</VALUE><LENGTH>10</LENGTH><CONNECTOR>1</CONNECTOR>")},
     [](ImportDialogTest& t, CJUXXVNDlg& d, const std::vector<std::string>& messages) {
         ExpectShipTo(d.GetShipTo(), {"Pat Smith", "Smith Tools", "12 Main St", "Suite 4", "Back Door", "Springfield",
                                      "IL", "62701", "1234", "United States"});
         // 2.5 lb is split into 2 whole pounds and 0.5 x 16 = 8.00 ounces.
         EXPECT_EQ("2", t.Text(IDC_POUNDS));
         EXPECT_EQ("8.00", t.Text(IDC_OUNCES));
         EXPECT_EQ("1025.00", t.Text(IDC_INSURED_VALUE));  // a plain decimal
         EXPECT_EQ("10", t.Text(IDC_LENGTH));
         EXPECT_NE(std::string::npos, t.Text(IDC_SHIP_TO).find("Pat Smith"));
         EXPECT_TRUE(messages.empty());
     }},
    {"RateVocabularyOne", nullptr,
     {Doc(std::string("<COMMAND>rate</COMMAND>") + kEveryAddressField2 + kEveryAddressField1 +
              "<DECLAREDVALUE>7</DECLAREDVALUE><INSURANCEVALUE>1,000.00</INSURANCEVALUE>",
          "")},
     [](ImportDialogTest& t, CJUXXVNDlg& d, const std::vector<std::string>&) {
         ExpectShipTo(d.GetShipTo(), {"Lee Chan", "Chan Books", "5 Elm St", "Floor 2", "Rear", "New York", "NY",
                                      "10001", "5678", "US"});
         EXPECT_EQ("3", t.Text(IDC_POUNDS));  // no WEIGHT: the default weight
         EXPECT_EQ("4.00", t.Text(IDC_OUNCES));
         // The document also holds a DECLAREDVALUE of 7, which must not be the amount shown.
         EXPECT_EQ("1000.00", t.Text(IDC_INSURED_VALUE));
     }},
    {"UpdateKeepsWhatTheFileDoesNotName", nullptr,
     {Doc(std::string("<COMMAND>Rate</COMMAND>") + kAddress2),
      Doc("<COMMAND>Update</COMMAND><TONAME>New Name</TONAME><WEIGHT>1</WEIGHT>")},
     [](ImportDialogTest& t, CJUXXVNDlg& d, const std::vector<std::string>&) {
         EXPECT_EQ("New Name", d.GetShipTo().GetName());
         EXPECT_EQ("1", t.Text(IDC_POUNDS));
         EXPECT_EQ("0.00", t.Text(IDC_OUNCES));
     }},
    {"ClearEmptiesTheScreen", nullptr,
     {Doc(std::string("<COMMAND>Rate</COMMAND>") + kAddress2), Doc("<COMMAND>CLEAR</COMMAND>")},
     [](ImportDialogTest& t, CJUXXVNDlg& d, const std::vector<std::string>&) {
         EXPECT_EQ("", d.GetShipTo().GetName());
         EXPECT_EQ("", t.Text(IDC_SHIP_TO));
     }},
    {"OtherCommandsDoNothing", nullptr,
     {Doc(std::string("<COMMAND>PRINT</COMMAND>") + kAddress2), Doc(kAddress2)},
     [](ImportDialogTest&, CJUXXVNDlg& d, const std::vector<std::string>& messages) {
         // The first document has an unsupported command and the second has none. Both carry a
         // full address, so an empty name shows that neither was applied.
         EXPECT_EQ("", d.GetShipTo().GetName());
         EXPECT_TRUE(messages.empty());
     }},
    {"BrokenFileIsToldAndDeleted", nullptr, {"<QUENLOFTSHIPPERDATA><COMMAND>Rate</COMMAND>"},
     [](ImportDialogTest&, CJUXXVNDlg& d, const std::vector<std::string>& messages) {
         ASSERT_EQ(1u, messages.size());
         // Recorded boxes read "caption|text". Finding the caption at position 0 and a longer
         // total length means the box also had some text.
         EXPECT_EQ(0u, messages[0].find("XML Error|"));
         EXPECT_GT(messages[0].size(), std::string("XML Error|").size());
         EXPECT_EQ("", d.GetShipTo().GetName());
     }},
    {"DtdIsRefused", nullptr,
     {"<?xml version=\"1.0\"?><!DOCTYPE QUENLOFTSHIPPERDATA [<!ENTITY n \"Injected\">]>"
      "<QUENLOFTSHIPPERDATA><COMMAND>Rate</COMMAND><ATTENTION>&n;</ATTENTION></QUENLOFTSHIPPERDATA>"},
     [](ImportDialogTest&, CJUXXVNDlg& d, const std::vector<std::string>& messages) {
         ASSERT_EQ(1u, messages.size());
         EXPECT_EQ(0u, messages[0].find("XML Error|"));
         // The root has no VERSION, so ATTENTION is the name element here; an expanded entity
         // would show up as the name.
         EXPECT_EQ("", d.GetShipTo().GetName());
     }},
    {"AmountThatIsNoAmountIsRefusedByName", nullptr,
     {Doc(std::string("<COMMAND>Rate</COMMAND>") + kAddress2 + "<DECLAREDVALUE>25,00</DECLAREDVALUE>")},
     [](ImportDialogTest& t, CJUXXVNDlg& d, const std::vector<std::string>& messages) {
         ASSERT_EQ(1u, messages.size());
         EXPECT_NE(std::string::npos, messages[0].find("DECLAREDVALUE"));
         // One bad amount refuses the whole document, including its valid address. "25,00" fails
         // because two digits follow the comma, while "1,025.00" is accepted elsewhere in the
         // table.
         EXPECT_EQ("", d.GetShipTo().GetName());
         EXPECT_EQ("0", t.Text(IDC_INSURED_VALUE));
     }},
    {"MultiPackageLocksTheScreenUntilASinglePackage", nullptr,
     {Doc(std::string("<COMMAND>Rate</COMMAND>") + kAddress2 + "<PACKAGECOUNT>3</PACKAGECOUNT>")},
     [](ImportDialogTest& t, CJUXXVNDlg&, const std::vector<std::string>&) {
         for (int id : {IDC_POUNDS, IDC_OUNCES, IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT, IDC_MAIL_CLASSES, IDC_INSURED_VALUE})
             EXPECT_FALSE(t.Enabled(id)) << id;
         EXPECT_EQ("Multi Package - 1 of 3", t.Text(IDC_SAVINGS));
     }},
    {"SinglePackageFreesTheScreenAgain", nullptr,
     {Doc(std::string("<COMMAND>Rate</COMMAND>") + kAddress2 + "<PACKAGECOUNT>3</PACKAGECOUNT>"),
      Doc(std::string("<COMMAND>Update</COMMAND>") + kAddress2 + "<PACKAGECOUNT>1</PACKAGECOUNT>")},
     [](ImportDialogTest& t, CJUXXVNDlg&, const std::vector<std::string>&) {
         // The three-package document has to come first: it locks these controls, and only then
         // does finding them enabled prove that the second one released them.
         for (int id : {IDC_POUNDS, IDC_OUNCES, IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT, IDC_MAIL_CLASSES, IDC_INSURED_VALUE})
             EXPECT_TRUE(t.Enabled(id)) << id;
     }},
    {"VocabularyOneIsAlwaysOnePackage", nullptr,
     {Doc("<COMMAND>Rate</COMMAND><ATTENTION>A</ATTENTION><PACKAGECOUNT>3</PACKAGECOUNT>", "")},
     [](ImportDialogTest& t, CJUXXVNDlg&, const std::vector<std::string>&) { EXPECT_TRUE(t.Enabled(IDC_POUNDS)); }},
    {"AutoSelectPicksExpressForNextDayAir",
     [](CSettings& s) { s.SetDefaultDomesticService("Auto Select"); },
     {Doc(std::string("<COMMAND>Rate</COMMAND>") + kAddress2 + "<CONNECTORSERVICE>Next Day Air Early</CONNECTORSERVICE>")},
     [](ImportDialogTest&, CJUXXVNDlg& d, const std::vector<std::string>&) {
         EXPECT_EQ("Priority Mail Express", d.GetSelectedMailClass());
     }},
    {"AutoSelectPicksPriorityForOthers",
     [](CSettings& s) { s.SetDefaultDomesticService("Auto Select"); },
     {Doc(std::string("<COMMAND>Rate</COMMAND>") + kAddress2 + "<CONNECTORSERVICE>Ground</CONNECTORSERVICE>")},
     [](ImportDialogTest&, CJUXXVNDlg& d, const std::vector<std::string>&) {
         EXPECT_EQ("Priority Mail", d.GetSelectedMailClass());
     }},
    {"UiSelectsTheClassAndTicksServices", nullptr,
     {Doc(std::string("<COMMAND>Rate</COMMAND>") + kAddress2),
      Doc("<COMMAND>ui</COMMAND><SERVICE>Express Mail</SERVICE><CERTIFIEDMAIL>true</CERTIFIEDMAIL>"
          "<HAZMAT>yes</HAZMAT><NONRECTANGULAR>TRUE</NONRECTANGULAR>")},
     [](ImportDialogTest& t, CJUXXVNDlg& d, const std::vector<std::string>&) {
         // The document says "Express Mail", but the selected class carries the name "Priority
         // Mail Express".
         EXPECT_EQ("Priority Mail Express", d.GetSelectedMailClass());
         EXPECT_TRUE(t.Ticked("Certified Mail"));
         // "yes" does not count as true, whereas "true" and "TRUE" both do.
         EXPECT_FALSE(t.Ticked("HazMat"));
         EXPECT_TRUE(d.IsItemChecked(IDC_NON_RECTANGULAR));
         EXPECT_FALSE(d.IsItemChecked(IDC_LARGE_PACKAGE));
     }},
    {"ReturnAddressAddsTheExchangeShipFromOnce", nullptr,
     {Doc(std::string("<COMMAND>Rate</COMMAND>") + kAddress2 + "<RETURNADDRESS1>Shop</RETURNADDRESS1>"),
      Doc(std::string("<COMMAND>Update</COMMAND>") + kAddress2 + "<RETURNADDRESS2>Shop</RETURNADDRESS2>")},
     [](ImportDialogTest& t, CJUXXVNDlg&, const std::vector<std::string>&) {
         HWND shipFrom = t.Item(IDC_SHIP_FROM);
         const int count = static_cast<int>(SendMessageA(shipFrom, CB_GETCOUNT, 0, 0));
         // The exchange entry is the last one and is selected: with two entries, index 1. The
         // second document must reuse it, or the count would be 3.
         EXPECT_EQ(count - 1, SendMessageA(shipFrom, CB_GETCURSEL, 0, 0));
         EXPECT_EQ(2, count);
     }},
};

// Without this naming function the rows would be numbered 0, 1, 2 and so on.
INSTANTIATE_TEST_SUITE_P(ExchangeFiles, ImportTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ImportCase>& info) { return info.param.name; });

}  // namespace

// A box that opens inside a hand-off (here a service rule's refusal while the
// document's ticks are applied) never shows the shipment before behind it:
// what the event holds back (the reset among it) reaches the window first.
TEST_F(ImportDialogTest, ABoxInsideAHandOffShowsTheNewShipmentBehindIt) {
    Configure([](CSettings& s) {
        s.SetNoScale(1);
        s.SetValidateAddress(0);
        s.SetInsuranceType("Corvana");
    });
    Open();
    Hand(Doc(std::string("<COMMAND>Rate</COMMAND>") + kAddress2));
    ASSERT_NE(std::string::npos, Text(IDC_SHIP_TO).find("Pat Smith"));

    std::vector<std::string> behind;
    // Installed after the first hand-off, so only boxes from the second are captured. It reads the
    // ship-to text at the moment the box opens, then answers OK so that the hand-off can continue.
    fw::SetMessageBoxHook([&](const std::string&, const std::string& caption, UINT) {
        behind.push_back(caption + "|" + Text(IDC_SHIP_TO));
        return IDOK;
    });
    Hand(Doc("<COMMAND>Rate</COMMAND><TONAME>Lee Chan</TONAME><TOADDRESS1>5 Elm St</TOADDRESS1><TOCITY>New York</TOCITY>"
             "<TOSTATE>NY</TOSTATE><TOPOSTALCODE>10001</TOPOSTALCODE><WEIGHT>2</WEIGHT>"
             "<SERVICE>Priority Mail</SERVICE><RESTRICTEDDELIVERY>true</RESTRICTEDDELIVERY>"));
    // With no box recorded, the loop below would check nothing and pass.
    ASSERT_FALSE(behind.empty()) << "no box opened inside the hand-off";
    for (const std::string& box : behind) EXPECT_EQ(std::string::npos, box.find("Pat Smith")) << box;
    EXPECT_NE(std::string::npos, Text(IDC_SHIP_TO).find("Lee Chan"));
}

// A RATE hand-off is a new shipment: nothing the operator typed for the one
// before (the height here) stays on the screen when the document has none.
TEST_F(ImportDialogTest, ARateHandOffKeepsNothingTypedForTheShipmentBefore) {
    Configure([](CSettings& s) {
        s.SetNoScale(1);
        s.SetValidateAddress(0);
    });
    Open();
    Hand(Doc(std::string("<COMMAND>Rate</COMMAND>") + kAddress2 + "<WEIGHT>2</WEIGHT>"));
    m_dialog->SetItemText(IDC_LENGTH, "20");
    m_dialog->SetItemText(IDC_WIDTH, "10");
    m_dialog->SetItemText(IDC_HEIGHT, "8");
    // BM_SETCHECK changes the tick without sending the dialog a click notification.
    SendMessageA(Item(IDC_LARGE_PACKAGE), BM_SETCHECK, BST_CHECKED, 0);
    Hand(Doc("<COMMAND>Rate</COMMAND><TONAME>Lee Chan</TONAME><TOPOSTALCODE>10001</TOPOSTALCODE><WEIGHT>1</WEIGHT>"
             "<LENGTH>12</LENGTH>"));
    // Only LENGTH is in the second document, so 12 replaces the typed 20, while the typed 10 and 8
    // give way to empty fields.
    EXPECT_EQ("12", Text(IDC_LENGTH));
    EXPECT_EQ("", Text(IDC_WIDTH));
    EXPECT_EQ("", Text(IDC_HEIGHT));
    EXPECT_FALSE(m_dialog->IsItemChecked(IDC_LARGE_PACKAGE));
}
