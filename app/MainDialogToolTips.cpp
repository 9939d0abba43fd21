/*
 * Finds the tip for a control or command id, first in a fixed table and then by the state of the
 * screen.
 */
#include "app/MainDialogToolTips.h"

#include "resources/MainDialogIds.h"

namespace {

struct FixedTip {
    int id;
    const char* text;
};

// Shared by the check box and its hint, so both show the same words.
const char kLargePackageTip[] =
    "If selected, dimensions will be required to accurately rate your label.\n"
    "You must select this option for packages that are larger than 1 cubic foot.";

const FixedTip kFixedTips[] = {
    {ID_TOOLS_CLEAR_ADDRESS, "Clear address"},
    {ID_TOOLS_EDIT_ADDRESS, "Edit address"},
    {ID_TOOLS_SET_DATE, "Set date"},
    {ID_POSTAGE_BUY, "Buy postage"},
    {ID_TOOLS_CUSTOMS, "Customs information"},
    {IDC_LARGE_PACKAGE, kLargePackageTip},
    {IDC_LARGE_PACKAGE_HINT, kLargePackageTip},
};

}  // namespace

std::string MainDialogToolTip(int id, const MainDialogTipState& state) {
    for (const FixedTip& tip : kFixedTips)
        if (tip.id == id) return tip.text;
    // Explains a greyed button only when missing dimensions of a large package can be the cause;
    // otherwise the tip stays empty.
    if (id == IDC_PROCESS_SHIPMENT && !state.processShipmentEnabled && state.largePackage && state.anyDimensionZero)
        return "You must enter dimensions for large packages.";
    return std::string();
}
