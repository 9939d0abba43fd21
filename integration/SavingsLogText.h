#pragma once
// The text of the monthly savings logs: the CSV header and rows, the other
// carrier's abbreviated service name, and which shipments are worth a row.
#include <string>
#include <vector>

namespace savingslog {

// The header line, ended by a line feed.
std::string HeaderLine();

// One row: every field in double quotes (a quote inside doubled), separated
// by commas, ended by CR LF.
std::string CsvRow(const std::vector<std::string>& fields);

// The other carrier's service name as logged: carrier 1 (UPS WorldShip)
// gets "U " ("UPS " becomes "U "), "Next" becomes "1" and "2nd" "2"; others
// "FedEx" -> "F", "Priority" -> "Pri", "Standard" -> "Std"; all "Ground" -> "Gnd".
std::string AbbreviateHostService(int carrier, const std::string& service);

// The facts of the ship-to address the log records.
struct AddressFacts {
    bool invalid = false;  // validation result code "X"
    bool residential = false;
    bool rural = false;
};

// Whether a shipment is logged: USPS cheaper than the other carrier, or an
// address fact that costs the other carrier extra.
bool WorthLogging(double uspsCharge, double hostCharge, const AddressFacts& address,
                  const std::string& hostResidential);
// The savings: the other carrier's charge less USPS's, at least 0.
double Savings(double uspsCharge, double hostCharge);
// A charge text as a number; text that is no number gives 0.
double Charge(const std::string& text);

}  // namespace savingslog
