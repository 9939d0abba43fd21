#include "connectors/CMonitorPoller.h"

#include "connectors/ClearCarrierShipment.h"
#include "connectors/ExchangeHandOff.h"
#include "connectors/PendingCarrierClear.h"
#include "connectors/WeightFile.h"
#include "connectors/WorkerEventNames.h"
#include "foundation/DebugLog.h"
#include "foundation/IdleGate.h"
#include "framework/Format.h"
#include "framework/Seams.h"

namespace {

const char kProgramTitle[] = "Corvana Quenloft Shipper";

// Manual reset, not signalled when created here; opened when it exists.
HANDLE OpenNamedEvent(const char* name) { return CreateEventA(nullptr, TRUE, FALSE, name); }

// Takes a request: true when the event was set, which it is no longer.
bool TakeIfSet(HANDLE event) {
    if (!event || WaitForSingleObject(event, 0) != WAIT_OBJECT_0) return false;
    ResetEvent(event);
    return true;
}

}  // namespace

CMonitorPoller::CMonitorPoller(HWND mainWindow, CWYVscales& scale, std::vector<WeightTarget> targets)
    : m_main(mainWindow), m_scale(scale), m_targets(std::move(targets)) {
    m_scaleEvent.reset(OpenNamedEvent(kScaleEventName));
    m_connectorScaleEvent.reset(OpenNamedEvent(kConnectorScaleEventName));
    m_settings.Load();
    m_commandButton = GetDlgItem(m_main, CommandHandOffId);
    m_weightButton = GetDlgItem(m_main, WeightHandOffId);
    m_weight.Restart(m_settings.GetWeightCount());
    m_setup = ReadScaleSetup(m_settings.GetIniPath());
}

CMonitorPoller::~CMonitorPoller() = default;

void CMonitorPoller::ConfigureScale() {
    m_scaleConfigured = m_scale.Configure(m_setup.model, m_setup.port);
    if (!m_scaleConfigured && m_scale.GetErrorCode() != 0)
        fw::ShowMessage(m_main, m_scale.GetErrorText(), kProgramTitle, MB_OK | MB_ICONSTOP);
}

void CMonitorPoller::RunPass() {
    // A failed reading is no weight: it is neither written, announced nor
    // typed. Two in a row and the weight in the file is no longer current
    // either, however it came there (read while the screen was busy, or
    // before a request started the announcements over): a scale unplugged at
    // 3 lb must not ship the next package at 3 lb.
    ScaleReading reading = ScaleReading::Failed();
    if (m_scaleConfigured) {
        reading = m_scale.GetWeight();
        if (reading.HasWeight()) {
            WriteWeightFile(m_settings.GetWeightIniPath(), reading.Pounds());
            m_weight.ReadingTaken(reading.Pounds());
        } else if (m_weight.ReadingFailed()) {
            WriteDebugLog(fw::Format("MonitorThread() - the scale gave no weight twice in a row (%s); the last "
                                     "weight, %.4f, is withdrawn",
                                     m_scale.GetErrorText().c_str(), m_weight.EndedWeight()));
            ClearWeightFile(m_settings.GetWeightIniPath());
        }
    }

    // A hand-off file the screen is done with, which another program held open.
    RetryHandOffRemoval();
    if (IsIdleGateClear(m_main)) {
        // A carrier clear refused after a print is sent once its window is in front.
        RetryPendingClear(ClearCarrierShipment);
        // An exchange file goes first: while one is there no weight moves.
        const HandOff handOff = HandOverExchangeFile(m_settings.GetInputXmlPath(), m_settings.GetWorkingInputXmlPath());
        if (handOff == HandOff::Moved) {
            WriteDebugLog("MonitorThread() - exchange file handed over");
            Post(CommandHandOffId, m_commandButton);
        } else if (handOff == HandOff::NoFile && m_weight.TakeWeightEnded()) {
            Post(WeightHandOffId, m_weightButton);
        } else if (handOff == HandOff::NoFile && reading.HasWeight()) {
            const WeightStep step = m_weight.IdlePass(reading.Pounds());
            if (step.announce) {
                WriteDebugLog(fw::Format("MonitorThread() - new weight %.4f", reading.Pounds()));
                Post(WeightHandOffId, m_weightButton);
            }
            if (step.type) TypeWeight(reading.Pounds());
        }
    }
    TakeRequests();
}

void CMonitorPoller::Post(int id, HWND button) const {
    PostMessageA(m_main, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void CMonitorPoller::TypeWeight(double pounds) {
    for (const WeightTarget& target : m_targets)
        if ((m_settings.*target.switchedOn)()) target.connector->WriteWeight(pounds);
}

void CMonitorPoller::TakeRequests() {
    if (TakeIfSet(m_scaleEvent.get())) {
        m_settings.Load();
        m_weight.Restart(m_settings.GetWeightCount());
        m_setup = ReadScaleSetup(m_settings.GetIniPath());
        ConfigureScale();
    }
    if (TakeIfSet(m_connectorScaleEvent.get())) {
        m_settings.Load();
        m_weight.Reload(m_settings.GetWeightCount());
    }
}
