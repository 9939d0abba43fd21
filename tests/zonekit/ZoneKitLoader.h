#pragma once
// zonekit.dll loaded as callers load it: LoadLibrary and GetProcAddress by name.
#include "zonekit/ZoneKitApi.h"

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

struct ZoneKit {
    HMODULE module = nullptr;
    GetZoneProc GetZone = nullptr;
    GetDomesticRateProc GetDomesticRate = nullptr;
    GetRateProc GetRate = nullptr;
    Use2006RatesProc Use2006Rates = nullptr;

    explicit ZoneKit(const std::string& path);
    ~ZoneKit();
    ZoneKit(const ZoneKit&) = delete;
    ZoneKit& operator=(const ZoneKit&) = delete;
    bool Bound() const { return GetZone && GetDomesticRate && GetRate && Use2006Rates; }

    // Names in the module's export table.
    std::vector<std::string> ExportNames() const;
};

// Folder of the test program, with a trailing backslash (bin\).
using testsupport::ProgramFolder;

// A fresh folder under the temporary folder, removed with its files.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return path_; }  // ends in "\"
    void Write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

// Copies bin\zonekit.dll into the folder under another name, so that it loads
// as a module of its own and reads the folder's "ZONEDATA.TXT".
std::string CopyZoneKitTo(const TempFolder& folder, const std::string& name);
