#pragma once
// The rating host's answers from the services list as read once, for the
// steps of a class selection that change no service row.
#include "app/ShipmentInputs.h"
#include "rating/IRatingHost.h"

#include <string>

class ServiceTicksHost : public IRatingHost {
public:
    ServiceTicksHost(ServiceTicks ticks, std::string selectedClass)
        : m_ticks(std::move(ticks)), m_selectedClass(std::move(selectedClass)) {}
    int IsServiceChecked(const std::string& serviceName) const override { return m_ticks.IsTicked(serviceName) ? 1 : 0; }
    std::string GetSelectedMailClass() const override { return m_selectedClass; }

private:
    ServiceTicks m_ticks;
    std::string m_selectedClass;
};
