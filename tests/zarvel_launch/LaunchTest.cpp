// The label job with the stand-in label program installed: Zarvel is
// started through Print, the output file is found only once Zarvel has let
// go of it, and it is read back.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "foundation/CShipToAddress.h"
#include "foundation/CSettings.h"
#include "foundation/CWYVregistry.h"
#include "foundation/CWYVxml.h"
#include "framework/Seams.h"
#include "labelbridge/CCustomsInfo.h"
#include "labelbridge/CZarvel.h"
#include "foundation/ZarvelRegistry.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/Waiting.h"

namespace {

using testsupport::kZarvelPreferences;
using testsupport::ProgramFolder;
using testsupport::ReadFileText;
using testsupport::WriteFileText;

// True for folders as well as files.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

using testsupport::WaitFor;

// One installation of the stand-in in a folder with blanks in its name,
// shared by the tests and removed after them.
class Installation {
public:
    void Install() {
        // Without the override, base lies in the system's own temporary folder. The fixture later
        // redirects the seam to a folder below base, so base has to be worked out first.
        fw::SetFolderOverride(fw::Folder::Temporary, "");
        base = fw::GetFolder(fw::Folder::Temporary) + "qs zarvel launch\\";
        program = base + "Zarvel Program Files\\";
        archive = base + "job archive\\";
        CreateDirectoryA(base.c_str(), nullptr);
        CreateDirectoryA(program.c_str(), nullptr);
        ClearArchive();
        // FALSE lets the copy replace a program file left by an earlier run.
        CopyFileA((ProgramFolder() + "Zarvel.exe").c_str(), (program + "Zarvel.exe").c_str(), FALSE);
        CopyFileA((ProgramFolder() + "Zarvel13.exe").c_str(), (program + "Zarvel13.exe").c_str(), FALSE);
        // Old values go before new ones are written; in the other order this would wipe the design
        // command set next.
        testsupport::RemoveTolvaneKeys();
        SetDesignCommand(program + "Zarvel.exe");
        // Set in this process's environment, from which a started program inherits it by default.
        SetEnvironmentVariableA("ZARVEL_JOB_ARCHIVE", archive.c_str());
        // The rate engine and its data, with which the label program prices each label.
        CopyFileA((ProgramFolder() + "ratekit.dll").c_str(), (program + "ratekit.dll").c_str(), FALSE);
        const std::string sample = ProgramFolder() + "sampledata\\zarveldata\\";
        for (const char* name : {"Country.dat", "country-aliases.txt", "intlzone.dat", "sample-domestic.rate",
                                 "sample-international.rate", "sample-services.rate", "zonedata.txt",
                                 "zone_exceptions.txt"})
            CopyFileA((sample + name).c_str(), (program + name).c_str(), FALSE);
        testsupport::SetZarvel("ZarvelDirectory", program);
        testsupport::SetQrb("OriginZIP", "10001");
    }
    void Remove() {
        testsupport::RemoveTolvaneKeys();  // the design command, KPXStart and the meter's balance
        // A null value deletes the variable instead of setting it empty.
        SetEnvironmentVariableA("ZARVEL_JOB_ARCHIVE", nullptr);
        testsupport::RemoveFolder(base);
    }
    // Forgets the jobs of earlier runs.
    void ClearArchive() {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((archive + "*").c_str(), &found);
        // An archive folder that does not exist yet also ends here, with nothing to clear.
        if (search == INVALID_HANDLE_VALUE) return;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((archive + found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // The newest job the stand-in kept, "" when none.
    std::string LatestJob() {
        std::string latest;
        // Reads job-0001.xml, job-0002.xml and so on until a number is missing, and returns the
        // last text read. With jobs 1 to 3 it stops at 4 and returns job 3. A gap would hide later
        // jobs, so single job files must not be deleted during a run.
        for (int n = 1; n < 10000; ++n) {
            char name[32];
            wsprintfA(name, "job-%04d.xml", n);
            if (!Exists(archive + name)) break;
            latest = ReadFileText(archive + name);
        }
        return latest;
    }
    static void SetDesignCommand(const std::string& path) { testsupport::SetZarvelMachine("DesignCommand", path); }

    std::string base, program, archive;
};

// Its paths are empty until Install has run, so nothing may build on them earlier, such as the
// initialiser of another global.
Installation g_install;

class LaunchTest : public ::testing::Test {
protected:
    // Runs once before the first fixture object is constructed, which lets the constructor below
    // build on the installation's base folder.
    static void SetUpTestSuite() {
        CoInitialize(nullptr);
        g_install.Install();
    }
    static void TearDownTestSuite() { g_install.Remove(); }

    // The job file goes to a temporary folder with a blank in its name.
    LaunchTest() {
        // Members such as m_settings are constructed before this body, so before the seam is
        // redirected. The CZarvel objects made in the tests come after it.
        m_tempDir = g_install.base + "temp folder\\";
        CreateDirectoryA(m_tempDir.c_str(), nullptr);
        fw::SetFolderOverride(fw::Folder::Temporary, m_tempDir);
    }

    void SetUp() override {
        // Tests set these knobs without clearing them, so the reset here keeps one test's knob
        // from reaching the next.
        for (const char* knob : {"ZARVEL_DELAY_MS", "ZARVEL_HOLD_MS", "ZARVEL_OUTPUT"})
            SetEnvironmentVariableA(knob, nullptr);
        m_outputDir = g_install.base + "output folder\\";
        CreateDirectoryA(m_outputDir.c_str(), nullptr);
        // Both possible output files go, so that one found later belongs to a job of the running
        // test.
        DeleteFileA((m_outputDir + "jux_output.xml").c_str());
        DeleteFileA((m_outputDir + "jux_output_outbound.xml").c_str());
        m_settings.SetOutputDirectory(m_outputDir);
        m_settings.SetTestMode(1);
        m_customs.LoadDefaults();
        m_to.SetName("Pat Smith");
        m_to.SetAddress1("12 Main St");
        m_to.SetCity("Springfield");
        m_to.SetState("IL");
        m_to.SetPostalCode("62701");
        m_to.SetCountry("");
    }

    void TearDown() override { fw::SetFolderOverride(fw::Folder::Temporary, ""); }

    void FillParcel(CZarvel& job) {
        job.SetMailClass("Priority Mail", m_settings, 0);
        // The weight is given as pounds and ounces: 1 and 2.0 come back as 18.0 ounces, 16 plus 2.
        job.SetWeight(1, 2.0);
        job.SetReferenceID("ORD-77");
        job.SetSpecialContents("");
        job.SetPriorityMailExpress1030("");
    }

    std::string ArchiveLog() { return ReadFileText(g_install.archive + "zarvel.log"); }
    bool LogHas(const std::string& text) { return ArchiveLog().find(text) != std::string::npos; }

    std::string m_tempDir, m_outputDir;
    CSettings m_settings;
    CCustomsInfo m_customs;
    CShipToAddress m_to;
};

TEST_F(LaunchTest, InstalledStandInIsFoundWithItsVersion) {
    CZarvel job;
    EXPECT_TRUE(job.IsInstalled());
    EXPECT_EQ(14, job.GetVersionMajor());
    EXPECT_EQ(2, job.GetVersionMinor());
    EXPECT_EQ(0, job.GetVersionBuild());
    EXPECT_EQ(5, job.GetVersionRevision());
    EXPECT_TRUE(job.SupportsScanBasedReturns());

    // Each change of the design command is followed by a new CZarvel, so no check relies on an
    // existing object noticing the change.
    Installation::SetDesignCommand(g_install.program + "Zarvel13.exe");
    CZarvel older;
    EXPECT_EQ(13, older.GetVersionMajor());
    EXPECT_FALSE(older.SupportsScanBasedReturns());

    Installation::SetDesignCommand(g_install.program + "Missing.exe");
    CZarvel missing;
    EXPECT_FALSE(missing.IsInstalled());
    // A missing program gives version 0, and Launch refuses instead of trying.
    EXPECT_EQ(0, missing.GetVersionMajor());
    EXPECT_FALSE(missing.Launch());
    // The design command is shared by the whole suite and must be put back for later tests. The
    // checks above are EXPECT, not ASSERT, so a failure still reaches this line.
    Installation::SetDesignCommand(g_install.program + "Zarvel.exe");
}

TEST_F(LaunchTest, PrintStartsZarvelAndItsOutputIsRead) {
    CZarvel job;
    FillParcel(job);
    // The blank after E9 ends the hex escape; a hex digit in its place would be read as part of
    // the escape.
    m_to.SetCompany("Caf\xE9 & Co");  // a windows-1252 letter and an ampersand
    ASSERT_TRUE(job.Print(m_to, m_customs, m_settings));
    // Print returns once the program is started, so the output has to be waited for.
    ASSERT_TRUE(WaitFor([&] { return job.OutputFileExists(); }));

    CWYVxml output;
    ASSERT_TRUE(output.Load(job.ReadOutputFile())) << output.GetErrorText();
    EXPECT_EQ("PRIORITY", output.GetTagText("MailClass", 1));
    EXPECT_EQ("ORD-77", output.GetTagText("ReferenceID", 1));
    EXPECT_EQ("18.0", output.GetTagText("WeightOz", 1));
    EXPECT_EQ("Printed", output.GetTagText("Status", 1));
    // The accented letter must come back as the same single byte and the ampersand unescaped.
    EXPECT_EQ("Caf\xE9 & Co", output.GetTagText("ToCompany", 1));

    // Zarvel was given exactly the job that was written, from its path with blanks.
    EXPECT_TRUE(LogHas("accepted PRINTING " + m_outputDir + "jux_output.xml"));
    EXPECT_EQ(ReadFileText(job.GetJobPath()), g_install.LatestJob());
    std::string value;
    ASSERT_TRUE(CWYVregistry::ReadString(HKEY_CURRENT_USER, kZarvelPreferences, "KPXStart", value));
    // Install removed the whole branch, so this value was written by a job since then.
    EXPECT_EQ("NO", value);
}

// A stray control character or undefined byte in an order's text would make
// the label program refuse the whole job; it is left out instead.
TEST_F(LaunchTest, StrayBytesInOutsideTextsDoNotSpoilTheJob) {
    CZarvel job;
    FillParcel(job);
    // 01 is a control character and 81 has no character in windows-1252. Both must vanish while
    // the blank between the words stays, which leaves "Acme Tools".
    m_to.SetCompany("Acme\x01 Tools\x81");
    ASSERT_TRUE(job.Print(m_to, m_customs, m_settings));
    ASSERT_TRUE(WaitFor([&] { return job.OutputFileExists(); })) << ArchiveLog();
    CWYVxml output;
    ASSERT_TRUE(output.Load(job.ReadOutputFile())) << output.GetErrorText();
    EXPECT_EQ("Acme Tools", output.GetTagText("ToCompany", 1));
}

TEST_F(LaunchTest, OutputFileIsNotFoundWhileZarvelHoldsIt) {
    // The hold of 1500 ms is far longer than the 5 ms between two looks, so the check made when
    // the file appears normally falls within the hold.
    SetEnvironmentVariableA("ZARVEL_HOLD_MS", "1500");
    CZarvel job;
    FillParcel(job);
    ASSERT_TRUE(job.Print(m_to, m_customs, m_settings));
    std::string output = m_outputDir + "jux_output.xml";
    ASSERT_TRUE(WaitFor([&] { return Exists(output); }));
    EXPECT_FALSE(job.OutputFileExists());  // on disk, but still being written
    ASSERT_TRUE(WaitFor([&] { return job.OutputFileExists(); }));
    CWYVxml xml;
    EXPECT_TRUE(xml.Load(job.ReadOutputFile()));
}

TEST_F(LaunchTest, OldOutputIsNeverTakenForTheNewLabel) {
    SetEnvironmentVariableA("ZARVEL_OUTPUT", "none");
    std::string output = m_outputDir + "jux_output.xml";
    WriteFileText(output, "<Zarvel><Package ID=\"1\"><PIC>OLD</PIC></Package></Zarvel>");
    CZarvel job;
    FillParcel(job);
    ASSERT_TRUE(job.Print(m_to, m_customs, m_settings));
    EXPECT_FALSE(Exists(output));
    ASSERT_TRUE(WaitFor([&] { return LogHas("accepted PRINTING " + output); }));
    EXPECT_FALSE(job.OutputFileExists());
    EXPECT_EQ("", job.ReadOutputFile());
}

// A job that never reaches Zarvel says why, for the screen to tell; one that
// does leaves no reason behind.
TEST_F(LaunchTest, AJobThatDoesNotReachZarvelSaysWhy) {
    const std::string jobPath = m_tempDir + "jux_to_zarvel.xml";
    const std::string output = m_outputDir + "jux_output.xml";
    // The cases share the same folders and registry, so each one undoes what it arranged. The last
    // case shows that nothing is left in the way.
    const struct Case {
        const char* what;
        std::function<void()> arrange, undo;
        const char* reason;  // its start; "" when the job reaches Zarvel
    } cases[] = {
        {"job file path taken by a folder",
         [&] {
             // CreateDirectory fails when the name is taken, so an earlier job file has to go
             // first. The folder then makes it impossible to write a file at that path.
             DeleteFileA(jobPath.c_str());  // an earlier job's
             CreateDirectoryA(jobPath.c_str(), nullptr);
         },
         [&] { RemoveDirectoryA(jobPath.c_str()); }, "The label job "},
        {"last label's output still held", nullptr, nullptr, "The output file of the last label, "},
        {"program file gone", [] { Installation::SetDesignCommand(g_install.program + "Gone.exe"); },
         [] { Installation::SetDesignCommand(g_install.program + "Zarvel.exe"); }, "The label program "},
        {"everything in place", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Matches only at position 0, so it tests for a prefix. This case has no arrange or undo,
        // because its handle must stay open across Print.
        const bool holdOutput = std::string(c.reason).rfind("The output file", 0) == 0;
        if (c.arrange) c.arrange();
        HANDLE held = INVALID_HANDLE_VALUE;
        if (holdOutput) {
            WriteFileText(output, "<Zarvel/>");
            // Share mode 0 refuses every other open, and with it a deletion, until the handle is
            // closed. The old output therefore cannot be cleared away during Print.
            held = CreateFileA(output.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        }
        CZarvel job;
        FillParcel(job);
        const bool started = job.Print(m_to, m_customs, m_settings);
        // The handle and the arrangement are released before the checks, so the next case starts
        // clear whatever they find.
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        if (c.undo) c.undo();
        // An empty reason marks the case in which the job must start.
        EXPECT_EQ(*c.reason == '\0', started);
        // A find result of 0 means that the stop reason begins with the given text. An empty text
        // is found at 0 in any string, which is why the last case also compares for equality
        // below.
        EXPECT_EQ(0u, job.GetStopReason().find(c.reason)) << job.GetStopReason();
        if (*c.reason == '\0') {
            EXPECT_EQ("", job.GetStopReason());
            EXPECT_TRUE(WaitFor([&] { return job.OutputFileExists(); })) << ArchiveLog();
        }
    }
}

TEST_F(LaunchTest, MalformedOutputIsReadButDoesNotLoad) {
    SetEnvironmentVariableA("ZARVEL_OUTPUT", "malformed");
    CZarvel job;
    FillParcel(job);
    ASSERT_TRUE(job.Print(m_to, m_customs, m_settings));
    ASSERT_TRUE(WaitFor([&] { return job.OutputFileExists(); }));
    // Reading and parsing fail separately: the broken text is still returned in full, and only
    // Load turns it down.
    std::string text = job.ReadOutputFile();
    EXPECT_FALSE(text.empty());
    CWYVxml xml;
    EXPECT_FALSE(xml.Load(text));
}

TEST_F(LaunchTest, ZarvelRefusesAJobThatIsNotWellFormed) {
    CZarvel job;
    // Written by hand and started with Launch, because Print would write a job of its own. Package
    // is never closed, so the closing Zarvel tag does not match it.
    WriteFileText(job.GetJobPath(), "<?xml version=\"1.0\" encoding=\"windows-1252\"?><Zarvel><Package ID=\"1\"></Zarvel>");
    ASSERT_TRUE(job.Launch());
    EXPECT_TRUE(WaitFor([&] { return LogHas("refused: 'Zarvel' closes 'Package'"); })) << ArchiveLog();
}

TEST_F(LaunchTest, PurchaseAddsToTheMeterBalance) {
    testsupport::SetQrb("Descending", "1000");
    CZarvel job;
    ASSERT_TRUE(job.BuyPostage(250));
    // The stored 1000 reads as $1.00, so buying 250 must bring the balance to $251.00.
    EXPECT_TRUE(WaitFor([] { return ReadQrbDescending() == "$251.00"; })) << ReadQrbDescending();
}

TEST_F(LaunchTest, QuenloftAccountIsNamedFirstOnTheJob) {
    testsupport::SetZarvel("Type", "24");
    CZarvel job;
    // The value is deleted right after construction, so the check below passes only if the object
    // kept the account type it read. It also keeps the type from reaching later tests.
    CWYVregistry::DeleteValue(HKEY_CURRENT_USER, testsupport::kZarvelUser, "Type");
    EXPECT_TRUE(job.IsQuenloftAccount());
    FillParcel(job);
    ASSERT_TRUE(job.Print(m_to, m_customs, m_settings));
    std::string text = ReadFileText(job.GetJobPath());
    // The search text begins with the end of the XML declaration, so the attribute must come first
    // on the root element, directly before Prompt.
    EXPECT_NE(std::string::npos, text.find("?><Zarvel Quenloft=\"TRUE\" Prompt=\"NO\""));
    EXPECT_TRUE(WaitFor([&] { return job.OutputFileExists(); }));
}

TEST_F(LaunchTest, MultiPackageJobIsPrintedPackageByPackage) {
    CWYVxml input;
    ASSERT_TRUE(input.Load("<QUENLOFTSHIPPERDATA VERSION=\"2\"><SERVICE>Media Mail</SERVICE><PACKAGECOUNT>3</PACKAGECOUNT>"
                           "<PACKAGE><TONAME>One</TONAME><WEIGHT>1</WEIGHT></PACKAGE>"
                           "<PACKAGE><TONAME>Two</TONAME><WEIGHT>2</WEIGHT></PACKAGE>"
                           "<PACKAGE><TONAME>Three</TONAME><WEIGHT>3</WEIGHT></PACKAGE></QUENLOFTSHIPPERDATA>"));
    CZarvel job;
    // FillParcel is not called: service, names and weights come from the document. The package
    // names must win over the "Pat Smith" that SetUp put in m_to.
    ASSERT_TRUE(job.PrintFromXml(m_to, m_customs, m_settings, input));
    ASSERT_TRUE(WaitFor([&] { return job.OutputFileExists(); }));
    CWYVxml output;
    ASSERT_TRUE(output.Load(job.ReadOutputFile()));
    EXPECT_EQ(3, output.CountNodes("//Package"));
    // Tags are counted from 1, so 3 is the last package; its 3 pounds come back as 48.0 ounces.
    EXPECT_EQ("Three", output.GetTagText("ToName", 3));
    EXPECT_EQ("48.0", output.GetTagText("WeightOz", 3));
}

// The packages of one job are printed in the same second: the label count,
// not the time, keeps their tracking numbers apart.
TEST_F(LaunchTest, EveryPackageOfAMultiPackageJobHasATrackingNumberOfItsOwn) {
    const int packages = 4;
    std::string document = "<QUENLOFTSHIPPERDATA VERSION=\"2\"><SERVICE>Priority Mail</SERVICE><PACKAGECOUNT>" +
                           std::to_string(packages) + "</PACKAGECOUNT>";
    // Name and weight differ from package to package while the address stays the same, so the
    // address cannot account for different tracking numbers.
    for (int n = 1; n <= packages; ++n)
        document += "<PACKAGE><TONAME>Package " + std::to_string(n) +
                    "</TONAME><TOADDRESS1>12 Main St</TOADDRESS1><TOCITY>Springfield</TOCITY><TOSTATE>IL</TOSTATE>"
                    "<TOPOSTALCODE>62701</TOPOSTALCODE><WEIGHT>" +
                    std::to_string(n) + "</WEIGHT></PACKAGE>";
    CWYVxml input;
    ASSERT_TRUE(input.Load(document + "</QUENLOFTSHIPPERDATA>"));
    CZarvel job;
    ASSERT_TRUE(job.PrintFromXml(m_to, m_customs, m_settings, input));
    ASSERT_TRUE(WaitFor([&] { return job.OutputFileExists(); })) << ArchiveLog();
    CWYVxml output;
    ASSERT_TRUE(output.Load(job.ReadOutputFile())) << output.GetErrorText();
    ASSERT_EQ(packages, output.CountNodes("//Package"));
    // Asserted before the numbers are collected, because a package without one would blur the
    // comparison of distinct values.
    ASSERT_EQ(packages, output.CountNodes("//Package/PIC")) << job.ReadOutputFile();
    std::set<std::string> numbers;
    for (int n = 1; n <= packages; ++n) {
        EXPECT_EQ("Printed", output.GetTagText("Status", n)) << "package " << n;
        numbers.insert(output.GetTagText("PIC", n));
    }
    // The set drops duplicates: four different numbers leave a size of 4, while one repeated
    // number would leave 3.
    EXPECT_EQ(static_cast<size_t>(packages), numbers.size()) << job.ReadOutputFile();
}

TEST_F(LaunchTest, PayOnUsePairWritesOutboundThenReturnOutput) {
    CZarvel job;
    FillParcel(job);
    job.SetScanBasedReturn(1);
    ASSERT_TRUE(job.Print(m_to, m_customs, m_settings));
    // One job object prints twice, and its output path changes with each Print: first the outbound
    // file, then the ordinary one. The path is therefore asked for again after each call.
    EXPECT_EQ(m_outputDir + "jux_output_outbound.xml", job.GetOutputPath());
    // The outbound label is waited for before the return is printed, so the two runs do not
    // overlap.
    ASSERT_TRUE(WaitFor([&] { return job.OutputFileExists(); }));
    ASSERT_TRUE(job.Print(m_to, m_customs, m_settings));
    EXPECT_EQ(m_outputDir + "jux_output.xml", job.GetOutputPath());
    ASSERT_TRUE(WaitFor([&] { return job.OutputFileExists(); }));
}

}  // namespace

namespace {

// Started by hand the way older callers did: the job path unquoted, blanks
// and all, and the knobs taken from the file beside the program.
TEST_F(LaunchTest, StandInTakesAnUnquotedJobPathAndKnobsFromItsFile) {
    std::string knobs = g_install.program + "Zarvel.ini";
    WritePrivateProfileStringA("Knobs", "Output", "none", knobs.c_str());
    std::string output = m_outputDir + "jux_output.xml";
    std::string jobPath = m_tempDir + "hand made job.xml";
    WriteFileText(jobPath, "<?xml version=\"1.0\" encoding=\"windows-1252\"?><Zarvel Start=\"PRINTING\" OutputFile=\"" +
                           output + "\"><Package ID=\"1\"><MailClass>FIRST</MailClass></Package></Zarvel>");
    std::string program = g_install.program + "Zarvel.exe";
    // Only the program is quoted. The job path follows bare, with blanks both in "temp folder" and
    // in "hand made job.xml".
    std::string commandLine = "\"" + program + "\" " + jobPath;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    // The exit code and the archived job are final only once the process has ended.
    WaitForSingleObject(process.hProcess, testsupport::kPatience);
    // Starts at a value other than 0, so a failed query cannot pass for success.
    DWORD exitCode = 99;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Deleted before the checks, because the file lies beside the shared program and would silence
    // the output of later jobs.
    DeleteFileA(knobs.c_str());
    EXPECT_EQ(0u, exitCode);
    EXPECT_EQ(ReadFileText(jobPath), g_install.LatestJob());
    EXPECT_FALSE(Exists(output));
}

}  // namespace
