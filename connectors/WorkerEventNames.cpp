/*
 * Defines the event names; the "Local\" prefix limits each event to the user's session, and the
 * header's extern declarations give these constants external linkage.
 */
#include "connectors/WorkerEventNames.h"

const char kStopEventName[] = "Local\\QuenloftShipperStopEvent";
const char kConnectorEventName[] = "Local\\QuenloftShipperConnectorEvent";
const char kConnectorClearEventName[] = "Local\\QuenloftShipperConnectorClearEvent";
const char kScaleEventName[] = "Local\\QuenloftShipperScaleEvent";
const char kConnectorScaleEventName[] = "Local\\QuenloftShipperConnectorScaleEvent";
