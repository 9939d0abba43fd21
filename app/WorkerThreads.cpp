/*
 * Starts three worker threads and ends them through events. The counter thread's two events sit in
 * the global g_CounterEvents, while the stop event and the thread handles belong to the object.
 * Start fills them and Stop signals, waits and closes, so Stop relies on the null values Start
 * leaves for whatever could not be created.
 */
#include "app/WorkerThreads.h"

#include "app/AppGlobals.h"
#include "app/ServiceCounterThread.h"
#include "connectors/ConnectorThread.h"
#include "connectors/MainWindowSource.h"
#include "connectors/MonitorThread.h"

namespace {

const char kStopEvent[] = "Local\\QuenloftShipperStopEvent";
const char kCounterStopEvent[] = "Local\\QUENLOFT_SHIPPER_COUNTER_STOP_EVENT";
const char kCounterEvent[] = "Local\\QUENLOFT_SHIPPER_COUNTER_EVENT";

HANDLE CreateClearEvent(const char* name) {
    // Manual reset: once set, the event stays set for every waiter until it is reset.
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, name);
    // An event of that name left set by an earlier run in this session starts clear.
    if (event) ResetEvent(event);
    return event;
}

}  // namespace

WorkerThreads::WorkerThreads()
    : WorkerThreads(WorkerEntries{ServiceCounterThread, ::MonitorThread, ::ConnectorThread}, WorkerWaits{}) {
    SetMainWindowReader(ReadJuxWindow);
}

WorkerThreads::WorkerThreads(const WorkerEntries& entries, const WorkerWaits& waits)
    : m_entries(entries), m_waits(waits) {}

WorkerThreads::~WorkerThreads() = default;

HANDLE WorkerThreads::StartThread(LPTHREAD_START_ROUTINE entry) {
    if (!entry) return nullptr;
    HANDLE thread = CreateThread(nullptr, 0, entry, nullptr, CREATE_SUSPENDED, nullptr);
    if (thread) ResumeThread(thread);
    return thread;
}

void WorkerThreads::Start() {
    g_CounterEvents[0] = g_CounterEvents[1] = nullptr;
    m_counter = nullptr;
    g_CounterEvents[0] = CreateClearEvent(kCounterStopEvent);
    if (g_CounterEvents[0]) {
        g_CounterEvents[1] = CreateClearEvent(kCounterEvent);
        if (g_CounterEvents[1]) {
            m_counter = StartThread(m_entries.counter);
        } else {
            // A null first event tells Stop that there is no counter thread to end.
            CloseHandle(g_CounterEvents[0]);
            g_CounterEvents[0] = nullptr;
        }
    }
    m_stopEvent = CreateClearEvent(kStopEvent);
    m_monitor = StartThread(m_entries.monitor);
    m_connector = StartThread(m_entries.connector);
}

bool WorkerThreads::WaitAndClose(HANDLE& thread, DWORD milliseconds) {
    if (!thread) return true;
    // On a timeout the handle is kept, so the thread still counts as running.
    if (WaitForSingleObject(thread, milliseconds) != WAIT_OBJECT_0) return false;
    CloseHandle(thread);
    thread = nullptr;
    return true;
}

bool WorkerThreads::Stop() {
    if (m_stopEvent) SetEvent(m_stopEvent);
    bool allEnded = WaitAndClose(m_monitor, m_waits.monitor);
    // The wait stands before && so that the connector gets its wait even when the monitor overran.
    allEnded = WaitAndClose(m_connector, m_waits.connector) && allEnded;
    if (g_CounterEvents[0]) {
        SetEvent(g_CounterEvents[0]);
        // Also true when the thread was never created, so the events are closed then too.
        if (WaitAndClose(m_counter, m_waits.counter)) {
            for (HANDLE& event : g_CounterEvents) {
                if (event) CloseHandle(event);
                event = nullptr;
            }
        } else {
            allEnded = false;
        }
    }
    return allEnded;
}
