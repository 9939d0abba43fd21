/*
 * Keeps a refused carrier clear until the carrier's window is in front, then passes its connector
 * to the caller's callback. HoldPendingClear stores one entry per window, with the identity that
 * NoteHandedOverShipment last recorded for that connector. RetryPendingClear takes out entries
 * that are due, too old or without a window, while NoteHandedOverShipment drops those whose
 * shipment no longer matches. One mutex guards both the entries and the last identities; the
 * operator's box and the callback run after it is released.
 */
#include "connectors/PendingCarrierClear.h"

#include "connectors/CWYVdevice.h"
#include "foundation/DebugLog.h"
#include "framework/Format.h"
#include "framework/Seams.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Who the shipment goes to and which order it is: a carrier shipment that
// differs in these is another one. The package, service and charges may be
// changed on the printed shipment itself (a weight typed from the scale).
std::string ShipmentRecord::* const kIdentifyingFields[] = {
    &ShipmentRecord::Company,      &ShipmentRecord::Name,         &ShipmentRecord::Address1,
    &ShipmentRecord::Address2,     &ShipmentRecord::Address3,     &ShipmentRecord::City,
    &ShipmentRecord::State,        &ShipmentRecord::PostalCode,   &ShipmentRecord::Zip4,
    &ShipmentRecord::Country,      &ShipmentRecord::CostCenter,   &ShipmentRecord::Description,
    &ShipmentRecord::ReferenceID,  &ShipmentRecord::RubberStamp1, &ShipmentRecord::RubberStamp2,
    &ShipmentRecord::RubberStamp3, &ShipmentRecord::RubberStamp4, &ShipmentRecord::RubberStamp5,
    &ShipmentRecord::RubberStamp6, &ShipmentRecord::RubberStamp7, &ShipmentRecord::RubberStamp8,
    &ShipmentRecord::RubberStamp9, &ShipmentRecord::RubberStamp10,
};

// The separator byte keeps field borders apart: Company "AB" with Name "C" gives another string
// than "A" with "BC", so text moved between fields counts as a change.
std::string IdentityOf(const ShipmentRecord& shipment) {
    std::string identity;
    for (std::string ShipmentRecord::*field : kIdentifyingFields) identity += shipment.*field + '\x1f';
    return identity;
}

const struct {
    int connector;
    const char* program;
} kCarrierPrograms[] = {{1, "UPS WorldShip"}, {4, "FedEx Ship Manager"}};

std::string ProgramOf(int connector) {
    for (const auto& carrier : kCarrierPrograms)
        if (carrier.connector == connector) return carrier.program;
    return fw::Format("connector %d", connector);
}

struct Pending {
    int connector;
    HWND window;
    bool shipmentKnown;  // a shipment of this connector was handed over before the print
    // Empty when shipmentKnown is false; such an entry matches no shipment, so the connector's
    // next hand-over drops it.
    std::string shipment;
    std::time_t since;
};

std::mutex g_lock;
std::vector<Pending> g_pending;                  // one per carrier window
std::map<int, std::string> g_lastHandedOver;  // by connector

bool InFront(HWND window) {
    HWND front = GetForegroundWindow();
    // A dialog owned by the carrier window counts too: GA_ROOTOWNER climbs from the front window
    // through its parents and owners. Windows may report no front window for a moment, which
    // counts as not in front.
    return front && (front == window || GetAncestor(front, GA_ROOTOWNER) == window);
}

// A clock set back counts as the time being up: the age cannot be told.
bool TimeIsUp(const Pending& pending) {
    const double age = std::difftime(fw::CurrentTime(), pending.since);
    // The limit itself is already too late: 299 seconds still waits, 300 does not.
    return age < 0 || age >= kPendingClearLimitSeconds;
}

void LogGivenUp(int connector, const char* why) {
    WriteDebugLog(fw::Format("ClearCarrierShipment - connector %d: %s, the waiting clear is given up", connector, why));
}

}  // namespace

