#pragma once
// One poll of a carrier program read through its window: the caller's last
// connector when the window is not found, else the shipment read afresh (all
// of it new when another program was active) and the carrier's own number.
template <class Carrier>
int PollThroughWindow(Carrier& carrier, int lastConnector) {
    if (!carrier.Start()) return lastConnector;
    if (lastConnector != Carrier::Number) carrier.ClearLastSent();
    carrier.ClearCurrent();
    carrier.ReadShipment();
    carrier.Stop();
    return Carrier::Number;
}
