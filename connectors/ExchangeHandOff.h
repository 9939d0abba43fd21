#pragma once
// The monitor thread's hand-off of an exchange file that a connector or
// another program put in place: moved onto the hand-off name, which the
// shipping screen reads and deletes.
#include <string>

enum class HandOff {
    NoFile,   // no exchange file there
    Moved,    // moved onto the hand-off name: tell the screen
    Waiting,  // there, but not movable yet: its writer still has it open, or
              // the previous hand-off file still exists; tried again next pass
};

// Takes the file only once no one has it open for writing, so a writer that
// writes in place is never cut off half-way. Never replaces a hand-off file.
HandOff HandOverExchangeFile(const std::string& exchangePath, const std::string& handOffPath);
