/*
 * Empties the shared table by assigning a fresh one, carrying both module handles across.
 */
#include "rating/RateEngineBindings.h"

RateEngineBindingTable RateEngineBindings;

void RateEngineBindingTable::ClearEntries()
{
    const HMODULE rateKit = hRateKit;
    const HMODULE zoneKit = hZoneKit;
    *this = RateEngineBindingTable();
    hRateKit = rateKit;
    hZoneKit = zoneKit;
}
