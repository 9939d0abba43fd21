/*
 * Works out labels, changes and list entries from the settings. A note taken before setup is
 * compared with the settings after it. The ship-from list has a fixed first entry, which is also
 * the fallback selection.
 */
#include "setup/SetupAfterActions.h"

#include "foundation/CSettings.h"
#include "setup/SetupText.h"

std::string PostageModeLabel(const CSettings& settings) {
    // Demo mode wins when both are on; neither gives an empty label.
    if (settings.IsDemoMode()) return "Demo Mode";
    if (settings.IsTestMode()) return "Test Mode";
    return std::string();
}

GeneralSetupNote NoteGeneralSetup(const CSettings& settings) {
    GeneralSetupNote note;
    note.originZip = settings.GetOriginZip();
    note.validateAddress = settings.GetValidateAddress();
    note.ignoreAddressResults = settings.GetIgnoreAddressResults();
    note.consolidator = settings.IsConsolidatorEnabled();
    return note;
}

GeneralSetupChanges CompareGeneralSetup(const GeneralSetupNote& before, const CSettings& after) {
    GeneralSetupChanges changes;
    changes.originZip = before.originZip != after.GetOriginZip();
    changes.addressChecks = before.validateAddress != after.GetValidateAddress() ||
                            before.ignoreAddressResults != after.GetIgnoreAddressResults();
    changes.consolidator = before.consolidator != after.IsConsolidatorEnabled();
    return changes;
}

std::vector<std::string> ShipFromEntries(const CSettings& settings, const std::string& ownReturnEntry) {
    std::vector<std::string> entries{kUseLabelLayoutAddress};
    const int count = settings.GetShipFromCount();
    // Ids count from 1: with two of them, the list holds the fixed entry at 0 and the ids at 1 and
    // 2.
    for (int n = 1; n <= count; ++n) entries.push_back(settings.GetShipFromId(n));
    if (!ownReturnEntry.empty()) entries.push_back(ownReturnEntry);
    return entries;
}

int ShipFromSelection(const std::vector<std::string>& entries, const std::string& noted) {
    // Exact and case-sensitive; the first of equal entries wins, and no match gives 0.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == noted) return static_cast<int>(i);
    return 0;
}
