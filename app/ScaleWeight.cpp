/*
 * Reads the weight text until two readings agree, then splits it into whole pounds and remaining
 * ounces.
 */
#include "app/ScaleWeight.h"

#include "foundation/RoundUpToStep.h"

#include <windows.h>

#include <cmath>
#include <cstdlib>

namespace {
const int kRetries = 100;
}

ScaleWeight ScaleWeightFromPounds(const std::string& text) {
    // Rounding comes before the split so that it can carry: "0.9999" is 15.9984 ounces, rounds up
    // to 16.00 and gives 1 pound 0 ounces, not 0 pounds 16.
    const double totalOunces = RoundUpToStep(std::atof(text.c_str()) * 16.0, 0.01);
    ScaleWeight weight;
    weight.pounds = static_cast<int>(totalOunces * 0.0625);
    weight.ounces = std::fmod(totalOunces, 16.0);
    return weight;
}

ScaleWeight ReadAgreeingScaleWeight(const std::function<std::string()>& read, const std::function<void()>& pause) {
    std::string first = read();
    pause();
    std::string second = read();
    // Each retry takes a fresh pair; an old reading is not compared with a new one.
    for (int retry = 0; first != second && retry < kRetries; ++retry) {
        first = read();
        pause();
        second = read();
    }
    return first == second ? ScaleWeightFromPounds(first) : ScaleWeight();
}

std::string ReadWeightFileText(const std::string& weightFilePath) {
    // Nine characters and the closing zero; longer values are cut.
    char text[10] = {};
    GetPrivateProfileStringA("Scale", "Weight", "0", text, sizeof text, weightFilePath.c_str());
    return text;
}
