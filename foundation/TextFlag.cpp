/*
 * Reads a text as a flag; anything but "TRUE", empty included, is false.
 */
#include "foundation/TextFlag.h"

#include "foundation/TextCase.h"

bool IsTrue(const std::string& text) { return EqualsNoCase(text, "TRUE"); }
