#pragma once
// Bounded copies into caller buffers: never more than size - 1 characters
// and the terminating NUL.
#include <cstddef>
#include <string>

inline void CopyToBuffer(char* buffer, std::size_t size, const std::string& text)
{
    if (!buffer || size == 0)
        return;
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    text.copy(buffer, n);
    buffer[n] = '\0';
}

// A caller's text as a string; null reads as empty.
inline std::string TextOf(const char* text) { return text ? std::string(text) : std::string(); }
