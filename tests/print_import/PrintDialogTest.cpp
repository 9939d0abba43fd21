// Process Shipment on the screen made from its real template: each refusal
// gives its message and starts nothing; a domestic, an international and a
// pay-on-use return shipment print through the stand-in label program, whose
// copies of the jobs are read back, and the screen is reset after each.
#include "tests/main_dialog_support/MainDialogFixture.h"

#include "foundation/CWYVxml.h"
#include "app/ServiceCounterThread.h"
#include "framework/ListView.h"
#include "framework/Seams.h"
#include "foundation/IdleGate.h"
#include "resources/MainDialogIds.h"
#include "tests/rating_support/EngineTestSupport.h"
#include "tests/support/StandInLabelProgram.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/Waiting.h"

#include <algorithm>

namespace {

using testsupport::ReadFileText;

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Doc(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><QUENLOFTSHIPPERDATA VERSION=\"2\"><COMMAND>Rate</COMMAND>" +
           body + "</QUENLOFTSHIPPERDATA>";
}

const char kDomestic[] =
    "<TONAME>Pat Smith</TONAME><TOADDRESS1>12 Main St</TOADDRESS1><TOCITY>Springfield</TOCITY>"
    "<TOSTATE>IL</TOSTATE><TOPOSTALCODE>62701</TOPOSTALCODE><WEIGHT>1.25</WEIGHT><REFERENCEID>ORD-9</REFERENCEID>";
const char kGermany[] =
    "<TONAME>Anna Weber</TONAME><TOADDRESS1>Hauptstr. 5</TOADDRESS1><TOCITY>Berlin</TOCITY>"
    "<TOPOSTALCODE>10115</TOPOSTALCODE><TOCOUNTRY>Germany</TOCOUNTRY><WEIGHT>2</WEIGHT>"
    "<CUSTOMSFORMTYPE>CN22</CUSTOMSFORMTYPE><CONTENTSTYPE>GIFT</CONTENTSTYPE><CUSTOMSQUANTITY1>1</CUSTOMSQUANTITY1>"
    "<CUSTOMSWEIGHT1>8</CUSTOMSWEIGHT1><CUSTOMSDESCRIPTION1>Book</CUSTOMSDESCRIPTION1>"
    "<CUSTOMSVALUE1>$1,200.00</CUSTOMSVALUE1><CUSTOMSCOUNTRY1>United States</CUSTOMSCOUNTRY1>";

class PrintDialogTest : public MainDialogTest {
protected:
    void SetUp() override {
        MainDialogTest::SetUp();
        SetUpStandIn();
    }
    void SetUpStandIn() {
        m_zarvel = m_root + "zarvel\\";
        m_archive = m_root + "archive\\";
        m_output = m_root + "output\\";
        for (const std::string& folder : {m_zarvel, m_archive, m_output}) CreateDirectoryA(folder.c_str(), nullptr);
        testsupport::InstallStandInLabelProgram(m_zarvel, m_archive);
    }
    void TearDown() override {
        testsupport::StopArchivingLabelJobs();
        MainDialogTest::TearDown();
    }

