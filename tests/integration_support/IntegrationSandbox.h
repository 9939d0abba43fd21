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
    // The program's logs, in the shared data folder.
    std::string PostBackLogPath() const { return m_folder + "common\\Corvana\\Logs\\postback.log"; }
    std::string DebugLogPath() const { return m_folder + "common\\Corvana\\juxdebug.log"; }
    std::string ReadIni(const std::string& section, const std::string& key, const std::string& absent = "<absent>") const;
    void WriteIni(const std::string& section, const std::string& key, const std::string& value) const;
    void DeleteIni(const std::string& section, const std::string& key = std::string()) const;

private:
    std::string m_folder;
};

struct ShownMessage {
    std::string text;
    std::string caption;
    unsigned type = 0;  // MB_ flags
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
