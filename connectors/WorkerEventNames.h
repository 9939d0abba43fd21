#pragma once
// The named events of the two carrier worker threads, all manual-reset. The
// program and the setup dialogs set them; the threads wait on them.
extern const char kStopEventName[];            // both threads end
extern const char kConnectorEventName[];       // connector thread: reload the settings
extern const char kConnectorClearEventName[];  // connector thread: forget the last carrier
extern const char kScaleEventName[];           // monitor thread: configure the scale anew
extern const char kConnectorScaleEventName[];  // monitor thread: reload the weight settings
