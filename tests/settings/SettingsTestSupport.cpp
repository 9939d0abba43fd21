/*
 * Gives each settings test its own folder tree under the real temporary folder, redirects the
 * program's folder lookups into it and clears it away afterwards. SetUp must run before a test
 * touches the settings file, because IniPath() is built from the root it chooses. The file helpers
 * then work on that one path, and TearDown undoes the redirections even when a failed test leaves
 * its tree on disk.
 */
#include "SettingsTestSupport.h"

#include "framework/Seams.h"
#include "rating/CRateWrapper.h"
#include "tests/support/Waiting.h"

#include <algorithm>

void SettingsTest::SetUp() {
    // Asked once, ahead of the first redirection below, so the roots hang off the real folder and
    // never off a redirected one.
    static const std::string realTemporary = fw::GetFolder(fw::Folder::Temporary);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_root = realTemporary + "qs-settings-" + std::to_string(GetCurrentProcessId()) + "\\" +
             info->test_suite_name() + "." + info->name() + "\\";
    // Parameterised tests have "/" in their names: "EndsInTheGoldenFile/0" becomes
    // "EndsInTheGoldenFile_0", one folder level. The real temporary path in front is left alone.
    std::replace(m_root.begin() + realTemporary.size(), m_root.end(), '/', '_');
    testsupport::RemoveFolder(m_root);
    CreateDirectoryA((realTemporary + "qs-settings-" + std::to_string(GetCurrentProcessId())).c_str(), nullptr);
    // CreateDirectoryA makes one level at a time, so the root ("") comes first and "common" before
    // its subfolder.
    for (const char* sub : {"", "common", "common\\Corvana", "temp", "program"}) CreateDirectoryA((m_root + sub).c_str(), nullptr);
    fw::SetFolderOverride(fw::Folder::CommonAppData, m_root + "common");
    fw::SetFolderOverride(fw::Folder::Temporary, m_root + "temp");
    fw::SetFolderOverride(fw::Folder::Program, m_root + "program");
    // The hook holds this fixture's pointer, so TearDown has to remove it before the object goes.
    fw::SetMessageBoxHook([this](const std::string& text, const std::string& caption, UINT) {
        m_messages.push_back(caption + "|" + text);
        return IDOK;
    });
    RemoveTolvaneKeys();
    CRateWrapper::m_bWrapperInUse = 0;
}

void SettingsTest::TearDown() {
    fw::SetMessageBoxHook(nullptr);
    fw::SetFolderOverride(fw::Folder::CommonAppData, "");
    fw::SetFolderOverride(fw::Folder::Temporary, "");
    fw::SetFolderOverride(fw::Folder::Program, "");
    RemoveTolvaneKeys();
    CRateWrapper::m_bWrapperInUse = 0;
    if (HasFailure()) return;  // kept for a look
    testsupport::RemoveFolder(m_root);
    std::string parent = m_root.substr(0, m_root.size() - 1);
    RemoveDirectoryA(parent.substr(0, parent.find_last_of('\\')).c_str());  // only when empty
}

void SettingsTest::WriteIni(const std::string& text) {
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    WriteFileText(IniPath(), crlf);
}

std::string SettingsTest::IniText() const { return ReadFileText(IniPath()); }

bool SettingsTest::IniExists() const { return GetFileAttributesA(IniPath().c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string SettingsTest::Stored(const char* section, const char* key) const {
    char buffer[8192] = {};
    // The marker default tells a missing key from one stored empty, which reads back as "".
    GetPrivateProfileStringA(section, key, "<absent>", buffer, sizeof buffer, IniPath().c_str());
    return buffer;
}

void SettingsTest::InstallMeter(const std::string& fixtureText) {
    std::string fixture = m_root + "meter.ini";
    WriteFileText(fixture, fixtureText);
    // The program folder is redirected; the installer lies beside this test.
    std::string commandLine = "\"" + testsupport::ProgramFolder() + "zarvel-install.exe\" \"" + fixture + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                               &startup, &process));
    WaitForSingleObject(process.hProcess, testsupport::kPatience);
    // Starts as a failure in case no exit code can be read; a process still running after the wait
    // reports STILL_ACTIVE (259), which fails the check too.
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_EQ(0u, code);
}
