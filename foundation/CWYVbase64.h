#pragma once
// Base64 (RFC 4648 alphabet, "=" padding); optional line feed after every
// 76 output characters.
#include <cstddef>
#include <string>

class CWYVbase64 {
public:
    CWYVbase64() = default;
    virtual ~CWYVbase64() = default;

    // The encoding of the whole file. False when the file cannot be opened
    // for reading or not all of it could be read; an empty file gives "".
    static bool EncodeFile(const std::string& fileName, bool lineBreaks, std::string& encoded);

    static std::string Encode(const void* data, size_t length, bool lineBreaks);
    static std::string Encode(const std::string& bytes, bool lineBreaks);

    // Line breaks in the text are skipped; false on any other character
    // outside the alphabet or on a malformed end.
    static bool Decode(const std::string& text, std::string& bytes);
    static bool DecodeToFile(const std::string& text, const std::string& fileName);
};
