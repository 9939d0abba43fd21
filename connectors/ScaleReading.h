#pragma once
// One scale reading: a weight in pounds, or no weight at all. A failed
// reading carries no number, so no caller can take it for a weight.
#include <limits>

class ScaleReading {
public:
    static ScaleReading Failed() { return ScaleReading(); }
    static ScaleReading Weight(double pounds) {
        ScaleReading reading;
        reading.m_hasWeight = true;
        reading.m_pounds = pounds;
        return reading;
    }

    bool HasWeight() const { return m_hasWeight; }
    // The weight in pounds; NaN for a failed reading, so a misuse shows.
    double Pounds() const { return m_pounds; }

private:
    ScaleReading() = default;

    bool m_hasWeight = false;
    double m_pounds = std::numeric_limits<double>::quiet_NaN();
};
