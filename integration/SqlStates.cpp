#include "integration/SqlStates.h"

namespace sqlstates {
namespace {

bool HasAnyState(const std::string& diagnostics, std::initializer_list<const char*> prefixes) {
    for (const char* prefix : prefixes)
        if (HasState(diagnostics, prefix)) return true;
    return false;
}

}  // namespace

bool HasState(const std::string& diagnostics, const std::string& prefix) {
    for (size_t line = 0; line < diagnostics.size();) {
        if (diagnostics.compare(line, prefix.size(), prefix) == 0) return true;
        const size_t end = diagnostics.find('\n', line);
        if (end == std::string::npos) break;
        line = end + 1;
    }
    return false;
}

bool IsLogInRefusal(const std::string& diagnostics) {
    if (HasState(diagnostics, "28")) return true;
    // psqlODBC reports every failed log-on as 08001 with the server's text;
    // the server's own refusal of the password or the user reads so.
    for (const char* refusal : {"password authentication failed", "no password supplied"})
        if (HasState(diagnostics, "08001") && diagnostics.find(refusal) != std::string::npos) return true;
    return false;
}

bool IsDefiniteRollback(const std::string& diagnostics) {
    return HasState(diagnostics, "40");
}

bool IsTimeOut(const std::string& diagnostics) {
    // HYT00/HYT01 the driver's time-outs, 57014 PostgreSQL's statement
    // time-out, 70100 MariaDB's statement limit; its lock-wait limit is HY000.
    return HasAnyState(diagnostics, {"HYT00", "HYT01", "57014", "70100"}) ||
           diagnostics.find("Lock wait timeout exceeded") != std::string::npos;
}

bool IsUnknownColumn(const std::string& diagnostics) {
    return HasAnyState(diagnostics, {"42S22", "42703"});
}

bool IsChangedValue(const std::string& diagnostics) {
    return HasAnyState(diagnostics, {"01004", "01S07", "22001", "22003"});
}

}  // namespace sqlstates
