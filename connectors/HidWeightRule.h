#pragma once
// What a USB HID scale's input reports mean, one report at a time. A report
// is 6 bytes: report id (3 weight, 4 status), status (2 at zero, 3 settling,
// 4 stable), unit (2 grams, 11 ounces, 12 pounds), a signed exponent and a
// signed 16-bit value, low byte first; weight = value x 10^exponent.
#include "connectors/ScaleReading.h"

#include <cstddef>

class HidWeightRule {
public:
    enum Kind {
        General,  // every HID model: up to 25 status reports
        Px10,     // "Corvana PX10": up to 5 reports of any kind, waits out settling
    };
    enum { ReportSize = 6, MaxStatusReports = 25, MaxPx10Reports = 5 };

    explicit HidWeightRule(Kind kind) : m_kind(kind) {}

    // Takes the next report (`length` bytes arrived; 0 after a failed read).
    // True while the reading wants another report.
    bool Take(const unsigned char* report, std::size_t length);
    // The weight once Take answered false; failed when none was found.
    ScaleReading Result() const { return m_result; }

    // The weight of one weight report in pounds; failed for a unit that is
    // not grams, ounces or pounds.
    static ScaleReading ReportPounds(const unsigned char* report);

private:
    bool TakeGeneral(unsigned char id, unsigned char status, const unsigned char* report);
    bool TakePx10(unsigned char id, unsigned char status, const unsigned char* report);

    Kind m_kind;
    int m_reports = 0;
    int m_statusReports = 0;
    ScaleReading m_result = ScaleReading::Failed();
};
