#pragma once
// The stand-in's automation object, as Ship Manager publishes it: an
// application object in the running-object table whose screen object (a
// property, dispatch id 0x68030004) gives field values by FedEx field number
// (method 0x60030004: number as text, the integer 1) and clears the shipment
// (method 0x60030002: the integer 1). Switches make it fail on purpose.
#include <windows.h>

#include <functional>
#include <map>
#include <string>

namespace shipmanager {

struct CafeState {
    std::map<std::string, std::string> values;  // by field number
    bool screenFails = false;                   // the screen object cannot be had
    std::string failingField;                   // this field raises an exception
    std::string objectField;                    // this field answers an object, not text
    bool clearFails = false;
    std::function<void(const std::string&)> log;
    std::function<void()> clear;                // the shipment on screen is cleared
};

class CafeRegistration {
public:
    explicit CafeRegistration(CafeState& state) : m_state(state) {}
    ~CafeRegistration() { Revoke(); }
    bool Register();  // under the Cafe object's class in the running-object table
    void Revoke();
    bool Registered() const { return m_cookie != 0; }

private:
    CafeState& m_state;
    DWORD m_cookie = 0;
};

}  // namespace shipmanager
