#pragma once
// The test's side of the stand-in scale (standins/scale-simulator): which
// COM port it sits on, and its control socket on 127.0.0.1, found in
// "scale-sim\sim.ini" beside the build's bin folder.
#include <string>

namespace testsupport {

class ScaleSimulator {
public:
    ScaleSimulator();
    ~ScaleSimulator();
    ScaleSimulator(const ScaleSimulator&) = delete;
    ScaleSimulator& operator=(const ScaleSimulator&) = delete;

    // True when the simulator runs and answers.
    bool IsReady() const { return m_socket != ~0u; }
    std::string Port() const { return m_port; }
    std::string IniPath() const { return m_iniPath; }

    // "<protocol> <pounds> [modes] [key=value...]": the next scale.
    bool SetScale(const std::string& script);
    // The bytes the driver sent since the last SetScale.
    std::string Received();
    // The bytes the scale answered since the last SetScale.
    std::string Sent();

private:
    std::string Command(const std::string& line);
    std::string HexCommand(const std::string& line);

    std::string m_iniPath;
    std::string m_port;
    unsigned m_socket = ~0u;
};

}  // namespace testsupport
