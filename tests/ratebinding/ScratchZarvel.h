#pragma once
// A throw-away label-program installation for the rating tests: program,
// Zarvel and data folders below the temporary folder, Zarvel's and the
// meter's registry values, a settings file with the debug log on, the
// stand-ins' call trace, and recorded message boxes. Everything is removed
// again, and the rate engine and zone library released, on destruction.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

struct ShownMessage {
    std::string text;
    std::string caption;
    UINT type;
};

class ScratchZarvel {
public:
    ScratchZarvel();
    ~ScratchZarvel();
    ScratchZarvel(const ScratchZarvel&) = delete;
    ScratchZarvel& operator=(const ScratchZarvel&) = delete;

    // Copies bin\<variant>.dll into `folder` as ratekit.dll; answers its path.
    std::string InstallEngine(const std::string& variant, const std::string& folder);
    // Copies bin\<variant>.dll into the Zarvel folder as RateBridge.dll.
    std::string InstallBridge(const std::string& variant);
    void RemoveZoneKit();

    std::vector<std::string> TraceLines(const std::string& prefix = std::string()) const;
    std::string LogText() const;
    int LogCount(const std::string& line) const;  // lines ending with `line`

    std::string root, program, zarvel, data, common;
    std::string tracePath;
    std::vector<ShownMessage> messages;

private:
    std::string m_savedDirectory;
};

// Writes the whole file; a failure fails the test.
void WriteFileText(const std::string& path, const std::string& text);
using testsupport::ReadFileText;
using testsupport::SetQrb;
// Sets a file's creation time to a day of March 2026.
void SetCreationDay(const std::string& path, int day);
bool SameText(const std::string& a, const std::string& b);  // without regard to case
