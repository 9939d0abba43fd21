/*
 * Reads the program's folders and type and the meter's values from the registry, and turns their
 * text into folders, flags and numbers. The Zarvel functions name a hive and key for each read,
 * while the Qrb functions share one key handle through ReadQrb. No value is cached, so a change in
 * the registry shows at the next call. What an empty value means is decided in ReadQrbNumber and
 * ReadQrbUnlessNo, or left to the caller.
 */
#include "foundation/ZarvelRegistry.h"

#include "foundation/CWYVregistry.h"
#include "foundation/RateWrapperInUse.h"
#include "foundation/RegistryValueText.h"
#include "foundation/TextCase.h"
#include "framework/Format.h"
#include "framework/OwnedHandle.h"

#include <mutex>

using RegistryValueText::AsFolder;
using RegistryValueText::WholeNumber;

namespace {

// The outcome of the read is dropped: the caller gets only the text and cannot tell a failed read
// from a value with the same text.
std::string Read(HKEY hive, const char* key, const std::string& name) {
    std::string text;
    CWYVregistry::ReadString(hive, key, name, text);
    return text;
}

// The meter's key stays open between reads. Every value is still read fresh
// at each call; only the open and close, two of a read's three registry round
// trips, are saved (a rating pass reads a dozen meter values). A key deleted
// under the handle (the meter re-installed) is opened again.
class MeterKey {
public:
    std::string Read(const std::string& name) {
        // Held over open, read and reopen, so no thread can drop the handle while another is
        // reading through it.
        std::lock_guard<std::mutex> guard(lock_);
        std::string text;
        // Two passes are enough for a key deleted and created again: the first finds the kept
        // handle dead, the second opens the new key. A failed open ends the call but is not
        // remembered, so the next call tries again.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!key_ && RegOpenKeyExA(HKEY_CURRENT_USER, kQrbKey, 0, KEY_READ, key_.out()) != ERROR_SUCCESS) {
                key_.release();  // nothing was opened
                return text;
            }
            if (CWYVregistry::ReadStringFromKey(key_.get(), name, text) != ERROR_KEY_DELETED) return text;
            // Leaves key_ empty, which is what makes the next pass open the key.
            key_.reset();
        }
        return text;
    }

private:
    std::mutex lock_;
    fw::RegistryKey key_;
};

std::string ReadQrb(const std::string& name) {
    // Never destroyed: readers may still run while other statics are torn down.
    static MeterKey& meterKey = *new MeterKey;
    return meterKey.Read(name);
}

int ReadQrbNumber(const std::string& name, int whenEmpty) {
    std::string text = ReadQrb(name);
    // The default stands in for empty text only; any other text goes to WholeNumber, whether it is
    // a number or not.
    return text.empty() ? whenEmpty : WholeNumber(text);
}

// An absent permission counts as granted: "" and "YES" give true, while "NO" and "no" give false.
bool ReadQrbUnlessNo(const std::string& name) { return !EqualsNoCase(ReadQrb(name), "NO"); }

// Data and user-data folders follow the install mode: shared installs keep
// them per machine, private ones in the user's preferences.
std::string ReadZarvelFolder(const char* valueName) {
    std::string folder;
    // Both settings are read again at each call. "Private" must match in case; any other share
    // mode, empty included, takes the machine key.
    if (ReadZarvelVistaCompliant()) {
        if (ReadZarvelShareMode() == "Private")
            folder = Read(HKEY_CURRENT_USER, kZarvelPreferencesKey, valueName);
        else
            folder = Read(HKEY_LOCAL_MACHINE, kZarvelMachineKey, valueName);
    } else {
        // valueName plays no part here: without the install flag, the data and user-data folders
        // are both the program's own directory.
        folder = Read(HKEY_CURRENT_USER, kZarvelUserKey, "ZarvelDirectory");
    }
    return AsFolder(folder);
}

std::string IndexedName(const std::string& prefix, const char* item, int n) {
    // ("PM", "FileLocation", 2) gives "PMFileLocation2"; with n = 0 or below the number is left
    // off, giving "PMFileLocation".
    return n > 0 ? fw::Format("%s%s%d", prefix.c_str(), item, n) : prefix + item;
}

}  // namespace

