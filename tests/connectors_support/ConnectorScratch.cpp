/*
 * Gives each test a folder tree of its own and points the framework's temporary, common and
 * program folders into it. Enter builds the tree and sets the overrides and patient device waits,
 * all process-wide; Leave undoes them and deletes the tree. The other methods work on files inside
 * it, so they need Enter first.
 */
#include "tests/connectors_support/ConnectorScratch.h"

#include "framework/Seams.h"
#include "tests/support/TestFiles.h"
#include "tests/support/Waiting.h"

#include <windows.h>

namespace connectortest {

void ConnectorScratch::Enter(const std::string& name) {
    m_root = testsupport::TempPath("qs-" + name + "\\");
    // Clears what an aborted run may have left, so that no old file is taken for this test's
    // output.
    testsupport::RemoveFolder(m_root);
    CreateDirectoryA(m_root.c_str(), nullptr);
    // CreateDirectory makes one level at a time, so "common" must come before the folder inside
    // it.
    for (const char* sub : {"temp", "common", "common\\Corvana", "program"})
        CreateDirectoryA((m_root + sub).c_str(), nullptr);
    fw::SetFolderOverride(fw::Folder::Temporary, m_root + "temp\\");
    fw::SetFolderOverride(fw::Folder::CommonAppData, m_root + "common\\");
    fw::SetFolderOverride(fw::Folder::Program, m_root + "program\\");
    // A window brought forward or a popup asked for may come slowly under load.
    SetDeviceWaits(PatientWaits());
}

void ConnectorScratch::Leave() {
    fw::SetFolderOverride(fw::Folder::Temporary, std::string());
    fw::SetFolderOverride(fw::Folder::CommonAppData, std::string());
    fw::SetFolderOverride(fw::Folder::Program, std::string());
    SetDeviceWaits(DeviceWaits());
    // The tree goes last, after the overrides no longer lead into it.
    testsupport::RemoveFolder(m_root);
}

// The first wait is in milliseconds and the second in seconds, hence the division by 1000.0.
DeviceWaits PatientWaits() { return {testsupport::kPatience, testsupport::kPatience / 1000.0}; }

DeviceWaits NoFrontWait() { return {0, testsupport::kPatience / 1000.0}; }

// A CR goes before every LF without looking for one already there, so the text must come with bare
// LFs.
std::string WithCrLf(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == '\n') result += '\r';
        result += c;
    }
    return result;
}

void ConnectorScratch::WriteSettings(const std::string& text) const {
    testsupport::WriteFileText(SettingsPath(), WithCrLf(text));
}

int ConnectorScratch::StrayTemporaryFiles() const {
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA((Temp() + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do {
        const std::string name = found.cFileName;
        // Every other entry counts, subfolders included; jux_input.xml is an expected file and not
        // a stray one.
        if (name != "." && name != ".." && name != "jux_input.xml") ++count;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}

std::string ConnectorScratch::TakeExchangeFile() const {
    const std::string text = testsupport::ReadFileText(ExchangePath());
    // Only what was read: a file handed over after the read stays for the next take.
    if (!text.empty()) DeleteFileA(ExchangePath().c_str());
    return text;
}

}  // namespace connectortest
