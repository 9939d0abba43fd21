// Starting the label program and finding and reading its output file.
#include "labelbridge/CZarvel.h"

#include "foundation/CWYVregistry.h"
#include "foundation/ZarvelRegistry.h"

#include <windows.h>

#include <vector>

// Expects a job file that is already written and closed, which WriteJobAndLaunch sees to. True
// means only that the process was created; whether a label came out shows later, through
// OutputFileExists and ReadOutputFile.
bool CZarvel::Launch() {
    // Written before the process is created, so the value is in place when Zarvel starts.
    CWYVregistry::WriteString(HKEY_CURRENT_USER, kZarvelPreferencesKey, "KPXStart", "NO");
    if (m_designCommand.empty()) return Stop("The label program Zarvel is not installed.");

    // Program and job each quoted, and the program named on its own, so a
    // folder with blanks starts this program and nothing else.
    std::string commandLine = "\"" + m_designCommand + "\" \"" + m_jobPath + "\"";
    // CreateProcessA takes the command line as a writable buffer, hence the copy with its own
    // closing null character.
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(m_designCommand.c_str(), buffer.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                        nullptr, nullptr, &startup, &process))
        return Stop("The label program " + m_designCommand + " could not be started.");
    // Closing the handles does not end Zarvel; it only gives up this program's hold on them.
    // Without it, each label would leak two handles.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool CZarvel::OutputFileExists() const {
    if (m_outputPath.empty()) return false;
    // Share mode 0 makes the open fail while another process has the file open, so a file Zarvel
    // is still writing counts as not there yet.
    HANDLE file = CreateFileA(m_outputPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

std::string CZarvel::ReadOutputFile() const {
    WIN32_FILE_ATTRIBUTE_DATA attributes = {};
    if (m_outputPath.empty() || !GetFileAttributesExA(m_outputPath.c_str(), GetFileExInfoStandard, &attributes))
        return std::string();
    // Shares everything, so reading does not keep others from writing or deleting the file.
    HANDLE file = CreateFileA(m_outputPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string text(attributes.nFileSizeLow, '\0');
    DWORD got = 0;
    // A failed read gives "", and a short read is cut to the bytes received.
    if (!text.empty() && !ReadFile(file, &text[0], static_cast<DWORD>(text.size()), &got, nullptr)) got = 0;
    CloseHandle(file);
    text.resize(got);
    return text;
}
