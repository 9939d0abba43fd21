/*
 * Converts bytes to base64 text and back, in memory or through files. Encode turns three bytes at
 * a time into four characters, and Decode collects four sextets at a time into three bytes. The
 * file variants wrap these two, and results reach the caller's string only on success.
 */
#include "foundation/CWYVbase64.h"

#include "foundation/CWYVlib.h"

#include <fstream>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const size_t kLineLength = 76;

// The inverse of kAlphabet: the position of a character in it, or -1. "=" also gives -1, so Decode
// handles padding before calling this.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string CWYVbase64::Encode(const void* data, size_t length, bool lineBreaks) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    std::string out;
    out.reserve((length + 2) / 3 * 4 + (lineBreaks ? length / 57 : 0));
    // Counts base64 characters but not line feeds, so the test for a full line stays exact.
    size_t written = 0;
    for (size_t i = 0; i < length; i += 3) {
        // Written before the next group, so no line feed ends the text: 57 bytes give 76
        // characters and no break, 58 give one.
        if (lineBreaks && written > 0 && written % kLineLength == 0) out += '\n';
        // Missing bytes count as zero bits and their characters become "=": the single byte "M"
        // (77) gives sextets 19 and 16, so "TQ==".
        unsigned group = bytes[i] << 16;
        if (i + 1 < length) group |= bytes[i + 1] << 8;
        if (i + 2 < length) group |= bytes[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += i + 1 < length ? kAlphabet[(group >> 6) & 63] : '=';
        out += i + 2 < length ? kAlphabet[group & 63] : '=';
        written += 4;
    }
    return out;
}

std::string CWYVbase64::Encode(const std::string& bytes, bool lineBreaks) {
    return Encode(bytes.data(), bytes.size(), lineBreaks);
}

bool CWYVbase64::EncodeFile(const std::string& fileName, bool lineBreaks, std::string& encoded) {
    std::string contents;
    if (!CWYVlib::ReadFileToString(fileName, contents)) return false;
    encoded = Encode(contents, lineBreaks);
    return true;
}

bool CWYVbase64::Decode(const std::string& text, std::string& bytes) {
    std::string out;
    unsigned group = 0;
    int sextets = 0, padding = 0;
    for (char c : text) {
        if (c == '\r' || c == '\n') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int value = SextetOf(c);
        if (value < 0 || padding > 0) return false;  // nothing may follow the padding
        group = (group << 6) | static_cast<unsigned>(value);
        if (++sextets == 4) {
            out += static_cast<char>(group >> 16);
            out += static_cast<char>(group >> 8);
            out += static_cast<char>(group);
            group = 0;
            sextets = 0;
        }
    }
    // Padding may be left out, but if present it must fill the group: "TQ" and "TQ==" pass, "TQ="
    // fails. One lone sextet cannot hold a byte.
    if (sextets == 1 || padding > 2 || (padding > 0 && sextets + padding != 4)) return false;
    // Two sextets hold 12 bits, of which the low 4 are filler: "TQ" is 1232, and 1232 >> 4 is 77,
    // "M".
    if (sextets == 2) out += static_cast<char>(group >> 4);
    if (sextets == 3) {
        out += static_cast<char>(group >> 10);
        out += static_cast<char>(group >> 2);
    }
    bytes.swap(out);
    return true;
}

bool CWYVbase64::DecodeToFile(const std::string& text, const std::string& fileName) {
    std::string bytes;
    // Decoded before the file is opened, so malformed text does not truncate an existing file.
    if (!Decode(text, bytes)) return false;
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out write errors that buffering would otherwise hide until the stream
    // closes.
    return static_cast<bool>(file.flush());
}
