/*
 * Shows five stored field keys as selections in five lists and turns the selections back into keys
 * on Save. The subclass supplies the record through LoadRecord and SaveRecord, while the list ids
 * given to the constructor fix which list belongs to which key.
 */
#include "setup/CarrierReferenceDialog.h"

#include "connectors/WorkerEventNames.h"
#include "foundation/CSettings.h"
#include "framework/ComboBox.h"
#include "setup/NamedEvent.h"
#include "setup/OrderFieldNames.h"
#include "setup/SetupMessages.h"

CarrierReferenceDialog::CarrierReferenceDialog(int templateId, CSettings* settings, HWND parent,
                                               const std::array<int, 5>& listIds)
    : Dialog(templateId, parent), m_settings(settings), m_listIds(listIds) {}

void CarrierReferenceDialog::FillOrderFields(int listId) const {
    fw::ComboBox list(GetItem(listId));
    list.ResetContent();
    for (const std::string& item : OrderFieldItems()) list.AddString(item);
}

bool CarrierReferenceDialog::OnInitDialog() {
    // The lists must hold their items before the stored keys can be searched for in them.
    for (int id : m_listIds) FillOrderFields(id);
    const Keys keys = LoadRecord();
    for (size_t i = 0; i < keys.size(); ++i) {
        fw::ComboBox list(GetItem(m_listIds[i]));
        // The list's own search from the top: the first item that begins with
        // the shown text, without regard to case; none leaves no selection.
        if (keys[i].empty())
            list.SetCurSel(0);
        else if (list.SelectString(OrderFieldKeyToDisplay(keys[i])) == CB_ERR)
            list.SetCurSel(-1);
    }
    ShowMore();
    return true;
}

void CarrierReferenceDialog::OnSave() {
    Keys keys;
    // Position i means the same key here as in LoadRecord, so the order of the list ids matters.
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = OrderFieldDisplayToKey(GetItemText(m_listIds[i]));
    if (!SaveRecord(keys)) {
        ::TellNotSaved(Handle(), GetText(), m_settings->GetIniPath());
        return;
    }
    // Signalled only after a successful write, so that the connector's reload finds the new
    // section.
    SignalNamedEvent(kConnectorEventName);
    EndDialog(IDOK);
}
