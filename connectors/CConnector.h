#pragma once
// The abstract carrier connector: the shipment last read out of the carrier
// program (the current record), the copy last handed to the main dialog (the
// last-sent copy) and the exchange file that hands a shipment over. Knows
// nothing of windows; the connectors add the window automation base.
#include "connectors/ShipmentRecord.h"

#include <string>

class CConnector {
public:
    CConnector();
    virtual ~CConnector();

    // Called while the carrier's window is the active window. Answers the
    // connector's own number when its window was found, else lastConnector.
    virtual int Poll(int lastConnector) = 0;
    virtual void ReadShipment() = 0;
    virtual std::string GetWindowTitle() = 0;

    int GetConnectorNumber() const { return m_connectorNumber; }

    void ClearCurrent();
    void ClearLastSent();
    bool HasChanged() const;
    void RememberSent();
    // Stores value into the reference field that key names; other keys change nothing.
    void SetFieldByKey(const std::string& value, const std::string& key);

    static std::string CityFromCityState(const std::string& line);
    static std::string StateFromCityState(const std::string& line);

    // System code page to UTF-8.
    static std::string ToUtf8(const std::string& text);
    // Writes the current record under a temporary name and renames it onto the
    // exchange path. False, with no file left behind, when any step fails.
    bool WriteRateRequest();
    bool WriteClearRequest();
    // Up to 30 renames, 100 ms apart, while an earlier exchange file is still there.
    bool MoveToExchangePath(const std::string& temporaryFile);

    // The base's are empty; CUps and CFedEx have their own of the same names.
    void ClearShipment() {}
    void LoadSettings() {}
    // Types a scale weight (pounds) into the carrier program; the monitor
    // thread calls it through this base. Carriers that take none ignore it.
    virtual void WriteWeight(double pounds) {}

    const ShipmentRecord& Current() const { return m_current; }
    const ShipmentRecord& LastSent() const { return m_lastSent; }
    const std::string& ExchangePath() const { return m_exchangePath; }

protected:
    bool WriteExchangeFile(const std::string& text);

    int m_connectorNumber = 0;
    ShipmentRecord m_current;
    ShipmentRecord m_lastSent;  // only the remembered fields are used
    std::string m_tempFolder;   // ends with a backslash
    std::string m_exchangePath;
};
