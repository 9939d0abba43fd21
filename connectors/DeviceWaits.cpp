#include "connectors/DeviceWaits.h"

#include <mutex>

namespace {

std::mutex g_lock;  // the connector thread reads them while a test may set them
DeviceWaits g_waits;

}  // namespace

DeviceWaits GetDeviceWaits() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_waits;
}

void SetDeviceWaits(const DeviceWaits& waits) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_waits = waits;
}
