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

// The screen is done with the hand-off file: deleted now or, while another
// program holds it open without sharing its removal, by RetryHandOffRemoval
// once it is free. Until then no exchange file is handed over onto its name.
void RemoveHandOffFile(const std::string& handOffPath);
// The monitor thread's passes: deletes the hand-off files left over, those
// that are free now.
void RetryHandOffRemoval();
