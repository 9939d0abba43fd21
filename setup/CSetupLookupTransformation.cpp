/*
 * Sets up one translation dialog for two tables of the lookup, chosen by mode. The form gives the
 * captions and the target list, and two callbacks load and store the pairs as parallel key and
 * value lists.
 */
#include "setup/CSetupLookupTransformation.h"

#include "integration/CLookup.h"
#include "resources/IntegrationSetupDialogIds.h"
#include "setup/TranslationTargets.h"

namespace {

TranslationDialog::Form LookupForm(int mode) {
    // Mode 1 means mail class and every other value tracking type; the load and store callbacks
    // split the same way, so captions and data agree.
    const bool mailClass = mode == 1;
    return {IDD_LOOKUP_TRANSLATION,
            "Database Value",
            mailClass ? "Mail Class" : "Tracking Type",
            200,
            true,
            "You must provide a value.",
            IDC_TRANSLATION_VALUE,
            mailClass ? &TranslationMailClasses() : &TranslationTrackingTypes()};
}

}  // namespace

CSetupLookupTransformation::CSetupLookupTransformation(CLookup* lookup, int mode, HWND parent)
    : TranslationDialog(
          LookupForm(mode),
          [lookup, mode](std::vector<std::string>& keys, std::vector<std::string>& values) {
              // The callbacks hold the bare pointer, so the CLookup must outlive the dialog.
              if (mode == 1)
                  lookup->GetTransformMailClass(keys, values);
              else
                  lookup->GetTransformTrackingType(keys, values);
          },
          [lookup, mode](const std::vector<std::string>& keys, const std::vector<std::string>& values) {
              return mode == 1 ? lookup->SetTransformMailClass(keys, values)
                               : lookup->SetTransformTrackingType(keys, values);
          },
          parent) {}
