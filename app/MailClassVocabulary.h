#pragma once
// The names of the mail classes and special services, in the order the
// shipping screen lists them. Every subsystem keys its own codes by these
// names, so they are spelled here once.
#include <array>
#include <string>

namespace vocabulary {

extern const std::array<const char*, 22> kDomesticClasses;
// Appended after the domestic classes while the consolidator setting is on.
extern const std::array<const char*, 15> kDomesticConsolidatorClasses;
extern const std::array<const char*, 14> kInternationalClasses;
extern const std::array<const char*, 3> kInternationalConsolidatorClasses;

// Services 1 to 20 of the services list; the pay-on-use return label follows
// them only while return labels are enabled.
extern const std::array<const char*, 20> kSpecialServices;
extern const char kPayOnUseReturnLabel[];
// Not a row: the name under which the insurance fee is passed.
extern const char kInsurance[];

// Exact prefix tests, case included.
bool BeginsWith(const std::string& name, const char* prefix);
// "Consolidator..." or "DHL...".
bool IsConsolidatorClass(const std::string& name);

}  // namespace vocabulary
