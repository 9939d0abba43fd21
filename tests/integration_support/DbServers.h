#pragma once
// The test's database servers driven from the Windows side through
// tools/db-servers.sh (named by QS_DB_SERVERS, its folder by QS_DB_ENV):
// freeze and thaw a server, lock a table from a second session, and so on.
#include <string>
#include <vector>

namespace dbtest {

// Runs `db-servers.sh <command> <the test's folder> <args...>` and waits for
// it; its exit status, or -1 when it could not be run or did not end in time.
int DbServers(const std::string& command, const std::vector<std::string>& args = {});

// Milliseconds since `start` (GetTickCount).
unsigned long Since(unsigned long start);

}  // namespace dbtest