    void OpenWith(const std::function<void(CSettings&)>& change = nullptr) {
        const std::string output = m_output;
        Configure([&](CSettings& s) {
            s.SetNoScale(1);
            s.SetValidateAddress(0);
            s.SetTestMode(1);
            s.SetOutputDirectory(output);
            s.SetInsuranceType("USPS");
            if (change) change(s);
        });
        Open();
    }
    void Hand(const std::string& text) {
        ASSERT_TRUE(testsupport::WriteFileText(TemporaryFolder() + "wyv_jux_input.xml", text));
        SendMessageA(m_dialog->Handle(), WM_COMMAND, MAKEWPARAM(IDC_COMMAND_HANDOFF, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(IDC_COMMAND_HANDOFF)));
    }
    // The hand-off as the monitor thread makes it: the file, then a posted 699.
    void HandWithoutWaiting(const std::string& text) {
        ASSERT_TRUE(testsupport::WriteFileText(TemporaryFolder() + "wyv_jux_input.xml", text));
        PostMessageA(m_dialog->Handle(), WM_COMMAND, MAKEWPARAM(IDC_COMMAND_HANDOFF, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(IDC_COMMAND_HANDOFF)));
    }
    // The class chosen with a price, as rating leaves it (no rate engine here).
    void Choose(const std::string& mailClass, const std::string& rate = "7.50") {
        fw::ListView classes(Item(IDC_MAIL_CLASSES));
        const int row = classes.FindItem(mailClass);
        ASSERT_GE(row, 0) << mailClass;
        // A row the hand-off selected already is selected anew, so the screen prices it at this rate.
        classes.Select(row, false);
        classes.SetItemText(row, 1, rate);
        classes.Send(LVM_SETSELECTIONMARK, 0, row);
        classes.Select(row);
    }
    void Tick(const std::string& service) {
        fw::ListView services(Item(IDC_SERVICES));
        const int row = services.FindItem(service);
        ASSERT_GE(row, 0) << service;
        services.SetItemData(row, 0);
        services.SetCheck(row, true);
    }
    void Print() {
        SendMessageA(m_dialog->Handle(), WM_COMMAND, MAKEWPARAM(IDC_PROCESS_SHIPMENT, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(IDC_PROCESS_SHIPMENT)));
    }
    std::vector<std::string> Jobs() const {
        std::vector<std::string> jobs;
        for (int n = 1; n < 100; ++n) {
            char name[32];
            wsprintfA(name, "job-%04d.xml", n);
            if (!Exists(m_archive + name)) break;
            jobs.push_back(ReadFileText(m_archive + name));
        }
        return jobs;
    }
    // The label program logs a job once its copy in the archive is whole. It
    // is done with a printing job once the output file it names is whole and
    // closed: a print before that finds the last label's file still held.
    std::vector<std::string> WaitForJobs(size_t count) const {
        std::string log;
        testsupport::WaitFor([&] {
            log = ReadFileText(m_archive + "zarvel.log");
            return static_cast<size_t>(std::count(log.begin(), log.end(), '\n')) >= count;
        });
        const std::string output = LastOutputFile(log);
        if (!output.empty()) testsupport::WaitFor([&] { return IsWholeAndClosed(output); });
        return Jobs();
    }
    static std::string LastOutputFile(const std::string& log) {
        const std::string accepted = " accepted PRINTING ";
        const size_t at = log.rfind(accepted);
        if (at == std::string::npos) return std::string();
        const size_t start = at + accepted.size();
        return log.substr(start, log.find_first_of("\r\n", start) - start);
    }
    static bool IsWholeAndClosed(const std::string& path) {
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        CloseHandle(file);
        return true;
    }
    // The job file the label program is started with, written before it starts.
    std::string JobFile() const { return TemporaryFolder() + "jux_to_zarvel.xml"; }
    static std::string Field(const std::string& job, const std::string& tag) {
        CWYVxml xml;
        return xml.Load(job) ? xml.GetTagText(tag, 1) : "<unreadable>";
    }

    std::string m_zarvel, m_archive, m_output;
};

struct Refusal {
    const char* name;
    std::string document;
    const char* mailClass;
    std::vector<const char*> ticks;
    std::function<void(CSettings&)> configure;
    const char* insuredValue;  // null: as imported
    const char* message;       // "caption|text" prefix; null: no message at all
    const char* rate = "7.50";  // the chosen class's price as the list shows it
};
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class PrintRefusal : public PrintDialogTest, public ::testing::WithParamInterface<Refusal> {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '-';
        m_root = CreateWorld(name, &m_messages);
        SetUpStandIn();
    }
};

TEST_P(PrintRefusal, IsToldAndNothingPrints) {
    const Refusal& r = GetParam();
    OpenWith(r.configure);
    Hand(Doc(r.document));
    Choose(r.mailClass, r.rate);
    for (const char* service : r.ticks) Tick(service);
    if (r.insuredValue) m_dialog->SetItemText(IDC_INSURED_VALUE, r.insuredValue);
    m_messages.clear();
    DeleteFileA(JobFile().c_str());
    Print();
    if (r.message) {
        ASSERT_EQ(1u, m_messages.size());
        EXPECT_EQ(0u, m_messages[0].find(r.message)) << m_messages[0];
    } else {
        EXPECT_TRUE(m_messages.empty());
    }
    EXPECT_FALSE(m_dialog->GetShipTo().GetName().empty()) << "the shipment stays on screen";
    EXPECT_FALSE(Exists(JobFile())) << "handed over";
    EXPECT_TRUE(Jobs().empty());
}

const std::string kCanada =
    "<TONAME>Jo</TONAME><TOADDRESS1>1 Rue</TOADDRESS1><TOCITY>Montreal</TOCITY><TOCOUNTRY>Canada</TOCOUNTRY>"
    "<WEIGHT>2</WEIGHT><CUSTOMSFORMTYPE>CN22</CUSTOMSFORMTYPE><CONTENTSTYPE>GIFT</CONTENTSTYPE>";

