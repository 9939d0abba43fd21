#pragma once
// The fixed names of shipment fields shared by the lookup map, the post-back
// map, their mapping pages and the label program's job and output files.
// Names are compared exactly, case included.
#include <string>
#include <vector>

namespace fieldnames {

constexpr const char kMailClass[] = "MailClass";
constexpr const char kTrackingType[] = "TrackingType";
constexpr const char kGroupCode[] = "GroupCode";
constexpr const char kValue[] = "Value";
constexpr const char kDescription[] = "Description";
constexpr const char kLength[] = "Length";
constexpr const char kWidth[] = "Width";
constexpr const char kHeight[] = "Height";
constexpr const char kWeight[] = "Weight";
constexpr const char kToName[] = "ToName";
constexpr const char kToLastName[] = "ToLastName";
constexpr const char kToCompany[] = "ToCompany";
constexpr const char kToAddress1[] = "ToAddress1";
constexpr const char kToAddress2[] = "ToAddress2";
constexpr const char kToAddress3[] = "ToAddress3";
constexpr const char kToAddress4[] = "ToAddress4";
constexpr const char kToCity[] = "ToCity";
constexpr const char kToState[] = "ToState";
constexpr const char kToPostalCode[] = "ToPostalCode";
constexpr const char kToCountry[] = "ToCountry";
constexpr const char kToEmail[] = "ToEmail";
constexpr const char kToPhone[] = "ToPhone";
constexpr const char kReturnAddressFull[] = "ReturnAddressFull";
constexpr const char kReferenceID[] = "ReferenceID";
constexpr const char kFinalPostage[] = "FinalPostage";
constexpr const char kPIC[] = "PIC";
constexpr const char kPostmarkDate[] = "PostmarkDate";
constexpr const char kTransactionDateTime[] = "TransactionDateTime";
constexpr const char kTransactionID[] = "TransactionID";
constexpr const char kCostCenter[] = "CostCenter";
constexpr const char kInsuranceFee[] = "InsuranceFee";
constexpr const char kStatus[] = "Status";
constexpr const char kFullXml[] = "FullXml";
constexpr const char kDepth[] = "Depth";
constexpr const char kWeightOz[] = "WeightOz";
constexpr const char kPackageType[] = "PackageType";

// A post-back source that begins with these ten characters is a literal:
// the rest of it is the value.
constexpr const char kLiteralSourcePrefix[] = "__juxtext ";

// "ReturnAddress1".."ReturnAddress6", "RubberStamp1".."RubberStamp10".
std::string ReturnAddress(int n);
std::string RubberStamp(int n);

// One entry of a mapping page: the field and the label beside it.
struct MappingEntry {
    std::string name;
    std::string label;
};
// The lookup page's fields in page order, and the post-back page's.
const std::vector<MappingEntry>& LookupFields();
const std::vector<MappingEntry>& PostBackFields();

// The job and output files spell a few fields differently ("Height" is
// "Depth", "ToEmail" is "ToEMail"); any other name is its own element name.
std::string JobElementName(const std::string& fieldName);

}  // namespace fieldnames
