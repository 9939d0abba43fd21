// main of the connector test programs that show windows: the tests run on a
// virtual desktop of their own (see standins/carrierkit/OwnDesktop.h).
#include "tests/main/RunAllTests.h"
#include "standins/carrierkit/OwnDesktop.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const int outer = carrierkit::RunOnOwnDesktop(argc, argv);
    if (outer >= 0) return outer;
    ::testing::InitGoogleTest(&argc, argv);
    return testsupport::RunAllTestsReportingSkips();
}
