#pragma once
// The text of a failed post-back's box: why it failed, then what the
// operator needs to enter the printed label's result by hand.
#include "integration/PostBackLog.h"

#include <string>

namespace postback {

struct Repair {
    std::string reference;          // the order number
    std::string tracking, postage;  // from the label program's output
    ColumnValues values;            // every mapped column with its value
    bool outcomeUnknown = false;    // the database may have stored it after all
};

std::string RepairText(const std::string& reason, const Repair& repair, const std::string& logPath);

}  // namespace postback