std::string ReadZarvelDirectory() { return AsFolder(Read(HKEY_CURRENT_USER, kZarvelUserKey, "ZarvelDirectory")); }
// Compared exactly, unlike the meter's flags: "yes" or an absent value counts as not compliant,
// which sends ReadZarvelFolder to the user's key.
bool ReadZarvelVistaCompliant() { return Read(HKEY_LOCAL_MACHINE, kZarvelMachineKey, "VistaCompliant") == "YES"; }
std::string ReadZarvelShareMode() { return Read(HKEY_LOCAL_MACHINE, kZarvelMachineKey, "ShareMode"); }
std::string ReadZarvelDataDirectory() { return ReadZarvelFolder("AppDataDirectory"); }
std::string ReadZarvelUserDataDirectory() { return ReadZarvelFolder("UserDataDirectory"); }
std::string ReadZarvelType() { return Read(HKEY_CURRENT_USER, kZarvelUserKey, "Type"); }
// Goes from the type's text to a number and then to a level, so it follows ReadZarvelType and has
// no registry value of its own.
int ReadZarvelAccountLevel() { return RegistryValueText::AccountLevel(WholeNumber(ReadZarvelType())); }

// The flag is looked at on each call, so the account number follows it as soon as it changes.
std::string ReadQrbAccountNumber() { return ReadQrb(g_rateWrapperInUse ? "QXDUserName" : "SerialNumber"); }
std::string ReadQrbOriginZIP() { return ReadQrb("OriginZIP"); }
std::string ReadQrbLastStatusTime() { return RegistryValueText::StatusDate(ReadQrb("LastStatusTime")); }
std::string ReadQrbDescending() { return RegistryValueText::Balance(ReadQrb("Descending")); }
std::string ReadQrbDaysAdvance() { return ReadQrb("DaysAdvance"); }
std::string ReadQrbEMail() { return ReadQrb("EMail"); }
std::string ReadQrbOwner() { return ReadQrb("Owner"); }

// The reverse of the permissions below: this one must be switched on, and an empty value means
// false.
bool ReadQrbCubicPricing() { return EqualsNoCase(ReadQrb("CubicPricing"), "true"); }
bool ReadQrbCanUseCriticalMail() { return ReadQrbUnlessNo("CanUseCriticalMail"); }
bool ReadQrbCanUseParcelSelect() { return ReadQrbUnlessNo("CanUseParcelSelect"); }
bool ReadQrbCanUseStandardPost() { return ReadQrbUnlessNo("CanUseStandardPost"); }

// For the discounts read here an empty value gives 1, not 0, so a caller cannot tell an absent
// discount from a stored 1.
int ReadQrbEMFlatDiscount() { return ReadQrbNumber("EMFlatDiscount", 1); }
int ReadQrbEMIDiscount() { return ReadQrbNumber("EMIDiscount", 1); }
int ReadQrbEMParcelDiscount() { return ReadQrbNumber("EMParcelDiscount", 1); }
int ReadQrbFCMIDiscount() { return ReadQrbNumber("FCMIDiscount", 1); }
int ReadQrbFCParcelDiscount() { return ReadQrbNumber("FCParcelDiscount", 1); }
int ReadQrbPMFlatDiscount() { return ReadQrbNumber("PMFlatDiscount", 1); }
int ReadQrbPMIDiscount() { return ReadQrbNumber("PMIDiscount", 1); }
int ReadQrbPMParcelDiscount() { return ReadQrbNumber("PMParcelDiscount", 1); }
int ReadQrbPSDiscount() { return ReadQrbNumber("PSDiscount", 1); }
int ReadQrbRRBDiscount() { return ReadQrbNumber("RRBDiscount", 1); }
int ReadQrbSPDiscount() { return ReadQrbNumber("SPDiscount", 1); }
// The same values by a prefix chosen at run time, with the caller's own default: ("PMFlat", 1)
// answers as ReadQrbPMFlatDiscount does.
int ReadQrbDiscount(const std::string& prefix, int defaultValue) {
    return ReadQrbNumber(prefix + "Discount", defaultValue);
}
// A constant: no meter value is read for it.
int ReadQrbCriticalMailDiscount() { return 2; }

