#include "SettingsTestSupport.h"

#include "framework/Seams.h"
#include "rating/CRateWrapper.h"


#include <algorithm>
#include <sstream>

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return text;
}

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

void SettingsTest::SetUp() {
    static const std::string realTemporary = fw::GetFolder(fw::Folder::Temporary);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_root = realTemporary + "qs-settings-" + std::to_string(GetCurrentProcessId()) + "\\" +
             info->test_suite_name() + "." + info->name() + "\\";
    std::replace(m_root.begin() + realTemporary.size(), m_root.end(), '/', '_');
    testsupport::RemoveFolder(m_root);
    CreateDirectoryA((realTemporary + "qs-settings-" + std::to_string(GetCurrentProcessId())).c_str(), nullptr);
    for (const char* sub : {"", "common", "common\\Corvana", "temp", "program"}) CreateDirectoryA((m_root + sub).c_str(), nullptr);
    fw::SetFolderOverride(fw::Folder::CommonAppData, m_root + "common");
    fw::SetFolderOverride(fw::Folder::Temporary, m_root + "temp");
    fw::SetFolderOverride(fw::Folder::Program, m_root + "program");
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
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_EQ(0u, code);
}

IniContent ParseIni(const std::string& text) {
    IniContent content;
    std::istringstream lines(text);
    std::string line, section;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = Lower(line.substr(1, line.size() - 2));
            content[section];
            continue;
        }
        size_t equals = line.find('=');
        std::string key = Lower(Trim(line.substr(0, equals)));
        std::string value = equals == std::string::npos ? std::string() : Trim(line.substr(equals + 1));
        content[section][key] = value;
    }
    // An empty section is the same as none to the profile functions.
    for (auto it = content.begin(); it != content.end();) it = it->second.empty() ? content.erase(it) : std::next(it);
    return content;
}

std::string DescribeDifferences(const IniContent& expected, const IniContent& actual) {
    std::ostringstream out;
    for (const auto& section : expected) {
        auto found = actual.find(section.first);
        for (const auto& key : section.second) {
            if (found == actual.end() || !found->second.count(key.first))
                out << "missing [" << section.first << "] " << key.first << "=" << key.second << "\n";
            else if (found->second.at(key.first) != key.second)
                out << "[" << section.first << "] " << key.first << ": expected \"" << key.second << "\", got \""
                    << found->second.at(key.first) << "\"\n";
        }
    }
    for (const auto& section : actual) {
        auto found = expected.find(section.first);
        for (const auto& key : section.second)
            if (found == expected.end() || !found->second.count(key.first))
                out << "unexpected [" << section.first << "] " << key.first << "=" << key.second << "\n";
    }
    return out.str();
}
