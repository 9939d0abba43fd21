#pragma once
// What a driver's diagnostics ("STATE: message", one record per line, as
// fw::OdbcDiagnostics gives them) say about how a call ended.
#include <string>

namespace sqlstates {

// A record whose SQLSTATE starts with `prefix` (a class such as "40", or a
// whole state).
bool HasState(const std::string& diagnostics, const std::string& prefix);

// The server refused the log-in itself (class 28, or a driver that reports
// the server's refusal under a connection state): asking the operator may help.
bool IsLogInRefusal(const std::string& diagnostics);
// The transaction was rolled back (class 40): nothing of it was stored.
bool IsDefiniteRollback(const std::string& diagnostics);
// The statement was stopped by a time-out or a lock-wait limit.
bool IsTimeOut(const std::string& diagnostics);
// The statement named a column the table lacks.
bool IsUnknownColumn(const std::string& diagnostics);
// The database took a value otherwise than it was sent: cut (01004, 01S07),
// too long (22001) or out of range (22003).
bool IsChangedValue(const std::string& diagnostics);

}  // namespace sqlstates
