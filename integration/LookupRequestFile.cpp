/*
 * Builds the lookup request as one XML text and writes it over the file at the given path.
 */
#include "integration/LookupRequestFile.h"

#include "foundation/CWYVxml.h"

#include <windows.h>

std::string BuildLookupRequest(const std::string& orderNumber) {
    CWYVxml xml;
    return xml.MakeElement("CORVANA", nullptr) + xml.MakeElement("LOOKUP", orderNumber) +
           xml.MakeElement("/CORVANA", nullptr);
}

bool WriteLookupRequest(const std::string& path, const std::string& orderNumber) {
    std::string text = BuildLookupRequest(orderNumber);
    // Share mode 0 keeps other programs from opening the file until the handle is closed, so they
    // cannot read a half-written request.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // A short write counts as a failure too.
    bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
              written == text.size();
    CloseHandle(file);
    return ok;
}
