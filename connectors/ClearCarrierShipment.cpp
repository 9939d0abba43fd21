/*
 * Builds the connector that the number names, clears its shipment and, for UPS and FedEx, passes
 * that same connector to HoldClearIfRefused before it goes out of scope.
 */
#include "connectors/ClearCarrierShipment.h"

#include "connectors/CClippership.h"
#include "connectors/CFedEx.h"
#include "connectors/CUps.h"
#include "connectors/PendingCarrierClear.h"

void ClearCarrierShipment(int connectorNumber) {
    switch (connectorNumber) {
    case CUps::Number: {
        CUps ups;
        ups.ClearShipment();
        HoldClearIfRefused(CUps::Number, ups);
        break;
    }
    case CClippership::Number: {
        CClippership clippership;
        // The qualified call runs the base class's version, whatever CClippership itself
        // overrides.
        clippership.CConnector::ClearShipment();
        break;
    }
    case CFedEx::Number: {
        CFedEx fedex;
        fedex.ClearShipment();
        HoldClearIfRefused(CFedEx::Number, fedex);
        break;
    }
    default:
        break;
    }
}
