// The screen's whole answer to a set of shipments, kept as golden files: the
// class list (every row's price or mark), the zone line, the totals, the
// services and the label job printed for the chosen class, each after the
// hand-off and after typed changes. Rated by the stand-in engine on a fixed
// date. A refactoring of the screen must leave every file as it is; with
// QS_UPDATE_GOLDEN set the files are rewritten and the test fails.
#include "tests/main_dialog_support/MainDialogFixture.h"

#include "foundation/MailClassVocabulary.h"
#include "framework/ListView.h"
#include "framework/Seams.h"
#include "resources/MainDialogIds.h"
#include "tests/rating_support/EngineTestSupport.h"
#include "tests/support/StandInLabelProgram.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <cstdlib>
#include <functional>

namespace {

using testsupport::ReadFileText;

// Wraps the body in the envelope with its Rate command. Nothing is escaped, so the body and the
// values passed through Domestic and Abroad must already be valid XML text.
std::string Doc(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><QUENLOFTSHIPPERDATA VERSION=\"2\"><COMMAND>Rate</COMMAND>" +
           body + "</QUENLOFTSHIPPERDATA>";
}

// Only zip, weight and extra vary between domestic cases. The document carries no TOCOUNTRY,
// unlike the one from Abroad. `extra` is raw markup added after the reference id, for example
// `<VALUE>$250.00</VALUE>`.
std::string Domestic(const std::string& zip, const std::string& weight, const std::string& extra = "") {
    return Doc("<TONAME>Pat Smith</TONAME><TOADDRESS1>12 Main St</TOADDRESS1><TOCITY>Springfield</TOCITY>"
               "<TOSTATE>IL</TOSTATE><TOPOSTALCODE>" + zip + "</TOPOSTALCODE><WEIGHT>" + weight +
               "</WEIGHT><REFERENCEID>ORD-9</REFERENCEID>" + extra);
}

// Just the country, the weight and `extra` change. The Berlin address and the single customs line
// stay the same even for Canada or Japan, and the customs weight stays 8 whatever the parcel
// weight is.
std::string Abroad(const std::string& country, const std::string& weight, const std::string& extra = "") {
    return Doc("<TONAME>Anna Weber</TONAME><TOADDRESS1>Hauptstr. 5</TOADDRESS1><TOCITY>Berlin</TOCITY>"
               "<TOPOSTALCODE>10115</TOPOSTALCODE><TOCOUNTRY>" + country + "</TOCOUNTRY><WEIGHT>" + weight +
               "</WEIGHT><CUSTOMSFORMTYPE>CN22</CUSTOMSFORMTYPE><CONTENTSTYPE>GIFT</CONTENTSTYPE>"
               "<CUSTOMSQUANTITY1>1</CUSTOMSQUANTITY1><CUSTOMSWEIGHT1>8</CUSTOMSWEIGHT1>"
               "<CUSTOMSDESCRIPTION1>Book</CUSTOMSDESCRIPTION1><CUSTOMSVALUE1>$120.00</CUSTOMSVALUE1>"
               "<CUSTOMSCOUNTRY1>United States</CUSTOMSCOUNTRY1>" + extra);
}

// One step of a case: a document handed over, or typed changes, then the
// screen is written down; `print` prints the class the screen chose.
struct Step {
    std::string document;                               // empty: none
    // Entered in the order listed, after the ticks and both boxes have been applied.
    std::vector<std::pair<int, std::string>> typed;     // edit id, text
    std::vector<std::string> ticks;                     // services ticked before the typing
    // 0 clears the box and 1 ticks it. Both count as a click, even if the box already has that
    // state.
    int largePackage = -1;                              // -1 unchanged
    int nonRectangular = -1;
    bool print = false;
};

// The name serves both as the test's parameter suffix and as the golden file's name, so it must be
// unique and made of letters, digits or underscores. An empty `configure` leaves the test's common
// settings as they are.
struct GoldenCase {
    const char* name;
    std::function<void(CSettings&)> configure;
    std::vector<Step> steps;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoldenCase. Without it a failure would show the raw bytes of the struct instead of the case
// name.
void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.name; }

void ShowEveryClass(CSettings& s) {
    for (const char* name : vocabulary::kDomesticClasses) s.SetDomesticClassDisplayed(name, 1);
    for (const char* name : vocabulary::kInternationalClasses) s.SetGlobalClassDisplayed(name, 1);
}
// Adds to what is already shown, so a case can call it after ShowEveryClass. It turns on the
// general consolidator switch as well as the flag of each class.
void ShowConsolidators(CSettings& s) {
    s.SetConsolidatorEnabled(1);
    for (const char* name : vocabulary::kDomesticConsolidatorClasses) s.SetDomesticClassDisplayed(name, 1);
    for (const char* name : vocabulary::kInternationalConsolidatorClasses) s.SetGlobalClassDisplayed(name, 1);
}

const GoldenCase kCases[] = {
    {"DomesticDefaults", nullptr,
     {{Domestic("62701", "1.25")},
      {"", {{IDC_POUNDS, "4"}}},
      {"", {{IDC_OUNCES, "0"}, {IDC_POUNDS, "0"}}},
      {"", {{IDC_OUNCES, "9.5"}}, {}, -1, -1, true}}},
    {"DomesticEveryClassFarZone",
     [](CSettings& s) { ShowEveryClass(s); },
     {{Domestic("96915", "2.5")},
      {"", {{IDC_LENGTH, "30"}, {IDC_WIDTH, "14"}, {IDC_HEIGHT, "12"}}, {}, 1},
      {"", {{IDC_POUNDS, "12"}}, {}, 0, 1},
      {"", {{IDC_HEIGHT, ""}}, {}, -1, 0, true}}},
    {"DomesticLowestCostWithServices",
     [](CSettings& s) {
         ShowEveryClass(s);
         s.SetDefaultDomesticService("Lowest cost");
     },
     {{Domestic("30301", "3", "<VALUE>$250.00</VALUE>")},
      {"", {{IDC_POUNDS, "5"}}, {"Return Receipt", "Certified Mail", "USPS Tracking/eDelCon"}},
      {"", {{IDC_INSURED_VALUE, "900.00"}, {IDC_POUNDS, "6"}}, {"Signature Confirmation", "Registered Mail"}},
      {"", {{IDC_POUNDS, "1"}}, {"Sunday Delivery", "Fragile Items"}, -1, -1, true}}},
    {"DomesticLowestCostPrintsItsChoice",
     [](CSettings& s) {
         ShowEveryClass(s);
         s.SetDefaultDomesticService("Lowest cost");
     },
     {{Domestic("98101", "0.5", "<VALUE>$40.00</VALUE>"), {}, {}, -1, -1, true}}},
    {"DomesticConsolidators",
     [](CSettings& s) {
         ShowEveryClass(s);
         ShowConsolidators(s);
     },
     {{Domestic("10001", "0.5")}, {"", {{IDC_POUNDS, "2"}}}, {"", {{IDC_POUNDS, "0"}, {IDC_OUNCES, "6"}}}}},
    {"InternationalEveryClass",
     [](CSettings& s) { ShowEveryClass(s); },
     {{Abroad("Germany", "2")},
      {"", {{IDC_POUNDS, "9"}, {IDC_LENGTH, "20"}}},
      {Abroad("Canada", "1.5", "<VALUE>$80.00</VALUE>"), {}, {}, -1, -1, true}}},
    {"InternationalLowestCost",
     [](CSettings& s) {
         ShowEveryClass(s);
         ShowConsolidators(s);
         s.SetDefaultGlobalService("Lowest cost");
     },
     {{Abroad("Japan", "3", "<VALUE>$300.00</VALUE>")},
      {"", {{IDC_POUNDS, "4"}}, {"Return Receipt"}},
      {"", {{IDC_POUNDS, "2"}}, {"Registered Mail"}, -1, -1, true}}},
    {"DomesticThenAbroadThenDomestic", nullptr,
     {{Domestic("60601", "7")},
      {Abroad("France", "7")},
      {Domestic("94105", "0.75"), {}, {}, -1, -1, true}}},
    {"AbroadPrints", nullptr, {{Abroad("Germany", "2", "<VALUE>$50.00</VALUE>"), {}, {}, -1, -1, true}}},
};

class ScreenGolden : public MainDialogTest, public ::testing::WithParamInterface<GoldenCase> {
protected:
    // Binds once for the whole suite. An empty result means success; any other text is kept in
    // s_bound, and SetUp fails each test with it.
    static void SetUpTestSuite() { s_bound = enginetest::BindStandIns(); }
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name holds a slash, as in
        // ScreenAndJobsStayAsTheyWere/DomesticDefaults. It becomes a dash so that the name can't
        // be taken for a path of two parts.
        for (char& c : name)
            if (c == '/') c = '-';
        m_root = CreateWorld(name, &m_messages);
        ASSERT_EQ("", s_bound);
        enginetest::SetMeterDefaults();
        // m_root already ends in a backslash, so folder names are appended directly.
        m_zarvel = m_root + "zarvel\\";
        m_archive = m_root + "archive\\";
        m_output = m_root + "output\\";
        for (const std::string& folder : {m_zarvel, m_archive, m_output}) CreateDirectoryA(folder.c_str(), nullptr);
        testsupport::InstallStandInLabelProgram(m_zarvel, m_archive);
        fw::SetClockHook([] { return static_cast<std::time_t>(1789000000); });  // a Tuesday in September 2026
    }
    // Takes back what SetUp installed before the base class clears up. GoogleTest also calls this
    // when an assertion in SetUp has failed.
    void TearDown() override {
        fw::SetClockHook(nullptr);
        testsupport::StopArchivingLabelJobs();
        MainDialogTest::TearDown();
    }