const Refusal kRefusals[] = {
    {"UnpricedClass", kDomestic, "Priority Mail", {}, nullptr, nullptr,
     "Print Postage|The selected mail class has no postage", "-"},
    {"ClassNotOffered", kDomestic, "Priority Mail", {}, nullptr, nullptr,
     "Print Postage|The selected mail class has no postage", "*"},
    {"CustomsHeavierThanPackage",  // 20 oz of items in a package of 19 oz
     "<WEIGHT>1.1875</WEIGHT>" + std::string(kGermany) + "<CUSTOMSWEIGHT2>12</CUSTOMSWEIGHT2>", "Priority Mail Intl", {}, nullptr, nullptr,
     "Print Postage|The total weight of the customs items cannot be greater than the package weight."},
    {"CustomsDecimalsHeavierThanPackage",  // 8 + 11.5 = 19.5 oz of items in a package of 19 oz
     "<WEIGHT>1.1875</WEIGHT>" + std::string(kGermany) + "<CUSTOMSWEIGHT2>11.5</CUSTOMSWEIGHT2>", "Priority Mail Intl", {},
     nullptr, nullptr, "Print Postage|The total weight of the customs items cannot be greater than the package weight."},
    {"CanadaWithoutPostalCode", kCanada, "Priority Mail Intl", {}, nullptr, nullptr,
     "Print Postage|Shipments destined for Canada require postal code."},
    {"NoContentsType",
     "<TONAME>Jo</TONAME><TOCITY>Paris</TOCITY><TOCOUNTRY>France</TOCOUNTRY><WEIGHT>1</WEIGHT>"
     "<CUSTOMSFORMTYPE>CN22</CUSTOMSFORMTYPE>",
     "Priority Mail Intl", {}, nullptr, nullptr,
     "Corvana Quenloft Shipper|International shipments require a Contents Type to be selected."},
    {"FlatsNeedDocuments", kGermany, "First Class Mail Intl Flats", {}, nullptr, nullptr,
     "Corvana Quenloft Shipper|First Class Mail Intl Flats service requires a Contents Type of 'Documents'."},
    {"ReturnReceiptNeedsUspsInsurance", kGermany, "Priority Mail Express Intl", {"Return Receipt"},
     [](CSettings& s) { s.SetInsuranceType("Corvana"); }, "100", "Print Postage|Return Receipt requires USPS Insurance."},
    {"ReturnReceiptNeedsAnInsuredValue", kGermany, "Priority Mail Express Intl", {"Return Receipt"}, nullptr, "0",
     "Print Postage|Return Receipt requires USPS Insurance."},
    {"RestrictedDeliveryNeedsAStamp", kDomestic, "Priority Mail", {"Restricted Delivery"},
     [](CSettings& s) { s.SetRestrictedDelivery(""); }, nullptr,
     "Print Postage|Restricted Delivery requires the text \"Restricted Delivery\" to be printed"},
    {"InsuredValueThatIsNoAmount", kDomestic, "Priority Mail", {}, nullptr, "25,00",
     "Print Postage|The Insured Value is not an amount."},
};

INSTANTIATE_TEST_SUITE_P(Refusals, PrintRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(PrintDialogTest, DomesticShipmentPrintsAndTheScreenResets) {
    OpenWith([](CSettings& s) { s.SetRestrictedDelivery("RubberStamp5"); });
    Hand(Doc(kDomestic));
    Choose("Priority Mail");
    Tick("Restricted Delivery");
    m_dialog->SetItemText(IDC_INSURED_VALUE, "$1,000.00");
    Print();
    const std::vector<std::string> jobs = WaitForJobs(1);
    ASSERT_EQ(1u, jobs.size()) << "messages: " << m_messages.size();
    EXPECT_EQ("1000.00", Field(jobs[0], "Value"));
    EXPECT_EQ("ORD-9", Field(jobs[0], "ReferenceID"));
    EXPECT_EQ("Pat Smith", Field(jobs[0], "ToName"));
    EXPECT_EQ("Restricted Delivery", Field(jobs[0], "RubberStamp5"));
    EXPECT_EQ("12", Field(jobs[0], "Length"));  // no dimensions: the default box
    EXPECT_TRUE(m_messages.empty()) << m_messages[0];
    EXPECT_TRUE(testsupport::WaitFor([&] { return Exists(m_output + "jux_output.xml"); }));
    EXPECT_EQ("", m_dialog->GetShipTo().GetName());
    EXPECT_EQ("", Text(IDC_SHIP_TO));
    EXPECT_EQ("0", Text(IDC_INSURED_VALUE));
}

TEST_F(PrintDialogTest, InternationalShipmentPrintsWithItsCustoms) {
    OpenWith();
    Hand(Doc(kGermany));
    Choose("Priority Mail Intl");
    Print();
    const std::vector<std::string> jobs = WaitForJobs(1);
    ASSERT_EQ(1u, jobs.size());
    EXPECT_EQ("Anna Weber", Field(jobs[0], "ToName"));
    EXPECT_NE(std::string::npos, jobs[0].find("Book"));
    EXPECT_NE(std::string::npos, jobs[0].find("1200.00"));  // the item's value as a plain decimal
    EXPECT_EQ("", m_dialog->GetShipTo().GetName());
}

// The customs items may weigh as much as the package (1 lb 3 oz here), not more
// (the refusal above).
TEST_F(PrintDialogTest, CustomsItemsAsHeavyAsThePackagePrint) {
    OpenWith();
    Hand(Doc("<WEIGHT>1.1875</WEIGHT>" + std::string(kGermany) + "<CUSTOMSWEIGHT2>11</CUSTOMSWEIGHT2>"));
    ASSERT_EQ("1", Text(IDC_POUNDS));
    Choose("Priority Mail Intl");
    Print();
    EXPECT_TRUE(m_messages.empty()) << m_messages[0];
    const std::vector<std::string> jobs = WaitForJobs(1);
    ASSERT_EQ(1u, jobs.size());
    EXPECT_EQ("Anna Weber", Field(jobs[0], "ToName"));
}

TEST_F(PrintDialogTest, PayOnUseReturnPrintsTheReturnLabelAfterTheOutbound) {
    OpenWith([this](CSettings& s) {
        s.SetSbrLabelsEnabled(1);
        SetKey("DisplaySpecialService", "Pay-on-Use Returns Label", "1");
    });
    Hand(Doc(kDomestic));
    Choose("Priority Mail");
    Tick("Pay-on-Use Returns Label");
    Print();
    const std::vector<std::string> jobs = WaitForJobs(2);
    ASSERT_EQ(2u, jobs.size());
    EXPECT_EQ("Pat Smith", Field(jobs[0], "ToName"));
    EXPECT_EQ("", m_dialog->GetShipTo().GetName());
}

// The other carrier's shipment (connector 1, UPS WorldShip, not running here)
// is cleared only after the label program took the job; the screen resets.
TEST_F(PrintDialogTest, MultiPackagePrintsEveryPackageInOneJob) {
    OpenWith();
    Hand(Doc(std::string(kDomestic) + "<PACKAGECOUNT>2</PACKAGECOUNT><CONNECTOR>1</CONNECTOR>"
             "<PACKAGE><TONAME>First</TONAME><WEIGHT>1</WEIGHT></PACKAGE>"
             "<PACKAGE><TONAME>Second</TONAME><WEIGHT>2</WEIGHT></PACKAGE>"));
    ASSERT_EQ("Multi Package - 1 of 2", Text(IDC_SAVINGS));
    Choose("Priority Mail");
    Print();
    const std::vector<std::string> jobs = WaitForJobs(1);
    ASSERT_EQ(1u, jobs.size());
    EXPECT_NE(std::string::npos, jobs[0].find("First"));
    EXPECT_NE(std::string::npos, jobs[0].find("Second"));
    EXPECT_EQ("", m_dialog->GetShipTo().GetName());
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_POUNDS)));
}

}  // namespace

