/*
 * Cuts, deletes and replaces text in C strings without keeping any state. The copy lives on the
 * heap, while edits shift the rest of the text within the caller's own buffer.
 */
#include "zonekit/TextHelpers.h"

#include <cstdlib>
#include <cstring>

char* strmid(const char* str, int st_pos, int num_chars) {
    size_t len = std::strlen(str);
    if (st_pos < 0 || num_chars < 0 || static_cast<size_t>(st_pos) > len) return nullptr;
    size_t n = len - st_pos;
    if (static_cast<size_t>(num_chars) < n) n = num_chars;
    char* out = static_cast<char*>(std::malloc(n + 1));
    if (!out) return nullptr;
    std::memcpy(out, str + st_pos, n);
    out[n] = '\0';
    return out;
}

char* strdela(const char* substr, char* str) {
    size_t n = std::strlen(substr);
    if (n == 0) return nullptr;
    bool found = false;
    char* hit;
    // Searching from the start each time also removes matches formed by a deletion: "ab" taken
    // from "aabb" leaves nothing.
    while ((hit = std::strstr(str, substr)) != nullptr) {
        std::memmove(hit, hit + n, std::strlen(hit + n) + 1);
        found = true;
    }
    return found ? str : nullptr;
}

char* strschg(char* str, const char* find, const char* replace) {
    size_t nf = std::strlen(find), nr = std::strlen(replace);
    if (nf == 0) return nullptr;
    bool found = false;
    char* from = str;
    char* hit;
    while ((hit = std::strstr(from, find)) != nullptr) {
        // The tail moves first, terminator included, or a longer replacement would overwrite it.
        std::memmove(hit + nr, hit + nf, std::strlen(hit + nf) + 1);
        std::memcpy(hit, replace, nr);
        from = hit + nr;  // the replacement itself is not searched again
        found = true;
    }
    return found ? str : nullptr;
}