// The insurance thresholds give 0 when empty, where the discounts give 1.
int ReadQrbPMFlatFreeInsuranceThreshold() { return ReadQrbNumber("PMFlatFreeInsuranceThreshold", 0); }
int ReadQrbPMParcelFreeInsuranceThreshold() { return ReadQrbNumber("PMParcelFreeInsuranceThreshold", 0); }
int ReadQrbPMRRBFreeInsuranceThreshold() { return ReadQrbNumber("PMRRBFreeInsuranceThreshold", 0); }

// Handed over as one text; splitting it into countries is left to the caller.
std::string ReadQrbBlockedEMICountries() { return ReadQrb("BlockedEMICountries"); }
std::string ReadQrbBlockedFCMICountries() { return ReadQrb("BlockedFCMICountries"); }
std::string ReadQrbBlockedPMICountries() { return ReadQrb("BlockedPMICountries"); }

// Start and end dates are passed on as text, neither parsed nor compared here.
std::string ReadQrbEMFileLocation() { return ReadQrb("EMFileLocation"); }
std::string ReadQrbEMStartDate() { return ReadQrb("EMStartDate"); }
std::string ReadQrbEMEndDate() { return ReadQrb("EMEndDate"); }
std::string ReadQrbEMIFileLocation() { return ReadQrb("EMIFileLocation"); }
std::string ReadQrbEMIStartDate() { return ReadQrb("EMIStartDate"); }
std::string ReadQrbEMIEndDate() { return ReadQrb("EMIEndDate"); }
std::string ReadQrbFCPSFileLocation() { return ReadQrb("FCPSFileLocation"); }
std::string ReadQrbFCPSStartDate() { return ReadQrb("FCPSStartDate"); }
std::string ReadQrbFCPSEndDate() { return ReadQrb("FCPSEndDate"); }
std::string ReadQrbFCPISFileLocation() { return ReadQrb("FCPISFileLocation"); }
std::string ReadQrbFCPISStartDate() { return ReadQrb("FCPISStartDate"); }
std::string ReadQrbFCPISEndDate() { return ReadQrb("FCPISEndDate"); }
std::string ReadQrbPMFileLocation() { return ReadQrb("PMFileLocation"); }
std::string ReadQrbPMStartDate() { return ReadQrb("PMStartDate"); }
std::string ReadQrbPMEndDate() { return ReadQrb("PMEndDate"); }
std::string ReadQrbPMIFileLocation() { return ReadQrb("PMIFileLocation"); }
std::string ReadQrbPMIStartDate() { return ReadQrb("PMIStartDate"); }
std::string ReadQrbPMIEndDate() { return ReadQrb("PMIEndDate"); }

// Reaches the numbered values as well as the plain one: n = 0 with "EM" reads what
// ReadQrbEMFileLocation reads.
std::string ReadQrbRateFileLocation(const std::string& prefix, int n) {
    return ReadQrb(IndexedName(prefix, "FileLocation", n));
}
std::string ReadQrbRateFileStartDate(const std::string& prefix, int n) {
    return ReadQrb(IndexedName(prefix, "StartDate", n));
}
std::string ReadQrbRateFileEndDate(const std::string& prefix, int n) {
    return ReadQrb(IndexedName(prefix, "EndDate", n));
}

// The prefix goes in the middle of the name here: "PM" reads
// "DimensionConfiguratorsPMFileLocation". There is no numbered form.
std::string ReadQrbDimensionConfiguratorsFileLocation(const std::string& prefix) {
    return ReadQrb("DimensionConfigurators" + prefix + "FileLocation");
}
std::string ReadQrbDimensionConfiguratorsStartDate(const std::string& prefix) {
    return ReadQrb("DimensionConfigurators" + prefix + "StartDate");
}
std::string ReadQrbDimensionConfiguratorsEndDate(const std::string& prefix) {
    return ReadQrb("DimensionConfigurators" + prefix + "EndDate");
}