namespace {

// Messages of this thread, as a modal loop would dispatch them, for a while.
void PumpFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(5);
    }
}

// What a thread timer does inside another modal loop.
std::function<void()> g_tick;
void CALLBACK RunTick(HWND, UINT, UINT_PTR, DWORD) {
    if (g_tick) g_tick();
}

const char kGermanyWithoutCustoms[] =
    "<TONAME>Anna Weber</TONAME><TOADDRESS1>Hauptstr. 5</TOADDRESS1><TOCITY>Berlin</TOCITY>"
    "<TOPOSTALCODE>10115</TOPOSTALCODE><TOCOUNTRY>Germany</TOCOUNTRY><WEIGHT>2</WEIGHT>";

}  // namespace

// The label job carries the box that priced the class: a 12-inch cube only
// for a domestic class priced by size with a dimension missing and Large
// Package unticked; the typed dimensions otherwise.
TEST_F(PrintDialogTest, TheJobCarriesTheBoxThatPricedTheClass) {
    const struct Case {
        const char* mailClass;
        const char* document;
        bool largePackage;
        std::vector<std::string> typed;     // length, width, height
        std::vector<std::string> expected;  // Length, Width, Depth of the job
    } cases[] = {
        {"Priority Flat Rate Medium Box", kDomestic, false, {"", "", ""}, {"12", "12", "12"}},
        {"Priority Regional Box A", kDomestic, false, {"8", "", ""}, {"12", "12", "12"}},
        {"Parcel Select", kDomestic, false, {"", "", ""}, {"12", "12", "12"}},
        {"First Class Parcel", kDomestic, false, {"", "", ""}, {"", "", ""}},
        {"Priority Mail", kDomestic, false, {"20", "10", "5"}, {"20", "10", "5"}},
        {"Priority Mail", kDomestic, true, {"30", "14", "12"}, {"30", "14", "12"}},
        {"Priority Mail Intl", kGermany, false, {"", "", ""}, {"", "", ""}},
    };
    OpenWith();
    size_t printed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mailClass) + (c.largePackage ? ", Large Package" : ""));
        Hand(Doc(c.document));
        m_dialog->SetItemText(IDC_LENGTH, c.typed[0]);
        m_dialog->SetItemText(IDC_WIDTH, c.typed[1]);
        m_dialog->SetItemText(IDC_HEIGHT, c.typed[2]);
        SendMessageA(Item(IDC_LARGE_PACKAGE), BM_SETCHECK, c.largePackage ? BST_CHECKED : BST_UNCHECKED, 0);
        Choose(c.mailClass);
        Print();
        const std::vector<std::string> jobs = WaitForJobs(++printed);
        ASSERT_EQ(printed, jobs.size());
        const std::string& job = jobs.back();
        EXPECT_EQ(c.expected, (std::vector<std::string>{Field(job, "Length"), Field(job, "Width"), Field(job, "Depth")}));
    }
}

