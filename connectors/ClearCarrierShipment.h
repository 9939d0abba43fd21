#pragma once
// After a USPS label: clears the imported shipment in the carrier program it
// came from, by the connector number of the exchange file (1 UPS WorldShip,
// 3 Clippership, which has nothing to clear, 4 FedEx Ship Manager; 0 and
// others: nothing). The connector is built for this one call, on the
// caller's thread. A clear whose keys were refused waits (PendingCarrierClear).
void ClearCarrierShipment(int connectorNumber);
