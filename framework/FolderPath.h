#pragma once
// A folder as the program joins file names to it: a non-empty path ends in
// "\"; an empty one stays empty (it names no folder).
#include <string>

namespace fw {

inline std::string AsFolder(std::string path) {
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path;
}

}  // namespace fw
