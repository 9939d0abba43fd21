#pragma once
// Shared set-up of the label-job tests: COM, a temporary folder of their own
// for the job file, settings with a fixed output folder, and golden files.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/CSettings.h"
#include "framework/Seams.h"
#include "tests/support/TestFiles.h"

namespace jobtest {

using testsupport::ReadFileText;
using testsupport::WriteFileText;

inline std::string WithoutCarriageReturns(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

// Every line feed of a text-mode file comes with its carriage return.
inline bool AllLinesEndInCrLf(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    return true;
}

inline std::string GoldenPath(const std::string& name) { return testsupport::SourcePath("tests/labeljob/golden/" + name); }

// Compares a written file with its golden copy (line ends aside). With
// QS_UPDATE_GOLDEN set the golden copy is rewritten and the test fails, so
// that a run which rewrote goldens never passes: check the diff, then run
// again without it.
inline void ExpectMatchesGolden(const std::string& written, const std::string& goldenName) {
    EXPECT_TRUE(AllLinesEndInCrLf(written)) << goldenName;
    std::string actual = WithoutCarriageReturns(written);
    if (std::getenv("QS_UPDATE_GOLDEN")) {
        ASSERT_TRUE(WriteFileText(GoldenPath(goldenName), actual)) << "cannot write " << GoldenPath(goldenName);
        ADD_FAILURE() << "golden file " << goldenName << " rewritten (QS_UPDATE_GOLDEN is set)";
        return;
    }
    std::string golden = WithoutCarriageReturns(ReadFileText(GoldenPath(goldenName)));
    ASSERT_FALSE(golden.empty()) << "missing golden file " << goldenName;
    EXPECT_EQ(golden, actual) << goldenName;
}

// The temporary and common application-data folders of a label-job test,
// redirected before anything (the fixture's settings included) asks for them.
class JobFolders {
public:
    JobFolders() {
        fw::SetFolderOverride(fw::Folder::Temporary, "");
        temp = fw::GetFolder(fw::Folder::Temporary) + "qs labeljob\\";
        testsupport::RemoveFolder(temp);
        CreateDirectoryA(temp.c_str(), nullptr);
        common = temp + "common\\";
        CreateDirectoryA(common.c_str(), nullptr);
        fw::SetFolderOverride(fw::Folder::Temporary, temp);
        fw::SetFolderOverride(fw::Folder::CommonAppData, common);
    }
    ~JobFolders() {
        fw::SetFolderOverride(fw::Folder::Temporary, "");
        fw::SetFolderOverride(fw::Folder::CommonAppData, "");
        testsupport::RemoveFolder(temp);
    }
    std::string temp, common;
};

class JobTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CoInitialize(nullptr); }

    JobTest() : m_tempDir(m_folders.temp) {}

    void SetUp() override {
        // Golden jobs name an output folder that does not exist, so they read
        // the same on every machine.
        m_settings.SetOutputDirectory("C:\\QS Golden\\Output\\");
        m_settings.SetTestMode(1);
        m_settings.SetCloseZarvel(1);
        m_settings.SetPrintAPOFPOCustomsForms(1);
    }

    void TearDown() override {
        fw::SetMessageBoxHook(nullptr);
        fw::SetClockHook(nullptr);
    }

    // Settings read from a settings file of this text, for the values that
    // only the file sets; the fixture's own choices are applied on top.
    CSettings SettingsFromFile(const std::string& text) const {
        CSettings settings;
        EXPECT_TRUE(WriteFileText(settings.GetIniPath(), text));
        settings.Load();
        settings.SetOutputDirectory(m_settings.GetOutputDirectory());
        settings.SetTestMode(m_settings.IsTestMode());
        settings.SetCloseZarvel(m_settings.GetCloseZarvel());
        settings.SetPrintAPOFPOCustomsForms(m_settings.GetPrintAPOFPOCustomsForms());
        settings.SetInsuranceType(m_settings.GetInsuranceType());
        return settings;
    }

    std::string JobPath() const { return m_tempDir + "jux_to_zarvel.xml"; }
    std::string JobText() const { return ReadFileText(JobPath()); }

    JobFolders m_folders;  // first: the settings below already use the folders
    std::string m_tempDir;
    CSettings m_settings;
};

}  // namespace jobtest
