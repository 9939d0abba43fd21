#pragma once
// What the FedEx connector tests share: the Ship Manager stand-in with a
// layout and a version, a shipment on its screen and in its automation
// object (values that tell the two apart), the exchange file as elements,
// and the message boxes the connector shows.
#include "standins/carrierkit/StandInProcess.h"
#include "tests/connectors_support/ConnectorScratch.h"

#include <map>
#include <string>
#include <vector>

namespace fedextest {

using Elements = std::map<std::string, std::string>;

// The reference mapping of every test: department notes to CostCenter,
// customer reference to Description, P.O. number to ReferenceID, invoice
// number to RubberStamp1, shipment ID to RubberStamp2.
std::string ReferenceSettings(const std::string& more = std::string());

bool LaunchShipManager(carrierkit::StandInProcess& process, const connectortest::ConnectorScratch& scratch,
                       const std::string& layout, int version, bool cafe);

// The shipment of the screen, each value carrying `tag`, and the fields of
// other parties beside it; answers what the layout does not have.
void FillScreen(const carrierkit::StandInProcess& process, const std::string& tag);
// The shipment of the automation object, each value carrying `tag`.
void FillCafe(const carrierkit::StandInProcess& process, const std::string& tag);

// What the exchange file carries for each of the two.
Elements ScreenShipment(const std::string& tag);
Elements CafeShipment(const std::string& tag);

// The exchange file's elements; empty for no file.
Elements ReadElements(const std::string& exchangeFile);
// "" when every expected element has its value, else the differences.
std::string Differences(const Elements& expected, const Elements& actual);

// Records the connector's message boxes instead of showing them.
class MessageBoxes {
public:
    MessageBoxes();
    ~MessageBoxes();
    const std::vector<std::string>& Shown() const { return m_shown; }  // "caption|text"
    void Clear() { m_shown.clear(); }

private:
    std::vector<std::string> m_shown;
};

// The "char FIELD C" lines of the stand-in's events for one field, joined.
std::string TypedInto(const carrierkit::StandInProcess& process, const std::string& field);

}  // namespace fedextest
