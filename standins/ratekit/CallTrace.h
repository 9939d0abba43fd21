#pragma once
// Optional call trace for tests: when the environment variable
// QS_RATE_TRACE names a file, every exported call appends one line
// "<dll>:<name>|<arg>|<arg>...|-> <answer>" to it. Null texts show "(null)".
#include <string>

class CallTrace {
public:
    CallTrace(const char* dll, const char* name) : m_line(std::string(dll) + ":" + name) {}
    CallTrace& Arg(int value);
    CallTrace& Arg(const char* text);
    CallTrace& Arg(const int* value);  // the value pointed to, or "(null)"
    // Writes the line with the answer and hands the answer back.
    int Done(int answer);

private:
    std::string m_line;
};
