/*
 * Test doubles for the monitor: a hidden window that records button commands, a scale that plays
 * back a script, a carrier that logs weights, and helpers for the scratch files. A command posted
 * to the window waits in the message queue until the test pumps it; only then does the window
 * procedure add it to the list that TakeCommands empties. The window must therefore be created and
 * pumped on the same thread.
 */
#include "tests/monitor/MonitorFixture.h"

#include "tests/support/TestFiles.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace monitortest {

namespace {

const char kScreenClass[] = "QsTestMonitorScreen";

// The scale driver writes its debug file under the user's application data;
// the test program leaves nothing of it behind.
class ScaleFolders : public ::testing::Environment {
public:
    // The inner scope ends the scale's life before its file is deleted. RemoveDirectoryA takes
    // only empty folders, so the order is file, inner folder, outer folder, and a folder holding
    // anything else stays.
    void TearDown() override {
        std::string path;
        {
            CWYVscales scale;
            path = scale.GetDebugFilePath();
        }
        DeleteFileA(path.c_str());
        std::string folder = path.substr(0, path.find_last_of('\\'));  // ...\Wyv\Devices
        RemoveDirectoryA(folder.c_str());
        RemoveDirectoryA(folder.substr(0, folder.find_last_of('\\')).c_str());  // ...\Wyv
    }
};

// Registered during static initialisation, before the tests run; googletest owns the object and
// deletes it.
const ::testing::Environment* const kScaleFolders = ::testing::AddGlobalTestEnvironment(new ScaleFolders);

}  // namespace

ScreenStandIn::ScreenStandIn() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kScreenClass;
    // From the second instance on this call fails because the class name is taken, and the first
    // registration serves.
    RegisterClassA(&windowClass);
    // Never shown: a hidden window needs no window manager.
    m_window = CreateWindowExA(0, kScreenClass, "Screen stand-in", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                               nullptr, GetModuleHandleA(nullptr), this);
    const struct {
        const char* kind;
        const char* text;
        int id;
    } children[] = {{"STATIC", "Clear", 499}, {"BUTTON", "Cmd", 699}, {"BUTTON", "Weight", 696}};
    for (const auto& child : children)
        CreateWindowExA(0, child.kind, child.text, WS_CHILD, 0, 0, 20, 10, m_window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(child.id)), GetModuleHandleA(nullptr), nullptr);
}

ScreenStandIn::~ScreenStandIn() {
    if (m_window) DestroyWindow(m_window);
    testsupport::PumpWaiting();
}

// The object pointer travels through CreateWindowExA's last argument and is stored at WM_NCCREATE,
// so later messages can find it. A WM_COMMAND with lParam 0 comes from no control and gets the
// default handling.
LRESULT CALLBACK ScreenStandIn::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    } else if (message == WM_COMMAND && lParam) {
        auto* self = reinterpret_cast<ScreenStandIn*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        const int id = LOWORD(wParam);
        if (self && HIWORD(wParam) == BN_CLICKED)
            self->m_received.push_back({id, reinterpret_cast<HWND>(lParam) == GetDlgItem(window, id)});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void ScreenStandIn::SetGate(const char* text) const { SetDlgItemTextA(m_window, 499, text); }

// Pumps first, since a posted command is not in the list until dispatched.
std::vector<int> ScreenStandIn::TakeCommands() {
    testsupport::PumpWaiting();
    std::vector<int> ids;
    for (const PostedCommand& command : m_received) {
        EXPECT_TRUE(command.fromItsButton) << command.id;
        ids.push_back(command.id);
    }
    m_received.clear();
    return ids;
}

std::vector<int> ScreenStandIn::WaitForCommands() {
    testsupport::PumpUntil([this] { return !m_received.empty(); });
    return TakeCommands();
}

const char ScriptedScale::kModel[] = "Scripted";

bool ScriptedScale::Configure(const std::string& model, const std::string& port) {
    ++configured;
    return model == kModel || CWYVscales::Configure(model, port);
}

// The last reading is kept, not popped: a script of 2.5 and a failure gives 2.5 once, then
// failures for good. An empty script fails at once.
ScaleReading ScriptedScale::GetWeight() {
    if (readings.empty()) return ScaleReading::Failed();
    const ScaleReading reading = readings.front();
    if (readings.size() > 1) readings.pop_front();
    return reading;
}

void RecordingCarrier::WriteWeight(double pounds) {
    char text[64] = {};
    snprintf(text, sizeof text, "%s %.4f", m_name, pounds);
    m_log.push_back(text);
}

// A missing file, section or key gives "" as well, so a withdrawn weight reads like one never
// written.
std::string MonitorScratch::WeightFileValue() const {
    char value[64] = {};
    GetPrivateProfileStringA("Scale", "Weight", "", value, sizeof value, WeightFilePath().c_str());
    return value;
}

void MonitorScratch::DropExchangeFile(const std::string& text) const {
    testsupport::WriteFileText(ExchangePath(), text);
}

bool MonitorScratch::Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace monitortest
