/*
 * Fetches the Windows text for an error code and trims trailing line breaks and spaces.
 */
#include "rating/SystemMessageText.h"

#include <windows.h>

std::string SystemMessageText(unsigned long code)
{
    char buffer[1024] = {};
    // No insert arguments are passed, so placeholders such as %1 must stay unexpanded.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, sizeof(buffer), nullptr);
    std::string text(buffer, length);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}
