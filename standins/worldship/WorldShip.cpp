// Stand-in for UPS WorldShip: its main window from a layout per generation of
// control ids; F5 twice asks "If you abort the shipment..." in a popup, and
// Enter there clears the shipment.
//   WorldShip.exe --layout FILE --events FILE [--no-abort-popup]
#include "standins/carrierkit/StandIn.h"

namespace {

class WorldShip : public carrierkit::StandIn {
public:
    bool abortPopup = true;

protected:
    void OnKey(unsigned key) override {
        if (key == VK_F5 && !Popup("abort")) {
            if (++m_f5Presses == 2) {
                m_f5Presses = 0;
                if (abortPopup) OpenPopup("abort");
            }
        } else if (key == VK_RETURN && Popup("abort") && GetForegroundWindow() == Popup("abort")) {
            ClosePopup("abort");
            for (const carrierkit::ControlShape& control : GetLayout().main.controls)
                if (!control.field.empty()) SetField(control.field, std::string());
            Log("cleared");
        }
    }

private:
    int m_f5Presses = 0;
};

}  // namespace

int main(int argc, char** argv) {
    WorldShip program;
    program.abortPopup = !carrierkit::StandIn::HasFlag(argc, argv, "--no-abort-popup");
    if (!program.Start(argc, argv)) return 3;
    return program.Run();
}
