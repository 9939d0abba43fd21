#include "tests/connectors_support/CarrierFixture.h"

#include "tests/support/TestFiles.h"

namespace connectortest {

namespace {

const char kOperatorClass[] = "QsTestOperatorWindow";
const char* const kUpsInis[] = {"upswship.ini", "wstdupswship.ini"};

std::string WindowsFolder() {
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\";
}

}  // namespace

bool LaunchWorldShip(carrierkit::StandInProcess& process, const ConnectorScratch& scratch, const std::string& layout,
                     const std::string& arguments) {
    return process.Launch(testsupport::ProgramFolder() + "WorldShip.exe",
                          testsupport::SourcePath("standins/worldship/layouts/" + layout + ".layout"),
                          scratch.Root() + "worldship-events.txt", arguments);
}

bool LaunchClippership(carrierkit::StandInProcess& process, const ConnectorScratch& scratch,
                       const std::string& arguments) {
    return process.Launch(testsupport::ProgramFolder() + "Clippership.exe",
                          testsupport::SourcePath("standins/clippership/clippership.layout"),
                          scratch.Root() + "clippership-events.txt", arguments);
}

std::vector<std::string> Fill(const carrierkit::StandInProcess& process,
                              const std::vector<std::pair<std::string, std::string>>& fields) {
    std::vector<std::string> unknown;
    for (const auto& field : fields)
        if (!process.Command("set " + field.first + "=" + field.second)) unknown.push_back(field.first);
    return unknown;
}

std::vector<std::string> KeyEvents(const carrierkit::StandInProcess& process) {
    std::vector<std::string> keys;
    for (const std::string& line : process.Events())
        if (line.compare(0, 4, "key ") == 0) keys.push_back(line);
    return keys;
}

void Pump(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(5);
    } while (GetTickCount() - start < milliseconds);
}

bool WaitForFront(HWND window, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (GetForegroundWindow() != window) {
        if (GetTickCount() - start >= milliseconds) return false;
        Pump(5);
    }
    return true;
}

OperatorWindow::OperatorWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kOperatorClass;
    RegisterClassA(&windowClass);
    m_window = CreateWindowExA(0, kOperatorClass, "Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 200, 300,
                               200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

OperatorWindow::~OperatorWindow() {
    if (m_window) DestroyWindow(m_window);
    Pump(0);
}

bool OperatorWindow::ToFront() {
    SetForegroundWindow(m_window);
    SetFocus(m_window);
    return WaitForFront(m_window);
}

int OperatorWindow::TakeKeys() {
    int keys = 0;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) ++keys;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return keys;
}

void WriteUpsIni(const char* file, const char* mainApp) {
    if (mainApp)
        WritePrivateProfileStringA("Install", "MainApp", mainApp, file);
    else
        WritePrivateProfileStringA("Install", "Path", "C:\\UPS\\WSTD", file);
}

void RemoveUpsInis() {
    for (const char* file : kUpsInis) {
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, file);  // drops the cached copy
        DeleteFileA((WindowsFolder() + file).c_str());
    }
}

std::string Golden(const std::string& testFolder, const std::string& name) {
    return WithCrLf(testsupport::ReadFileText(testsupport::SourcePath("tests/" + testFolder + "/golden/" + name)));
}

}  // namespace connectortest
