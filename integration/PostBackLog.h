#pragma once
// "postback.log" in the program's log folder: every post-back attempt is
// appended, so a failed one can be entered by hand from it later. One entry:
// the local time and the order, the statement with its values (or the mapped
// values when no statement was made), and the result.
#include <string>
#include <utility>
#include <vector>

using ColumnValues = std::vector<std::pair<std::string, std::string>>;  // column, value

std::string PostBackLogPath();
// A log that cannot be written does not stop the post-back.
void AppendPostBackLog(const std::string& reference, const std::string& statement, const ColumnValues& values,
                       const std::string& result);
