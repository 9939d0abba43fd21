#pragma once
// A test's own settings file and program folder (the folder seams pointed at
// a scratch folder), and the message boxes the code under test shows.
#include <string>
#include <vector>

namespace dbtest {

class IntegrationSandbox {
public:
    explicit IntegrationSandbox(const std::string& name);
    ~IntegrationSandbox();
    IntegrationSandbox(const IntegrationSandbox&) = delete;
    IntegrationSandbox& operator=(const IntegrationSandbox&) = delete;

    std::string Folder() const { return m_folder; }
    std::string IniPath() const;
    std::string ProgramFolder() const { return m_folder + "program\\"; }
    std::string ReadIni(const std::string& section, const std::string& key, const std::string& absent = "<absent>") const;
    void WriteIni(const std::string& section, const std::string& key, const std::string& value) const;
    void DeleteIni(const std::string& section, const std::string& key = std::string()) const;

private:
    std::string m_folder;
};

struct ShownMessage {
    std::string text;
    std::string caption;
};

// Answers every message box with OK and keeps what it showed.
class MessageCatcher {
public:
    MessageCatcher();
    ~MessageCatcher();
    std::vector<ShownMessage> messages;
    std::string All() const;  // every text, for failure output
};

}  // namespace dbtest
