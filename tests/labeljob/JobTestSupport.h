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
// QS_UPDATE_GOLDEN set the golden copy is rewritten instead.
inline void ExpectMatchesGolden(const std::string& written, const std::string& goldenName) {
    EXPECT_TRUE(AllLinesEndInCrLf(written)) << goldenName;
    std::string actual = WithoutCarriageReturns(written);
    if (std::getenv("QS_UPDATE_GOLDEN")) {
        WriteFileText(GoldenPath(goldenName), actual);
        return;
    }
    std::string golden = WithoutCarriageReturns(ReadFileText(GoldenPath(goldenName)));
    ASSERT_FALSE(golden.empty()) << "missing golden file " << goldenName;
    EXPECT_EQ(golden, actual) << goldenName;
}

class JobTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CoInitialize(nullptr); }

    // The temporary folder is redirected before the fixtures' jobs are built.
    JobTest() {
        fw::SetFolderOverride(fw::Folder::Temporary, "");
        m_tempDir = fw::GetFolder(fw::Folder::Temporary) + "qs labeljob\\";
        CreateDirectoryA(m_tempDir.c_str(), nullptr);
        fw::SetFolderOverride(fw::Folder::Temporary, m_tempDir);
    }

    void SetUp() override {
        // Golden jobs name an output folder that does not exist, so they read
        // the same on every machine.
        m_settings.SetOutputDirectory("C:\\QS Golden\\Output\\");
        m_settings.SetTestMode(1);
        m_settings.SetCloseZarvel(1);
        m_settings.SetPrintAPOFPOCustomsForms(1);
    }

    void TearDown() override {
        fw::SetFolderOverride(fw::Folder::Temporary, "");
        fw::SetMessageBoxHook(nullptr);
        fw::SetClockHook(nullptr);
    }

    std::string JobPath() const { return m_tempDir + "jux_to_zarvel.xml"; }
    std::string JobText() const { return ReadFileText(JobPath()); }

    std::string m_tempDir;
    CSettings m_settings;
};

}  // namespace jobtest
