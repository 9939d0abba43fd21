/*
 * Describes the rating dialog as a table that ties each control to a getter, a setter and a list
 * of choices. The constructor hands the table to SettingsDialog, so a further setting needs a row
 * here and no new method.
 */
#include "setup/CSetupRating.h"

#include "foundation/CSettings.h"
#include "resources/SetupDialogIds.h"
#include "setup/CSetupInsuranceDlg.h"
#include "setup/SetupLists.h"
#include "setup/SetupText.h"

namespace {

// The table has static storage, so the pointer given to the base class stays valid. Only the
// restricted delivery row adds a pair of functions to convert between stored and shown values.
const SettingsField kFields[] = {
    ChoiceField(IDC_RATING_DOMESTIC, &CSettings::GetDefaultDomesticService, &CSettings::SetDefaultDomesticService,
                DomesticServiceChoices),
    ChoiceField(IDC_RATING_GLOBAL, &CSettings::GetDefaultGlobalService, &CSettings::SetDefaultGlobalService,
                GlobalServiceChoices),
    ChoiceField(IDC_RATING_OPTION, &CSettings::GetDefaultOption, &CSettings::SetDefaultOption, ServiceOptionChoices),
    InsuranceTypeField(IDC_RATING_INSURANCE),
    ChoiceField(IDC_RATING_RESTRICTED, &CSettings::GetRestrictedDelivery, &CSettings::SetRestrictedDelivery,
                RubberStampChoices, RubberStampShown, RubberStampStored),
};

}  // namespace

CSetupRating::CSetupRating(CSettings* settings, HWND parent)
    : SettingsDialog(IDD_SETUP_RATING, settings, parent, "Setup Rating", kFields, std::size(kFields)) {}
