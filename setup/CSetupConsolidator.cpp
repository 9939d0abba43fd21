/*
 * Ties each layout box on the dialog to its getter and setter in CSettings by way of one table.
 * The constructor hands that table to SettingsDialog, and Save goes straight back to the same base
 * class, so there are no loading or storing steps here. A change to what the dialog covers is
 * therefore a change to the table, together with the matching controls in the dialog template.
 */
#include "setup/CSetupConsolidator.h"

#include "foundation/CSettings.h"
#include "resources/SetupDialogIds.h"

namespace {

using S = CSettings;

// Each row joins a layout box, its Browse button, and the getter and setter of one setting. The
// four must belong together: a row with another layout's setter would show one setting and save
// over a different one. Some names are close, such as GetLayoutDhlBpmGround and
// GetLayoutDhlCatalogBpmGround.
const SettingsField kFields[] = {
    LayoutField(IDC_CONS_BPM_GROUND, IDC_CONS_BPM_GROUND_BROWSE, &S::GetLayoutDhlBpmGround, &S::SetLayoutDhlBpmGround),
    LayoutField(IDC_CONS_BPM_EXPEDITED, IDC_CONS_BPM_EXPEDITED_BROWSE, &S::GetLayoutDhlBpmExpedited,
                &S::SetLayoutDhlBpmExpedited),
    LayoutField(IDC_CONS_CATALOG_GROUND, IDC_CONS_CATALOG_GROUND_BROWSE, &S::GetLayoutDhlCatalogBpmGround,
                &S::SetLayoutDhlCatalogBpmGround),
    LayoutField(IDC_CONS_CATALOG_EXPEDITED, IDC_CONS_CATALOG_EXPEDITED_BROWSE, &S::GetLayoutDhlCatalogBpmExpedited,
                &S::SetLayoutDhlCatalogBpmExpedited),
    LayoutField(IDC_CONS_MARKETING_GROUND, IDC_CONS_MARKETING_GROUND_BROWSE, &S::GetLayoutDhlMarketingParcelGround,
                &S::SetLayoutDhlMarketingParcelGround),
    LayoutField(IDC_CONS_MARKETING_EXPEDITED, IDC_CONS_MARKETING_EXPEDITED_BROWSE,
                &S::GetLayoutDhlMarketingParcelExpedited, &S::SetLayoutDhlMarketingParcelExpedited),
    LayoutField(IDC_CONS_MEDIA, IDC_CONS_MEDIA_BROWSE, &S::GetLayoutDhlMediaMail, &S::SetLayoutDhlMediaMail),
    LayoutField(IDC_CONS_PARCELS_GROUND, IDC_CONS_PARCELS_GROUND_BROWSE, &S::GetLayoutDhlParcelsGround,
                &S::SetLayoutDhlParcelsGround),
    LayoutField(IDC_CONS_PARCELS_EXPEDITED, IDC_CONS_PARCELS_EXPEDITED_BROWSE, &S::GetLayoutDhlParcelsExpedited,
                &S::SetLayoutDhlParcelsExpedited),
    LayoutField(IDC_CONS_PLUS_GROUND, IDC_CONS_PLUS_GROUND_BROWSE, &S::GetLayoutDhlParcelPlusGround,
                &S::SetLayoutDhlParcelPlusGround),
    LayoutField(IDC_CONS_PLUS_EXPEDITED, IDC_CONS_PLUS_EXPEDITED_BROWSE, &S::GetLayoutDhlParcelPlusExpedited,
                &S::SetLayoutDhlParcelPlusExpedited),
    LayoutField(IDC_CONS_PRIORITY, IDC_CONS_PRIORITY_BROWSE, &S::GetLayoutDhlPriority, &S::SetLayoutDhlPriority),
    LayoutField(IDC_CONS_FC_PRODUCT, IDC_CONS_FC_PRODUCT_BROWSE, &S::GetLayoutDhlFirstClassProduct,
                &S::SetLayoutDhlFirstClassProduct),
    LayoutField(IDC_CONS_FC_PARCELS, IDC_CONS_FC_PARCELS_BROWSE, &S::GetLayoutDhlFirstClassParcels,
                &S::SetLayoutDhlFirstClassParcels),
    LayoutField(IDC_CONS_INTL_AIRMAIL, IDC_CONS_INTL_AIRMAIL_BROWSE, &S::GetLayoutConsolidatedIntlPriorityAirmail,
                &S::SetLayoutConsolidatedIntlPriorityAirmail),
    LayoutField(IDC_CONS_INTL_SURFACE, IDC_CONS_INTL_SURFACE_BROWSE, &S::GetLayoutConsolidatedIntlSurfaceAirLift,
                &S::SetLayoutConsolidatedIntlSurfaceAirLift),
    LayoutField(IDC_CONS_INTL_CN22, IDC_CONS_INTL_CN22_BROWSE, &S::GetLayoutConsolidatedIntlCN22,
                &S::SetLayoutConsolidatedIntlCN22),
    LayoutField(IDC_CONS_PARCEL_SELECT, IDC_CONS_PARCEL_SELECT_BROWSE, &S::GetLayoutConsolidatedParcelSelect,
                &S::SetLayoutConsolidatedParcelSelect),
};

}  // namespace

// The base gets a pointer and a count. kFields has static storage, so the pointer stays valid for
// the dialog's whole life, and std::size follows the table when a row is added.
CSetupConsolidator::CSetupConsolidator(CSettings* settings, HWND parent)
    : SettingsDialog(IDD_SETUP_CONSOLIDATOR, settings, parent, "Setup Consolidator", kFields, std::size(kFields)) {}

// The qualified call matters: a plain OnOK() would land in this class's override, which calls
// OnSave again without end.
void CSetupConsolidator::OnSave() { SettingsDialog::OnOK(); }
