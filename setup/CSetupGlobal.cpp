/*
 * Supplies the international half of a dialog whose shared behavior lives in ClassRulesSetup. The
 * constructor passes up the layout fields, the rules switch and the international class names. The
 * overrides then connect each class name to the CGlobalRules object given by the caller, which is
 * used for counting, editing and saving alike.
 */
#include "setup/CSetupGlobal.h"

#include "foundation/CSettings.h"
#include "rating/CGlobalRules.h"
#include "resources/SetupDialogIds.h"
#include "setup/RuleListDialog.h"

namespace {

using S = CSettings;

// The medium-box row is kept under "Global Priority - Large" and the
// envelope row under "Global Priority - Small".
const SettingsField kFields[] = {
    CheckField(IDC_CLASSES_ENABLE_RULES, &S::GetEnableGlobalRules, &S::SetEnableGlobalRules),
    LayoutField(IDC_INTL_PRIORITY, IDC_INTL_PRIORITY_BROWSE, &S::GetLayoutGlobalPriorityVar,
                &S::SetLayoutGlobalPriorityVar),
    LayoutField(IDC_INTL_LARGE_BOX, IDC_INTL_LARGE_BOX_BROWSE, &S::GetLayoutGlobalPriorityLargeBox,
                &S::SetLayoutGlobalPriorityLargeBox),
    LayoutField(IDC_INTL_SMALL_BOX, IDC_INTL_SMALL_BOX_BROWSE, &S::GetLayoutGlobalPrioritySmallBox,
                &S::SetLayoutGlobalPrioritySmallBox),
    LayoutField(IDC_INTL_MEDIUM_BOX, IDC_INTL_MEDIUM_BOX_BROWSE, &S::GetLayoutGlobalPriorityLarge,
                &S::SetLayoutGlobalPriorityLarge),
    LayoutField(IDC_INTL_ENVELOPE, IDC_INTL_ENVELOPE_BROWSE, &S::GetLayoutGlobalPrioritySmall,
                &S::SetLayoutGlobalPrioritySmall),
    LayoutField(IDC_INTL_EXPRESS, IDC_INTL_EXPRESS_BROWSE, &S::GetLayoutGlobalPriorityMailExpress,
                &S::SetLayoutGlobalPriorityMailExpress),
    LayoutField(IDC_INTL_EXPRESS_ENV, IDC_INTL_EXPRESS_ENV_BROWSE, &S::GetLayoutGlobalPriorityMailExpressEnvelope,
                &S::SetLayoutGlobalPriorityMailExpressEnvelope),
    LayoutField(IDC_INTL_FIRST_CLASS, IDC_INTL_FIRST_CLASS_BROWSE, &S::GetLayoutGlobalFirstClass,
                &S::SetLayoutGlobalFirstClass),
};

}  // namespace

// The table is static, so the base may keep its pointer. The rules object is borrowed and must
// stay alive as long as the dialog.
CSetupGlobal::CSetupGlobal(CSettings* settings, CGlobalRules* rules, HWND parent)
    : ClassRulesSetup(IDD_SETUP_GLOBAL, settings, parent, "Setup International", kFields, std::size(kFields),
                      GlobalRuleClasses()),
      m_rules(rules) {}

int CSetupGlobal::RuleCount(const std::string& className) const { return m_rules->GetCount(className); }

// Hands the editor the same rules object that RuleCount reads and SaveRules saves, with this
// dialog as its parent. Any result but IDOK is reported as false.
bool CSetupGlobal::EditRules(const std::string& className) {
    CSetupGlobalRules editor(className, m_rules, Handle());
    return editor.DoModal() == IDOK;
}

// Passes on whether the save worked, so the caller can tell a failure from success.
bool CSetupGlobal::SaveRules() { return m_rules->Save(); }
