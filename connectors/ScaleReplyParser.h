#pragma once
// Turns the bytes a scale answered into pounds. Each function takes exactly
// the bytes that were read (terminator included) and never looks before or
// past them. A reply that fails any of its protocol's tests, or that did not
// end with the byte its read stops at (late, cut short or too long), gives
// a failed reading.
#include "connectors/ScaleReading.h"

#include <array>
#include <optional>
#include <string_view>

// Protocols with a frame (1 to 8, 12 to 15, 17); any other number fails.
ScaleReading ParseScaleReply(int protocol, std::string_view reply);

// Protocol 9 (Digi): the weight reply, ended by 0x00.
ScaleReading ParseDigiReply(std::string_view reply);

// Protocol 11 (Ohaus): a printed line that begins with a blank and ends
// with " g " CR LF, and its weight converted from grams.
bool IsOhausGramsLine(std::string_view line);
ScaleReading ParseOhausGramsLine(std::string_view line);

// Protocol 16 (ExpressCube): the dimensioner's reply to its GET request.
// values[0] is the weight; values[1] to [4] its other fields. Fields the
// reply does not carry are left as they are.
using ExpressCubeValues = std::array<std::optional<double>, 5>;
void ParseExpressCubeReply(std::string_view reply, ExpressCubeValues& values);

// Grams to pounds.
constexpr double kPoundsPerGram = 0.00220462262;
