// The main of every test program that has none of its own.
#include "tests/main/RunAllTests.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return testsupport::RunAllTestsReportingSkips();
}
