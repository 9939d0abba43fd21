/*
 * Checks that exactly one message box was caught and that it names what is needed to enter the
 * order by hand.
 */
#include "tests/integration_support/RepairBox.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace dbtest {

std::string CheckedRepairBox(const MessageCatcher& messages, const std::string& reference,
                             const std::string& tracking, const std::string& postage) {
    EXPECT_EQ(1u, messages.messages.size()) << messages.All();
    // EXPECT does not end the function, so this return keeps the access to the first box within
    // range.
    if (messages.messages.size() != 1) return std::string();
    const ShownMessage& box = messages.messages[0];
    EXPECT_EQ("Post Back Error", box.caption);
    // The mask leaves out the button flags and compares the icon alone.
    EXPECT_EQ(static_cast<unsigned>(MB_ICONERROR), box.type & MB_ICONMASK);
    for (const std::string& part : {std::string("The label was printed"), "Order number: " + reference,
                                    "Tracking number: " + tracking, "Postage: " + postage})
        EXPECT_NE(std::string::npos, box.text.find(part)) << part << ": " << box.text;
    return box.text;
}

}  // namespace dbtest
