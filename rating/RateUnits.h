#pragma once
// Conversions into the rate engines' units: cents, tenths of an ounce,
// thousandths of a dollar, and copies into the engines' fixed text buffers.
#include <cstddef>
#include <string>

namespace rateunits {

// Declared value in cents, to the nearest cent (1.15 dollars is 115).
int DollarsToCents(double dollars);

// Engine amounts come in thousandths of a dollar.
inline double ThousandthsToDollars(int thousandths) { return thousandths / 1000.0; }

// Weight for fee calls: pounds * 160 plus the ounces' tenths, hundredths dropped.
int FeeWeightTenths(int pounds, double ounces);

// Weight for rating: whole ounces up to 15 ounces, tenths above; a weight
// between 15.9 and 16 ounces counts as 15.9. In tenths of an ounce.
int RatingWeightTenths(int pounds, double ounces);

// Decimal inches of a text; null or empty gives 0.
double InchesFromText(const char* text);

// Copies text into a fixed buffer of `size` characters, cut to fit.
void CopyToBuffer(char* buffer, size_t size, const std::string& text);

}  // namespace rateunits
