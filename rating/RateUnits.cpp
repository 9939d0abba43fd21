#include "rating/RateUnits.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/RoundUpToStep.h"

namespace rateunits {

int DollarsToCents(double dollars) { return static_cast<int>(std::lround(dollars * 100.0)); }

int FeeWeightTenths(int pounds, double ounces) {
    // The small allowance keeps 2.3 ounces at 23 tenths (2.3 * 10 is 22.99...).
    return pounds * 160 + static_cast<int>(ounces * 10.0 + 1e-7);
}

int RatingWeightTenths(int pounds, double ounces) {
    double weight = pounds * 16 + ounces;
    double step = 1.0;
    if (weight > 15.0) {
        step = 0.1;
        if (weight > 15.9 && weight < 16.0) weight = 15.9;
    }
    // A multiple of the step, so its tenths are whole up to rounding noise.
    return static_cast<int>(std::lround(RoundUpToStep(weight, step) * 10.0));
}

double InchesFromText(const char* text) {
    if (text == nullptr || *text == '\0') return 0.0;
    return std::atof(text);
}

void CopyToBuffer(char* buffer, size_t size, const std::string& text) {
    if (size == 0) return;
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

}  // namespace rateunits
