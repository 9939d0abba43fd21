#pragma once
// The three worker threads of the program: the usage report, the monitor and
// the connector. Started once after rating is bound, stopped once after the
// main dialog closed, in a fixed order and within fixed bounds.
#include <windows.h>

struct WorkerEntries {
    LPTHREAD_START_ROUTINE counter;
    LPTHREAD_START_ROUTINE monitor;
    LPTHREAD_START_ROUTINE connector;
};

// How long shut-down waits for each thread, in milliseconds.
struct WorkerWaits {
    DWORD monitor = 5000;
    DWORD connector = 5000;
    DWORD counter = 8000;
};

class WorkerThreads {
public:
    // The program's own threads and waits.
    WorkerThreads();
    WorkerThreads(const WorkerEntries& entries, const WorkerWaits& waits);
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads();

    // Creates the usage-report events and thread (none when an event cannot be
    // made), the stop event, then the monitor and connector threads. Every
    // thread is created suspended and then resumed.
    void Start();

    // Sets the stop event and waits for the monitor, then the connector; then
    // sets the usage-report stop event and waits for that thread, and closes
    // both usage-report events. True when every thread ended within its wait.
    // A thread that did not end keeps everything it may still use: its handle
    // and (for the usage report) both events stay open for the process's life.
    bool Stop();

    HANDLE CounterThread() const { return m_counter; }
    HANDLE MonitorThread() const { return m_monitor; }
    HANDLE ConnectorThread() const { return m_connector; }

private:
    static HANDLE StartThread(LPTHREAD_START_ROUTINE entry);
    // True when the thread ended (or never ran); its handle is then closed.
    static bool WaitAndClose(HANDLE& thread, DWORD milliseconds);

    WorkerEntries m_entries;
    WorkerWaits m_waits;
    HANDLE m_stopEvent = nullptr;  // open until the process ends
    HANDLE m_counter = nullptr;
    HANDLE m_monitor = nullptr;
    HANDLE m_connector = nullptr;
};
