#pragma once
// Runs a program that drives the stand-ins (a test, a benchmark) inside a
// Wine virtual desktop of its own. On a bare X display Wine waits two seconds
// for the missing window manager whenever a shown top-level window is hidden
// or destroyed; inside a virtual desktop it does not, and focus and key input
// behave the same. The program starts itself again on the desktop
// "QsConnectors" and answers that run's exit code.
namespace carrierkit {

// Call first in main: answers the exit code of the run on the desktop, or -1
// when this already is that run (then go on with the work).
int RunOnOwnDesktop(int argc, char** argv);

}  // namespace carrierkit
