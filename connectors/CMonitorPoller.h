#pragma once
// One pass of the monitor thread at a time: reads the scale and writes the
// weight file; while the shipping screen's idle gate reads "Clear", hands
// over an arrived exchange file (WM_COMMAND 699) or announces a new weight
// (WM_COMMAND 696) and types a weight that stayed into the carrier programs;
// then answers the scale and weight-settings requests.
#include "framework/OwnedHandle.h"
#include "connectors/CConnector.h"
#include "connectors/CWYVscales.h"
#include "connectors/ScaleSetup.h"
#include "connectors/WeightTracker.h"
#include "foundation/CSettings.h"

#include <windows.h>

#include <vector>

// A carrier program that takes the scale's weight, and its switch in section Connectors.
struct WeightTarget {
    CConnector* connector;
    int (CSettings::*switchedOn)() const;
};

class CMonitorPoller {
public:
    enum { CommandHandOffId = 699, WeightHandOffId = 696 };

    // `scale` and the targets' connectors outlive this object. Opens the two
    // scale events, loads the settings, finds the screen's hand-off buttons
    // and reads the scale setup; ConfigureScale comes next.
    CMonitorPoller(HWND mainWindow, CWYVscales& scale, std::vector<WeightTarget> targets);
    ~CMonitorPoller();
    CMonitorPoller(const CMonitorPoller&) = delete;
    CMonitorPoller& operator=(const CMonitorPoller&) = delete;

    // Configures the scale of the setup; a port that does not open is told
    // to the operator in a message box owned by the screen (the pass waits
    // for it). An empty or unknown model leaves the program without a scale.
    void ConfigureScale();
    void RunPass();

    bool ScaleConfigured() const { return m_scaleConfigured; }
    const WeightTracker& Weight() const { return m_weight; }

private:
    void Post(int id, HWND button) const;
    void TypeWeight(double pounds);
    void TakeRequests();

    HWND m_main;
    HWND m_commandButton;
    HWND m_weightButton;
    CWYVscales& m_scale;
    std::vector<WeightTarget> m_targets;  // in typing order
    CSettings m_settings;
    ScaleSetup m_setup;
    WeightTracker m_weight;
    bool m_scaleConfigured = false;
    fw::UniqueHandle m_scaleEvent;
    fw::UniqueHandle m_connectorScaleEvent;
};
