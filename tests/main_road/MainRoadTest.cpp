// The program's main road end to end: a shipment written as an exchange
// document, handed over by the monitor thread, rated on screen, printed by
// the stand-in label program, and the screen cleared for the next one.
#include "tests/support/OtherScreen.h"
#include "tests/support/ShipperRun.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Waiting.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using testsupport::AnyRowPriced;
using testsupport::OtherItemText;
using testsupport::SettingsPath;
using testsupport::ShipperRun;
using testsupport::TempPath;
using testsupport::WaitFor;

const char kTitle[] = "Corvana Quenloft Shipper";
// The numbers are control ids in the program's window, which is reached from outside. The first
// one's text reads Clear when the screen is ready for work, and the test waits for that before
// going on.
const int kIdleGate = 499;
const int kProcessShipment = 1007;
const int kPostageTotal = 1070;
const int kClassList = 1012;


// True for folders as well as files.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The screen as shown, as a bitmap file beside the build's other outputs.
void SaveScreenshot(HWND window, const char* path) {
    RECT r = {};
    GetWindowRect(window, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    // Nothing is written when the window is gone, as the rectangle then stays all zero.
    if (width <= 0 || height <= 0) return;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made compatible with the screen and not with the memory context, which starts out monochrome
    // and would give a black and white bitmap.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Copies from the screen itself, so a window lying on top would be in the picture too.
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    // GetDIBits needs a bitmap that is not selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, old);
    BITMAPINFOHEADER info = {sizeof info, width, height, 1, 24, BI_RGB};
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and occupy 16.
    const DWORD stride = ((width * 3 + 3) / 4) * 4;
    std::string pixels(stride * height, '\0');
    GetDIBits(memory, bitmap, 0, height, &pixels[0], reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    // The last field is the offset of the pixels, right behind the two headers: 14 + 40 = 54
    // bytes.
    BITMAPFILEHEADER file = {0x4D42, static_cast<DWORD>(sizeof file + sizeof info + pixels.size()), 0, 0,
                             sizeof file + sizeof info};
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(pixels.data(), pixels.size());
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

class MainRoad : public ::testing::Test {
protected:
    void SetUp() override { RemoveExchangeFiles(); }
    void TearDown() override {
        SetEnvironmentVariableA("ZARVEL_JOB_ARCHIVE", nullptr);
        RemoveExchangeFiles();
    }
    // The exchange files have fixed names in the temporary folder, so one left by an earlier run
    // would be taken for this test's. They are removed before and after.
    static void RemoveExchangeFiles() {
        for (const char* name : {"jux_input.xml", "wyv_jux_input.xml", "jux_weight.ini"})
            DeleteFileA(TempPath(name).c_str());
    }
    // Joins the boxes into one text, so a failure can print them and an empty result means that
    // none appeared.
    std::string Messages() const {
        std::string all;
        for (const auto& m : run.Messages()) all += m.kind + " " + m.caption + ": " + m.text + "\n";
        return all;
    }

    ShipperRun run;
};

TEST_F(MainRoad, ExchangeDocumentIsRatedPrintedAndCleared) {
    run.InstallLabelProgram();
    const std::string archive = run.root + "jobs\\";
    const std::string output = run.root + "output\\";
    CreateDirectoryA(archive.c_str(), nullptr);
    CreateDirectoryA(output.c_str(), nullptr);
    // Set before the start, because a new process gets its copy of the environment when it is
    // created. TearDown removes it again for later tests.
    SetEnvironmentVariableA("ZARVEL_JOB_ARCHIVE", archive.c_str());
    const std::string settings = SettingsPath();
    // The settings are written before the start too, so the program finds them when it first reads
    // the file.
    WritePrivateProfileStringA("Setup", "ValidateAddress", "FALSE", settings.c_str());
    WritePrivateProfileStringA("Setup", "OutputDirectory", output.c_str(), settings.c_str());
    WritePrivateProfileStringA("Setup", "TestMode", "1", settings.c_str());
    WritePrivateProfileStringA("Setup", "OriginZip", "10001", settings.c_str());

    ASSERT_TRUE(run.Start());
    HWND screen = run.WaitForWindow(kTitle);
    ASSERT_NE(nullptr, screen) << run.DebugLog();
    // The document is written only once the screen is idle, so nothing from the start-up can be
    // mistaken for its result.
    ASSERT_TRUE(WaitFor([&] { return OtherItemText(screen, kIdleGate) == "Clear"; }));

    ASSERT_TRUE(testsupport::WriteFileText(
        TempPath("jux_input.xml"),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><QUENLOFTSHIPPERDATA VERSION=\"2\"><COMMAND>Rate</COMMAND>"
        "<TONAME>Pat Smith</TONAME><TOADDRESS1>1 Main St</TOADDRESS1><TOCITY>Atlanta</TOCITY>"
        "<TOSTATE>GA</TOSTATE><TOPOSTALCODE>30301</TOPOSTALCODE><WEIGHT>2</WEIGHT></QUENLOFTSHIPPERDATA>"));

    // Handed over, imported and rated: a priced class makes a postage total.
    EXPECT_TRUE(WaitFor([] { return !Exists(TempPath("jux_input.xml")); }));
    // The idle text alone would not do, since it was already there before the document arrived; a
    // priced row shows that the rating has really run.
    const bool rated =
        WaitFor([&] { return OtherItemText(screen, kIdleGate) == "Clear" && AnyRowPriced(testsupport::OtherListRows(GetDlgItem(screen, kClassList))); });
    ASSERT_TRUE(rated) << testsupport::OtherListRows(GetDlgItem(screen, kClassList)) << "\n" << Messages();
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(screen, kProcessShipment)));
    SaveScreenshot(screen, QS_SCREENSHOT);

    // Posted so the test does not block while the program prints; the waits below follow the
    // progress instead.
    PostMessageA(screen, WM_COMMAND, MAKEWPARAM(kProcessShipment, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(screen, kProcessShipment)));

    // The label program copies the job into its archive before it writes its output.
    EXPECT_TRUE(WaitFor([&] { return Exists(output + "jux_output.xml"); })) << Messages();
    // Read only after the output file exists. The copy is made earlier, so the job must be there
    // by now.
    const std::string job = testsupport::ReadFileText(archive + "job-0001.xml");
    EXPECT_NE(std::string::npos, job.find("Pat Smith")) << job;
    EXPECT_NE(std::string::npos, job.find("30301")) << job;
    // Cleared for the next shipment.
    EXPECT_TRUE(WaitFor(
        [&] { return OtherItemText(screen, kIdleGate) == "Clear" && OtherItemText(screen, kPostageTotal) == "$0.00"; }))
        << OtherItemText(screen, kPostageTotal);
    // No message box may have appeared at any point of the run.
    EXPECT_EQ("", Messages());

    // Closes the window as its system menu would, so the exit code below comes from an ordinary
    // shutdown.
    PostMessageA(screen, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(0u, run.WaitForExit());
}

}  // namespace
