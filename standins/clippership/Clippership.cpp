// Stand-in for Clippership: the charges in static 704; F9 opens the owned
// "Ship To Name & Address" popup, its button 701 closes it.
//   Clippership.exe --layout FILE --events FILE [--popup-delay MS | --no-popup]
#include "standins/carrierkit/StandIn.h"

#include <cstdlib>

namespace {

const UINT_PTR kLatePopupTimer = 1;

class Clippership : public carrierkit::StandIn {
public:
    int popupDelayMs = 0;
    bool popup = true;

protected:
    void OnKey(unsigned key) override {
        if (key != VK_F9 || Popup("shipto") || !popup) return;
        if (popupDelayMs > 0)
            SetTimer(Main(), kLatePopupTimer, static_cast<UINT>(popupDelayMs), nullptr);
        else
            OpenPopup("shipto");
    }
    void OnTimer(UINT_PTR) override { OpenPopup("shipto"); }
    void OnButton(const std::string& window, int id) override {
        // Closed once the press is answered, as a dialog ends after its handler.
        if (window == "shipto" && id == 701) PostMessageA(Popup("shipto"), WM_CLOSE, 0, 0);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Clippership program;
    program.popupDelayMs = std::atoi(carrierkit::StandIn::Option(argc, argv, "--popup-delay").c_str());
    program.popup = !carrierkit::StandIn::HasFlag(argc, argv, "--no-popup");
    if (!program.Start(argc, argv)) return 3;
    return program.Run();
}
