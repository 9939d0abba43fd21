#pragma once
// Loading and binding of the rate engine ratekit.dll (and zonekit.dll), the
// copy of Zarvel's run-time libraries, the hand-over of the engine's data
// files and the registration of contract, dimensional and "*.rate" files.
#include <string>

enum { RATE_ENGINE_BOUND = 1, RATE_ENGINE_NOT_BOUND = 2 };

// Every entry of RateEngineBindings set to null (the module handles stay).
void ResetRateEngineBindings();

// Loads the engine at `path` (a full path) and zonekit from the program
// folder, binds and checks the entries. 1 bound, 2 not bound. Sets
// *useLocalCopy to 1 (never clears it) when the engine lacks both
// international entries. wrapperMode 1 binds only what the wrapper route needs.
int LoadRateEngine(const std::string& path, int* useLocalCopy, int wrapperMode);

// Copies the engines' run-time libraries from Zarvel's folder into the
// program folder.
void CopyZarvelDependencies();

// Hands "Country.dat", the alias file and "intlzone.dat" of `dataFolder`
// (ending in "\") to ratekit. 1 loaded, 0 failed (a message was shown).
int LoadRateEngineCountryFiles(const std::string& dataFolder);

void RegisterContractRates();
void RegisterDimensionalConfiguration();
void RegisterAllRateFiles();

// Releases ratekit and zonekit and nulls every entry.
void UnloadRateEngine();

// Offers the table's _GetZone (null when unbound) to the domestic zone
// decision (OfferZoneLibrary). Every binding and release calls it.
void RebindZoneDecision();
