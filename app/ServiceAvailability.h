#pragma once
// Which special services the selected mail class offers: the rows that a
// class selection makes available or greys, in the order it does so. Rows
// a class does not name keep what they had.
#include <string>
#include <vector>

struct ServiceRowChange {
    std::string service;
    bool available;
    bool tick;  // also tick the row (it is made available)
};

struct ServicePlan {
    enum class InsuranceEdit { Unchanged, Enabled, Disabled };
    std::vector<ServiceRowChange> rows;
    InsuranceEdit insuranceEdit = InsuranceEdit::Unchanged;
};

struct DomesticServiceInputs {
    std::string mailClass;
    // The "USPS Tracking/eDelCon" box as it stands, greyed or not: the plan
    // decides whether the row is available for the class.
    bool trackingTicked = false;
    double insuredValue = 0;
    std::string insuranceType;
    bool express1030Available = false;
    bool wrapperInUse = false;
};

struct InternationalServiceInputs {
    std::string mailClass;
    std::string countryEntered;  // as typed; compared without case
};

ServicePlan PlanDomesticServices(const DomesticServiceInputs& in);
ServicePlan PlanInternationalServices(const InternationalServiceInputs& in);