    // The file is written before the command goes out, so the handler finds the new text.
    // SendMessage returns only after the handler has run, so the caller can go on to the next
    // change at once. A failed write marks the test failed but leaves only this helper.
    void Hand(const std::string& text) {
        ASSERT_TRUE(testsupport::WriteFileText(TemporaryFolder() + "wyv_jux_input.xml", text));
        SendMessageA(m_dialog->Handle(), WM_COMMAND, MAKEWPARAM(IDC_COMMAND_HANDOFF, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(IDC_COMMAND_HANDOFF)));
    }
    // A service missing from the list is passed over without a failure; the recorded service lines
    // show what was really ticked. This never removes a tick.
    void Tick(const std::string& service) {
        fw::ListView services(Item(IDC_SERVICES));
        const int row = services.FindItem(service);
        if (row >= 0) services.SetCheck(row, true);
    }
    void SetBox(int id, int state) {
        if (state < 0) return;
        // BM_SETCHECK changes the mark without notifying the parent, so the click is sent
        // separately. The mark comes first so that the handler sees the new state.
        SendMessageA(Item(id), BM_SETCHECK, state ? BST_CHECKED : BST_UNCHECKED, 0);
        SendMessageA(m_dialog->Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    }
    // Numbers are padded to four digits: 1 gives job-0001.xml.
    std::string Job(int n) const {
        char name[32];
        wsprintfA(name, "job-%04d.xml", n);
        return ReadFileText(m_archive + name);
    }
    // The n-th job once the stand-in has written it whole; empty when none comes.
    std::string WaitForJob(int n) const {
        // 500 rounds with 20 ms sleeps give the job about ten seconds before giving up.
        for (int round = 0; round < 500; ++round) {
            const std::string job = Job(n);
            // The closing tag shows that the file is complete; a file caught half written is read
            // again in the next round.
            if (job.find("</Zarvel>") != std::string::npos) return job;
            Sleep(20);
        }
        return std::string();
    }

    // Every figure the operator sees, one per line.
    std::string Screen() const {
        std::string text;
        fw::ListView classes(Item(IDC_MAIL_CLASSES));
        // Rows are written in list order, so a change of sorting alters the record too.
        for (int row = 0, rows = classes.GetItemCount(); row < rows; ++row)
            text += "class " + classes.GetItemText(row, 0) + " = " + classes.GetItemText(row, 1) + "\n";
        text += "selected " + m_dialog->GetSelectedMailClass() + "\n";
        fw::ListView services(Item(IDC_SERVICES));
        // Negative item data marks a greyed service, hence the cast to a signed int.
        for (int row = 0, rows = services.GetItemCount(); row < rows; ++row)
            text += "service " + services.GetItemText(row, 0) + (services.GetCheck(row) ? " ticked" : "") +
                    (static_cast<int>(services.GetItemData(row)) < 0 ? " greyed" : "") + "\n";
        // Items are labelled by numeric id, so renumbering these controls changes the golden files
        // even if the screen looks the same.
        for (int id : {IDC_ZONE, IDC_POSTAGE_TOTAL, IDC_OPTIONS_TOTAL, IDC_SAVINGS, IDC_POUNDS, IDC_OUNCES,
                       IDC_INSURED_VALUE, IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT, IDC_POSTMARK_DATE})
            text += "item " + std::to_string(id) + " = " + Text(id) + "\n";
        text += "process " + std::string(IsWindowEnabled(Item(IDC_PROCESS_SHIPMENT)) ? "enabled" : "disabled") + "\n";
        return text;
    }
    // The scratch folder differs per run.
    std::string WithoutRoot(std::string text) const {
        // Each pass searches from the start until no root is left. The replacement restores the
        // trailing backslash, so the output folder reads `<root>\output\`. m_root must not be
        // empty, or the search would never end.
        for (size_t at; (at = text.find(m_root)) != std::string::npos;) text.replace(at, m_root.size(), "<root>\\");
        return text;
    }

    static std::string s_bound;
    std::string m_zarvel, m_archive, m_output;
};
std::string ScreenGolden::s_bound;

}  // namespace

