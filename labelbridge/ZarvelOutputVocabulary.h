#pragma once
// The names of the label job and of the label program's output file: the job's root and the
// attributes the label program acts on, and the output file in which it
// reports each printed label.

namespace zarvel {

// ---- Job file ----
constexpr const char kJobFileName[] = "jux_to_zarvel.xml";
constexpr const char kJobRoot[] = "Zarvel";
constexpr const char kJobStart[] = "Start";            // root attribute
constexpr const char kJobStartPrinting[] = "PRINTING";
constexpr const char kJobStartBuy[] = "Buy";
constexpr const char kJobOutputFile[] = "OutputFile";  // root attribute
constexpr const char kJobTest[] = "Test";              // root attribute, "YES" in test mode
constexpr const char kJobPurchase[] = "Purchase";
constexpr const char kJobAmount[] = "Amount";          // dollars, "%d.00"

// ---- Output file ----
// Root "Zarvel", one "Package" (attribute "ID") per printed label; post-back
// reads the first element of each name anywhere in the file.
constexpr const char kOutputRoot[] = "Zarvel";
constexpr const char kOutputPackage[] = "Package";
constexpr const char kOutputPackageId[] = "ID";

constexpr const char kReferenceID[] = "ReferenceID";
constexpr const char kMailClass[] = "MailClass";
constexpr const char kPackageType[] = "PackageType";
constexpr const char kFinalPostage[] = "FinalPostage";
constexpr const char kPIC[] = "PIC";                                  // tracking number
constexpr const char kPostmarkDate[] = "PostmarkDate";                // YYYYMMDD
constexpr const char kTransactionDateTime[] = "TransactionDateTime";  // YYYYMMDDhhmmss
constexpr const char kTransactionID[] = "TransactionID";
constexpr const char kCostCenter[] = "CostCenter";
constexpr const char kValue[] = "Value";
constexpr const char kInsuranceFee[] = "InsuranceFee";
constexpr const char kStatus[] = "Status";
constexpr const char kLength[] = "Length";
constexpr const char kWidth[] = "Width";
constexpr const char kDepth[] = "Depth";
constexpr const char kWeightOz[] = "WeightOz";
constexpr const char kToCompany[] = "ToCompany";
constexpr const char kToName[] = "ToName";
constexpr const char kToAddress1[] = "ToAddress1";
constexpr const char kToAddress2[] = "ToAddress2";
constexpr const char kToAddress3[] = "ToAddress3";
constexpr const char kToCity[] = "ToCity";
constexpr const char kToState[] = "ToState";
constexpr const char kToPostalCode[] = "ToPostalCode";
constexpr const char kToCountry[] = "ToCountry";
constexpr const char kRubberStampFormat[] = "RubberStamp%d";  // 1 to 100 in a job; post-back maps 1 to 10

// Not an element: the post-back source that stands for the whole text.
constexpr const char kFullXml[] = "FullXml";

// Status of a printed label.
constexpr const char kStatusPrinted[] = "Printed";

// The output fields the label program copies from the job's package as given.
constexpr const char* const kEchoedJobFields[] = {
    kReferenceID, kMailClass, kPackageType, kCostCenter, kValue, kInsuranceFee, kLength, kWidth, kDepth,
    kWeightOz, kToCompany, kToName, kToAddress1, kToAddress2, kToAddress3, kToCity, kToState, kToPostalCode,
    kToCountry,
};

}  // namespace zarvel
