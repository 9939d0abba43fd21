// A job the XML builder failed on is never handed to the label program: the
// stand-in label program is installed, the builder fails on one element or
// tag, and no process starts; with the builder whole the same job starts it.
#include "JobTestSupport.h"

#include "foundation/CShipToAddress.h"
#include "foundation/CWYVxml.h"
#include "labelbridge/CCustomsInfo.h"
#include "labelbridge/CZarvel.h"
#include "tests/support/TestRegistry.h"

#include <functional>
#include <memory>

namespace {

using jobtest::JobTest;

const DWORD kPatienceMs = 30000;  // the label program's start on a loaded machine

// A label job whose builder fails on the element or tag of one name.
class FailingBuilderJob : public CZarvel {
public:
    std::string failing;  // "" while the builder is whole

protected:
    std::string BuildElement(const std::string& name, const std::string& text) override {
        return name == failing ? std::string() : CZarvel::BuildElement(name, text);
    }
    std::string BuildOpenTag(const std::string& name, const std::vector<std::string>& names,
                             const std::vector<std::string>& values) override {
        return name == failing ? std::string() : CZarvel::BuildOpenTag(name, names, values);
    }
};

class BuilderFailure : public JobTest {
protected:
    void SetUp() override {
        JobTest::SetUp();
        m_archive = m_tempDir + "archive\\";
        m_output = m_tempDir + "output\\";
        CreateDirectoryA(m_output.c_str(), nullptr);
        m_settings.SetOutputDirectory(m_output);
        testsupport::SetZarvelMachine("DesignCommand", testsupport::ProgramFolder() + "Zarvel.exe");
        SetEnvironmentVariableA("ZARVEL_JOB_ARCHIVE", m_archive.c_str());
        m_job = std::make_unique<FailingBuilderJob>();
        ASSERT_TRUE(m_job->IsInstalled());
    }
    void TearDown() override {
        SetEnvironmentVariableA("ZARVEL_JOB_ARCHIVE", nullptr);
        testsupport::RemoveTolvaneKeys();
        JobTest::TearDown();
    }

    std::string ArchivedJob(int n) const {
        char name[32];
        wsprintfA(name, "job-%04d.xml", n);
        return jobtest::ReadFileText(m_archive + name);
    }
    // The label program has taken its job and is done with it.
    bool WaitUntilTheLabelProgramIsDone() const {
        for (DWORD waited = 0; waited < kPatienceMs; waited += 20) {
            const bool accepted = jobtest::ReadFileText(m_archive + "zarvel.log").find(" accepted ") != std::string::npos;
            if (accepted && (m_job->GetOutputPath().empty() || m_job->OutputFileExists())) return true;
            Sleep(20);
        }
        return false;
    }

    std::string m_archive, m_output;
    std::unique_ptr<FailingBuilderJob> m_job;
    CCustomsInfo m_customs;
    CShipToAddress m_to;
};

bool PrintParcel(FailingBuilderJob& job, CShipToAddress& to, CCustomsInfo& customs, const CSettings& settings) {
    job.SetMailClass("Priority Mail", settings, 0);
    job.SetWeight(2, 3.2);
    to.SetName("Pat Smith");
    to.SetAddress1("12 Main St");
    to.SetCity("Springfield");
    to.SetState("IL");
    to.SetPostalCode("62701");
    return job.Print(to, customs, settings);
}

bool PrintPackages(FailingBuilderJob& job, CShipToAddress& to, CCustomsInfo& customs, const CSettings& settings) {
    CWYVxml input;
    EXPECT_TRUE(input.Load("<QUENLOFTSHIPPERDATA VERSION=\"2\"><SERVICE>Media Mail</SERVICE>"
                           "<PACKAGECOUNT>2</PACKAGECOUNT>"
                           "<PACKAGE><TONAME>One</TONAME><TOCITY>Boston</TOCITY><WEIGHT>1</WEIGHT></PACKAGE>"
                           "<PACKAGE><TONAME>Two</TONAME><TOCITY>Salem</TOCITY><WEIGHT>2</WEIGHT></PACKAGE>"
                           "</QUENLOFTSHIPPERDATA>"));
    return job.PrintFromXml(to, customs, settings, input);
}

bool BuyPostage(FailingBuilderJob& job, CShipToAddress&, CCustomsInfo&, const CSettings&) {
    return job.BuyPostage(250);
}

struct BuilderCase {
    const char* name;
    const char* failing;  // the element or tag the builder fails on
    std::function<bool(FailingBuilderJob&, CShipToAddress&, CCustomsInfo&, const CSettings&)> run;
};
void PrintTo(const BuilderCase& c, std::ostream* out) { *out << c.name << " (fails on " << c.failing << ")"; }

class BuilderFailureTable : public BuilderFailure, public ::testing::WithParamInterface<BuilderCase> {};

TEST_P(BuilderFailureTable, NothingIsHandedOver) {
    const BuilderCase& c = GetParam();
    m_job->failing = c.failing;
    EXPECT_FALSE(c.run(*m_job, m_to, m_customs, m_settings)) << "the label program was started";
    EXPECT_EQ("The label job could not be made completely.", m_job->GetStopReason());

    // The same job with the builder whole starts the label program, which
    // archives the one job it was given: the whole one.
    m_job->failing.clear();
    EXPECT_TRUE(c.run(*m_job, m_to, m_customs, m_settings));
    EXPECT_EQ("", m_job->GetStopReason());
    ASSERT_TRUE(WaitUntilTheLabelProgramIsDone()) << jobtest::ReadFileText(m_archive + "zarvel.log");
    EXPECT_NE(std::string::npos, ArchivedJob(1).find(std::string("<") + c.failing)) << ArchivedJob(1);
    EXPECT_EQ("", ArchivedJob(2));
}

const BuilderCase kBuilderCases[] = {
    {"ParcelRootTag", "Zarvel", PrintParcel},
    {"ParcelCity", "ToCity", PrintParcel},
    {"MultiPackageName", "ToName", PrintPackages},
    {"PurchaseAmount", "Amount", BuyPostage},
};

INSTANTIATE_TEST_SUITE_P(Jobs, BuilderFailureTable, ::testing::ValuesIn(kBuilderCases),
                         [](const ::testing::TestParamInfo<BuilderCase>& info) { return info.param.name; });

}  // namespace
