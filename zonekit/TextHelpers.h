#pragma once
// Small in-place helpers on NUL-terminated character buffers.

// Heap copy of num_chars characters from st_pos (fewer when the text ends
// first); the caller frees it. Null when there is no memory or st_pos lies
// beyond the text.
char* strmid(const char* str, int st_pos, int num_chars);

// Deletes every occurrence of substr from str; answers str, or null when
// there was none.
char* strdela(const char* substr, char* str);

// Replaces every occurrence of find in str; the buffer must have room for
// the longer text. Answers str, or null when nothing was replaced.
char* strschg(char* str, const char* find, const char* replace);
