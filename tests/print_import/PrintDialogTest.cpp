// Process Shipment on the screen made from its real template: each refusal
// gives its message and starts nothing; a domestic, an international and a
// pay-on-use return shipment print through the stand-in label program, whose
// copies of the jobs are read back, and the screen is reset after each.
#include "tests/main_dialog_support/MainDialogFixture.h"

#include "foundation/CWYVxml.h"
#include "framework/ListView.h"
#include "resources/MainDialogIds.h"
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
        CopyFileA((testsupport::ProgramFolder() + "Zarvel.exe").c_str(), (m_zarvel + "Zarvel.exe").c_str(), FALSE);
        testsupport::SetZarvelMachine("DesignCommand", m_zarvel + "Zarvel.exe");
        SetEnvironmentVariableA("ZARVEL_JOB_ARCHIVE", m_archive.c_str());
    }
    void TearDown() override {
        SetEnvironmentVariableA("ZARVEL_JOB_ARCHIVE", nullptr);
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
    // The class chosen with a price, as rating leaves it (no rate engine here).
    void Choose(const std::string& mailClass, const std::string& rate = "7.50") {
        fw::ListView classes(Item(IDC_MAIL_CLASSES));
        const int row = classes.FindItem(mailClass);
        ASSERT_GE(row, 0) << mailClass;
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
    // The label program logs a job once its copy in the archive is whole.
    std::vector<std::string> WaitForJobs(size_t count) const {
        testsupport::WaitFor([&] {
            const std::string log = ReadFileText(m_archive + "zarvel.log");
            return static_cast<size_t>(std::count(log.begin(), log.end(), '\n')) >= count;
        });
        return Jobs();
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
};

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
    Choose(r.mailClass, std::string(r.name) == "UnpricedClass" ? "-" : "7.50");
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
    {"UnpricedClass", kDomestic, "Priority Mail", {}, nullptr, nullptr, nullptr},
    {"CustomsHeavierThanPackage",
     "<WEIGHT>1.1875</WEIGHT>" + std::string(kGermany) + "<CUSTOMSWEIGHT2>12</CUSTOMSWEIGHT2>", "Priority Mail Intl", {}, nullptr, nullptr,
     "Print Postage|The total weight of the customs items cannot be greater than the package weight."},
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
    Print();
    const std::vector<std::string> jobs = WaitForJobs(1);
    ASSERT_EQ(1u, jobs.size());
    EXPECT_NE(std::string::npos, jobs[0].find("First"));
    EXPECT_NE(std::string::npos, jobs[0].find("Second"));
    EXPECT_EQ("", m_dialog->GetShipTo().GetName());
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_POUNDS)));
}

}  // namespace
