#pragma once
// A WinInet handle (session, connection or request) that closes itself.
#include "framework/OwnedHandle.h"

#include <wininet.h>

namespace fw {

struct InternetHandleTraits {
    using Handle = HINTERNET;
    static constexpr HINTERNET kNone = nullptr;
    static bool IsValid(HINTERNET handle) { return handle != nullptr; }
    static void Close(HINTERNET handle) { InternetCloseHandle(handle); }
};
using InternetHandle = OwnedHandle<InternetHandleTraits>;

}  // namespace fw
