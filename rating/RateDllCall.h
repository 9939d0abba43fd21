#pragma once
// What the engine and the wrapper bindings both do with an outside DLL: bind
// an entry by its exported name, and hand it a text as a writable copy (the
// exports take char*, and never get our own string).
#include <windows.h>

#include <string>
#include <vector>

// Binds `slot` to the export `name`; false (slot null) when it is missing.
template <typename T>
bool BindEntry(HMODULE module, const char* name, T& slot) {
    slot = reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return slot != nullptr;
}

inline std::vector<char> WritableCopy(const std::string& text) {
    return std::vector<char>(text.begin(), text.end() + 1);
}
