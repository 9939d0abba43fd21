// The serial side of the scale driver: line settings, the port's time-outs
// and the request-and-reply exchange that most protocols share.
#include "connectors/CWYVscales.h"

#include "connectors/ScalePortRules.h"
#include "connectors/ScaleReplyParser.h"
#include "connectors/ScaleSerialFrame.h"
#include "foundation/CWYVregistry.h"

namespace {

const char kPortsKey[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Ports";
const DWORD kDefaultQueueIn = 3072, kDefaultQueueOut = 1024;
const DWORD kPollMs = 10;

// A line of a scale that talks unasked, read up to its end but without the
// byte that starts it: the queue was cleared while that line came in.
bool IsLineTail(const std::string& read, const ScaleSerialFrame& frame) {
    return frame.lineStart && !read.empty() && read.back() == frame.stopByte &&
           read.find(frame.lineStart) == std::string::npos;
}

}  // namespace

std::string CWYVscales::ReadPortDefaults(const std::string& port) {
    std::string definition;
    CWYVregistry::ReadString(HKEY_LOCAL_MACHINE, kPortsKey, PortsValueName(port), definition);
    return definition;
}

bool CWYVscales::ConfigurePort(char endChar, DWORD readTimeoutMs) {
    if (m_hid) return true;
    const std::string definition = ReadPortDefaults(m_portName);

    COMMPROP properties = {};
    GetCommProperties(m_port, &properties);
    SetupComm(m_port, properties.dwMaxRxQueue ? properties.dwMaxRxQueue : kDefaultQueueIn,
              properties.dwMaxTxQueue ? properties.dwMaxTxQueue : kDefaultQueueOut);

    // No stored line settings: the serial API refuses the empty definition on
    // Windows; Wine would accept it and leave the line as it found it.
    if (definition.empty()) return false;
    DCB line = {};
    line.DCBlength = sizeof(line);
    if (!GetCommState(m_port, &line) || !BuildCommDCBA(definition.c_str(), &line)) return false;
    line.EofChar = endChar;
    if (!SetCommState(m_port, &line)) return false;

    COMMTIMEOUTS timeouts = {};
    if (!GetCommTimeouts(m_port, &timeouts)) return false;
    timeouts.ReadIntervalTimeout = 0;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = readTimeoutMs;
    timeouts.WriteTotalTimeoutMultiplier = WriteTotalMultiplier(line.BaudRate);
    timeouts.WriteTotalTimeoutConstant = 0;
    return SetCommTimeouts(m_port, &timeouts) != FALSE;
}

std::string CWYVscales::ReadUntil(std::size_t maxBytes, DWORD timeoutMs, char terminator) {
    std::string reply;
    for (DWORD elapsed = 0; elapsed < timeoutMs; elapsed += kPollMs) {
        DWORD errors = 0;
        COMSTAT status = {};
        const DWORD queued = ClearCommError(m_port, &errors, &status) ? status.cbInQue : 0;
        // Only bytes already queued are read, so ReadFile never waits.
        for (DWORD i = 0; i < queued; ++i) {
            char byte = 0;
            DWORD read = 0;
            if (!ReadFile(m_port, &byte, 1, &read, nullptr) || read != 1) byte = 0;
            reply.push_back(byte);
            if (byte == terminator || reply.size() >= maxBytes) return reply;
        }
        if (WaitForStop(kPollMs)) break;
    }
    return reply;
}

void CWYVscales::ClearQueues() { PurgeComm(m_port, PURGE_TXCLEAR | PURGE_RXCLEAR); }

void CWYVscales::EndExchange() {
    FlushFileBuffers(m_port);
    // Only input is left to clear: on Windows the flush waited until every
    // byte was sent, and under Wine, which does not wait, clearing the
    // output would drop the last byte sent (a Digi's EOT, an 8213's 0x00).
    PurgeComm(m_port, PURGE_RXCLEAR);
}

void CWYVscales::Send(const std::string& bytes) {
    DWORD written = 0;
    WriteFile(m_port, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    FlushFileBuffers(m_port);
}

ScaleReading CWYVscales::ReadFramed(const ScaleSerialFrame& frame) {
    if (!OpenPort()) return ScaleReading::Failed();
    PortSession session(*this);
    if (!ConfigurePort(frame.endChar, frame.timeoutMs)) return ScaleReading::Failed();
    ClearQueues();

    auto request = [&] {
        for (const std::string& part : frame.request) Send(part);
        if (frame.request.empty()) FlushFileBuffers(m_port);
    };
    request();
    std::string reply = ReadUntil(frame.maxBytes, frame.timeoutMs, frame.stopByte);
    if (IsLineTail(reply, frame) && !Stopping())
        reply = ReadUntil(frame.maxBytes, frame.timeoutMs, frame.stopByte);
    if (frame.repeatWithoutCr && reply.find('\r') == std::string::npos && !Stopping()) {
        ClearQueues();
        request();
        reply = ReadUntil(frame.maxBytes, frame.timeoutMs, frame.stopByte);
    }
    if (frame.nulAfterReply) Send(std::string(1, '\0'));

    EndExchange();
    return ParseScaleReply(frame.protocol, reply);
}
