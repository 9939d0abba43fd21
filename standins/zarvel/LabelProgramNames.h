#pragma once
// The names the label program reads in a job file and writes in its output
// file, written here by hand from the label program's formats. The stand-in
// keeps its own copy on purpose: a wrong name in the program must fail a test.

namespace zarvel {

// ---- Job file ----
constexpr const char kJobRoot[] = "Zarvel";
constexpr const char kJobStart[] = "Start";
constexpr const char kJobStartPrinting[] = "PRINTING";
constexpr const char kJobStartBuy[] = "Buy";
constexpr const char kJobOutputFile[] = "OutputFile";
constexpr const char kJobPackage[] = "Package";
constexpr const char kJobPurchase[] = "Purchase";
constexpr const char kJobAmount[] = "Amount";

// ---- Output file ----
constexpr const char kOutputRoot[] = "Zarvel";
constexpr const char kOutputPackage[] = "Package";
constexpr const char kOutputPackageId[] = "ID";
constexpr const char kFinalPostage[] = "FinalPostage";
constexpr const char kPIC[] = "PIC";
constexpr const char kPostmarkDate[] = "PostmarkDate";
constexpr const char kTransactionDateTime[] = "TransactionDateTime";
constexpr const char kTransactionID[] = "TransactionID";
constexpr const char kStatus[] = "Status";
constexpr const char kStatusPrinted[] = "Printed";
constexpr const char kStatusFailed[] = "Failed";
constexpr const char kStatusMessage[] = "StatusMessage";
constexpr const char kWeightOz[] = "WeightOz";
constexpr const char kRubberStampFormat[] = "RubberStamp%d";

// The package fields the label program copies from the job into its output as given.
constexpr const char* const kEchoedJobFields[] = {
    "ReferenceID", "MailClass", "PackageType", "CostCenter", "Value", "InsuranceFee", "Length", "Width", "Depth",
    "WeightOz", "ToCompany", "ToName", "ToAddress1", "ToAddress2", "ToAddress3", "ToCity", "ToState",
    "ToPostalCode", "ToCountry",
};

}  // namespace zarvel
