// Program entry: the application object runs the whole life of the program.
#include "app/CJUXXVNApp.h"
#include "app/TestSwitches.h"

#include <windows.h>

namespace {
CJUXXVNApp theApp;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    InstallTestSwitches();
    theApp.InitInstance();
    WriteTestStages();
    // A worker thread that outlived its wait may still use process-wide
    // objects: end the process without destroying them under it.
    if (theApp.WorkersStillRunning()) ExitProcess(0);
    return 0;
}
