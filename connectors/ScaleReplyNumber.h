#pragma once
// Numbers in scale replies, read as text from a byte position: blanks are
// skipped, then an optional sign, digits and, for decimals, one point.
// Reading stops at the first other byte. A position at or past the end of
// what arrived, or a field without a digit, gives no number: a short or
// empty reply is never read as a weight of 0.
#include <cstddef>
#include <optional>
#include <string_view>

enum class ReplyNumber { Whole, Decimal };

// The number that starts at byte `first` and runs until it ends.
std::optional<double> ReadReplyNumber(std::string_view reply, std::size_t first, ReplyNumber kind);
// The number in bytes `first` to `last`, the field cut after `last`.
std::optional<double> ReadReplyField(std::string_view reply, std::size_t first, std::size_t last,
                                     ReplyNumber kind);
