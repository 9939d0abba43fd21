#pragma once
// A scratch world per test: the common application-data, temporary and
// program folders point into a fresh folder, the label program's and meter's
// registry branches are empty, and message boxes are answered and recorded.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/IniContent.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string IniPath() const { return m_root + "common\\Corvana\\QuenloftShipper.ini"; }
    std::string ProgramFolder() const { return m_root + "program\\"; }
    std::string TemporaryFolder() const { return m_root + "temp\\"; }
    std::string Root() const { return m_root; }

    // Replaces the settings file by this text (lines end in "\r\n" when written).
    void WriteIni(const std::string& text);
    std::string IniText() const;
    bool IniExists() const;
    // The stored value, or "<absent>".
    std::string Stored(const char* section, const char* key) const;

    // Runs the label program's stand-in installer on a fixture text.
    void InstallMeter(const std::string& fixtureText);

    std::vector<std::string> m_messages;  // "caption|text" of every message box

private:
    std::string m_root;
};

using testsupport::ReadFileText;
using testsupport::RemoveTolvaneKeys;
using testsupport::SetQrb;
using testsupport::SetZarvel;
using testsupport::SourcePath;
using testsupport::WriteFileText;
using testsupport::DescribeDifferences;
using testsupport::IniContent;
using testsupport::ParseIni;
