/*
 * Follows the scale's readings from pass to pass and tells the caller when to announce, type or
 * withdraw a weight.
 */
#include "connectors/WeightTracker.h"

void WeightTracker::ReadingTaken(double pounds) {
    m_failedInRow = 0;
    m_fileHoldsWeight = true;
    m_fileWeight = pounds;
}

WeightStep WeightTracker::IdlePass(double pounds) {
    WeightStep step;
    if (!m_hasWeight || pounds != m_lastWeight) {
        m_hasWeight = true;
        m_endedUntold = false;
        m_screenShowsWeight = true;
        m_lastWeight = pounds;
        m_stableCount = 0;
        step.announce = true;
    }
    // With a limit of 5, passes 1 to 5 of an unchanged weight bring the count to 5; pass 6 types
    // it and sets the count to 0.
    if (m_stableCount == m_stableLimit) {
        step.type = true;
        m_stableCount = 0;
    } else {
        ++m_stableCount;
    }
    return step;
}

bool WeightTracker::ReadingFailed() {
    m_stableCount = 0;
    // The test is for exactly the second failure, so a longer run of failures withdraws the weight
    // once.
    if (++m_failedInRow != 2 || !m_fileHoldsWeight) return false;
    m_fileHoldsWeight = false;
    m_endedWeight = m_fileWeight;
    // Whatever is read next is new, even the same weight.
    m_hasWeight = false;
    m_lastWeight = -1.0;
    m_endedUntold = m_screenShowsWeight;
    m_screenShowsWeight = false;
    return true;
}

bool WeightTracker::TakeWeightEnded() {
    const bool ended = m_endedUntold;
    m_endedUntold = false;
    return ended;
}

void WeightTracker::Restart(int stableLimit) {
    Reload(stableLimit);
    m_stableCount = 0;
}

void WeightTracker::Reload(int stableLimit) {
    m_lastWeight = -1.0;
    m_hasWeight = false;
    m_stableLimit = stableLimit;
}
