#pragma once
// What the main dialog's handlers compare and rebuild after a setup dialog
// closes, kept apart from its window code.
#include <string>
#include <vector>

class CSettings;

// "Test Mode", "Demo Mode", or empty in live mode: the postage-mode label.
std::string PostageModeLabel(const CSettings& settings);

// Noted before "Setup General" opens, compared after its OK.
struct GeneralSetupNote {
    std::string originZip;
    int validateAddress = 0;
    int ignoreAddressResults = 0;
    int consolidator = 0;
};
struct GeneralSetupChanges {
    bool originZip = false;      // forget the last rating's postal code and re-rate
    bool addressChecks = false;  // show the address status again, re-apply the class
    bool consolidator = false;   // rebuild the menu item, then re-rate
};
GeneralSetupNote NoteGeneralSetup(const CSettings& settings);
GeneralSetupChanges CompareGeneralSetup(const GeneralSetupNote& before, const CSettings& after);

// The ship-from combo after "Setup Ship From": "Use label layout address",
// every id in the file's order, then `ownReturnEntry` when the shipment
// brought its own return address (empty: none).
std::vector<std::string> ShipFromEntries(const CSettings& settings, const std::string& ownReturnEntry);
// The entry whose text equals the noted one exactly, else 0.
int ShipFromSelection(const std::vector<std::string>& entries, const std::string& noted);
