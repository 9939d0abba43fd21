#pragma once
// The shipping-scale driver: 37 models, 17 serial protocols and USB HID
// scales. It owns no thread: one thread builds it, configures it and asks it
// for one reading at a time. Every reading opens the port, makes its
// exchange and closes the port again.
//
// Typical use (the monitor thread):
//   CWYVscales scale;
//   scale.SetStopEvent(stopEvent);                 // optional, bounds a stop
//   const ScaleSetup setup = ReadScaleSetup(settings.GetIniPath());
//   if (!scale.Configure(setup.model, setup.port) && scale.GetErrorCode() != 0)
//       ... show scale.GetErrorText() ...
//   const ScaleReading reading = scale.GetWeight();  // HasWeight() or not
#include "connectors/HidScaleBus.h"
#include "connectors/HidWeightRule.h"
#include "connectors/ScaleReading.h"
#include "connectors/ScaleReplyParser.h"

#include <windows.h>

#include <cstddef>
#include <ctime>
#include <memory>
#include <string>

struct ScaleSerialFrame;

class CWYVscales {
public:
    enum { ErrorOpenFailed = -2 };

    CWYVscales();
    virtual ~CWYVscales();
    CWYVscales(const CWYVscales&) = delete;
    CWYVscales& operator=(const CWYVscales&) = delete;

    // Selects the model and port and checks that the port opens. False for
    // an unknown model (error code 0) or a port that does not open (-2).
    virtual bool Configure(const std::string& model, const std::string& port);
    // One reading; blocks for the exchange, at most its protocol's time-outs.
    virtual ScaleReading GetWeight();

    int GetErrorCode() const { return m_errorCode; }
    std::string GetErrorText() const { return m_errorText; }

    // Once this event is set a reading in progress ends within about 10 ms,
    // without a weight. Null (the default): readings run their full course.
    void SetStopEvent(HANDLE stopEvent) { m_stopEvent = stopEvent; }

    // The Setup Weight dialog's lists: first restarts, next answers "" past the end.
    std::string GetFirstSerialModel();
    std::string GetNextSerialModel();
    std::string GetFirstUsbModel();
    std::string GetNextUsbModel();

    // What Configure selected.
    int GetProtocol() const { return m_protocol; }
    bool IsHid() const { return m_hid; }
    unsigned short GetHidVendorId() const { return m_hidVendor; }
    unsigned short GetHidProductId() const { return m_hidProduct; }

    // Logs every HID report read to the debug file; off unless turned on.
    void SetReportLogging(bool on) { m_reportLogging = on; }
    std::string GetDebugFilePath() const { return m_debugFilePath; }

    // The port's stored line settings ("9600,n,8,1"); "" when none are stored.
    static std::string ReadPortDefaults(const std::string& port);

    bool MapModel(const std::string& name);
    bool OpenPort();
    void ClosePort();
    bool ConfigurePort(char endChar, DWORD readTimeoutMs);
    // Reads queued bytes until `terminator` (kept), `maxBytes` bytes, the
    // time-out or the stop event; answers exactly the bytes that arrived.
    std::string ReadUntil(std::size_t maxBytes, DWORD timeoutMs, char terminator);

    std::unique_ptr<HidScaleDevice> OpenHidDevice(unsigned short vendor, unsigned short product);
    ScaleReading ReadHidWeight();

private:
    class PortSession;

    void SetOpenError();
    bool Stopping() const;
    bool WaitForStop(DWORD ms) const;

    // Serial exchanges.
    void ClearQueues();
    // Flushes what was sent and clears what came in after the reply.
    void EndExchange();
    // Writes the bytes and flushes them.
    void Send(const std::string& bytes);
    ScaleReading ReadFramed(const ScaleSerialFrame& frame);
    ScaleReading ReadDigi();
    ScaleReading ReadOhaus();
    ScaleReading QueryExpressCube(int valueNumber);
    // Protocol 11: one command line and its one reply line.
    std::string ExchangeLine(const char* command);

    // HID readings.
    ScaleReading ReadPx10();
    ScaleReading ReadHidReports(HidWeightRule::Kind kind);
    void LogReport(const unsigned char* report, std::size_t length);

    HANDLE m_port = INVALID_HANDLE_VALUE;
    std::unique_ptr<HidScaleDevice> m_hidDevice;
    std::string m_portName;
    int m_protocol = 0;
    unsigned short m_hidVendor = 0;
    unsigned short m_hidProduct = 0;
    bool m_hid = false;
    int m_errorCode = 0;
    std::string m_errorText;
    std::string m_debugFilePath;
    bool m_reportLogging = false;
    HANDLE m_stopEvent = nullptr;

    std::size_t m_serialCursor = 0;
    std::size_t m_usbCursor = 0;

    // Protocol 16: the dimensioner is asked at most once a second.
    ExpressCubeValues m_cube;
    std::time_t m_cubeQueriedAt = 0;
    bool m_cubeNeverQueried = true;
};

// Closes the port when a reading leaves, on every path.
class CWYVscales::PortSession {
public:
    explicit PortSession(CWYVscales& scale) : m_scale(scale) {}
    ~PortSession() { m_scale.ClosePort(); }
    PortSession(const PortSession&) = delete;
    PortSession& operator=(const PortSession&) = delete;

private:
    CWYVscales& m_scale;
};
