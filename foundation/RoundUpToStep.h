#pragma once
// Rounds value up to the next multiple of step, ignoring floating-point noise
// below the fourth decimal of value / step. Steps not above 0.0001 count as 0.0001.
double RoundUpToStep(double value, double step);
