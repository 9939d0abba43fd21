#pragma once
// Every test program ends through this: a run in which every test passed but
// some were skipped ends with kSkippedExitCode, which ctest reports as skipped
// (SKIP_RETURN_CODE), not passed.

namespace testsupport {

inline constexpr int kSkippedExitCode = 77;

int RunAllTestsReportingSkips();

}  // namespace testsupport
