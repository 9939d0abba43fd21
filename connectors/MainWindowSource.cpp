/*
 * Holds one atomic reader pointer, loaded once per call so the null test and call agree.
 */
#include "connectors/MainWindowSource.h"

#include <atomic>

namespace {

std::atomic<MainWindowReader> g_reader{nullptr};

}  // namespace

void SetMainWindowReader(MainWindowReader reader) { g_reader = reader; }

HWND ReadMainWindow() {
    const MainWindowReader reader = g_reader;
    return reader ? reader() : nullptr;
}
