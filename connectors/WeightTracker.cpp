#include "connectors/WeightTracker.h"

WeightStep WeightTracker::IdlePass(double pounds) {
    WeightStep step;
    if (pounds != m_lastWeight) {
        m_lastWeight = pounds;
        m_stableCount = 0;
        step.announce = true;
    }
    if (m_stableCount == m_stableLimit) {
        step.type = true;
        m_stableCount = 0;
    } else {
        ++m_stableCount;
    }
    return step;
}

void WeightTracker::Restart(int stableLimit) {
    Reload(stableLimit);
    m_stableCount = 0;
}

void WeightTracker::Reload(int stableLimit) {
    m_lastWeight = -1.0;
    m_stableLimit = stableLimit;
}
