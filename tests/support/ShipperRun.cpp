/*
 * Sets up a scratch installation, runs the program in it as a separate process and puts the
 * machine's state back afterwards. The constructor prepares folders, registry, desktop and
 * settings file; the install methods then add the label program, and Start launches a copy. Each
 * process handle stays in a list until the destructor ends what still runs, while the waiting
 * methods look at the latest copy alone. Message boxes come back through a log file whose path the
 * child receives in its environment.
 */
#include "tests/support/ShipperRun.h"

#include "foundation/CWYVregistry.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <shlobj.h>

#include <sstream>

namespace testsupport {

const char ShipperRun::kDesktop[] = "qs_startup";

namespace {

const char kProgram[] = "QuenloftShipper.exe";
const char kDesktopsKey[] = "Software\\Wine\\Explorer\\Desktops";
const char kJuxKey[] = "SOFTWARE\\Corvana\\Jux";

// An existing target is overwritten, so installing another variant replaces the one before.
void CopyInto(const std::string& source, const std::string& target) { CopyFileA(source.c_str(), target.c_str(), FALSE); }

std::string SettingsFolder() {
    char folder[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
    return std::string(folder) + "\\Corvana\\";
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Carries the wanted title into the EnumWindows callback and the matching window back out, through
// the callback's single LPARAM.
struct Search {
    const std::string* title;
    HWND found;
};

// Returning TRUE goes on to the next window; FALSE ends the enumeration at the first visible
// window whose whole title matches.
BOOL CALLBACK MatchTitle(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    if (!IsWindowVisible(window) || *search->title != text) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

std::string ShipperRun::BinFolder() { return ProgramFolder(); }

// EnumWindows lists the windows of the calling thread's desktop, so this has to run on the thread
// that constructed the ShipperRun, which was moved to kDesktop.
HWND ShipperRun::FindWindowOnDesktop(const std::string& title) {
    Search search = {&title, nullptr};
    EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

ShipperRun::ShipperRun() {
    // The process id keeps test programs that run at the same time apart. Ids are reused, so a
    // folder left under the same name is removed first.
    root = TempPath("qs-startup-" + std::to_string(GetCurrentProcessId()) + "\\");
    RemoveFolder(root);
    program = root + "Program\\";
    zarvel = root + "Zarvel\\";
    data = root + "Zarvel Data\\";
    // The root comes first because CreateDirectoryA makes one level and fails when the parent does
    // not exist.
    for (const std::string& folder : {root, program, zarvel, data}) CreateDirectoryA(folder.c_str(), nullptr);
    CopyInto(BinFolder() + kProgram, program + kProgram);
    m_messageLog = root + "messages.log";

    RemoveTolvaneKeys();
    CWYVregistry::DeleteKey(HKEY_CURRENT_USER, kJuxKey);
    // The program runs on a Wine virtual desktop of its own (a desktop of that
    // name with a size): no window manager to wait for when a window hides.
    CWYVregistry::WriteString(HKEY_CURRENT_USER, kDesktopsKey, kDesktop, "1024x768");
    // This thread looks at the program's windows from the same desktop: from
    // another one they never count as visible.
    m_savedDesktop = GetThreadDesktop(GetCurrentThreadId());
    m_desktop = CreateDesktopA(kDesktop, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (m_desktop) SetThreadDesktop(m_desktop);

    // The settings file with the debug log on and the terms notice answered;
    // whatever was there comes back.
    const std::string folder = SettingsFolder();
    m_settingsPath = folder + "QuenloftShipper.ini";
    // This has to be asked before the folder is created below, or it would be true in every run.
    // The destructor uses it to choose between writing the old text back and removing the folder.
    m_hadSettings = GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES;
    m_savedSettings = ReadFileText(m_settingsPath);
    CreateDirectoryA(folder.c_str(), nullptr);
    WriteFileText(m_settingsPath, "[Setup]\r\nDebugLog=1\r\nShowTermsAndConditionsWarning=0\r\n");
}

// The order matters: the processes end first, as they may still hold files and the desktop. The
// thread then returns to its old desktop, because CloseDesktop fails while a thread of this
// process uses the handle.
ShipperRun::~ShipperRun() {
    CloseProcesses();
    if (m_desktop) {
        SetThreadDesktop(m_savedDesktop);
        CloseDesktop(m_desktop);
    }
    RemoveTolvaneKeys();
    CWYVregistry::DeleteKey(HKEY_CURRENT_USER, kJuxKey);
    CWYVregistry::DeleteValue(HKEY_CURRENT_USER, kDesktopsKey, kDesktop);
    if (m_hadSettings)
        WriteFileText(m_settingsPath, m_savedSettings);
    else
        RemoveFolder(SettingsFolder());
    RemoveFolder(root);
}

void ShipperRun::CloseProcesses() {
    for (HANDLE process : m_started) {
        // A zero wait just asks for the state: a time-out means that the process is still running.
        if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process, 1);
            // TerminateProcess returns before the process is gone, and its executable cannot be
            // deleted until then.
            WaitForSingleObject(process, kPatience);
        }
        CloseHandle(process);
    }
    m_started.clear();
    // This was a copy of the last handle in the list, which is closed now.
    m_process = nullptr;
}

// Whatever variant is chosen, the copies get the fixed names Zarvel.exe and ratekit.dll. Call it
// before Start, so that the program finds the files and registry values in place.
void ShipperRun::InstallLabelProgram(const std::string& zarvelVariant, const std::string& engineVariant) {
    const std::string bin = BinFolder();
    CopyInto(bin + zarvelVariant + ".exe", zarvel + "Zarvel.exe");
    CopyInto(bin + engineVariant + ".dll", zarvel + "ratekit.dll");
    const std::string sample = bin + "sampledata\\zarveldata\\";
    for (const char* name : {"Country.dat", "country-aliases.txt", "intlzone.dat", "sample-domestic.rate",
                             "sample-international.rate", "sample-services.rate", "zonedata.txt",
                             "zone_exceptions.txt"})
        CopyInto(sample + name, data + name);
    CWYVregistry::WriteString(HKEY_CURRENT_USER, kZarvelUser, "ZarvelDirectory", zarvel);
    CWYVregistry::WriteString(HKEY_CURRENT_USER, kZarvelUser, "Type", "12");
    CWYVregistry::WriteString(HKEY_LOCAL_MACHINE, kZarvelMachine, "DesignCommand", zarvel + "Zarvel.exe");
    CWYVregistry::WriteString(HKEY_LOCAL_MACHINE, kZarvelMachine, "VistaCompliant", "YES");
    CWYVregistry::WriteString(HKEY_LOCAL_MACHINE, kZarvelMachine, "ShareMode", "Private");
    CWYVregistry::WriteString(HKEY_CURRENT_USER, kZarvelPreferences, "AppDataDirectory", data);
    CWYVregistry::WriteString(HKEY_CURRENT_USER, kQrb, "SerialNumber", "SAMPLE0001");
    CWYVregistry::WriteString(HKEY_CURRENT_USER, kQrb, "OriginZIP", "98101");
}

void ShipperRun::InstallRateBridge(const std::string& variant) {
    CopyInto(BinFolder() + variant + ".dll", zarvel + "RateBridge.dll");
}

// Call this after InstallLabelProgram, which would copy the file back.
void ShipperRun::RemoveDataFile(const std::string& name) { DeleteFileA((data + name).c_str()); }

bool ShipperRun::Start(const std::vector<std::string>& args, int answer) {
    std::string commandLine = Quoted(program + kProgram);
    // Quoting each argument keeps one with spaces whole: "a b" and "c" arrive as two arguments,
    // not three.
    for (const std::string& arg : args) commandLine += " " + Quoted(arg);
    // The child inherits this process's environment when it is created. The two variables are
    // therefore set just before and cleared right after, whether or not the start worked, so that
    // processes started later do not get them.
    SetEnvironmentVariableA("QS_TEST_MESSAGE_LOG", m_messageLog.c_str());
    SetEnvironmentVariableA("QS_TEST_MESSAGE_ANSWER", std::to_string(answer).c_str());
    STARTUPINFOA startup = {sizeof startup};
    // A child would share this process's desktop: name the program's own.
    std::string desktop = kDesktop;
    // lpDesktop is a pointer to non-const characters, so it gets a local copy of the name.
    startup.lpDesktop = &desktop[0];
    PROCESS_INFORMATION info = {};
    std::vector<char> line(commandLine.begin(), commandLine.end() + 1);
    const BOOL started =
        CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, program.c_str(), &startup, &info);
    SetEnvironmentVariableA("QS_TEST_MESSAGE_LOG", nullptr);
    SetEnvironmentVariableA("QS_TEST_MESSAGE_ANSWER", nullptr);
    if (!started) return false;
    // The process handle is all that later calls need; it stays open until CloseProcesses.
    CloseHandle(info.hThread);
    m_process = info.hProcess;
    m_started.push_back(info.hProcess);
    return true;
}

// STILL_ACTIVE also comes back when nothing was started. A wait of 0 milliseconds makes this a
// plain check.
DWORD ShipperRun::WaitForExit(DWORD milliseconds) {
    DWORD code = STILL_ACTIVE;
    if (m_process && WaitForSingleObject(m_process, milliseconds) == WAIT_OBJECT_0) GetExitCodeProcess(m_process, &code);
    return code;
}

HWND ShipperRun::WaitForWindow(const std::string& title, DWORD milliseconds) const {
    HWND window = nullptr;
    // The lambda stores each result in window, so after a time-out the last failed search leaves
    // it null.
    WaitFor([&] { return (window = FindWindowOnDesktop(title)) != nullptr; }, milliseconds);
    return window;
}

// Needs a successful Start before it. Once seen, a window counts even if it closes again before
// the program ends.
bool ShipperRun::WindowShownBeforeExit(const std::string& title, DWORD& exitCode, DWORD milliseconds) {
    bool shown = false;
    const DWORD start = GetTickCount();
    exitCode = STILL_ACTIVE;
    while (GetTickCount() - start < milliseconds) {
        if (FindWindowOnDesktop(title)) shown = true;
        // This wait sets the pace of the polling as well as noticing the end: the title is looked
        // for about every 20 milliseconds.
        if (WaitForSingleObject(m_process, 20) == WAIT_OBJECT_0) {
            GetExitCodeProcess(m_process, &exitCode);
            break;
        }
    }
    return shown;
}

std::vector<RecordedMessage> ShipperRun::Messages() const {
    std::vector<RecordedMessage> messages;
    std::istringstream in(ReadFileText(m_messageLog));
    std::string line;
    while (std::getline(in, line)) {
        // The text is the last field and may hold tabs of its own.
        RecordedMessage message;
        std::vector<std::string> fields;
        size_t start = 0;
        // A "box" line has four fields before its text: kind, caption, type and owner. Other lines
        // have just the kind before it.
        const size_t leading = line.compare(0, 4, "box\t") == 0 ? 4 : 1;
        // The field limit is tested before the next tab is searched, so tabs inside the text are
        // left alone. With "box", "Title", "48", "screen" and "Hello" split by tabs, the first
        // four become fields and start ends up at "Hello".
        for (size_t tab; fields.size() < leading && (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
        const std::string text = line.substr(start);
        // A line without a tab is all kind, and its text stays empty.
        message.kind = fields.empty() ? text : fields[0];
        if (message.kind == "box" && fields.size() == 4) {
            message.caption = fields[1];
            message.type = static_cast<UINT>(std::stoul(fields[2]));
            message.owner = fields[3];
            // The log keeps one message per line, so a line feed in the text is written as a
            // backslash and an "n". The extra step skips the "n".
            for (size_t at = 0; at < text.size(); ++at) {
                if (text.compare(at, 2, "\\n") == 0) {
                    message.text += '\n';
                    ++at;
                } else {
                    message.text += text[at];
                }
            }
        } else if (fields.size() == 1) {
            message.text = text;
        }
        messages.push_back(message);
    }
    return messages;
}

// The log sits beside the settings file, not in the scratch root. The result is empty when there
// is no log.
std::string ShipperRun::DebugLog() const { return ReadFileText(SettingsFolder() + "juxdebug.log"); }

// Call this after constructing a ShipperRun, whose constructor rewrites the whole settings file,
// and before Start. Each write changes a single key, so the debug log setting stays.
// InstallLabelProgram also belongs before it, as that writes an OriginZIP of 98101.
void WriteDatabaseRoadSettings(const std::string& output) {
    const std::string settings = SettingsPath();
    WritePrivateProfileStringA("Setup", "ValidateAddress", "FALSE", settings.c_str());
    WritePrivateProfileStringA("Setup", "OutputDirectory", output.c_str(), settings.c_str());
    WritePrivateProfileStringA("Setup", "TestMode", "1", settings.c_str());
    WritePrivateProfileStringA("Setup", "OriginZip", "10001", settings.c_str());
    // The meter's origin is the screen's, so the label program prices from where the screen did.
    SetQrb("OriginZIP", "10001");
    WritePrivateProfileStringA("Connectors", "Lookup", "1", settings.c_str());
    WritePrivateProfileStringA("Connectors", "PostBack", "1", settings.c_str());
}

}  // namespace testsupport
