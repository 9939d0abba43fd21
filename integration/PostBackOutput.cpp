/*
 * Polls for the label program's output file and hands its text back once it parses as XML. When
 * the wait ends without one, the second function logs the attempt and tells the operator what to
 * do by hand.
 */
#include "integration/PostBackOutput.h"

#include "foundation/CWYVlib.h"
#include "foundation/CWYVxml.h"
#include "foundation/DebugLog.h"
#include "framework/Format.h"
#include "framework/Seams.h"
#include "integration/PostBackLog.h"
#include "integration/PostBackRepairText.h"

#include <windows.h>

bool WaitForPostBackOutput(const std::string& path, int timeoutSeconds, std::string& text,
                           const std::function<void(unsigned)>& sleep) {
    text.clear();
    // 30 seconds give 300 rounds; zero or less gives none, so the file is not looked at even once.
    const int rounds = timeoutSeconds > 0 ? timeoutSeconds * 1000 / 100 : 0;
    for (int round = 0; round < rounds; ++round) {
        std::string contents;
        if (CWYVlib::FileExists(path) && CWYVlib::ReadFileToString(path, contents)) {
            CWYVxml xml;
            // A file caught half written does not load, so it is read afresh in the next round.
            if (xml.Load(contents)) {
                text.swap(contents);
                return true;
            }
        }
        if (sleep)
            sleep(100);
        else
            Sleep(100);
    }
    return false;
}

void ReportMissingPostBackOutput(const std::string& reference, int timeoutSeconds) {
    const std::string reason = fw::Format(
        "The label program's output file did not arrive within %d seconds; nothing was posted back.",
        timeoutSeconds);
    postback::Repair repair;
    repair.reference = reference;
    // Logged before the operator is told, because the message refers to this log for the details.
    AppendPostBackLog(reference, std::string(), ColumnValues(), "not posted back: " + reason);
    const std::string message = postback::RepairText(reason, repair, PostBackLogPath());
    WriteDebugLog(("CPostBack - " + message).c_str());
    fw::TellOperator(message, "Post Back Error", MB_OK | MB_ICONERROR);
}
