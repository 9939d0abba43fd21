#pragma once
// The texts start-up shows and the one label-program version it refuses.
// Pure: no window, no system call.
#include <string>

namespace startup {

extern const char kProgramCaption[];    // "Corvana Quenloft Shipper"
extern const char kErrorCaption[];      // "Error"
extern const char kZarvelNotInstalled[];
extern const char kRefusedZarvelVersion[];
extern const char kWrapperEngineFailed[];

// Zarvel 15.3.2 cannot work with this program; 15.3.1 replaces it.
bool IsRefusedZarvelVersion(int major, int minor, int build);

// The direct engine could be bound neither from Zarvel's folder nor from the
// program's own copy. `code` is the last system error, `systemText` its text.
std::string EngineNotBoundText(unsigned long code, const std::string& systemText);
std::string EngineInitFailedText(int code);
std::string CountryFileErrorText(const std::string& path, int code);
std::string CountryAliasFileErrorText(const std::string& path, int code);
std::string IntlZoneFileErrorText(const std::string& path, int code);
std::string WrapperLoadErrorText(const std::string& wrapperError);
std::string WrapperLoadRatesErrorText(const std::string& wrapperError);

// Today as the engine's initialisation takes it: "%02d/%02d/%d" (month, day, year).
std::string EngineDateText(int year, int month, int day);

}  // namespace startup
