#pragma once
// What the monitor thread's tests share: a window of the test's own that
// stands for the shipping screen (idle label 499, hidden buttons 699 and 696)
// and records the commands posted to it, a scale that answers a script of
// readings, and carriers that record the weights typed into them.
#include "connectors/CConnector.h"
#include "connectors/CWYVscales.h"
#include "tests/connectors_support/ConnectorScratch.h"

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

namespace monitortest {

struct PostedCommand {
    int id;
    bool fromItsButton;  // the control handle is the hidden button of that id
};

class ScreenStandIn {
public:
    ScreenStandIn();
    ~ScreenStandIn();
    ScreenStandIn(const ScreenStandIn&) = delete;
    ScreenStandIn& operator=(const ScreenStandIn&) = delete;

    HWND Handle() const { return m_window; }
    // Sets the idle label as the screen's handlers do ("Clear", "Busy").
    void SetGate(const char* text) const;
    // The command ids that reached the window since the last call, in order;
    // each must come with its own button's handle.
    std::vector<int> TakeCommands();
    // Waits (pumping) until a command arrived; answers the ids taken.
    std::vector<int> WaitForCommands();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    std::vector<PostedCommand> m_received;
};

// Model "Scripted" answers its readings in order, the last one again and
// again; any other model goes to the driver itself.
class ScriptedScale : public CWYVscales {
public:
    static const char kModel[];

    bool Configure(const std::string& model, const std::string& port) override;
    ScaleReading GetWeight() override;

    std::deque<ScaleReading> readings;
    int configured = 0;  // calls to Configure
};

// A carrier program that takes weights: each one typed is logged as
// "<name> <pounds, %.4f>" in the log it shares with the others.
class RecordingCarrier : public CConnector {
public:
    RecordingCarrier(const char* name, std::vector<std::string>& log) : m_name(name), m_log(log) {}
    int Poll(int lastConnector) override { return lastConnector; }
    void ReadShipment() override {}
    std::string GetWindowTitle() override { return std::string(); }
    void WriteWeight(double pounds) override;

private:
    const char* m_name;
    std::vector<std::string>& m_log;
};

// The scratch folders with a settings file, and what the monitor leaves in them.
class MonitorScratch : public connectortest::ConnectorScratch {
public:
    std::string WeightFilePath() const { return Temp() + "jux_weight.ini"; }
    std::string HandOffPath() const { return Temp() + "wyv_jux_input.xml"; }
    // Key Weight of section Scale; "" when it was never written.
    std::string WeightFileValue() const;
    void DropExchangeFile(const std::string& text = "<QUENLOFTSHIPPERDATA/>") const;
    static bool Exists(const std::string& path);
};

}  // namespace monitortest
