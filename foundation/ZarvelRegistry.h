#pragma once
// Readers of the label program's (Zarvel) and the postage meter's (QRB)
// registry values. Every call reads anew, keeps no state and never fails: an
// absent key or value gives a fixed default.
#include <string>

// The branches; the registry compares key paths without regard to case.
constexpr char kTolvaneUserKey[] = "Software\\Tolvane";                            // HKCU, the branch of both
constexpr char kZarvelUserKey[] = "Software\\Tolvane\\Zarvel";                     // HKCU
constexpr char kZarvelMachineKey[] = "SOFTWARE\\Tolvane\\Zarvel";                  // HKLM
constexpr char kZarvelPreferencesKey[] = "Software\\Tolvane\\zarvel\\Preferences";  // HKCU
constexpr char kQrbKey[] = "Software\\Tolvane\\QRB";                               // HKCU, the meter

// Label program.
std::string ReadZarvelDirectory();
bool ReadZarvelVistaCompliant();
std::string ReadZarvelShareMode();
std::string ReadZarvelDataDirectory();
std::string ReadZarvelUserDataDirectory();
std::string ReadZarvelType();
int ReadZarvelAccountLevel();

// Meter.
// "QXDUserName" while the rate wrapper is in use (g_rateWrapperInUse), else "SerialNumber".
std::string ReadQrbAccountNumber();
std::string ReadQrbOriginZIP();
std::string ReadQrbSettings();  // the deciphered address-service pass phrase
std::string ReadQrbLastStatusTime();
std::string ReadQrbDescending();
std::string ReadQrbDaysAdvance();
std::string ReadQrbEMail();
std::string ReadQrbOwner();

bool ReadQrbCubicPricing();
bool ReadQrbCanUseCriticalMail();
bool ReadQrbCanUseParcelSelect();
bool ReadQrbCanUseStandardPost();

int ReadQrbEMFlatDiscount();
int ReadQrbEMIDiscount();
int ReadQrbEMParcelDiscount();
int ReadQrbFCMIDiscount();
int ReadQrbFCParcelDiscount();
int ReadQrbPMFlatDiscount();
int ReadQrbPMIDiscount();
int ReadQrbPMParcelDiscount();
int ReadQrbPSDiscount();
int ReadQrbRRBDiscount();
int ReadQrbSPDiscount();
int ReadQrbDiscount(const std::string& prefix, int defaultValue);
int ReadQrbCriticalMailDiscount();

int ReadQrbPMFlatFreeInsuranceThreshold();
int ReadQrbPMParcelFreeInsuranceThreshold();
int ReadQrbPMRRBFreeInsuranceThreshold();

std::string ReadQrbBlockedEMICountries();
std::string ReadQrbBlockedFCMICountries();
std::string ReadQrbBlockedPMICountries();

// Contract-rate files and their validity dates.
std::string ReadQrbEMFileLocation();
std::string ReadQrbEMStartDate();
std::string ReadQrbEMEndDate();
std::string ReadQrbEMIFileLocation();
std::string ReadQrbEMIStartDate();
std::string ReadQrbEMIEndDate();
std::string ReadQrbFCPSFileLocation();
std::string ReadQrbFCPSStartDate();
std::string ReadQrbFCPSEndDate();
std::string ReadQrbFCPISFileLocation();
std::string ReadQrbFCPISStartDate();
std::string ReadQrbFCPISEndDate();
std::string ReadQrbPMFileLocation();
std::string ReadQrbPMStartDate();
std::string ReadQrbPMEndDate();
std::string ReadQrbPMIFileLocation();
std::string ReadQrbPMIStartDate();
std::string ReadQrbPMIEndDate();

// "<prefix>FileLocation" etc., with the index appended when n > 0.
std::string ReadQrbRateFileLocation(const std::string& prefix, int n);
std::string ReadQrbRateFileStartDate(const std::string& prefix, int n);
std::string ReadQrbRateFileEndDate(const std::string& prefix, int n);

// "DimensionConfigurators<prefix>FileLocation" etc.
std::string ReadQrbDimensionConfiguratorsFileLocation(const std::string& prefix);
std::string ReadQrbDimensionConfiguratorsStartDate(const std::string& prefix);
std::string ReadQrbDimensionConfiguratorsEndDate(const std::string& prefix);
