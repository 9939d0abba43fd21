/*
 * Passes relay requests to the host script through DbServers and takes exit status 0 as success.
 */
#include "tests/integration_support/Relay.h"

#include "tests/integration_support/DbServers.h"
#include "tests/support/TestFiles.h"

#include <cstdlib>

namespace dbtest {

Relay::~Relay() {
    Stop();
}

bool Relay::Start(const std::string& mode) {
    m_running = true;  // a failed start may have left the relay behind
    return DbServers("relay-start", {mode}) == 0;
}

bool Relay::Mode(const std::string& mode) {
    return DbServers("relay-mode", {mode}) == 0;
}

bool Relay::Stop() {
    if (!m_running) return true;
    // Cleared before the command runs, so the destructor does not repeat a stop that failed.
    m_running = false;
    return DbServers("relay-stop") == 0;
}

// Empty when QS_DB_ENV is not set.
std::string Relay::Log() {
    const char* dbEnv = std::getenv("QS_DB_ENV");
    return dbEnv ? testsupport::ReadFileText(std::string("Z:") + dbEnv + "/relay/log") : std::string();
}

}  // namespace dbtest
