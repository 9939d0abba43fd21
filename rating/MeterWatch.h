#pragma once
// The meter's values kept from one rating event to the next while the
// registry branch holding the meter's and the label program's keys stays
// unchanged. The screen rates at every keystroke and each value is a
// registry round trip; the branch changes only when the meter or the label
// program writes it, and the registry tells of that. Without the branch
// (nothing installed) every event reads afresh, as a lone rater does.
#include "framework/OwnedHandle.h"
#include "rating/MeterSnapshot.h"

class MeterWatch {
public:
    MeterWatch() = default;
    MeterWatch(const MeterWatch&) = delete;
    MeterWatch& operator=(const MeterWatch&) = delete;

    // The values for one event; raters of the event share them.
    MeterSnapshot& ForThisEvent();

private:
    bool Unchanged() const;
    bool Watch();

    fw::RegistryKey m_branch;
    fw::UniqueHandle m_changed;
    bool m_watching = false;
    MeterSnapshot m_values;
};
