#include "connectors/ClearCarrierShipment.h"

#include "connectors/CClippership.h"
#include "connectors/CUps.h"

void ClearCarrierShipment(int connectorNumber) {
    switch (connectorNumber) {
    case CUps::Number: {
        CUps ups;
        ups.ClearShipment();
        break;
    }
    case CClippership::Number: {
        CClippership clippership;
        clippership.CConnector::ClearShipment();
        break;
    }
    default:
        break;
    }
}
