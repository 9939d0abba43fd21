#pragma once
// The one "Post Back Error" box of a failed post-back: an error icon, the
// label printed, and the order with its tracking number and postage for
// entering them by hand. Checked with gtest; the box's text for the caller's
// own checks ("" when there is not exactly one box).
#include "tests/integration_support/IntegrationSandbox.h"

#include <string>

namespace dbtest {

std::string CheckedRepairBox(const MessageCatcher& messages, const std::string& reference,
                             const std::string& tracking, const std::string& postage);

}  // namespace dbtest
