#pragma once
// The program's life: one copy only, the program folder prepared, rating
// bound, the worker threads, the main dialog run modally, and after it closed
// everything stopped again in a fixed order.
#include "app/WorkerThreads.h"

#include <windows.h>

class CJUXXVNApp {
public:
    CJUXXVNApp() = default;
    virtual ~CJUXXVNApp() = default;
    CJUXXVNApp(const CJUXXVNApp&) = delete;
    CJUXXVNApp& operator=(const CJUXXVNApp&) = delete;

    // The whole run; always FALSE, after which the process ends.
    virtual BOOL InitInstance();

    // True when a worker thread had not ended within its wait at shut-down:
    // the process must then end without running static destructors, which
    // that thread may still reach.
    bool WorkersStillRunning() const { return m_workersStillRunning; }

private:
    WorkerThreads m_workers;
    bool m_workersStillRunning = false;
};
