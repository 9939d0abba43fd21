#pragma once
// Clippership: when the charges text on its screen changes, opens the ship-to
// popup with F9, reads the recipient, closes the popup and hands it over.
#include "connectors/CConnector.h"
#include "connectors/CWYVdevice.h"

class CClippership : public CConnector, public CWYVdevice {
public:
    enum { Number = 3 };
    // F9 presses for one charges text before the connector waits for a new one.
    enum { MaxPopupAttempts = 3 };

    CClippership();
    ~CClippership() override;

    int Poll(int lastConnector) override;
    void ReadShipment() override;
    std::string GetWindowTitle() override { return m_WindowTitle; }

    // Steps 7 and 8 of a read: city and state out of the popup's city line,
    // and the ZIP+4 extension out of the postal code.
    static void SplitAddress(const std::string& cityLine, ShipmentRecord& record);

private:
    void Hand();

    std::string m_charges;          // "Text704" as the latest poll read it
    std::string m_capturedCharges;  // the charges text whose shipment was handed over
    std::string m_attemptCharges;   // the charges text the popup attempts are for
    int m_popupAttempts = 0;
    bool m_writePending = false;  // read, but the exchange file could not be written
};
