#pragma once
// Where the monitor thread finds the shipping screen's window without knowing
// the program around it: the program names a reader once, before it starts
// the worker threads; tests name their own.
#include <windows.h>

using MainWindowReader = HWND (*)();

// Null: no reader (the window then reads as not there yet).
void SetMainWindowReader(MainWindowReader reader);
// The screen's window, or null while there is none yet. Any thread.
HWND ReadMainWindow();
