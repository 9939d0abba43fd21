#pragma once
#include <string>

// The system's message for an error code in the default language, without
// inserts and without the trailing line end; empty when the system has none.
std::string SystemMessageText(unsigned long code);
