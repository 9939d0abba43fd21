/*
 * Sets a named event, which lasts only while some handle holds it.
 */
#include "setup/NamedEvent.h"

#include <windows.h>

void SignalNamedEvent(const char* name) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, name);
    if (!event) return;
    SetEvent(event);
    CloseHandle(event);
}
