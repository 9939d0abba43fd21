/*
 * Lists the setup dialogs reachable from the main window as one constant table and looks an entry
 * up by the command that was chosen. An entry may be reached by a menu command, a link command or
 * both, so one search covers both columns.
 */
#include "setup/SetupEntries.h"

#include "resources/MainDialogIds.h"

#include <iterator>

// The const array gets external linkage from the extern declaration in the header, so that include
// has to stay.
const SetupEntry kSetupEntries[] = {
    {"CSetupGeneral", ID_SETUP_GENERAL, 0, "Setup General", true, SetupAfter::AfterOk},
    {"CSetupWeight", ID_SETUP_WEIGHT, IDC_WEIGHT_LABEL, "Setup Weight", true, SetupAfter::AfterOk},
    {"CSetupRating", ID_SETUP_RATING, 0, "Setup Rating", true, SetupAfter::AfterOk},
    {"CSetupIntegration", ID_SETUP_INTEGRATION, 0, "Setup Integration", true, SetupAfter::Always},
    {"CSetupDomestic", ID_SETUP_DOMESTIC, 0, "Setup Domestic", true, SetupAfter::Always},
    {"CSetupGlobal", ID_SETUP_INTERNATIONAL, 0, "Setup International", true, SetupAfter::Always},
    {"CSetupConsolidator", ID_SETUP_CONSOLIDATOR, 0, "Setup Consolidator", true, SetupAfter::Always},
    {"CSetupShipFrom", ID_SETUP_SHIP_FROM, IDC_SHIP_FROM_LINK, "Setup Ship From", true, SetupAfter::Always},
    {"CSetupPackageTypes", 0, IDC_DIMS_LABEL, nullptr, true, SetupAfter::AfterOk},
    {"CSetupInsuranceDlg", 0, IDC_INSURANCE_LABEL, nullptr, false, SetupAfter::AfterOk},
    // CSelectGlobalMailClasses instead for an international ship-to address.
    {"CSelectDomesticMailClasses", 0, IDC_MAIL_CLASS_LINK, nullptr, false, SetupAfter::AfterOk},
    {"CSelectSpecialServicesDlg", 0, IDC_SERVICES_LABEL, nullptr, false, SetupAfter::AfterOk},
};
// Counted here because the header declares the array without a bound, which std::size cannot
// measure.
const size_t kSetupEntryCount = std::size(kSetupEntries);

// Zero marks an absent command in the table. Without this test, command 0 would match the first
// row, CSetupGeneral, through its linkCommand of 0.
const SetupEntry* FindSetupEntry(int command) {
    if (command == 0) return nullptr;
    for (const SetupEntry& entry : kSetupEntries)
        if (entry.menuCommand == command || entry.linkCommand == command) return &entry;
    return nullptr;
}
