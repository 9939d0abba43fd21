#pragma once
// Which screens of FedEx Ship Manager a version shows: the reader of its
// version range, where its labels are searched, and where its weight field is.
#include <string>
#include <vector>

enum class FedExReader {
    Before2433,
    From2433,
    From2446,
    From2466,
    From2469,
    From2500,
    From2700,
    From2800,
    From3007,
    From3208,
    From3407,
};

FedExReader FedExReaderFor(int version);

// The window under which labels are searched: "1;1;1;1" from 2800, else "1;1;2".
const char* FedExLabelRoot(int version);

// Where a scale weight goes on a screen that shows its packages: the first
// probe whose text is "Number of packages:" names the weight field beside it.
struct FedExWeightProbe {
    std::string probe;        // control name of the label
    std::string weightField;  // path of the weight field
};
// In probe order; empty below 2446, whose single probe is "Man Wt".
std::vector<FedExWeightProbe> FedExWeightProbes(int version);

// The main panel of the screens from 2700 on, which the package scan reads
// at indexes 29 to 40 (weight 13, dimensions 8 and service 3 before the label).
const char* FedExPackagePrefix(int version);
const int kFedExPackageScanFirst = 29;
const int kFedExPackageScanLast = 40;
const int kFedExWeightBeforeLabel = 13;
const int kFedExDimensionsBeforeLabel = 8;
const int kFedExServiceBeforeLabel = 3;
