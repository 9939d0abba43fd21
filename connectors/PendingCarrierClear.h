#pragma once
// A carrier clear whose keys were refused because the carrier window was not
// in front. It is not dropped: it waits, one per carrier window, until that
// very window is in front again and is sent then. It is given up, with a log
// line, once the carrier's shipment is no longer the one printed (its
// connector has since handed over a shipment to another recipient or with
// other references), once the window is gone, and after
// kPendingClearLimitSeconds; then the operator is told that the carrier
// program may still hold the printed shipment.
// Any thread may hold one; the monitor thread retries it on its idle passes.
#include "connectors/ShipmentRecord.h"

#include <windows.h>

#include <functional>

class CWYVdevice;

// Five minutes: an operator goes back to the carrier program for the next
// shipment well within that; later, the shipment on its screen may be
// another one that its connector has not read.
const int kPendingClearLimitSeconds = 5 * 60;

// Holds the clear of `connector` when the device's last key script was refused.
void HoldClearIfRefused(int connector, const CWYVdevice& device);
// The shipment printed is the one the connector handed over last; a hold for
// a window already held starts again with it.
void HoldPendingClear(int connector, HWND window);
bool HasPendingClear();
// Runs `clear` with the connector number once the held window is in front
// (a refused retry holds it again). Gives up a clear whose window is gone or
// whose time is up first; the operator is told of the latter in a box (on a
// worker thread a box of its own, which the thread waits for).
void RetryPendingClear(const std::function<void(int)>& clear);
// A connector handed a shipment over to the screen: a waiting clear of that
// connector for another shipment is given up.
void NoteHandedOverShipment(int connector, const ShipmentRecord& shipment);
