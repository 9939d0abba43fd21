/*
 * Reads a row through a buffer on the stack, which cuts names at 255 characters, and copies the
 * text out before returning.
 */
#include "app/ServiceRowRead.h"

NamedServiceRow ReadNamedServiceRow(const fw::ListView& services, int row, UINT stateMask) {
    char name[256] = "";
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    item.iItem = row;
    item.stateMask = stateMask;
    item.pszText = name;
    item.cchTextMax = sizeof name;
    services.Send(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    // The control may redirect pszText to its own text, so the pointer is read back.
    NamedServiceRow read{item.pszText ? item.pszText : "", item};
    read.item.pszText = nullptr;  // the buffer ends here
    return read;
}
