#pragma once
// One copy of the program per session: a named mutex, and a second start
// brings the first copy's window forward instead of starting again.
#include "framework/OwnedHandle.h"

#include <windows.h>

#include <string>

class SingleInstance {
public:
    SingleInstance() = default;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another copy runs. A mutex that cannot be created at all
    // counts as the only copy.
    bool Acquire();
    // Releases, then closes the mutex (when it was created).
    void Release();

    // Restores the first copy's window when minimised and brings it to the
    // front; false when no top-level window has exactly that title.
    static bool BringForward(const std::string& title);

private:
    fw::UniqueHandle m_mutex;  // closed when still held
};
