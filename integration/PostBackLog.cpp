/*
 * Builds one text entry for a post-back attempt and appends it to the log file. The whole entry is
 * put together in memory first and then handed over in a single write, which keeps entries from
 * several writers apart. Failures to open or write are not reported to the caller.
 */
#include "integration/PostBackLog.h"

#include "framework/Format.h"
#include "framework/Seams.h"
#include "integration/LogsFolder.h"

#include <windows.h>

#include <ctime>

namespace {

// Continuation lines of a text indented, each line ended as Windows ends it.
std::string Lines(const std::string& text) {
    std::string lines;
    for (char c : text) {
        // Dropping the carriage return makes a bare line feed and a CR LF pair come out alike, as
        // one CR LF and the indent.
        if (c == '\r') continue;
        lines += c == '\n' ? std::string("\r\n    ") : std::string(1, c);
    }
    return lines + "\r\n";
}

}  // namespace

std::string PostBackLogPath() {
    return ProgramLogsFolder() + "postback.log";
}

void AppendPostBackLog(const std::string& reference, const std::string& statement, const ColumnValues& values,
                       const std::string& result) {
    std::time_t now = fw::CurrentTime();
    // Stays empty when localtime returns null; the entry then starts with empty brackets.
    char stamp[32] = "";
    if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", local);
    std::string entry = fw::Format("[%s] order %s\r\n", stamp, reference.empty() ? "(none)" : reference.c_str());
    if (!statement.empty()) entry += "  statement: " + Lines(statement);
    for (const auto& value : values) entry += "  " + value.first + ": " + Lines(value.second);
    // The extra line end leaves a blank line between entries.
    entry += "  result: " + Lines(result) + "\r\n";

    const std::string path = PostBackLogPath();
    // Appends from two programs at once land whole: each is one write.
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, entry.data(), static_cast<DWORD>(entry.size()), &written, nullptr);
    CloseHandle(file);
}
