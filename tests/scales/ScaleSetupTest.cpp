// The scale's model and port as the settings file names them.
#include "connectors/ScaleSetup.h"
#include "tests/support/TestFiles.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Writes a small settings file three times and reads it back: with both entries, without the
// section, where the model is empty and the port falls back to COM1, and with an overlong port.
TEST(ScaleSetup, ModelAndPortFromTheSettingsFile) {
    const std::string ini = testsupport::TempPath("qs_scale_setup.ini");
    ASSERT_TRUE(testsupport::WriteFileText(ini, "[ScaleSetup]\r\nName=Toledo PS60\r\nPort=USB\r\n"));
    ScaleSetup setup = ReadScaleSetup(ini);
    EXPECT_EQ(setup.model, "Toledo PS60");
    EXPECT_EQ(setup.port, "USB");

    ASSERT_TRUE(testsupport::WriteFileText(ini, "[Setup]\r\nDebugLog=0\r\n"));
    setup = ReadScaleSetup(ini);
    EXPECT_EQ(setup.model, "");
    EXPECT_EQ(setup.port, "COM1");

    ASSERT_TRUE(testsupport::WriteFileText(ini, "[ScaleSetup]\r\nPort=" + std::string(40, '7') + "\r\n"));
    // A port name is cut at 30 characters: 40 sevens come back as 30.
    EXPECT_EQ(ReadScaleSetup(ini).port, std::string(30, '7'));
    DeleteFileA(ini.c_str());
}

}  // namespace
