// main of the FedEx connector tests: on a virtual desktop of their own (see
// standins/carrierkit/OwnDesktop.h), with OLE on the test thread, as the
// connector thread has it.
#include "standins/carrierkit/OwnDesktop.h"
#include "tests/main/RunAllTests.h"

#include <gtest/gtest.h>
#include <ole2.h>

int main(int argc, char** argv) {
    const int outer = carrierkit::RunOnOwnDesktop(argc, argv);
    if (outer >= 0) return outer;
    OleInitialize(nullptr);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = testsupport::RunAllTestsReportingSkips();
    OleUninitialize();
    return result;
}
