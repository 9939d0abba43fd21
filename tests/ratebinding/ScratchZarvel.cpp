/*
 * Sets up a temporary installation on disk and in the registry, points the program's folder, clock
 * and message-box hooks at it, and takes them back on destruction. The constructor makes folders
 * first, then copies files into them, then writes settings and hooks, since each stage uses paths
 * from the one before. Tests add engine or bridge libraries and read the trace and debug log back
 * through line filters. Hooks, current directory and environment variable belong to the whole
 * process, so only one such object should live at a time.
 */
#include "ScratchZarvel.h"

#include <gtest/gtest.h>

#include <sstream>

#include "framework/Seams.h"
#include "rating/CRateWrapper.h"
#include "rating/LoadRateEngine.h"
#include "tests/support/TestRegistry.h"

namespace {

using testsupport::RemoveFolder;
using testsupport::RemoveTolvaneKeys;

// ASSERT_TRUE needs a function returning void and leaves only that function, so a failure here is
// recorded while the constructor goes on with its next step.
void MakeFolder(const std::string& folder) { ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder; }

void CopyInto(const std::string& source, const std::string& target)
{
    ASSERT_TRUE(CopyFileA(source.c_str(), target.c_str(), FALSE)) << source << " -> " << target;
}

std::time_t FixedNow()
{
    std::tm noon = {};
    // tm counts years from 1900 and months from 0, so 126 and 2 mean March 2026; tm_isdst of -1
    // lets mktime work out daylight saving for local noon.
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 2;
    noon.tm_mday = 15;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    return std::mktime(&noon);
}

}  // namespace

ScratchZarvel::ScratchZarvel()
{
    char saved[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof(saved), saved);
    m_savedDirectory = saved;

    root = fw::GetFolder(fw::Folder::Temporary) + "qs ratebinding " + std::to_string(GetCurrentProcessId()) + "\\";
    // Process ids are reused, and CreateDirectoryA fails on a folder left by an earlier run.
    RemoveFolder(root);
    program = root + "Program\\";
    zarvel = root + "Zarvel Folder\\";
    data = root + "Zarvel Data\\";
    common = root + "Common\\";
    tracePath = root + "trace.txt";
    // Parents stand before their children, because CreateDirectoryA makes one level at a time.
    for (const std::string& folder : {root, program, zarvel, data, common, common + "Corvana\\"})
        MakeFolder(folder);

    const std::string bin = testsupport::ProgramFolder();
    CopyInto(bin + "zonekit.dll", program + "zonekit.dll");
    const std::string sample = bin + "sampledata\\zarveldata\\";
    for (const char* name : {"Country.dat", "country-aliases.txt", "intlzone.dat", "sample-domestic.rate",
                             "sample-international.rate", "sample-services.rate"})
        CopyInto(sample + name, data + name);
    WriteFileText(common + "Corvana\\QuenloftShipper.ini", "[Setup]\r\nDebugLog=1\r\n");

    RemoveTolvaneKeys();
    testsupport::SetZarvel("ZarvelDirectory", zarvel);
    testsupport::SetZarvelMachine("VistaCompliant", "YES");
    testsupport::SetZarvelMachine("ShareMode", "Private");
    testsupport::SetZarvelPreference("AppDataDirectory", data);

    fw::SetFolderOverride(fw::Folder::Program, program);
    fw::SetFolderOverride(fw::Folder::CommonAppData, common);
    fw::SetClockHook(FixedNow);
    // The hook holds this object's address, so the destructor has to clear it before messages is
    // gone. Answering IDOK keeps a test from waiting for a click.
    fw::SetMessageBoxHook([this](const std::string& text, const std::string& caption, UINT type) {
        messages.push_back({text, caption, type});
        return IDOK;
    });
    SetEnvironmentVariableA("QS_RATE_TRACE", tracePath.c_str());
    SetCurrentDirectoryA(program.c_str());
}

ScratchZarvel::~ScratchZarvel()
{
    // Windows does not delete a library that is still loaded, so the engine is released long
    // before RemoveFolder.
    UnloadRateEngine();
    ResetRateEngineBindings();
    CRateWrapper::m_bWrapperInUse = 0;
    SetEnvironmentVariableA("QS_RATE_TRACE", nullptr);
    fw::SetMessageBoxHook(nullptr);
    fw::SetClockHook(nullptr);
    fw::SetFolderOverride(fw::Folder::Program, std::string());
    fw::SetFolderOverride(fw::Folder::CommonAppData, std::string());
    // A process's current directory cannot be removed, so the process leaves the program folder
    // first.
    SetCurrentDirectoryA(m_savedDirectory.c_str());
    RemoveTolvaneKeys();
    RemoveFolder(root);
}

std::string ScratchZarvel::InstallEngine(const std::string& variant, const std::string& folder)
{
    const std::string target = folder + "ratekit.dll";
    CopyInto(testsupport::ProgramFolder() + variant + ".dll", target);
    return target;
}

std::string ScratchZarvel::InstallBridge(const std::string& variant)
{
    const std::string target = zarvel + "RateBridge.dll";
    CopyInto(testsupport::ProgramFolder() + variant + ".dll", target);
    return target;
}

void ScratchZarvel::RemoveZoneKit() { ASSERT_TRUE(DeleteFileA((program + "zonekit.dll").c_str())); }

std::vector<std::string> ScratchZarvel::TraceLines(const std::string& prefix) const
{
    std::vector<std::string> lines;
    std::istringstream in(ReadFileText(tracePath));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A line shorter than the prefix compares unequal, and the default empty prefix lets each
        // line through.
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line);
    }
    return lines;
}

std::string ScratchZarvel::LogText() const { return ReadFileText(common + "Corvana\\juxdebug.log"); }

int ScratchZarvel::LogCount(const std::string& wanted) const
{
    std::istringstream in(LogText());
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The length test must come first: for a 3-character line and a 5-character wanted text
        // the unsigned difference would wrap, and compare would throw out_of_range.
        if (line.size() >= wanted.size() && line.compare(line.size() - wanted.size(), wanted.size(), wanted) == 0)
            ++count;
    }
    return count;
}

void WriteFileText(const std::string& path, const std::string& text)
{
    ASSERT_TRUE(testsupport::WriteFileText(path, text)) << path;
}

void SetCreationDay(const std::string& path, int day)
{
    SYSTEMTIME when = {};
    when.wYear = 2026;
    when.wMonth = 3;
    when.wDay = static_cast<WORD>(day);
    when.wHour = 12;
    FILETIME stamp;
    SystemTimeToFileTime(&when, &stamp);
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    // The two null pointers leave the last-access and last-write times as they are.
    ASSERT_TRUE(SetFileTime(file, &stamp, nullptr, nullptr));
    CloseHandle(file);
}

bool SameText(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }
