#include "framework/Tab.h"

namespace fw {

std::string Tab::GetItemText(int index) const {
    char buffer[256] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    if (!Send(TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item))) return std::string();
    return item.pszText ? std::string(item.pszText) : std::string();
}

}  // namespace fw
