/*
 * Points the program's folder lookups at a scratch folder for as long as the sandbox lives, and
 * collects message boxes for as long as the catcher lives. Both work through settings in fw that
 * the destructors clear rather than restore, so two of a kind should not overlap.
 */
#include "tests/integration_support/IntegrationSandbox.h"

#include "framework/Seams.h"
#include "tests/support/TestFiles.h"

#include <windows.h>

namespace dbtest {

IntegrationSandbox::IntegrationSandbox(const std::string& name) : m_folder(testsupport::MakeTempFolder(name)) {
    CreateDirectoryA((m_folder + "common").c_str(), nullptr);
    CreateDirectoryA((m_folder + "common\\Corvana").c_str(), nullptr);
    CreateDirectoryA((m_folder + "program").c_str(), nullptr);
    fw::SetFolderOverride(fw::Folder::CommonAppData, m_folder + "common\\");
    fw::SetFolderOverride(fw::Folder::Program, ProgramFolder());
}

// The overrides go first, so that no lookup is still directed at a folder being removed.
IntegrationSandbox::~IntegrationSandbox() {
    fw::SetFolderOverride(fw::Folder::CommonAppData, std::string());
    fw::SetFolderOverride(fw::Folder::Program, std::string());
    testsupport::RemoveFolder(m_folder);
}

std::string IntegrationSandbox::IniPath() const {
    return m_folder + "common\\Corvana\\QuenloftShipper.ini";
}

std::string IntegrationSandbox::ReadIni(const std::string& section, const std::string& key,
                                        const std::string& absent) const {
    // A value longer than 8191 characters comes back cut to that length.
    char buffer[8192] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), absent.c_str(), buffer, sizeof buffer, IniPath().c_str());
    return buffer;
}

void IntegrationSandbox::WriteIni(const std::string& section, const std::string& key, const std::string& value) const {
    // The profile call creates a missing file but not its folder; when the folder exists, this
    // call fails harmlessly.
    CreateDirectoryA((m_folder + "common\\Corvana").c_str(), nullptr);
    WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), IniPath().c_str());
}

void IntegrationSandbox::DeleteIni(const std::string& section, const std::string& key) const {
    // A null value deletes the key, and a null key deletes the whole section.
    WritePrivateProfileStringA(section.c_str(), key.empty() ? nullptr : key.c_str(), nullptr, IniPath().c_str());
}

MessageCatcher::MessageCatcher() {
    // The hook keeps a pointer to this object, so it must be removed before the object goes.
    fw::SetMessageBoxHook([this](const std::string& text, const std::string& caption, UINT type) {
        messages.push_back({text, caption, type});
        return IDOK;
    });
}

MessageCatcher::~MessageCatcher() {
    fw::SetMessageBoxHook(nullptr);
}

std::string MessageCatcher::All() const {
    std::string all;
    for (const ShownMessage& message : messages) all += "[" + message.caption + "] " + message.text + "\n";
    return all;
}

}  // namespace dbtest