void HoldClearIfRefused(int connector, const CWYVdevice& device) {
    HoldPendingClear(connector, device.GetRefusedWindow());
}

void HoldPendingClear(int connector, HWND window) {
    if (!window) return;
    std::lock_guard<std::mutex> hold(g_lock);
    // The identity is copied now, because g_lastHandedOver moves on with the next shipment while
    // this entry must keep the one it was held for.
    const auto handedOver = g_lastHandedOver.find(connector);
    Pending fresh{connector, window, handedOver != g_lastHandedOver.end(),
                  handedOver != g_lastHandedOver.end() ? handedOver->second : std::string(), fw::CurrentTime()};
    auto held = std::find_if(g_pending.begin(), g_pending.end(),
                             [window](const Pending& pending) { return pending.window == window; });
    if (held != g_pending.end())
        *held = fresh;
    else
        g_pending.push_back(fresh);
    WriteDebugLog(
        fw::Format("ClearCarrierShipment - connector %d: the clear waits until its window is in front", connector));
}

bool HasPendingClear() {
    std::lock_guard<std::mutex> hold(g_lock);
    return !g_pending.empty();
}

void RetryPendingClear(const std::function<void(int)>& clear) {
    // Entries leave the list under the lock and are acted on after it: the callback may hold the
    // same window again, and HoldPendingClear locking this non-recursive mutex on the same thread
    // would deadlock.
    std::vector<int> due;
    std::vector<int> timedOut;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        auto end = std::remove_if(g_pending.begin(), g_pending.end(), [&](const Pending& pending) {
            if (!IsWindow(pending.window)) {
                LogGivenUp(pending.connector, "its window is gone");
                return true;
            }
            // Age is tested before the front window, so an expired entry is dropped even if its
            // window is in front now.
            if (TimeIsUp(pending)) {
                LogGivenUp(pending.connector,
                           fw::Format("its window was not in front within %d seconds", kPendingClearLimitSeconds)
                               .c_str());
                timedOut.push_back(pending.connector);
                return true;
            }
            if (!InFront(pending.window)) return false;
            due.push_back(pending.connector);
            return true;
        });
        g_pending.erase(end, g_pending.end());
    }
    // Told outside the lock: the screen's thread may hold a clear meanwhile.
    // On the monitor thread the box has no owner: it is kept above the carrier program.
    for (int connector : timedOut) {
        const std::string program = ProgramOf(connector);
        const std::string text = program + " may still hold the shipment printed with USPS: it was to be cleared once " +
                                 program + " came to the front, which did not happen within " +
                                 fw::Format("%d", kPendingClearLimitSeconds / 60) + " minutes. Clear it there yourself.";
        fw::TellOperator(text, "Corvana Quenloft Shipper", MB_OK | MB_ICONEXCLAMATION | MB_TOPMOST);
    }
    for (int connector : due) {
        WriteDebugLog(fw::Format("ClearCarrierShipment - connector %d: its window is in front, the waiting clear "
                                 "is sent",
                                 connector));
        // The entry is already off the list, so a hold made inside this call is a new one with its
        // own five minutes.
        clear(connector);
    }
}

void NoteHandedOverShipment(int connector, const ShipmentRecord& shipment) {
    const std::string identity = IdentityOf(shipment);
    std::lock_guard<std::mutex> hold(g_lock);
    g_lastHandedOver[connector] = identity;
    auto end = std::remove_if(g_pending.begin(), g_pending.end(), [&](const Pending& pending) {
        // Entries of other connectors stay, and so do those known to be for this same shipment:
        // handing one over twice changes nothing. Without a known shipment no match can be shown,
        // so the entry goes.
        if (pending.connector != connector || (pending.shipmentKnown && pending.shipment == identity)) return false;
        LogGivenUp(connector, "its program holds another shipment than the one printed");
        return true;
    });
    g_pending.erase(end, g_pending.end());
}