TEST_P(ScreenGolden, ScreenAndJobsStayAsTheyWere) {
    const GoldenCase& c = GetParam();
    const std::string output = m_output;
    // Settings are made before Open, so the dialog starts with them. The case's own function runs
    // last and can override the common values.
    Configure([&](CSettings& s) {
        s.SetNoScale(1);
        s.SetValidateAddress(0);
        s.SetTestMode(1);
        s.SetOutputDirectory(output);
        s.SetInsuranceType("USPS");
        if (c.configure) c.configure(s);
    });
    Open();
    std::string record;
    // Counts the jobs that arrived, not the steps. After a print without a job, the next one still
    // waits for the same number.
    int printed = 0;
    for (size_t n = 0; n < c.steps.size(); ++n) {
        const Step& step = c.steps[n];
        record += "== step " + std::to_string(n + 1) + "\n";
        if (!step.document.empty()) Hand(step.document);
        for (const std::string& service : step.ticks) Tick(service);
        SetBox(IDC_LARGE_PACKAGE, step.largePackage);
        SetBox(IDC_NON_RECTANGULAR, step.nonRectangular);
        for (const auto& typed : step.typed) m_dialog->SetItemText(typed.first, typed.second);
        record += Screen();
        for (const std::string& message : m_messages) record += "message " + message + "\n";
        // Cleared here so that messages raised by printing are recorded apart from those of the
        // changes before it.
        m_messages.clear();
        if (!step.print) continue;
        SendMessageA(m_dialog->Handle(), WM_COMMAND, MAKEWPARAM(IDC_PROCESS_SHIPMENT, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(IDC_PROCESS_SHIPMENT)));
        for (const std::string& message : m_messages) record += "message " + message + "\n";
        m_messages.clear();
        const std::string job = WaitForJob(printed + 1);
        if (job.empty()) {
            // A print that yields no job is a recorded result, not a failure in itself. It costs
            // the full wait and skips the screen after printing.
            record += "no job\n";
            continue;
        }
        ++printed;
        record += "job\n" + WithoutRoot(job) + "\n";
        record += "after print\n" + Screen();
    }
    const std::string golden = "tests/print_import/golden/" + std::string(c.name) + ".txt";
    // Only the variable's presence counts, so a value of 0 also rewrites the files.
    if (std::getenv("QS_UPDATE_GOLDEN")) {
        ASSERT_TRUE(testsupport::WriteFileText(testsupport::SourcePath(golden), record)) << golden;
        ADD_FAILURE() << golden << " rewritten (QS_UPDATE_GOLDEN is set)";
        return;
    }
    std::string expected = ReadFileText(testsupport::SourcePath(golden));
    std::string actual = record;
    // Carriage returns are dropped from both sides, so a golden file checked out with Windows line
    // ends still matches.
    for (std::string* text : {&expected, &actual}) {
        std::string bare;
        for (char ch : *text)
            if (ch != '\r') bare += ch;
        *text = bare;
    }
    EXPECT_EQ(expected, actual) << golden;
}

// Names each test after its case instead of its index, so reordering kCases doesn't rename tests.
INSTANTIATE_TEST_SUITE_P(Shipments, ScreenGolden, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });
