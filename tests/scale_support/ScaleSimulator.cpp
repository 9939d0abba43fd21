/*
 * Talks to the scale simulator over a loopback TCP socket, one text line out and one line back for
 * each command. The constructor reads the ports from the settings file, connects and pings; if a
 * step fails, the object stays not ready and later commands return an empty string. The public
 * calls build on that exchange, and the two byte logs travel as hex text.
 */
#include "tests/scale_support/ScaleSimulator.h"

#include "tests/support/TestFiles.h"

#include <winsock2.h>
#include <windows.h>

#include <cstdlib>

namespace testsupport {

ScaleSimulator::ScaleSimulator() {
    // The test harness gives each program a simulator of its own and names its folder.
    const char* own = std::getenv("QS_SCALE_SIM_DIR");
    // An empty variable counts as unset and falls back to the folder beside the program's own.
    m_iniPath = own && *own ? std::string("Z:") + own + "/sim.ini" : ProgramFolder() + "..\\scale-sim\\sim.ini";
    char port[32] = {};
    GetPrivateProfileStringA("Simulator", "Port", "", port, sizeof(port), m_iniPath.c_str());
    m_port = port;
    const int control = GetPrivateProfileIntA("Simulator", "Control", 0, m_iniPath.c_str());
    if (m_port.empty() || control <= 0) return;

    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return;
    // Five seconds at most for each receive, so a simulator that stops answering fails a test
    // instead of hanging it.
    DWORD timeout = 5000;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof(timeout));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(control));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        closesocket(s);
        return;
    }
    // Stored before the ping because Command refuses to work without a socket. If the ping fails,
    // the marker is restored so that the destructor does not close the same socket twice.
    m_socket = static_cast<unsigned>(s);
    if (Command("ping") != "ok") {
        closesocket(s);
        m_socket = ~0u;
    }
}

ScaleSimulator::~ScaleSimulator() {
    if (IsReady()) closesocket(static_cast<SOCKET>(m_socket));
    WSACleanup();
}

std::string ScaleSimulator::Command(const std::string& line) {
    if (!IsReady()) return "";
    const std::string text = line + "\n";
    if (send(static_cast<SOCKET>(m_socket), text.data(), static_cast<int>(text.size()), 0) !=
        static_cast<int>(text.size()))
        return "";
    std::string answer;
    // Reading one byte at a time stops exactly at the newline, so nothing of a later answer is
    // consumed. A time-out or a closed connection also ends the loop, with whatever had arrived.
    char c = 0;
    while (recv(static_cast<SOCKET>(m_socket), &c, 1, 0) == 1 && c != '\n') answer += c;
    return answer;
}

bool ScaleSimulator::SetScale(const std::string& script) { return Command("scale " + script) == "ok"; }

std::string ScaleSimulator::Received() { return HexCommand("received"); }

std::string ScaleSimulator::Sent() { return HexCommand("sent"); }

std::string ScaleSimulator::HexCommand(const std::string& line) {
    const std::string hex = Command(line);
    std::string bytes;
    // Each pair of digits becomes one byte, so "41300D" gives 'A', '0' and a carriage return. An
    // odd digit at the end is ignored.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

}  // namespace testsupport
