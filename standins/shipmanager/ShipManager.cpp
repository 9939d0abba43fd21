// Stand-in for FedEx Ship Manager: its main window from a layout per screen
// generation and variant, titled "... v.<version>"; Alt+C clears the
// shipment; its automation object runs while "--cafe" is given or "cafe on"
// is commanded.
//   ShipManager.exe --layout FILE --events FILE [--version N] [--cafe]
// Test commands besides the kit's:
//   cafe on | off                  register in / revoke from the running-object table
//   cafe ok                        no failures
//   cafe screen-fails              the screen object cannot be had
//   cafe field-fails N             field N raises an exception
//   cafe field-object N            field N answers an object instead of text
//   cafe clear-fails               the clear raises an exception
//   cafe-set N=TEXT                the object's value of field N
#include "standins/carrierkit/StandIn.h"
#include "standins/shipmanager/CafeObject.h"

namespace {

class ShipManager : public carrierkit::StandIn {
public:
    ShipManager() : m_registration(m_cafe) {
        m_cafe.log = [this](const std::string& line) { Log(line); };
        m_cafe.clear = [this] { ClearShipment(); };
    }
    std::string version;
    bool cafeAtStart = false;

protected:
    bool OnReady() override {
        if (!version.empty()) SetWindowTextA(Main(), (GetLayout().main.title + " v." + version).c_str());
        return !cafeAtStart || m_registration.Register();
    }

    void OnKey(unsigned key) override {
        if (key == 'C' && (GetKeyState(VK_MENU) & 0x8000)) {
            ClearShipment();
            Log("cleared");
        }
    }

    bool OnCommand(const std::string& verb, const std::string& argument) override {
        if (verb == "cafe-set") {
            const size_t equals = argument.find('=');
            if (equals == std::string::npos) return false;
            m_cafe.values[argument.substr(0, equals)] = argument.substr(equals + 1);
            return true;
        }
        if (verb != "cafe") return false;
        const size_t blank = argument.find(' ');
        const std::string what = argument.substr(0, blank);
        const std::string field = blank == std::string::npos ? std::string() : argument.substr(blank + 1);
        if (what == "on") return m_registration.Register();
        if (what == "off") {
            m_registration.Revoke();
            return true;
        }
        if (what == "ok") {
            m_cafe.screenFails = m_cafe.clearFails = false;
            m_cafe.failingField.clear();
            m_cafe.objectField.clear();
            return true;
        }
        if (what == "screen-fails") return m_cafe.screenFails = true;
        if (what == "clear-fails") return m_cafe.clearFails = true;
        if (what == "field-fails" && !field.empty()) {
            m_cafe.failingField = field;
            return true;
        }
        if (what == "field-object" && !field.empty()) {
            m_cafe.objectField = field;
            return true;
        }
        return false;
    }

private:
    void ClearShipment() {
        for (const carrierkit::ControlShape& control : GetLayout().main.controls)
            if (!control.field.empty()) SetField(control.field, std::string());
        m_cafe.values.clear();
    }

    shipmanager::CafeState m_cafe;
    shipmanager::CafeRegistration m_registration;
};

}  // namespace

int main(int argc, char** argv) {
    ShipManager program;
    program.version = carrierkit::StandIn::Option(argc, argv, "--version");
    program.cafeAtStart = carrierkit::StandIn::HasFlag(argc, argv, "--cafe");
    if (!program.Start(argc, argv)) return 3;
    return program.Run();
}
