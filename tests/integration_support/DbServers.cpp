/*
 * Runs the server script on the host from a Windows test process and brings back its exit status
 * through a file that both sides can reach. The shell uses the host path, the Windows calls the
 * same path behind "Z:".
 */
#include "tests/integration_support/DbServers.h"

#include "tests/support/TestFiles.h"
#include "tests/support/Waiting.h"

#include <windows.h>

#include <cstdlib>

namespace dbtest {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Closes the quotes, adds an escaped quote and opens them again, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

int DbServers(const std::string& command, const std::vector<std::string>& args) {
    const std::string dbEnv = Env("QS_DB_ENV"), script = Env("QS_DB_SERVERS");
    if (dbEnv.empty() || script.empty()) return -1;
    // The process id and this counter keep one call from reading another's status file.
    static int serial = 0;
    const std::string done = dbEnv + "/host-run-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++serial) + ".done";
    const std::string doneWindows = "Z:" + done;
    DeleteFileA(doneWindows.c_str());
    // The Windows side cannot wait on a host process: the shell writes the
    // exit status into a file when it is done.
    std::string shell = Quoted(script) + " " + command + " " + Quoted(dbEnv);
    for (const std::string& arg : args) shell += " " + Quoted(arg);
    // The status is written under another name and then renamed, so the waiting side cannot find
    // the file still empty, which atoi would read as 0, a success.
    shell += " >" + Quoted(done + ".log") + " 2>&1; echo $? >" + Quoted(done + ".new") + "; mv " +
             Quoted(done + ".new") + " " + Quoted(done);
    std::string line = "/bin/bash -c \"" + shell + "\"";
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!testsupport::WaitFor([&] { return GetFileAttributesA(doneWindows.c_str()) != INVALID_FILE_ATTRIBUTES; }))
        return -1;
    const std::string status = testsupport::ReadFileText(doneWindows);
    DeleteFileA(doneWindows.c_str());
    return std::atoi(status.c_str());
}

// Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32.
unsigned long Since(unsigned long start) {
    return GetTickCount() - start;
}

}  // namespace dbtest
