/*
 * Turns the argument list into parameters numbered from 1: each entry loses one leading switch
 * mark, if it has one, and passes through the virtual ParseParam, which appends it.
 */
#include "app/CCommandArgs.h"

#include <windows.h>

#include <cstdlib>

void CCommandArgs::ParseCommandLine() { ParseCommandLine(__argc, __argv); }

void CCommandArgs::ParseCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        // A null entry becomes an empty parameter, so later ones keep their numbers.
        std::string param = argv[i] ? argv[i] : "";
        const bool isSwitch = !param.empty() && (param[0] == '/' || param[0] == '-');
        ParseParam(isSwitch ? param.substr(1) : param, isSwitch, i == argc - 1);
    }
}

void CCommandArgs::ParseParam(const std::string& param, bool isSwitch, bool isLast) {
    m_args.push_back(param);
    ++m_count;
}

std::string CCommandArgs::GetArg(int n) const {
    if (n < 1 || n > static_cast<int>(m_args.size())) return std::string();
    return m_args[n - 1];
}
