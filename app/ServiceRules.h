#pragma once
// The dependency rules between special services, run when a row's check box
// changes. A rule unticks other rows (whose own rules then run at once) or
// refuses its own tick with a message; what the screen does after it is the
// rule's answer.
#include <string>

// What the rules see of the services list and the shipment.
class IServiceBoard {
public:
    // Available and ticked.
    virtual bool IsTicked(const std::string& service) const = 0;
    // Unticks the row (its own rule runs when that changed its box).
    virtual void Untick(const std::string& service) = 0;
    // Shown with the caption "Service Options".
    virtual void Warn(const std::string& text) = 0;
    virtual std::string SelectedClass() const = 0;
    virtual bool IsInternational() const = 0;
    // Insurance type exactly "USPS" and an insured value above $500.00.
    virtual bool UspsInsuranceOver500() const = 0;
    virtual bool IsImporting() const = 0;

protected:
    ~IServiceBoard() = default;
};

enum class ServiceRuleEnding {
    SelectClass,         // price the selected class's services again
    RerateFromNothing,   // forget the rating snapshot's weight and rate every class
    RerateWithOnePound,  // add a pound to the snapshot's weight and rate every class
    Nothing,
};

ServiceRuleEnding ApplyServiceRule(const std::string& service, bool ticked, IServiceBoard& board);
