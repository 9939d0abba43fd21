#pragma once
#include <string>

// Whether the carrier program's main window is the active window of the
// foreground thread. With partMatch the window is the first whose title
// begins or ends with `title` (any case); without, the window of that class
// with exactly that title, else any window of that class.
bool IsCarrierWindowActive(const std::string& title, bool partMatch, const std::string& windowClass);
