#pragma once
// Process-wide state of the rate wrapper (RateBridge) route.

class CRateWrapper {
public:
    // Non-zero once start-up chose the wrapper route; the settings read the
    // meter account from a different value while it is set.
    static int m_bWrapperInUse;
};
