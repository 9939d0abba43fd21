/*
 * Restarts the running program on a named Wine desktop and waits for it to end. The desktop's size
 * goes into the registry before the start and is removed after the run, and an environment
 * variable tells the second run that it is the inner one.
 */
#include "standins/carrierkit/OwnDesktop.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace carrierkit {

namespace {

const char kDesktop[] = "QsConnectors";
const char kDesktopSize[] = "1280x1024";
const char kDesktopsKey[] = "Software\\Wine\\Explorer\\Desktops";
const char kMarker[] = "QS_ON_OWN_DESKTOP";

}  // namespace

int RunOnOwnDesktop(int argc, char** argv) {
    if (std::getenv(kMarker)) return -1;
    // A desktop with a size in this key is a virtual desktop.
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return 1;
    // The size counts the terminating zero, which belongs to REG_SZ data.
    RegSetValueExA(key, kDesktop, 0, REG_SZ, reinterpret_cast<const BYTE*>(kDesktopSize), sizeof kDesktopSize);
    // The child gets a copy of this environment, so the marker must be set before CreateProcessA;
    // without it the child would start yet another run.
    SetEnvironmentVariableA(kMarker, "1");

    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    // The quotes keep a path or argument with blanks in one piece.
    std::string commandLine = std::string("\"") + program + "\"";
    for (int i = 1; i < argc; ++i) commandLine += std::string(" \"") + argv[i] + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.lpDesktop = const_cast<char*>(kDesktop);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    // Stays 1 when the process cannot be started.
    DWORD exitCode = 1;
    if (CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    RegDeleteValueA(key, kDesktop);
    RegCloseKey(key);
    return static_cast<int>(exitCode);
}

}  // namespace carrierkit
