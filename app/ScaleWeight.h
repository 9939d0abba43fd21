#pragma once
// The scale's weight as the monitor thread leaves it in the weight file,
// turned into the pounds and ounces of the shipping screen.
#include <functional>
#include <string>

struct ScaleWeight {
    int pounds = 0;
    double ounces = 0.0;
};

// Pounds as a decimal text: total ounces rounded up to a hundredth, then
// whole pounds and the ounces left over. No number reads as 0.
ScaleWeight ScaleWeightFromPounds(const std::string& text);

// The file is written without a lock: a reading counts only when two reads
// `pause` apart agree, tried at most 101 times; never agreeing gives 0 and 0.
ScaleWeight ReadAgreeingScaleWeight(const std::function<std::string()>& read, const std::function<void()>& pause);

// Key Weight of section Scale of the weight file, at most 9 characters, "0"
// when absent.
std::string ReadWeightFileText(const std::string& weightFilePath);
