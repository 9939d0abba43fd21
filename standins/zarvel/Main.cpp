// Stand-in for the label program: reads the job file named on its command
// line, refuses it unless it is well-formed XML in its declared encoding,
// keeps a copy of every job, writes the output file a printing job names
// (held exclusively while it is written) and adds a postage purchase to the
// meter balance. Each label is priced by the rate engine beside the program
// (LabelPricing) and numbered from the installation's label count. Knobs for
// tests come from the environment or from "Zarvel.ini" beside the program
// (section Knobs); the environment wins:
//   ZARVEL_JOB_ARCHIVE / JobArchive  folder for job copies (default "jobs\" beside the program)
//   ZARVEL_DELAY_MS    / DelayMs     wait before the output file is written
//   ZARVEL_HOLD_MS     / HoldMs      keep the output file open that long after writing
//   ZARVEL_OUTPUT      / Output      "normal", "none" or "malformed"
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "standins/zarvel/InstallationValues.h"
#include "standins/zarvel/JobDocument.h"
#include "standins/zarvel/LabelNumbers.h"
#include "standins/zarvel/LabelPricing.h"
#include "standins/zarvel/LabelProgramNames.h"
#include "standins/zarvel/LabelQuestion.h"
#include "standins/zarvel/OutputDocument.h"

namespace {

const char kMeterKey[] = "Software\\Tolvane\\QRB";
const char kBalanceValue[] = "Descending";

std::string ProgramFolder() {
    char path[MAX_PATH * 2] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, length);
    size_t slash = folder.find_last_of('\\');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

std::string Knob(const char* environmentName, const char* iniKey, const char* fallback) {
    char buffer[1024] = {};
    DWORD length = GetEnvironmentVariableA(environmentName, buffer, sizeof buffer);
    if (length > 0 && length < sizeof buffer) return std::string(buffer, length);
    std::string ini = ProgramFolder() + "Zarvel.ini";
    GetPrivateProfileStringA("Knobs", iniKey, fallback, buffer, sizeof buffer, ini.c_str());
    return buffer;
}

// The job path: everything after the program name, quotes removed.
std::string JobPathFromCommandLine() {
    std::string line = GetCommandLineA();
    size_t i = 0;
    if (!line.empty() && line[0] == '"') {
        size_t close = line.find('"', 1);
        i = close == std::string::npos ? line.size() : close + 1;
    } else {
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::string rest = line.substr(i);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
    if (rest.size() >= 2 && rest.front() == '"') {
        size_t close = rest.find('"', 1);
        if (close != std::string::npos) rest = rest.substr(1, close - 1);
    }
    return rest;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bytes.clear();
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    CloseHandle(file);
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, DWORD holdMs) {
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 50 && file == INVALID_HANDLE_VALUE; ++attempt) {
        file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) Sleep(100);
    }
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    if (holdMs > 0) {
        FlushFileBuffers(file);
        Sleep(holdMs);
    }
    CloseHandle(file);
    return ok && written == bytes.size();
}

// Copies the job into the archive as job-NNNN.xml; answers that name.
std::string ArchiveJob(const std::string& folder, const std::string& bytes) {
    CreateDirectoryA(folder.c_str(), nullptr);
    for (int n = 1; n < 100000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "job-%04d.xml", n);
        std::string path = folder + name;
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) continue;
            return std::string();
        }
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
        return name;
    }
    return std::string();
}

void LogLine(const std::string& folder, const std::string& text) {
    std::string path = folder + "zarvel.log";
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 20 && file == INVALID_HANDLE_VALUE; ++attempt) {
        file = CreateFileA(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) Sleep(50);
    }
    if (file == INVALID_HANDLE_VALUE) return;
    std::string line = text + "\r\n";
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

// The balance is kept as thousandths of a dollar, read the way the program reads it.
void AddToMeterBalance(double dollars) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kMeterKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    char buffer[64] = {};
    DWORD size = sizeof buffer - 1, type = 0;
    long long balance = 0;
    if (RegQueryValueExA(key, kBalanceValue, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS) {
        if (type == REG_DWORD && size == sizeof(DWORD)) balance = static_cast<long>(*reinterpret_cast<DWORD*>(buffer));
        else balance = std::strtoll(buffer, nullptr, 0);
    }
    balance += std::llround(dollars * 1000.0);
    std::string text = std::to_string(balance);
    RegSetValueExA(key, kBalanceValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    std::string archive = Knob("ZARVEL_JOB_ARCHIVE", "JobArchive", "");
    if (archive.empty()) archive = ProgramFolder() + "jobs\\";
    if (archive.back() != '\\') archive += '\\';
    DWORD delayMs = static_cast<DWORD>(std::atol(Knob("ZARVEL_DELAY_MS", "DelayMs", "0").c_str()));
    DWORD holdMs = static_cast<DWORD>(std::atol(Knob("ZARVEL_HOLD_MS", "HoldMs", "0").c_str()));
    std::string outputMode = Knob("ZARVEL_OUTPUT", "Output", "normal");

    std::string jobPath = JobPathFromCommandLine();
    std::string bytes;
    if (jobPath.empty() || !ReadWholeFile(jobPath, bytes)) {
        CreateDirectoryA(archive.c_str(), nullptr);
        LogLine(archive, "no job: cannot read '" + jobPath + "'");
        return 1;
    }
    std::string copy = ArchiveJob(archive, bytes);

    JobDocument job;
    std::string error;
    if (!ParseJobDocument(bytes, job, error)) {
        LogLine(archive, copy + " refused: " + error);
        return 2;
    }
    if (job.root.name != zarvel::kJobRoot) {
        LogLine(archive, copy + " refused: root is not " + std::string(zarvel::kJobRoot));
        return 2;
    }

    std::string start = job.root.Attribute(zarvel::kJobStart);
    if (start == zarvel::kJobStartBuy) {
        const XmlElement* purchase = job.root.Child(zarvel::kJobPurchase);
        std::string amount = purchase ? purchase->ChildText(zarvel::kJobAmount) : std::string();
        AddToMeterBalance(std::atof(amount.c_str()));
        LogLine(archive, copy + " accepted Buy " + amount);
        return 0;
    }
    if (start != zarvel::kJobStartPrinting) {
        LogLine(archive, copy + " refused: unknown Start '" + start + "'");
        return 3;
    }

    std::string outputPath = job.root.Attribute(zarvel::kJobOutputFile);
    LogLine(archive, copy + " accepted PRINTING " + outputPath);
    if (outputPath.empty() || outputMode == "none") return 0;
    if (delayMs > 0) Sleep(delayMs);
    const std::time_t now = std::time(nullptr);
    // The rate trace records the shipping program's calls, not this program's.
    SetEnvironmentVariableA("QS_RATE_TRACE", nullptr);
    LabelPricing pricing(ProgramFolder(), DataFolder());
    const PostageOf postage = [&](const XmlElement& package, std::string& why) {
        return pricing.Price(QuestionFor(package), now, why);
    };
    std::string output = BuildOutputDocument(job, now, postage, TakeLabelNumbers(PackageCount(job)));
    if (outputMode == "malformed") output = output.substr(0, output.size() / 2);
    return WriteWholeFile(outputPath, output, holdMs) ? 0 : 4;
}
