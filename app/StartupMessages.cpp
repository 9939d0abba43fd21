/*
 * Holds the fixed texts for start-up and builds those that carry a path, a code or another
 * component's error. The functions only return strings; showing them is left to the caller.
 */
#include "app/StartupMessages.h"

#include "framework/Format.h"

namespace startup {

const char kProgramCaption[] = "Corvana Quenloft Shipper";
const char kErrorCaption[] = "Error";
const char kZarvelNotInstalled[] = "Zarvel not installed. Please install Zarvel to continue using this software.";
// The version numbers are written out here, so this text and IsRefusedZarvelVersion have to change
// together.
const char kRefusedZarvelVersion[] =
    "Version 15.3.02 of Zarvel is not compatible with Corvana Quenloft Shipper.\n"
    "Please download and install version 15.3.01.\nClick OK to download now.";
const char kWrapperEngineFailed[] = "Failed to load rating functions from Zarvel RATEKIT.DLL for use with Rate Bridge.";

namespace {
const char kEngineNotBound[] = "Failed to load rating functions from Zarvel RATEKIT.DLL and local copy of RATEKIT.DLL";
}

// All three parts must match: 15, 3, 2 is refused, while 15, 3, 1 and 15, 4, 2 are accepted.
bool IsRefusedZarvelVersion(int major, int minor, int build) { return major == 15 && minor == 3 && build == 2; }

std::string EngineNotBoundText(unsigned long code, const std::string& systemText) {
    // With no system error code there is nothing to add, so the plain sentence is returned and
    // systemText is ignored.
    if (code == 0) return kEngineNotBound;
    // The cast makes the argument fit %d, which expects an int.
    return fw::Format("%s. Error Code: %d. Message: %s", kEngineNotBound, static_cast<int>(code), systemText.c_str());
}

std::string EngineInitFailedText(int code) { return fw::Format("Rate dll initialization failed. Error: %d", code); }

std::string CountryFileErrorText(const std::string& path, int code) {
    return fw::Format("Error loading Country data file (%s). Code: %d", path.c_str(), code);
}

std::string CountryAliasFileErrorText(const std::string& path, int code) {
    return fw::Format("Error loading Country alias file (%s). Code: %d", path.c_str(), code);
}

std::string IntlZoneFileErrorText(const std::string& path, int code) {
    return fw::Format("Error loading INTL Zone data file (%s). Code: %d", path.c_str(), code);
}

std::string WrapperLoadErrorText(const std::string& wrapperError) {
    return "Error loading Rate Bridge DLL. " + wrapperError;
}

std::string WrapperLoadRatesErrorText(const std::string& wrapperError) {
    return "Error Calling LoadRates. " + wrapperError;
}

// The month is printed first although the year is the first parameter: month 3 and day 7 begin the
// text with "03/07/".
std::string EngineDateText(int year, int month, int day) { return fw::Format("%02d/%02d/%d", month, day, year); }

}  // namespace startup
