#include "app/CJUXXVNApp.h"

#include "app/AppGlobals.h"
#include "app/AttachedFiles.h"
#include "app/CCommandArgs.h"
#include "app/CJUXXVNDlg.h"
#include "app/CSplash.h"
#include "app/InstallationFolderValue.h"
#include "app/MigrateShortcuts.h"
#include "app/RatingStartup.h"
#include "app/SingleInstance.h"
#include "app/StartupMessages.h"
#include "foundation/DebugLog.h"
#include "framework/StageClock.h"
#include "rating/CRateWrapper.h"
#include "rating/LoadRateEngine.h"
#include "rating/MailingDate.h"

#include <ole2.h>

#include <memory>
#include <string>

namespace {

// The running program's folder, ending with a backslash.
std::string OwnFolder() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string full(path, length);
    return full.substr(0, full.find_last_of('\\') + 1);
}

}  // namespace

BOOL CJUXXVNApp::InitInstance() {
    WriteDebugLog("CJUXXVNApp::InitInstance Called");
    SingleInstance instance;
    if (!instance.Acquire()) {
        SingleInstance::BringForward(startup::kProgramCaption);
        return FALSE;
    }

    WriteDebugLog("CJUXXVNApp::InitInstance: mutex check passed. Initialing AFX.");
    OleInitialize(nullptr);
    CCommandArgs args;
    args.ParseCommandLine();

    WriteDebugLog("CJUXXVNApp::InitInstance: extracting attached files.");
    const std::string folder = OwnFolder();
    SetCurrentDirectoryA(folder.c_str());
    // The program folder is not opened to everyone: only the data folders are.
    // The files are expanded while the splash shows its fixed second, and are
    // all written before anything reads them.
    CSplash splash;
    splash.SetWorkWhileShown([folder] { ExtractAttachedFiles(folder); });
    splash.DoModal();
    {
        fw::StageTimer stage("attached files (rest)");
        splash.RunWork();
    }
    WriteDebugLog("CJUXXVNApp::InitInstance: file extraction complete.");
    g_InstallationFolder = folder;
    // What the start-up does between the splash and the screen, less the
    // stages inside.
    auto afterSplash = std::make_unique<fw::StageTimer>("after the splash (rest)");

    {
        fw::StageTimer stage("shortcuts");
        MigrateShortcuts();
    }

    WriteDebugLog("CJUXXVNApp::InitInstance: initializing rate functions.");
    ResetRateEngineBindings();
    WriteDebugLog("CJUXXVNApp::InitInstance: rate function initialization complete. Checking for Zarvel.");
    WriteInstallationFolder(folder);

    auto ratingSteps = std::make_unique<fw::StageTimer>("label program facts");
    SystemRatingStartupSteps rating;
    ratingSteps.reset();
    g_bSimulateEffectiveDate = 0;
    StartupRoad road;
    {
        fw::StageTimer stage("rate engine binding");
        road = BindRating(rating);
    }
    // A failure on the wrapper's road ends here: no threads, no window; the
    // system releases the mutex with the process.
    if (road == StartupRoad::EndNow) return FALSE;

    WriteDebugLog("CJUXXVNApp::InitInstance: Creating background threads.");
    {
        fw::StageTimer stage("worker threads");
        m_workers.Start();
    }
    WriteDebugLog("CJUXXVNApp::InitInstance: Background threads started. Launching UI.");

    auto construction = std::make_unique<fw::StageTimer>("screen construction");
    CJUXXVNDlg dialog;  // loads and upgrades the settings even when no window is shown
    construction.reset();
    afterSplash.reset();
    if (road == StartupRoad::OpenWindow) {
        dialog.SetCaptionText(args.GetArg(1));
        dialog.DoModal();
    }

    WriteDebugLog("CJUXXVNApp::InitInstance: UI closed. Cleaning up.");
    UnloadRateEngine();
    if (CRateWrapper::m_bWrapperInUse) theRateWrapper.Unload();
    m_workersStillRunning = !m_workers.Stop();
    instance.Release();
    WriteDebugLog("CJUXXVNApp::InitInstance Completed");
    return FALSE;
}
