// Totals, dimensions and the postmark line as the screen shows them.
#include "app/CJUXXVNDlg.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "rating/RateEngineBindings.h"
#include "resources/MainDialogIds.h"

#include <cstdlib>
#include <ctime>

// Formats the dialog's postage total and postmark line and reads item texts back. The total has no
// copy here: the item's own text is the store, written with a leading dollar sign that the getter
// cuts off again.
void CJUXXVNDlg::ShowTotals(double amount, bool threeDecimals) {
    ShowItemText(IDC_POSTAGE_TOTAL, fw::Format(threeDecimals ? "$%0.03f" : "$%0.02f", amount));
}

std::string CJUXXVNDlg::GetPostageTotalText() const {
    std::string text = GetItemText(IDC_POSTAGE_TOTAL);
    // The empty case is returned as it is, because substr(1) on an empty string throws.
    return text.empty() ? text : text.substr(1);
}

bool CJUXXVNDlg::AnyDimensionZero() const {
    for (int id : {IDC_LENGTH, IDC_WIDTH, IDC_HEIGHT})
        if (std::atof(GetItemText(id).c_str()) == 0) return true;
    return false;
}

void CJUXXVNDlg::ShowPostmarkDate() {
    // Whole days of 86400 seconds are added before the conversion to local time.
    std::time_t mailing = fw::CurrentTime() + static_cast<std::time_t>(m_daysAdvance) * 24 * 60 * 60;
    std::tm local = {};
    if (std::tm* converted = std::localtime(&mailing)) local = *converted;
    char line[64] = {};
    std::strftime(line, sizeof line, "Postmark date: %m/%d/%y ", &local);
    ShowItemText(IDC_POSTMARK_DATE, line);
    // The binding may be unset, so it is tested before the call.
    if (RateEngineBindings.SetRateVersion2015) {
        char date[16] = {};
        std::strftime(date, sizeof date, "%m/%d/%Y", &local);
        RateEngineBindings.SetRateVersion2015(date);
    }
}
