/*
 * Replaces the framework's result only when it is zero, so a failure outranks any skipped tests.
 */
#include "tests/main/RunAllTests.h"

#include <gtest/gtest.h>

namespace testsupport {

int RunAllTestsReportingSkips() {
    const int result = RUN_ALL_TESTS();
    const bool skipped = ::testing::UnitTest::GetInstance()->skipped_test_count() > 0;
    return result == 0 && skipped ? kSkippedExitCode : result;
}

}  // namespace testsupport
