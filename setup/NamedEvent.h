#pragma once
// Tells the worker threads through a named event: created or opened by its
// name (manual reset, not signalled), set, and let go at once.
void SignalNamedEvent(const char* name);
