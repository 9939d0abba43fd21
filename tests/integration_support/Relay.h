#pragma once
// A relay in front of the test's MariaDB server (tools/mariadb-relay.py,
// driven through tools/db-servers.sh) that misbehaves on command, for the
// program's answers to network faults. Modes: "pass", "hang",
// "drop-greeting", "drop-greeting-then-hang", "pass-then-hang",
// "lose-commit-answer", "hang-commit", "refuse:STMT1|STMT2" (see the script).
#include <string>

namespace dbtest {

class Relay {
public:
    Relay() = default;
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    // Starts it in `mode` (a relay already running is stopped first); true
    // once it listens and its data source is written.
    bool Start(const std::string& mode);
    // True once the relay has taken the mode: it holds for its next
    // connection and the next packet of every connection.
    bool Mode(const std::string& mode);
    // Stops it; every connection it held is closed. Nothing when not running.
    bool Stop();

    // The ODBC data source that reaches the server through the relay.
    static std::string DataSource() { return "QS_Relay"; }
    // Its log: every connection, what became of it, each client command with
    // its text ("conn 3: client COM_QUERY seq=0: COMMIT").
    static std::string Log();

private:
    bool m_running = false;
};

}  // namespace dbtest
