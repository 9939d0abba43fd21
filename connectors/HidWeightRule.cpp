/*
 * Decides report by report whether a scale has given a usable weight. The caller feeds Take until
 * it answers false and then reads the result, which stays failed unless an at-zero or stable
 * weight report was converted.
 */
#include "connectors/HidWeightRule.h"

#include "connectors/ScaleReplyParser.h"

#include <cmath>
#include <cstdint>

namespace {

const unsigned char WeightReport = 3, StatusReport = 4;
const unsigned char AtZero = 2, Settling = 3, Stable = 4;

bool IsKnownStatus(unsigned char status) { return status == AtZero || status == Settling || status == Stable; }

}  // namespace

ScaleReading HidWeightRule::ReportPounds(const unsigned char* report) {
    // The casts restore the signs: bytes C8 00 give 200 and exponent byte FF gives -1, so in
    // ounces the weight is 20.0, or 1.25 pounds.
    const int16_t value = static_cast<int16_t>(report[4] | (report[5] << 8));
    const int8_t exponent = static_cast<int8_t>(report[3]);
    const double weight = value * std::pow(10.0, exponent);
    switch (report[2]) {
    case 2: return ScaleReading::Weight(weight * kPoundsPerGram);
    case 11: return ScaleReading::Weight(weight * 0.0625);
    case 12: return ScaleReading::Weight(weight);
    default: return ScaleReading::Failed();  // a unit we cannot convert is no weight
    }
}

bool HidWeightRule::Take(const unsigned char* report, std::size_t length) {
    if (length < ReportSize) return false;
    ++m_reports;
    if (m_kind == General) return TakeGeneral(report[0], report[1], report);
    // The report is judged before the limit is tested, so a weight in the fifth report still
    // counts.
    return TakePx10(report[0], report[1], report) && m_reports < MaxPx10Reports;
}

bool HidWeightRule::TakeGeneral(unsigned char id, unsigned char status, const unsigned char* report) {
    if (id == StatusReport) {
        if (!IsKnownStatus(status)) return false;
        return ++m_statusReports < MaxStatusReports;
    }
    if (id == WeightReport) {
        // A settling weight ends the reading too, but leaves the result failed.
        if (status == AtZero || status == Stable) m_result = ReportPounds(report);
        return false;
    }
    return true;  // another report of the device: not counted, read on
}

bool HidWeightRule::TakePx10(unsigned char id, unsigned char status, const unsigned char* report) {
    if (id == StatusReport) return IsKnownStatus(status);
    if (id == WeightReport) {
        if (status == AtZero || status == Stable) {
            m_result = ReportPounds(report);
            return false;
        }
        return status == Settling;
    }
    return true;
}
