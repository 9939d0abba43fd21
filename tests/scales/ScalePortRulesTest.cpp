// The scale port's name, its stored line settings and its write time-out.
#include "connectors/CWYVscales.h"
#include "connectors/ScalePortRules.h"
#include "foundation/CWYVregistry.h"

#include <gtest/gtest.h>

namespace {

// Covers what the driver settles about a port before and while opening it: which names count as
// ports, where the stored line settings are found, and how long a write may take. The later tests
// go through Configure and GetWeight to check the error code a refused or absent port leaves.
const char kPorts[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Ports";

TEST(ScalePortRules, OnlyComPortsAreScalePorts) {
    for (const char* name : {"COM1", "COM4", "com2", "Com17", "COM99", "COM256"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsScaleComPort(name));
    }
    // Leading zeros, numbers above 256, blanks, signs, a trailing colon and other devices or paths
    // are all refused.
    for (const char* name : {"", "COM", "COM0", "COM01", "COM257", "COM1000", "COM1:", " COM1", "COM1 ", "LPT1",
                             "USB", "CON", "NUL", "C:\\Windows\\win.ini", "pipe\\scale", "COM1\\..\\C:",
                             "PhysicalDrive0", "COM-1", "COM+1"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsScaleComPort(name));
    }
}

TEST(ScalePortRules, PortsValueNameEndsInOneColon) {
    EXPECT_EQ(PortsValueName("COM1"), "COM1:");
    EXPECT_EQ(PortsValueName("COM1:"), "COM1:");
    EXPECT_EQ(PortsValueName(""), ":");
}

TEST(ScalePortRules, WriteTimeOutPerByteFollowsTheBaud) {
    // The figures fit 19200 / baud in whole numbers, but at least 2: 1200 gives 16, 7000 gives 2,
    // and 115200 would give 0 and is raised to 2.
    struct { unsigned long baud, multiplier; } cases[] = {
        {1200, 16}, {2400, 8}, {4800, 4}, {9600, 2}, {19200, 2}, {115200, 2}, {7000, 2}, {300, 64},
        {0, 2},  // a pseudo-terminal reports 0: no division by it
    };
    for (const auto& c : cases) EXPECT_EQ(WriteTotalMultiplier(c.baud), c.multiplier) << c.baud;
}

TEST(ScalePortRules, LineSettingsComeFromThePortsKey) {
    // Writing under HKEY_LOCAL_MACHINE needs administrator rights. The value is deleted before the
    // last check, which expects an empty string for a port without settings.
    ASSERT_TRUE(CWYVregistry::WriteString(HKEY_LOCAL_MACHINE, kPorts, "COM201:", "1200,e,7,2"));
    EXPECT_EQ(CWYVscales::ReadPortDefaults("COM201"), "1200,e,7,2");
    EXPECT_EQ(CWYVscales::ReadPortDefaults("COM201:"), "1200,e,7,2");
    CWYVregistry::DeleteValue(HKEY_LOCAL_MACHINE, kPorts, "COM201:");
    EXPECT_EQ(CWYVscales::ReadPortDefaults("COM201"), "");
}

// A port name that is no COM port is refused before anything is opened: a
// pipe listening under that name sees no client.
TEST(ScalePortRules, OtherNamesAreNeverOpened) {
    HANDLE pipe = CreateNamedPipeA("\\\\.\\pipe\\qs_scale_port", PIPE_ACCESS_DUPLEX,
                                   PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 64, 64, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    CWYVscales scale;
    EXPECT_FALSE(scale.Configure("Toledo PS30", "pipe\\qs_scale_port"));
    EXPECT_EQ(scale.GetErrorCode(), -2);
    EXPECT_EQ(scale.GetErrorText(), "Unable to open the scale port.");
    EXPECT_FALSE(scale.GetWeight().HasWeight());
    // PIPE_NOWAIT makes this call return at once. ERROR_PIPE_LISTENING means that the pipe is
    // still waiting for its first client.
    EXPECT_FALSE(ConnectNamedPipe(pipe, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PIPE_LISTENING));
    CloseHandle(pipe);
}

TEST(ScalePortRules, AMissingPortFailsToOpen) {
    CWYVscales scale;
    EXPECT_FALSE(scale.Configure("NCI 7620", "COM199"));
    EXPECT_EQ(scale.GetErrorCode(), -2);
    EXPECT_EQ(scale.GetErrorText(), "Unable to open the scale port.");
    const ScaleReading reading = scale.GetWeight();
    EXPECT_FALSE(reading.HasWeight());
    // The failed open is still reported after the reading.
    EXPECT_EQ(scale.GetErrorCode(), -2);
}

TEST(ScalePortRules, NoReadingBeforeConfigure) {
    CWYVscales scale;
    EXPECT_FALSE(scale.GetWeight().HasWeight());
    EXPECT_EQ(scale.GetErrorCode(), 0);
}

}  // namespace
