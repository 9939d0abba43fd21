/*
 * Links the program to UPS WorldShip: it works out the installed version, reads the shipment on
 * screen, sends a rate request when the write rule calls for one, and clears the shipment or types
 * a weight. The version class and build number found at construction choose the controls for both
 * reading and typing. What was last sent is kept in m_lastSent, against which each reading is
 * compared. Clearing, weighing and measuring the window run between Start and Stop and do nothing
 * when Start fails; ReadShipment makes neither call itself.
 */
#include "connectors/CUps.h"

#include "connectors/PollThroughWindow.h"
#include "foundation/CSettings.h"
#include "foundation/RoundUpToStep.h"
#include "framework/Format.h"
#include "framework/Seams.h"

#include <cstring>
#include <vector>

namespace {

const int kIniBufferLength = 260;

// The default "*" marks a missing entry; it cannot be a Windows file name, so DetectVersion can
// tell it from a real path.
std::string MainAppOf(const char* iniFile) {
    char buffer[kIniBufferLength] = {};
    GetPrivateProfileStringA("Install", "MainApp", "*", buffer, kIniBufferLength, iniFile);
    return buffer;
}

}  // namespace

CUps::CUps() {
    m_connectorNumber = Number;
    m_WindowTitle = UpsWindowTitle(kUpsDefaultVersionClass);
    m_WindowClass = "UOFUPSOnlineOffice32";
    m_TitleMatchType = 1;
    LoadSettings();
    DetectVersion();
}

CUps::~CUps() = default;

// Each early return leaves the default version class, build number -1 and the default title, which
// the constructor must therefore set first.
void CUps::DetectVersion() {
    // Bare names: the profile functions look in the Windows folder.
    std::string program = MainAppOf("upswship.ini");
    if (program == "*") program = MainAppOf("wstdupswship.ini");
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(program.c_str(), &ignored);
    if (size == 0) return;
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(program.c_str(), 0, size, block.data())) return;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&info), &length) || !info) return;
    m_fileBuildNumber = HIWORD(info->dwFileVersionLS);
    m_versionClass = UpsVersionClass(HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS));
    m_WindowTitle = UpsWindowTitle(m_versionClass);
}

void CUps::LoadSettings() {
    CSettings settings;
    settings.LoadUpsConnector();
    m_references = settings.GetUpsConnector();
    CConnector::LoadSettings();
}

int CUps::Poll(int lastConnector) { return PollThroughWindow(*this, lastConnector); }

// A write value other than IfChanged writes without asking HasChanged. Only a successful write is
// remembered as sent, and the rule is told the outcome either way.
void CUps::WriteIf(UpsWrite write) {
    bool written = false;
    if (write != UpsWrite::IfChanged || HasChanged()) {
        written = WriteRateRequest();
        if (written) RememberSent();
    }
    m_writeRule.Done(write, written);
}

void CUps::ReadShipment() {
    const std::string references[5] = {
        std::string(m_references.Reference1, strnlen(m_references.Reference1, sizeof m_references.Reference1)),
        std::string(m_references.Reference2, strnlen(m_references.Reference2, sizeof m_references.Reference2)),
        std::string(m_references.Reference3, strnlen(m_references.Reference3, sizeof m_references.Reference3)),
        std::string(m_references.Reference4, strnlen(m_references.Reference4, sizeof m_references.Reference4)),
        std::string(m_references.Reference5, strnlen(m_references.Reference5, sizeof m_references.Reference5))};
    const ControlReader read = [this](std::string& output, const char* name) { return ReadControl(output, name); };
    if (!ReadUpsScreen(read, m_versionClass, m_fileBuildNumber, references, m_current)) return;

    const bool postalCodeChanged = m_current.PostalCode != m_lastSent.PostalCode;
    const bool weightChanged = m_current.Weight != m_lastSent.Weight;
    const UpsWrite write = m_writeRule.Decide(postalCodeChanged, weightChanged);
    // With the same postal code, a weight going from 2 to 3 is noted here at once, so the next
    // reading of 3 is no longer a weight change. This must follow Decide's inputs, which compare
    // with the old value.
    if (!postalCodeChanged && weightChanged) m_lastSent.Weight = m_current.Weight;
    WriteIf(write);
}

void CUps::ClearShipment() {
    if (!Start()) return;
    // The window that Start found by class and title: a second search by part
    // of the title could bring some other program's window forward.
    Activate();
    if (m_references.FocusDelay > 0) fw::Pause(static_cast<DWORD>(m_references.FocusDelay));
    // Each script checks that WorldShip is in front; a refused first key stops the clear.
    if (SendKeys("{f5}") && SendKeys("{f5}")) {
        if (m_references.ClearDelay > 0) fw::Pause(static_cast<DWORD>(m_references.ClearDelay));
        std::string question;
        ReadControl(question, "Text65535");
        // Enter is pressed only on the abort question, so it does not answer some other message.
        if (question.compare(0, 25, "If you abort the shipment") == 0 && question.size() >= 25) SendKeys("{enter}");
    }
    Stop();
}

// The weight is compared before rounding, and 0.0 is the starting value, so a first weight of zero
// is not typed. It is recorded only once Start succeeds, so a weight that found no window is tried
// again on the next call.
void CUps::WriteWeight(double pounds) {
    if (pounds == m_lastWeightWritten) return;
    if (!Start()) return;
    m_lastWeightWritten = pounds;
    const std::string text = fw::Format("%.1f", RoundUpToStep(pounds, 0.1));
    SetControl(UpsControlsFor(m_versionClass, m_fileBuildNumber).weightEdit, text.c_str());
    Stop();
}

bool CUps::GetProgramWindowRect(int& left, int& top, int& right, int& bottom) {
    if (!Start()) return false;
    RECT rect = {};
    GetWindowRect(m_target, &rect);
    left = rect.left;
    top = rect.top;
    right = rect.right;
    bottom = rect.bottom;
    Stop();
    return true;
}
