/*
 * Supplies the field names that carry a number and the ordered field lists of the two mapping
 * pages. Each list is built on the first call and the same object is returned by reference
 * afterwards, so callers may keep the reference but cannot change the list. JobElementName then
 * translates a field name into its spelling in the job and output files.
 */
#include "integration/ShipmentFieldNames.h"

namespace fieldnames {

// The number is appended unchecked; the lists here ask for 1 to 6, and for 1 to 10 with
// RubberStamp.
std::string ReturnAddress(int n) {
    return "ReturnAddress" + std::to_string(n);
}

std::string RubberStamp(int n) {
    return "RubberStamp" + std::to_string(n);
}

// Labels are not unique: ToAddress1 and ReturnAddress1 both read "Address 1", so an entry must be
// identified by its name.
const std::vector<MappingEntry>& LookupFields() {
    static const std::vector<MappingEntry> fields = [] {
        std::vector<MappingEntry> list = {
            {kMailClass, "Mail Class"},   {kTrackingType, "Tracking Type"},
            {kGroupCode, "Group Code"},   {kValue, "Value"},
            {kDescription, "Description"}, {kLength, "Length"},
            {kWidth, "Width"},            {kHeight, "Height"},
            {kWeight, "Weight"},          {kToName, "Name"},
            {kToLastName, "Last Name"},   {kToCompany, "Company"},
            {kToAddress1, "Address 1"},   {kToAddress2, "Address 2"},
            {kToAddress3, "Address 3"},   {kToAddress4, "Address 4"},
            {kToCity, "City"},            {kToState, "State"},
            {kToPostalCode, "Postal Code"}, {kToCountry, "Country"},
            {kToEmail, "Email"},          {kToPhone, "Phone"},
            {kReturnAddressFull, "Full Address"},
        };
        for (int n = 1; n <= 6; ++n) list.push_back({ReturnAddress(n), "Address " + std::to_string(n)});
        for (int n = 1; n <= 10; ++n) list.push_back({RubberStamp(n), "Rubber Stamp " + std::to_string(n)});
        return list;
    }();
    return fields;
}

// These names are already the output's own, such as kDepth under the label "Height" and kWeightOz
// under "Weight", so the same label can stand for another name than on the lookup page.
const std::vector<MappingEntry>& PostBackFields() {
    static const std::vector<MappingEntry> fields = [] {
        std::vector<MappingEntry> list = {
            {kReferenceID, "Order Number"},      {kMailClass, "Mail Class"},
            {kFinalPostage, "Postage Amount"},   {kPIC, "Tracking Number"},
            {kPostmarkDate, "Postmark Date"},    {kTransactionDateTime, "Transaction Date"},
            {kTransactionID, "Transaction ID"},  {kCostCenter, "Group Code"},
            {kValue, "Insured Value"},           {kInsuranceFee, "Insurance Fee"},
            {kStatus, "Status"},                 {kLength, "Length"},
            {kWidth, "Width"},                   {kDepth, "Height"},
            {kWeightOz, "Weight"},               {kToCompany, "Company Name"},
            {kToName, "Attention"},              {kToAddress1, "Address 1"},
            {kToAddress2, "Address 2"},          {kToAddress3, "Address 3"},
            {kToCity, "City"},                   {kToState, "State"},
            {kToPostalCode, "Zip Code"},         {kToCountry, "Country"},
            {kFullXml, "Full XML Source"},
        };
        for (int n = 1; n <= 10; ++n) list.push_back({RubberStamp(n), "Rubber Stamp " + std::to_string(n)});
        return list;
    }();
    return fields;
}

// The match is exact, so "Height" gives "Depth", while "Depth" and "height" come back unchanged.
std::string JobElementName(const std::string& fieldName) {
    if (fieldName == kHeight) return kDepth;
    if (fieldName == kToEmail) return "ToEMail";
    return fieldName;
}

}  // namespace fieldnames
