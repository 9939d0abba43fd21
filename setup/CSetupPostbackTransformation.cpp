/*
 * Sets up the translation dialog for the post-back, with the mail class as key and the database
 * text as value, the reverse of the lookup's direction. Loading and storing go through callbacks
 * on the caller's CPostBack, which must outlive the dialog.
 */
#include "setup/CSetupPostbackTransformation.h"

#include "integration/CPostBack.h"
#include "resources/IntegrationSetupDialogIds.h"
#include "setup/TranslationTargets.h"

CSetupPostbackTransformation::CSetupPostbackTransformation(CPostBack* postBack, HWND parent)
    : TranslationDialog({IDD_POSTBACK_TRANSLATION, "Mail Class", "Database Value", 180, false,
                         "You must provide a translation value.", IDC_TRANSLATION_TARGET, &TranslationMailClasses()},
                        [postBack](std::vector<std::string>& keys, std::vector<std::string>& values) {
                            postBack->GetTransformMailClass(keys, values);
                        },
                        [postBack](const std::vector<std::string>& keys, const std::vector<std::string>& values) {
                            return postBack->SetTransformMailClass(keys, values);
                        },
                        parent) {}

// The qualified call is needed: a plain OnOK() would reach the override, which calls OnSave again
// without end.
void CSetupPostbackTransformation::OnSave() { TranslationDialog::OnOK(); }
