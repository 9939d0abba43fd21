// The steps every job shares. A job that stops says why, so the screen can
// tell the operator instead of leaving a press of the print button unanswered.
#include "labelbridge/CZarvel.h"

#include "labelbridge/ZarvelJobFile.h"

bool CZarvel::Stop(const std::string& reason) {
    m_stopReason = reason;
    return false;
}

bool CZarvel::OpenJobFile(ZarvelJobFile& file) {
    m_stopReason.clear();
    return file.Open(m_jobPath) || StopJobFileNotWritten();
}

bool CZarvel::StopJobFileNotWritten() { return Stop("The label job " + m_jobPath + " could not be written."); }

// An output file the last label left must not pass for this one's. The label
// program holds it while it writes it.
bool CZarvel::RemoveOutputFileOfLastLabel() {
    if (RemoveStaleOutputFile(m_outputPath)) return true;
    return Stop("The output file of the last label, " + m_outputPath +
                ", is still in use or cannot be deleted. Wait until the last label has printed, then try again.");
}

// A job that could not be written or built completely is never handed to Zarvel.
bool CZarvel::WriteJobAndLaunch(ZarvelJobFile& file, const std::string& job) {
    if (!file.Write(job) || !file.Close()) return StopJobFileNotWritten();
    if (m_builderFailed) return Stop("The label job could not be made completely.");
    return Launch();
}
