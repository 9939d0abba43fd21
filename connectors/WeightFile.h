#pragma once
// The weight file "jux_weight.ini" in the temporary folder, through which the
// monitor thread gives the shipping screen the scale's weight: section Scale,
// key Weight, pounds as "%.4f".
#include <string>

bool WriteWeightFile(const std::string& path, double pounds);
// The scale has stopped giving a weight: the file holds none (the screen reads 0).
bool ClearWeightFile(const std::string& path);
