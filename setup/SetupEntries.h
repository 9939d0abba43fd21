#pragma once
// How the main dialog reaches each setup dialog: its menu command and label
// link, the password title asked first, whether the idle label reads "Busy"
// while it is open, and when the main dialog's after-action runs.
#include <cstddef>

enum class SetupAfter {
    Nothing,  // the next rating simply uses what changed
    AfterOk,  // only when the dialog ended with IDOK
    Always,   // whatever the result
};

struct SetupEntry {
    const char* dialog;         // the dialog class it opens
    int menuCommand;            // 0: none
    int linkCommand;            // 0: none
    const char* passwordTitle;  // nullptr: no password gate
    bool busyWhileOpen;         // idle label 499 reads "Busy"
    SetupAfter after;
};

// "Setup Integration" sets its connector events only after OK but reloads
// lookup and post-back whatever the result: it is listed as Always.
extern const SetupEntry kSetupEntries[];
extern const size_t kSetupEntryCount;

// The entry of a menu or link command; nullptr when it opens no setup dialog.
const SetupEntry* FindSetupEntry(int command);
