// A hand-off file that another program holds open without sharing its
// removal (a virus scanner, a backup) is deleted all the same once that
// program lets it go, so the next exchange file is handed over: the monitor
// thread's passes against the screen.
#include "connectors/CMonitorPoller.h"
#include "connectors/CWYVscales.h"
#include "tests/main_dialog_support/MainDialogFixture.h"
#include "tests/support/TestFiles.h"

#include <windows.h>

namespace {

std::string RateRequest(const std::string& name) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><QUENLOFTSHIPPERDATA VERSION=\"2\"><COMMAND>Rate</COMMAND>"
           "<TONAME>" + name + "</TONAME><TOPOSTALCODE>62701</TOPOSTALCODE></QUENLOFTSHIPPERDATA>";
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

TEST_F(MainDialogTest, AHandOffFileHeldOpenByAnotherProgramIsDeletedOnceFreed) {
    RecordingDialog& dialog = Open();
    CWYVscales noScale;  // none configured: the passes only hand over
    CMonitorPoller monitor(dialog.Handle(), noScale, {});
    monitor.ConfigureScale();
    const std::string exchange = TemporaryFolder() + "jux_input.xml";
    const std::string handOff = TemporaryFolder() + "wyv_jux_input.xml";

    ASSERT_TRUE(testsupport::WriteFileText(exchange, RateRequest("Pat Smith")));
    monitor.RunPass();
    ASSERT_TRUE(Exists(handOff));
    // Opened before the screen reads it: reading and writing shared, its removal not.
    HANDLE holder = CreateFileA(handOff.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    Pump();
    EXPECT_EQ("Pat Smith", dialog.GetShipTo().GetName()) << "imported all the same";
    EXPECT_TRUE(Exists(handOff));

    ASSERT_TRUE(testsupport::WriteFileText(exchange, RateRequest("Lee Chan")));
    monitor.RunPass();
    EXPECT_TRUE(Exists(exchange)) << "never handed over onto the file still held";

    CloseHandle(holder);
    monitor.RunPass();
    EXPECT_FALSE(Exists(exchange)) << "handed over once the file is free";
    Pump();
    EXPECT_EQ("Lee Chan", dialog.GetShipTo().GetName());
    EXPECT_FALSE(Exists(handOff));
}
