#pragma once
// What a rating event writes to the screen's texts, enabled states, menu
// items and tool-bar buttons, kept until the event ends: a pass zeroes the
// totals, clears the zone and greys Process Shipment before it knows the
// result, then writes the result; only the last value of each reaches the
// window, once.
#include <map>
#include <string>

struct HeldScreenWrites {
    std::map<int, std::string> texts;  // by control id
    std::map<int, bool> enabled;       // by control id
    std::map<int, bool> menuItems;     // by command id
    std::map<int, bool> buttons;       // by command id

    // The held enabled state of a control, or null when none is held.
    const bool* HeldEnabled(int id) const {
        const auto held = enabled.find(id);
        return held == enabled.end() ? nullptr : &held->second;
    }
};
