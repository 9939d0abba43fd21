#include "connectors/ClearCarrierShipment.h"

#include "connectors/CClippership.h"
#include "connectors/CFedEx.h"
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
    case CFedEx::Number: {
        CFedEx fedex;
        fedex.ClearShipment();
        break;
    }
    default:
        break;
    }
}
