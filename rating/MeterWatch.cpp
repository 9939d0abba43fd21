#include "rating/MeterWatch.h"

#include "foundation/ZarvelRegistry.h"

#include <windows.h>

// No change told since the watch began, and the branch watched not deleted
// (a deleted key's watch may never be told of the key made in its place).
bool MeterWatch::Unchanged() const {
    return m_watching && WaitForSingleObject(m_changed.get(), 0) == WAIT_TIMEOUT &&
           RegQueryInfoKeyA(m_branch.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// Begun before any value is read again, so a change made while they are read
// shows at the next event.
bool MeterWatch::Watch() {
    m_branch.reset();
    if (!m_changed) m_changed.reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    if (!m_changed) return false;
    ResetEvent(m_changed.get());  // what the closed watch may still have told
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kTolvaneUserKey, 0, KEY_NOTIFY | KEY_QUERY_VALUE, m_branch.out()) !=
        ERROR_SUCCESS) {
        m_branch.release();  // nothing was opened
        return false;
    }
    return RegNotifyChangeKeyValue(m_branch.get(), TRUE, REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET,
                                   m_changed.get(), TRUE) == ERROR_SUCCESS;
}

MeterSnapshot& MeterWatch::ForThisEvent() {
    if (Unchanged()) return m_values;
    m_watching = Watch();
    m_values.Clear();
    return m_values;
}
