#pragma once
// How one request-and-reply serial protocol talks: the port's end-of-file
// character and read time-out, the request, and how far the reply is read.
// Protocols 9, 11 and 16 have exchanges of their own and no frame; 10 is HID.
#include <string>
#include <vector>

struct ScaleSerialFrame {
    int protocol;
    char endChar;
    unsigned long timeoutMs;
    // Each part is sent and flushed alone; no parts: the scale talks unasked.
    std::vector<std::string> request;
    std::size_t maxBytes;
    char stopByte;
    // A reply without CR gets the request once more.
    bool repeatWithoutCr;
    // One 0x00 byte is sent after the reply was read.
    bool nulAfterReply;
    // A scale that talks unasked begins each line with this byte (0: it
    // only answers). Clearing the queue may fall inside one of its lines:
    // a read without this byte is that line's tail, and the next line is read.
    char lineStart = 0;
};

// The frame of that protocol; null for 0, 9, 10, 11, 16 and unknown numbers.
const ScaleSerialFrame* FindScaleSerialFrame(int protocol);
