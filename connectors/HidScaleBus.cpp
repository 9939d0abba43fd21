/*
 * Hands out the installed bus if there is one, else a system bus built on first need.
 */
#include "connectors/HidScaleBus.h"

#include "connectors/SetupApiHidBus.h"

namespace {

HidScaleBus* g_installedBus = nullptr;

}  // namespace

HidScaleBus& CurrentHidScaleBus() {
    static SetupApiHidBus systemBus;
    return g_installedBus ? *g_installedBus : systemBus;
}

void SetHidScaleBus(HidScaleBus* bus) { g_installedBus = bus; }
