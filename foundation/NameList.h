#pragma once
// Whether a name is one of a fixed list of names, spelt exactly or without case.
#include "foundation/TextCase.h"

#include <initializer_list>
#include <iterator>
#include <string>

template <typename Names>
bool IsOneOf(const std::string& name, const Names& names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

inline bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
    return IsOneOf<std::initializer_list<const char*>>(name, names);
}

template <typename Names>
bool IsOneOfNoCase(const std::string& name, const Names& names) {
    for (const char* n : names)
        if (EqualsNoCase(name, n)) return true;
    return false;
}

inline bool IsOneOfNoCase(const std::string& name, std::initializer_list<const char*> names) {
    return IsOneOfNoCase<std::initializer_list<const char*>>(name, names);
}
