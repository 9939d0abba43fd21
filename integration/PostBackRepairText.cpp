#include "integration/PostBackRepairText.h"

namespace postback {
namespace {

// The whole output file as a value, say: the box shows its start, the log all of it.
const size_t kShownLength = 120;

std::string Shown(const std::string& value) {
    return value.size() <= kShownLength ? value : value.substr(0, kShownLength) + "...";
}

}  // namespace

std::string RepairText(const std::string& reason, const Repair& repair, const std::string& logPath) {
    std::string text = reason + "\n\n";
    text += repair.outcomeUnknown
                ? "The label was printed. It is not known whether the row was stored: look in the table for the "
                  "order's row before entering the result by hand."
                : "The label was printed, but its result is not in the database: enter it by hand.";
    // The print resets the screen after this box: said here so that nobody prints the label again.
    text += " When this box closes the screen is cleared for the next shipment, so the label is not printed again.";
    if (!repair.reference.empty()) text += "\n\nOrder number: " + repair.reference;
    else text += "\n\nOrder number: (none in the label program's output)";
    if (!repair.tracking.empty()) text += "\nTracking number: " + repair.tracking;
    if (!repair.postage.empty()) text += "\nPostage: " + repair.postage;
    if (!repair.values.empty()) {
        text += "\n\nValues for the table:";
        for (const auto& value : repair.values) text += "\n" + value.first + ": " + Shown(value.second);
    }
    if (!logPath.empty()) text += "\n\nThe post-back log keeps them: " + logPath;
    return text;
}

}  // namespace postback
