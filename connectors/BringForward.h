#pragma once
// Whether the system lets this process bring another program's window to the
// front. Windows refuses a process whose own window is not in front, and the
// carrier window then stays behind; Wine never refuses, so tests refuse it
// here to stand for Windows.
bool IsBringForwardRefused();
void SetBringForwardRefused(bool refused);
