/*
 * Reads a number out of a scale reply by collecting its accepted characters first and converting
 * them only if a digit was among them.
 */
#include "connectors/ScaleReplyNumber.h"

#include <cstdlib>
#include <string>

std::optional<double> ReadReplyNumber(std::string_view reply, std::size_t first, ReplyNumber kind) {
    if (first >= reply.size()) return std::nullopt;
    std::size_t at = first;
    while (at < reply.size() && reply[at] == ' ') ++at;
    std::string text;
    if (at < reply.size() && (reply[at] == '-' || reply[at] == '+')) text += reply[at++];
    bool digit = false, point = false;
    for (; at < reply.size(); ++at) {
        const char c = reply[at];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && kind == ReplyNumber::Decimal && !point) {
            point = true;
        } else {
            // "12.5 lb" gives 12.5 as Decimal but 12 as Whole; "- 5" gives nothing, as no blank
            // may follow the sign.
            break;
        }
        text += c;
    }
    if (!digit) return std::nullopt;
    return std::strtod(text.c_str(), nullptr);
}

std::optional<double> ReadReplyField(std::string_view reply, std::size_t first, std::size_t last,
                                     ReplyNumber kind) {
    if (last < first) return std::nullopt;
    // Only the end is cut, so `first` still counts from the start of the reply.
    return ReadReplyNumber(reply.substr(0, last + 1), first, kind);
}