// While print's customs dialog is open the screen is busy: a hand-off that
// arrives then (its modal loop dispatches it) waits until the print is over,
// and the print goes on with the shipment it began with.
TEST_F(PrintDialogTest, AHandOffDuringPrintWaitsUntilThePrintIsOver) {
    OpenWith();
    Hand(Doc(kGermanyWithoutCustoms));
    Choose("Priority Mail Intl");

    // The customs dialog's modal loop runs this thread's timers.
    int ticks = 0;
    std::string gate, nameAfterHandOff;
    g_tick = [&] {
        HWND customs = FindWindowA(nullptr, "Customs Information");
        if (!customs || !IsWindowVisible(customs)) return;
        if (++ticks == 1) {
            gate = Text(IDC_IDLE_GATE);
            HandWithoutWaiting(Doc(kDomestic));
        } else if (ticks == 3) {
            nameAfterHandOff = m_dialog->GetShipTo().GetName();
            PostMessageA(customs, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, RunTick);
    Print();
    KillTimer(nullptr, timer);
    g_tick = nullptr;
    EXPECT_EQ(kIdleGateBusy, gate);
    EXPECT_EQ("Anna Weber", nameAfterHandOff) << "imported inside the print";
    EXPECT_TRUE(Jobs().empty());

    for (int round = 0; round < 250 && m_dialog->GetShipTo().GetName() != "Pat Smith"; ++round) PumpFor(20);
    EXPECT_EQ("Pat Smith", m_dialog->GetShipTo().GetName()) << "the waiting hand-off is imported once idle";
    EXPECT_EQ(kIdleGateClear, Text(IDC_IDLE_GATE));
}

// Other programs post 699 without reading the gate. A damaged document handed
// over three times, the later two while the first one's "XML Error" box is
// open (its modal loop dispatches them), gives one box, not three stacked.
TEST_F(PrintDialogTest, CommandsThatArriveWhileItsBoxIsOpenNeverRunInsideIt) {
    OpenWith();
    HWND screen = m_dialog->Handle();
    HWND button = Item(IDC_COMMAND_HANDOFF);
    std::vector<std::string> boxes;
    fw::SetMessageBoxHook([&](const std::string&, const std::string& caption, UINT) {
        boxes.push_back(caption);
        if (boxes.size() == 1) {
            // As a box owned by the screen: the screen disabled, posted messages dispatched.
            EnableWindow(screen, FALSE);
            for (int i = 0; i < 2; ++i)
                PostMessageA(screen, WM_COMMAND, MAKEWPARAM(IDC_COMMAND_HANDOFF, BN_CLICKED),
                             reinterpret_cast<LPARAM>(button));
            PumpFor(400);
            EnableWindow(screen, TRUE);
        }
        return IDOK;
    });
    Hand("<QUENLOFTSHIPPERDATA><COMMAND>Rate</COMMAND><TONAME>Broken");
    PumpFor(600);
    EXPECT_EQ(std::vector<std::string>{"XML Error"}, boxes);
    EXPECT_EQ(kIdleGateClear, Text(IDC_IDLE_GATE));
    EXPECT_FALSE(Exists(TemporaryFolder() + "wyv_jux_input.xml"));
}

// One permission for every way into a print: while the screen refuses the
// shipment, Process Shipment, the Print menu item and its tool-bar button are
// greyed, and neither the button's click, nor the menu item, Ctrl+P or the
// tool bar's command, nor a posted command makes a label job; each is told.
// Once the screen allows it, one press prints once.
TEST_F(PrintDialogTest, EveryWayIntoPrintFollowsOnePermission) {
    const struct Case {
        const char* name;
        std::function<void(CSettings&)> configure;
        bool largePackage;
        const char* height;
        const char* rate;
        const char* reason;
        std::function<void()> allow;  // what makes the shipment printable; null: nothing on the screen
    } cases[] = {
        {"address not validated", [](CSettings& s) { s.SetValidateAddress(1); }, false, "5", "7.50",
         "The ship-to address could not be validated",
         nullptr},
        {"Large Package without its height", nullptr, true, "", "7.50", "A Large Package needs its length",
         [this] {
             m_dialog->SetItemText(IDC_HEIGHT, "5");
             Choose("Priority Mail");  // priced again, as rating would
         }},
        {"unpriced class", nullptr, false, "5", "-", "The selected mail class has no postage",
         [this] { Choose("Priority Mail"); }},
    };
    size_t printed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWith(c.configure);
        HWND screen = m_dialog->Handle();
        Hand(Doc(kDomestic));
        m_dialog->SetItemText(IDC_LENGTH, "20");
        m_dialog->SetItemText(IDC_WIDTH, "10");
        m_dialog->SetItemText(IDC_HEIGHT, c.height);
        if (c.largePackage) {
            SendMessageA(Item(IDC_LARGE_PACKAGE), BM_SETCHECK, BST_CHECKED, 0);
            SendMessageA(screen, WM_COMMAND, MAKEWPARAM(IDC_LARGE_PACKAGE, BN_CLICKED),
                         reinterpret_cast<LPARAM>(Item(IDC_LARGE_PACKAGE)));
        }
        Choose("Priority Mail", c.rate);

        HWND toolBar = FindWindowExA(screen, nullptr, TOOLBARCLASSNAMEA, nullptr);
        EXPECT_FALSE(IsWindowEnabled(Item(IDC_PROCESS_SHIPMENT)));
        EXPECT_TRUE(GetMenuState(GetMenu(screen), ID_TOOLS_PRINT, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_FALSE(SendMessageA(toolBar, TB_ISBUTTONENABLED, ID_TOOLS_PRINT, 0));

        m_messages.clear();
        Print();
        SendMessageA(screen, WM_COMMAND, MAKEWPARAM(ID_TOOLS_PRINT, 0), 0);  // the menu item, the tool bar
        SendMessageA(screen, WM_COMMAND, MAKEWPARAM(ID_TOOLS_PRINT, 1), 0);  // Ctrl+P
        PostMessageA(screen, WM_COMMAND, MAKEWPARAM(ID_TOOLS_PRINT, 0), 0);
        Pump();
        ASSERT_EQ(4u, m_messages.size());
        for (const std::string& message : m_messages)
            EXPECT_EQ(0u, message.find(std::string("Print Postage|") + c.reason)) << message;
        EXPECT_FALSE(Exists(JobFile()));
        EXPECT_EQ(printed, Jobs().size());

        if (!c.allow) continue;
        c.allow();
        EXPECT_TRUE(IsWindowEnabled(Item(IDC_PROCESS_SHIPMENT)));
        EXPECT_FALSE(GetMenuState(GetMenu(screen), ID_TOOLS_PRINT, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_TRUE(SendMessageA(toolBar, TB_ISBUTTONENABLED, ID_TOOLS_PRINT, 0));
        m_messages.clear();
        SendMessageA(screen, WM_COMMAND, MAKEWPARAM(ID_TOOLS_PRINT, 1), 0);
        ++printed;
        EXPECT_EQ(printed, WaitForJobs(printed).size()) << (m_messages.empty() ? "" : m_messages[0]);
    }
}

// A print is one print: while its post-back's box is open (owned by the
// screen, whose modal loop still dispatches posted commands), a second press,
// the Print command or a lookup reaches nothing, and the label program gets
// one job for the shipment.
TEST_F(PrintDialogTest, NothingPrintsTwiceBehindThePostBacksBox) {
    OpenWith([](CSettings& s) { s.SetPostBackMode(1); });
    HWND screen = m_dialog->Handle();
    Hand(Doc(kDomestic));
    Choose("Priority Mail");
    std::vector<std::string> boxes;
    HWND boxOwner = nullptr;
    fw::SetMessageBoxHook([&](const std::string& text, const std::string& caption, UINT) {
        boxes.push_back(caption + "|" + text);
        if (caption != "Post Back Error" || boxOwner) return IDOK;
        boxOwner = fw::MessageOwner();
        EnableWindow(screen, FALSE);
        SendMessageA(screen, WM_COMMAND, MAKEWPARAM(IDC_PROCESS_SHIPMENT, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(IDC_PROCESS_SHIPMENT)));
        PostMessageA(screen, WM_COMMAND, MAKEWPARAM(ID_TOOLS_PRINT, 1), 0);
        PostMessageA(screen, WM_COMMAND, MAKEWPARAM(IDC_LOOKUP, BN_CLICKED), reinterpret_cast<LPARAM>(Item(IDC_LOOKUP)));
        PostMessageA(screen, WM_COMMAND, MAKEWPARAM(ID_TOOLS_CLEAR_ADDRESS, 0), 0);
        PumpFor(300);
        EnableWindow(screen, TRUE);
        return IDOK;
    });
    Print();
    PumpFor(300);
    ASSERT_EQ(screen, boxOwner) << "the post-back's box belongs to the screen";
    EXPECT_EQ(1u, WaitForJobs(1).size());
    EXPECT_EQ(1, std::count_if(boxes.begin(), boxes.end(),
                               [](const std::string& box) { return box.find("Post Back Error|") == 0; }));
    EXPECT_EQ("", m_dialog->GetShipTo().GetName()) << "the printed shipment is cleared for the next one";
    EXPECT_EQ(kIdleGateClear, Text(IDC_IDLE_GATE));
}

// A live print hands the usage report its four texts: the class with " Intl"
// spelled out for an international ship-to, the postage total without "$",
// the other carrier's name and charge. Test mode hands over nothing.
TEST_F(PrintDialogTest, ALivePrintHandsTheUsageReportItsTexts) {
    const struct Case {
        const char* what;
        std::string document;
        const char* mailClass;
        const char* service;
        const char* connector;
        const char* connectorCharge;
    } cases[] = {
        {"UPS WorldShip", Doc(std::string(kDomestic) + "<CONNECTOR>1</CONNECTOR><CONNECTORRATE>$12.34</CONNECTORRATE>"),
         "Priority Mail", "USPS Priority Mail", "UPS WorldShip", "12.34"},
        {"Clippership, international",
         Doc(std::string(kGermany) + "<CONNECTOR>3</CONNECTOR><CONNECTORRATE>40.10</CONNECTORRATE>"),
         "Priority Mail Express Intl", "USPS Priority Mail Express International", "Clippership", "40.10"},
        {"FedEx Ship Manager", Doc(std::string(kDomestic) + "<CONNECTOR>4</CONNECTOR><CONNECTORRATE>9</CONNECTORRATE>"),
         "Priority Mail Express", "USPS Priority Mail Express", "FedEx Ship Manager", "9"},
    };
    OpenWith([](CSettings& s) { s.SetTestMode(0); });
    size_t printed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::lock_guard<std::mutex> hold(g_CounterLock);
            g_CounterServiceName = g_CounterCharge = g_CounterConnectorName = g_CounterConnectorCharge = "";
        }
        Hand(c.document);
        Choose(c.mailClass, "7.50");
        const std::string total = Text(IDC_POSTAGE_TOTAL);
        ASSERT_EQ('$', total.empty() ? ' ' : total[0]) << total;
        Print();
        {
            std::lock_guard<std::mutex> hold(g_CounterLock);
            EXPECT_EQ(c.service, g_CounterServiceName);
            EXPECT_EQ(total.substr(1), g_CounterCharge);
            EXPECT_EQ(c.connector, g_CounterConnectorName);
            EXPECT_EQ(c.connectorCharge, g_CounterConnectorCharge);
        }
        EXPECT_TRUE(m_messages.empty()) << (m_messages.empty() ? "" : m_messages.front());
        WaitForJobs(++printed);
    }
}

// The last label's output file still held (the label program writing it):
// the print says so and starts nothing, the shipment stays for the operator
// to print once it is free.
TEST_F(PrintDialogTest, APrintThatCannotRemoveTheLastOutputFileIsTold) {
    OpenWith();
    const std::string output = m_output + "jux_output.xml";
    ASSERT_TRUE(testsupport::WriteFileText(output, "<Zarvel/>"));
    HANDLE held = CreateFileA(output.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    Hand(Doc(kDomestic));
    Choose("Priority Mail");
    m_messages.clear();
    Print();
    CloseHandle(held);
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_EQ(0u, m_messages[0].find("Print Postage|The output file of the last label, " + output)) << m_messages[0];
    EXPECT_NE(std::string::npos, m_messages[0].find("Nothing was printed")) << m_messages[0];
    EXPECT_EQ("Pat Smith", m_dialog->GetShipTo().GetName());
    EXPECT_TRUE(Jobs().empty());

    m_messages.clear();
    Print();
    EXPECT_TRUE(m_messages.empty()) << (m_messages.empty() ? "" : m_messages.front());
    EXPECT_EQ(1u, WaitForJobs(1).size());
    EXPECT_EQ("", m_dialog->GetShipTo().GetName());
}

// Every label job the label program never gets is told, whichever way it
// was made: a single package, several packages, a postage purchase; a print
// names its order from the job's reference, as an import leaves the order
// field empty. The job file's place taken by a folder stops each one before
// the label program.
TEST_F(PrintDialogTest, EveryJobThatNeverReachesTheLabelProgramIsTold) {
    const struct Case {
        const char* name;
        std::function<void()> start;
        const char* told;  // caption|what the text holds|...
    } cases[] = {
        {"single package",
         [this] {
             Hand(Doc(kDomestic));
             Choose("Priority Mail");
             Print();
         },
         "Print Postage|Nothing was printed|Order number: ORD-9"},
        {"several packages",
         [this] {
             Hand(Doc(std::string(kDomestic) + "<PACKAGECOUNT>2</PACKAGECOUNT>"
                      "<PACKAGE><TONAME>First</TONAME><WEIGHT>1</WEIGHT></PACKAGE>"
                      "<PACKAGE><TONAME>Second</TONAME><WEIGHT>2</WEIGHT></PACKAGE>"));
             Choose("Priority Mail");
             Print();
         },
         "Print Postage|Nothing was printed|Order number: ORD-9"},
        {"postage purchase",
         [this] {
             g_tick = [] {
                 HWND dialog = FindWindowA(nullptr, "Buy Postage");
                 if (dialog && IsWindowVisible(dialog))
                     PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
             };
             const UINT_PTR timer = SetTimer(nullptr, 0, 50, RunTick);
             SendMessageA(m_dialog->Handle(), WM_COMMAND, MAKEWPARAM(ID_POSTAGE_BUY, 0), 0);
             KillTimer(nullptr, timer);
             g_tick = nullptr;
         },
         "Buy Postage|No postage was bought."},
    };
    OpenWith();
    ASSERT_TRUE(CreateDirectoryA(JobFile().c_str(), nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.clear();
        c.start();
        std::vector<std::string> told;
        std::string rest = c.told;
        for (size_t bar; (bar = rest.find('|')) != std::string::npos; rest.erase(0, bar + 1))
            told.push_back(rest.substr(0, bar));
        told.push_back(rest);
        ASSERT_EQ(1u, m_messages.size());
        EXPECT_EQ(0u, m_messages[0].find(told[0] + "|")) << m_messages[0];
        for (size_t part = 1; part < told.size(); ++part)
            EXPECT_NE(std::string::npos, m_messages[0].find(told[part])) << m_messages[0];
    }
    RemoveDirectoryA(JobFile().c_str());
    EXPECT_TRUE(Jobs().empty());
}

TEST_F(PrintDialogTest, TestModeHandsTheUsageReportNothing) {
    OpenWith();  // test mode
    {
        std::lock_guard<std::mutex> hold(g_CounterLock);
        g_CounterServiceName = g_CounterCharge = "";
    }
    Hand(Doc(kDomestic));
    Choose("Priority Mail");
    Print();
    ASSERT_EQ(1u, WaitForJobs(1).size());
    std::lock_guard<std::mutex> hold(g_CounterLock);
    EXPECT_EQ("", g_CounterServiceName);
    EXPECT_EQ("", g_CounterCharge);
}

// Demonstration mode: no label program runs; the output file says what would
// have printed, and the screen resets for the next shipment.
TEST_F(PrintDialogTest, TheDemoPrintWritesTheOutputFileWithoutTheLabelProgram) {
    OpenWith([](CSettings& s) {
        s.SetTestMode(0);
        s.SetDemoMode(1);
    });
    {
        std::lock_guard<std::mutex> hold(g_CounterLock);
        g_CounterServiceName = "";
    }
    Hand(Doc(kDomestic));  // 1.25 lb: 1 lb 4 oz
    Choose("Priority Mail", "7.50");
    Print();
    EXPECT_TRUE(Jobs().empty()) << "the label program was started";
    const std::string output = ReadFileText(m_output + "jux_output.xml");
    ASSERT_FALSE(output.empty());
    EXPECT_EQ("20", Field(output, "WeightOz"));
    EXPECT_EQ("7.50", Field(output, "FinalPostage"));
    EXPECT_NE(std::string::npos, Field(output, "PIC").find("DEMO")) << output;
    EXPECT_EQ("", m_dialog->GetShipTo().GetName());
    std::lock_guard<std::mutex> hold(g_CounterLock);
    EXPECT_EQ("", g_CounterServiceName) << "no usage report after a demo print";
}

namespace {

// With the stand-in rate engine bound (before any scratch folder is set), so
// insurance fees are priced.
class PricedPrintTest : public PrintDialogTest {
protected:
    static void SetUpTestSuite() { s_bound = enginetest::BindStandIns(); }
    void SetUp() override {
        PrintDialogTest::SetUp();
        ASSERT_EQ("", s_bound);
        enginetest::SetMeterDefaults();
    }
    static std::string s_bound;
};
std::string PricedPrintTest::s_bound;

}  // namespace

// An international label is insured for the sum of customs items 1 to 5:
// item 6 adds nothing to the fee, item 5 does.
TEST_F(PricedPrintTest, InternationalInsuranceCoversTheSumOfCustomsItemsOneToFive) {
    OpenWith();
    auto items = [](const std::vector<const char*>& values) {
        std::string text = "<TONAME>Anna Weber</TONAME><TOADDRESS1>Hauptstr. 5</TOADDRESS1><TOCITY>Berlin</TOCITY>"
                           "<TOPOSTALCODE>10115</TOPOSTALCODE><TOCOUNTRY>Germany</TOCOUNTRY><WEIGHT>4</WEIGHT>"
                           "<CUSTOMSFORMTYPE>CP72</CUSTOMSFORMTYPE><CONTENTSTYPE>GIFT</CONTENTSTYPE>";
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            text += "<CUSTOMSQUANTITY" + n + ">1</CUSTOMSQUANTITY" + n + "><CUSTOMSWEIGHT" + n + ">1</CUSTOMSWEIGHT" + n +
                    "><CUSTOMSDESCRIPTION" + n + ">Item " + n + "</CUSTOMSDESCRIPTION" + n + "><CUSTOMSVALUE" + n + ">" +
                    values[i] + "</CUSTOMSVALUE" + n + ">";
        }
        return text;
    };
    const std::vector<std::vector<const char*>> shipments = {
        {"100", "100", "100", "100", "100"},
        {"100", "100", "100", "100", "100", "5000"},
        {"100", "100", "100", "100", "2000"},
    };
    std::vector<std::string> fees;
    for (const auto& values : shipments) {
        Hand(Doc(items(values)));
        Choose("Priority Mail Intl");
        m_dialog->SetItemText(IDC_INSURED_VALUE, "100.00");  // insured: the fee follows the customs items
        Print();
        const std::vector<std::string> jobs = WaitForJobs(fees.size() + 1);
        ASSERT_EQ(fees.size() + 1, jobs.size()) << (m_messages.empty() ? "" : m_messages.back());
        fees.push_back(Field(jobs.back(), "InsuranceFee"));
    }
    ASSERT_NE("", fees[0]);
    EXPECT_NE("0.00", fees[0]);
    EXPECT_EQ(fees[0], fees[1]) << "item 6 is not insured";
    EXPECT_NE(fees[0], fees[2]) << "item 5 is";
}
