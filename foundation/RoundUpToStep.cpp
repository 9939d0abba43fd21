#include "foundation/RoundUpToStep.h"

#include <cmath>
#include <cstdint>

namespace {

double RoundToFourDecimals(double x) {
    double rounded = x > 0 ? std::floor(x * 10000 + 0.5) / 10000 : std::ceil(x * 10000 - 0.5) / 10000;
    // ceil of -0.5 is -0: a zero result must not print as "-0.00".
    return rounded == 0 ? 0.0 : rounded;
}

}  // namespace

double RoundUpToStep(double value, double step) {
    if (!(step > 0.0001)) step = 0.0001;  // also catches a step that is not a number
    double q = RoundToFourDecimals(value / step);
    if (std::isnan(q)) return q;
    if (std::fabs(q) < 2147483647.0) {
        int32_t whole = static_cast<int32_t>(q);  // toward zero
        if (q != whole) q = q > 0 ? whole + 1.0 : whole;
    } else {
        q = std::ceil(q);  // beyond 32 bits: the next whole number up all the same
    }
    return RoundToFourDecimals(q * step);
}
