/*
 * Builds the text of the savings log and decides which shipments go into it. Charge turns the two
 * charge texts into the numbers that WorthLogging and Savings compare, and CsvRow writes whatever
 * fields it is given. It checks neither their count nor their order, so the caller must follow the
 * columns of HeaderLine.
 */
#include "integration/SavingsLogText.h"

#include "foundation/TextReplace.h"

#include <cstdlib>

namespace savingslog {
std::string HeaderLine() {
    return "Date,Time,Weight,Host Service,Host Residential,Invalid Address,USPS Service,USPS Zone,USPS Charge,"
           "USPS Residential,USPS Rural,Savings,Length,Width,Height,Billing\n";
}

std::string CsvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += ",";
        row += "\"";
        for (char c : fields[i]) {
            row += c;
            if (c == '"') row += '"';
        }
        row += "\"";
    }
    return row + "\r\n";
}

// "UPS Next Day Air" becomes "U Next Day Air", then "U 1 Day Air"; a UPS name without the prefix
// gets "U " in front.
std::string AbbreviateHostService(int carrier, const std::string& service) {
    std::string name = service;
    if (carrier == 1) {
        if (name.compare(0, 4, "UPS ") == 0)
            name.replace(0, 3, "U");
        else
            name = "U " + name;
        name = ReplaceAll(name, "Next", "1");
        name = ReplaceAll(name, "2nd", "2");
    } else {
        name = ReplaceAll(name, "FedEx", "F");
        name = ReplaceAll(name, "Priority", "Pri");
        name = ReplaceAll(name, "Standard", "Std");
    }
    name = ReplaceAll(name, "Ground", "Gnd");
    return name;
}

bool WorthLogging(double uspsCharge, double hostCharge, const AddressFacts& address,
                  const std::string& hostResidential) {
    if (uspsCharge != 0 && uspsCharge < hostCharge) return true;
    return address.rural || address.invalid || (address.residential && hostResidential.empty());
}

double Savings(double uspsCharge, double hostCharge) {
    double savings = hostCharge - uspsCharge;
    return savings > 0 ? savings : 0;
}

double Charge(const std::string& text) {
    return std::atof(text.c_str());
}

}  // namespace savingslog
