#include "setup/SetupEntries.h"

#include <iterator>

const SetupEntry kSetupEntries[] = {
    {"CSetupGeneral", 32778, 0, "Setup General", true, SetupAfter::AfterOk},
    {"CSetupWeight", 32779, 1099, "Setup Weight", true, SetupAfter::AfterOk},
    {"CSetupRating", 32780, 0, "Setup Rating", true, SetupAfter::AfterOk},
    {"CSetupIntegration", 32781, 0, "Setup Integration", true, SetupAfter::Always},
    {"CSetupDomestic", 32782, 0, "Setup Domestic", true, SetupAfter::Always},
    {"CSetupGlobal", 32783, 0, "Setup International", true, SetupAfter::Always},
    {"CSetupConsolidator", kConsolidatorMenuCommand, 0, "Setup Consolidator", true, SetupAfter::Always},
    {"CSetupShipFrom", 32797, 303, "Setup Ship From", true, SetupAfter::Always},
    {"CSetupPackageTypes", 0, 1150, nullptr, true, SetupAfter::AfterOk},
    {"CSetupInsuranceDlg", 0, 1039, nullptr, false, SetupAfter::Nothing},
    // CSelectGlobalMailClasses instead for an international ship-to address.
    {"CSelectDomesticMailClasses", 0, 101, nullptr, false, SetupAfter::AfterOk},
    {"CSelectSpecialServicesDlg", 0, 1016, nullptr, false, SetupAfter::AfterOk},
};
const size_t kSetupEntryCount = std::size(kSetupEntries);

const SetupEntry* FindSetupEntry(int command) {
    if (command == 0) return nullptr;
    for (const SetupEntry& entry : kSetupEntries)
        if (entry.menuCommand == command || entry.linkCommand == command) return &entry;
    return nullptr;
}
