/*
 * Builds and throws the exception, reading GetLastError only for code 0.
 */
#include "foundation/CWYVException.h"

#include <windows.h>

void CWYVException::Throw(int code, const std::string& message, const std::string& detail) {
    throw CWYVException(code != 0 ? code : static_cast<int>(GetLastError()), message, detail);
}
