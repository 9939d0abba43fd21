/*
 * Lists how each framed serial protocol is asked and where its reply ends; ScaleReplyParser looks
 * up the same rows to check a reply's last byte.
 */
#include "connectors/ScaleSerialFrame.h"

namespace {

const char CR = 0x0D, LF = 0x0A, STX = 0x02, ETX = 0x03, EOT = 0x04;

const std::vector<ScaleSerialFrame>& Frames() {
    // Values follow the member order of ScaleSerialFrame. The end character and stop byte may
    // differ, as in protocols 4 and 17. Only 17 has no request and sets lineStart; the others keep
    // its default of 0.
    static const std::vector<ScaleSerialFrame> frames = {
        {1, CR, 1000, {"H\r"}, 20, CR, true, false},
        {2, CR, 1000, {"W\r"}, 20, CR, true, false},
        {3, EOT, 1000, {"\r"}, 18, EOT, false, false},
        {4, EOT, 1000, {"W"}, 15, ETX, false, false},
        {5, CR, 3000, {"W"}, 32, CR, false, false},
        {6, CR, 1000, {"H"}, 32, CR, false, true},
        {7, ETX, 1000, {"\x0F", "~"}, 30, ETX, false, false},
        {8, ETX, 1000, {"\x0F", "~"}, 15, ETX, false, false},
        {12, CR, 1000, {"H\r"}, 20, CR, false, false},
        {13, CR, 3000, {"W\r"}, 32, CR, false, false},
        {14, CR, 3000, {"\r"}, 32, CR, false, false},
        {15, CR, 1000, {"W\r"}, 20, CR, true, false},
        {17, CR, 3000, {}, 20, LF, false, false, STX},
    };
    return frames;
}

}  // namespace

const ScaleSerialFrame* FindScaleSerialFrame(int protocol) {
    for (const ScaleSerialFrame& frame : Frames()) {
        // The vector is static and constant, so the pointer stays valid.
        if (frame.protocol == protocol) return &frame;
    }
    return nullptr;
}
