#pragma once
// The wait for the label program's output file before a database post-back,
// and the operator's notice when it never came: a post-back is never
// dropped silently.
#include <functional>
#include <string>

// Up to timeoutSeconds x 10 rounds of 100 ms: the first whole text of the
// file that loads as XML. False when none came in time (or the time-out is 0).
bool WaitForPostBackOutput(const std::string& path, int timeoutSeconds, std::string& text,
                           const std::function<void(unsigned)>& sleep = nullptr);

// Tells the operator, in a "Post Back Error" box, that nothing was posted
// back for the order because the output file did not come.
void ReportMissingPostBackOutput(const std::string& reference, int timeoutSeconds);
