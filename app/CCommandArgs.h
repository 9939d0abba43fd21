#pragma once
// The program's command line: every parameter in arrival order, switches
// stored without their leading "/" or "-". Only parameter 1 is used (the main
// window's caption); there are no switches.
#include <string>
#include <vector>

class CCommandArgs {
public:
    CCommandArgs() = default;
    virtual ~CCommandArgs() = default;

    // The parameters of this process (the program's own name left out).
    void ParseCommandLine();
    // The same for a given argument list; argv[0] is the program and is skipped.
    void ParseCommandLine(int argc, const char* const* argv);
    // One parameter as it arrives; `isSwitch` when it began with "/" or "-".
    virtual void ParseParam(const std::string& param, bool isSwitch, bool isLast);

    // Parameter n, counted from 1; empty when fewer were given.
    std::string GetArg(int n) const;
    int GetCount() const { return m_count; }

private:
    std::vector<std::string> m_args;
    int m_count = 0;
};
