#pragma once
// printf-style formatting into std::string: the one helper every format from
// the program's texts goes through.
#include <cstdarg>
#include <string>

namespace fw {

std::string FormatV(const char* format, va_list args);

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
std::string Format(const char* format, ...);

}  // namespace fw
