/*
 * Supplies the domestic half of a dialog whose shared behavior lives in ClassRulesSetup. The
 * constructor passes up the field table and the list of class names, and the three overrides
 * answer for the rules behind those names. Counting, editing and saving all go to the one
 * CDomesticRules object the caller passed in.
 */
#include "setup/CSetupDomestic.h"

#include "foundation/CSettings.h"
#include "rating/CDomesticRules.h"
#include "resources/SetupDialogIds.h"
#include "setup/RuleListDialog.h"

namespace {

using S = CSettings;

// The first row is the rules switch, under the same control id as in the international dialog; the
// others each pair a layout box and Browse button with one setting.
const SettingsField kFields[] = {
    CheckField(IDC_CLASSES_ENABLE_RULES, &S::GetEnableDomesticRules, &S::SetEnableDomesticRules),
    LayoutField(IDC_DOM_EXPRESS, IDC_DOM_EXPRESS_BROWSE, &S::GetLayoutPriorityMailExpress,
                &S::SetLayoutPriorityMailExpress),
    LayoutField(IDC_DOM_PRIORITY, IDC_DOM_PRIORITY_BROWSE, &S::GetLayoutPriorityMail, &S::SetLayoutPriorityMail),
    LayoutField(IDC_DOM_FC_LETTER, IDC_DOM_FC_LETTER_BROWSE, &S::GetLayoutFirstClassLetter,
                &S::SetLayoutFirstClassLetter),
    LayoutField(IDC_DOM_FC_FLATS, IDC_DOM_FC_FLATS_BROWSE, &S::GetLayoutFirstClassFlats, &S::SetLayoutFirstClassFlats),
    LayoutField(IDC_DOM_FC_PARCEL, IDC_DOM_FC_PARCEL_BROWSE, &S::GetLayoutFirstClassParcel,
                &S::SetLayoutFirstClassParcel),
    LayoutField(IDC_DOM_RETAIL_GROUND, IDC_DOM_RETAIL_GROUND_BROWSE, &S::GetLayoutRetailGround,
                &S::SetLayoutRetailGround),
    LayoutField(IDC_DOM_PARCEL_SELECT, IDC_DOM_PARCEL_SELECT_BROWSE, &S::GetLayoutParcelSelect,
                &S::SetLayoutParcelSelect),
    LayoutField(IDC_DOM_MEDIA, IDC_DOM_MEDIA_BROWSE, &S::GetLayoutMediaMail, &S::SetLayoutMediaMail),
    LayoutField(IDC_DOM_LIBRARY, IDC_DOM_LIBRARY_BROWSE, &S::GetLayoutLibraryMail, &S::SetLayoutLibraryMail),
    LayoutField(IDC_DOM_APOFPO, IDC_DOM_APOFPO_BROWSE, &S::GetLayoutAPOFPO, &S::SetLayoutAPOFPO),
};

}  // namespace

// m_rules is set only after the base constructor has finished, so the overrides below can't serve
// it during construction. The pointer is borrowed: the rules must outlive the dialog.
CSetupDomestic::CSetupDomestic(CSettings* settings, CDomesticRules* rules, HWND parent)
    : ClassRulesSetup(IDD_SETUP_DOMESTIC, settings, parent, "Setup Domestic", kFields, std::size(kFields),
                      DomesticRuleClasses()),
      m_rules(rules) {}

int CSetupDomestic::RuleCount(const std::string& className) const { return m_rules->GetCount(className); }

// Runs the editor modal on this dialog and answers true only when it was closed with OK.
bool CSetupDomestic::EditRules(const std::string& className) {
    CSetupDomesticRules editor(className, m_rules, Handle());
    return editor.DoModal() == IDOK;
}

bool CSetupDomestic::SaveRules() { return m_rules->Save(); }
