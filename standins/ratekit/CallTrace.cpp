/*
 * Collects the text of one call's trace line and appends it to the file the environment names. Arg
 * calls chain onto the object and Done ends the chain; it is the step that writes.
 */
#include "CallTrace.h"

#include <windows.h>

namespace {

std::string TracePath()
{
    char path[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableA("QS_RATE_TRACE", path, sizeof(path));
    // On a buffer that is too small the call returns the size needed, so a path that does not fit
    // turns tracing off.
    return n > 0 && n < sizeof(path) ? std::string(path, n) : std::string();
}

// Appends one line; other processes may be tracing into the same file.
void AppendLine(const std::string& line)
{
    const std::string path = TracePath();
    if (path.empty())
        return;
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Sharing for reading alone makes a second writer's open fail, hence up to 50 tries 10 ms
        // apart before the line is dropped.
        HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            const std::string text = line + "\r\n";
            DWORD written = 0;
            WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
            CloseHandle(file);
            return;
        }
        Sleep(10);
    }
}

}  // namespace

CallTrace& CallTrace::Arg(int value)
{
    m_line += "|" + std::to_string(value);
    return *this;
}

CallTrace& CallTrace::Arg(const char* text)
{
    m_line += "|";
    m_line += text ? text : "(null)";
    return *this;
}

CallTrace& CallTrace::Arg(const int* value)
{
    return value ? Arg(*value) : Arg(static_cast<const char*>(nullptr));
}

int CallTrace::Done(int answer)
{
    AppendLine(m_line + "|-> " + std::to_string(answer));
    return answer;
}
