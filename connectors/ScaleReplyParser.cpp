/*
 * Tests a scale's reply against the layout of its protocol and takes the weight from fixed byte
 * positions. ParseScaleReply first checks the stop byte against the protocol's serial frame, then
 * ParseTests picks the layout; the Digi, Ohaus and ExpressCube replies have no frame and enter
 * through functions of their own. Numbers travel as optionals, so a missing field ends as a failed
 * reading and not as 0. Positions count from byte 0 of the reply as read, control bytes included.
 */
#include "connectors/ScaleReplyParser.h"

#include "connectors/ScaleReplyNumber.h"
#include "connectors/ScaleSerialFrame.h"

#include <cctype>
#include <optional>

namespace {

const char STX = 0x02, ACK = 0x06, CR = 0x0D, LF = 0x0A;

using Number = std::optional<double>;

bool ByteIs(std::string_view reply, std::size_t at, char expected) {
    return at < reply.size() && reply[at] == expected;
}

// A tested byte must have arrived: a reply too short to hold it is cut short.
bool ByteIsNot(std::string_view reply, std::size_t at, char refused) {
    return at < reply.size() && reply[at] != refused;
}

bool TextAt(std::string_view reply, std::size_t at, std::string_view text) {
    // The position is checked first because substr throws when it lies past the end; a tail that
    // is too short simply compares unequal.
    return at <= reply.size() && reply.substr(at, text.size()) == text;
}

bool TextAtAnyCase(std::string_view reply, std::size_t at, std::string_view text) {
    if (at > reply.size() || reply.size() - at < text.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // toupper is undefined for negative values, which a plain char from the wire may hold,
        // hence the casts.
        if (std::toupper(static_cast<unsigned char>(reply[at + i])) !=
            std::toupper(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

bool HasCr(std::string_view reply) { return reply.find(CR) != std::string_view::npos; }

ScaleReading Pounds(const Number& pounds) {
    return pounds ? ScaleReading::Weight(*pounds) : ScaleReading::Failed();
}

// Pounds in one field and ounces in another.
ScaleReading PoundsAndOunces(const Number& pounds, const Number& ounces) {
    if (!pounds || !ounces) return ScaleReading::Failed();
    // 2 pounds and 8 ounces give 2 + 8 / 16 = 2.5.
    return ScaleReading::Weight(*pounds + *ounces / 16.0);
}

Number DecimalFrom(std::string_view reply, std::size_t first) {
    return ReadReplyNumber(reply, first, ReplyNumber::Decimal);
}

Number Field(std::string_view reply, std::size_t first, std::size_t last, ReplyNumber kind) {
    return ReadReplyField(reply, first, last, kind);
}

ScaleReading ParseNci(std::string_view r) {  // protocol 1
    if (!HasCr(r) || !ByteIsNot(r, 1, '?')) return ScaleReading::Failed();
    // With both unit marks in place, pounds stand in bytes 1 to 2 and ounces in bytes 6 to 10.
    // Otherwise byte 1 starts a single decimal number of pounds.
    if (TextAtAnyCase(r, 3, "LB") && TextAtAnyCase(r, 11, "OZ"))
        return PoundsAndOunces(Field(r, 1, 2, ReplyNumber::Whole), Field(r, 6, 10, ReplyNumber::Decimal));
    return Pounds(DecimalFrom(r, 1));
}

ScaleReading ParseNciLoRes(std::string_view r) {  // protocol 15
    if (!HasCr(r) || !ByteIsNot(r, 1, '?')) return ScaleReading::Failed();
    if (!TextAtAnyCase(r, 3, "LB")) return Pounds(DecimalFrom(r, 1));
    // The ounces field is one byte shorter than in ParseNci, so "OZ" stands at 10. Once "LB" is
    // found, a missing "OZ" fails the reading: the pounds alone would be too low a weight.
    if (!TextAtAnyCase(r, 10, "OZ")) return ScaleReading::Failed();
    return PoundsAndOunces(Field(r, 1, 2, ReplyNumber::Whole), Field(r, 6, 9, ReplyNumber::Decimal));
}

ScaleReading ParseNciOunces(std::string_view r) {  // protocol 12
    if (!HasCr(r)) return ScaleReading::Failed();
    const Number pounds = Field(r, 4, 5, ReplyNumber::Whole);
    const Number ounces = Field(r, 6, 7, ReplyNumber::Whole);
    const Number tenths = ReadReplyNumber(r, 8, ReplyNumber::Whole);
    if (!pounds || !ounces || !tenths) return ScaleReading::Failed();
    // All is summed in ounces first: fields 02, 08 and 5 give (32 + 8 + 0.5) / 16 = 2.53125
    // pounds.
    return ScaleReading::Weight((*pounds * 16 + *ounces + *tenths / 10) / 16);
}

ScaleReading ParsePelouze(std::string_view r) {  // protocol 17
    // The start byte is looked for only before the first 0x00; without one, min turns npos into
    // the full length.
    const std::size_t end = std::min(r.find('\0'), r.size());
    const std::size_t stx = r.substr(0, end).find(STX);
    if (stx == std::string_view::npos || stx + 1 >= r.size()) return ScaleReading::Failed();
    const unsigned char status = static_cast<unsigned char>(r[stx + 1]);
    // The high half of the status byte decides: 0xC and up fails, 0xB makes the weight negative.
    // The number starts four bytes after STX, so status 0xB0 with "1.5" there gives -1.5.
    if ((status >> 4) >= 0xC) return ScaleReading::Failed();
    const Number weight = DecimalFrom(r, stx + 4);
    if (!weight) return ScaleReading::Failed();
    return ScaleReading::Weight((status >> 4) == 0xB ? -*weight : *weight);
}

// A failed test breaks out of the switch to the failed reading at its end, as an unlisted protocol
// does. HasCr is asked only where the layout needs it; protocols 3, 5, 6, 7 and 8 go by other
// marks.
ScaleReading ParseTests(int protocol, std::string_view r) {
    switch (protocol) {
    case 1: return ParseNci(r);
    case 2:
        if (!HasCr(r) || !ByteIsNot(r, 1, '?')) break;
        return Pounds(DecimalFrom(r, 1));
    case 3:
        if (!TextAt(r, 8, "lb") || !TextAt(r, 11, "GR")) break;
        return Pounds(Field(r, 0, 7, ReplyNumber::Decimal));
    case 4:
        if (!HasCr(r) || !ByteIs(r, 0, LF) || !ByteIsNot(r, 1, '?') || !TextAtAnyCase(r, 8, "LB")) break;
        return Pounds(DecimalFrom(r, 2));
    case 5:
    case 6:
        if (!ByteIs(r, 0, STX) || !ByteIsNot(r, 1, '?')) break;
        return Pounds(DecimalFrom(r, 1));
    case 7:
        // Byte 18 must have arrived and differ from 'M', so a reply of 18 bytes or fewer fails
        // even when both weight fields are complete.
        if (!TextAt(r, 7, "LB") || !ByteIsNot(r, 18, 'M')) break;
        return PoundsAndOunces(Field(r, 3, 6, ReplyNumber::Whole), Field(r, 10, 14, ReplyNumber::Decimal));
    case 8:
        if (!ByteIs(r, 0, ACK) || !ByteIsNot(r, 9, 'M')) break;
        return Pounds(Field(r, 1, 8, ReplyNumber::Decimal));
    case 12: return ParseNciOunces(r);
    case 13:
        if (!HasCr(r) || !TextAt(r, 8, "LB")) break;
        return Pounds(DecimalFrom(r, 1));
    case 14:
        if (!HasCr(r) || !TextAt(r, 8, "lb")) break;
        return Pounds(DecimalFrom(r, 1));
    case 15: return ParseNciLoRes(r);
    case 17: return ParsePelouze(r);
    default: break;
    }
    return ScaleReading::Failed();
}

}  // namespace

ScaleReading ParseScaleReply(int protocol, std::string_view reply) {
    const ScaleSerialFrame* frame = FindScaleSerialFrame(protocol);
    // Checking the last byte here lets the layout tests assume a finished reply; protocols without
    // a frame stop here too.
    if (!frame || reply.empty() || reply.back() != frame->stopByte) return ScaleReading::Failed();
    return ParseTests(protocol, reply);
}

ScaleReading ParseDigiReply(std::string_view reply) {
    if (reply.empty() || reply.back() != '\0' || !ByteIs(reply, 1, 'S')) return ScaleReading::Failed();
    // The weight field is bytes 5 to 11; the closing 0x00 would end the number in any case.
    return Pounds(Field(reply, 5, 11, ReplyNumber::Decimal));
}

bool IsOhausGramsLine(std::string_view line) {
    const std::string_view ending = " g \r\n";
    // The bare ending passes this test, as it begins with a blank itself; ParseOhausGramsLine then
    // fails it for want of a digit.
    return !line.empty() && line[0] == ' ' && line.size() >= ending.size() &&
           line.substr(line.size() - ending.size()) == ending;
}

ScaleReading ParseOhausGramsLine(std::string_view line) {
    if (!IsOhausGramsLine(line)) return ScaleReading::Failed();
    const Number grams = DecimalFrom(line, 0);
    if (!grams) return ScaleReading::Failed();
    // 1000 grams give 2.20462262 pounds.
    return ScaleReading::Weight(*grams * kPoundsPerGram);
}

void ParseExpressCubeReply(std::string_view reply, ExpressCubeValues& values) {
    if (reply.empty() || reply.back() != LF || !TextAtAnyCase(reply, 0, "PC,GET,41,")) return;
    // A value is replaced only when its marker is found and a number follows; otherwise the
    // caller's earlier value stays.
    auto after = [&](std::string_view marker, std::optional<double>& value) {
        const std::size_t at = reply.find(marker);
        if (at == std::string_view::npos) return;
        const Number number = DecimalFrom(reply, at + marker.size());
        if (number) value = number;
    };
    // The header "PC,GET,41," is 10 bytes long, so byte 10 is the first one after it. It gates
    // four fields, while byte 15 alone gates the weight; one group can be taken without the other.
    if (ByteIs(reply, 10, '1')) {
        after(",45,", values[4]);
        after(",46,", values[3]);
        after(",47,", values[2]);
        after(",49,", values[1]);
    }
    if (ByteIs(reply, 15, '1')) after(",48,", values[0]);
}
