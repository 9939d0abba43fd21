#include "connectors/FedExVersions.h"

#include "framework/Format.h"

namespace {

struct ReaderRange {
    int from;  // lowest version of the range
    FedExReader reader;
};

// Tested from the top.
const ReaderRange kReaders[] = {
    {3407, FedExReader::From3407}, {3208, FedExReader::From3208}, {3007, FedExReader::From3007},
    {2800, FedExReader::From2800}, {2700, FedExReader::From2700}, {2500, FedExReader::From2500},
    {2469, FedExReader::From2469}, {2466, FedExReader::From2466}, {2446, FedExReader::From2446},
    {2433, FedExReader::From2433},
};

struct ProbeRange {
    int from;
    const char* prefix;
    int firstProbe, lastProbe;  // label indexes
    int weightBeforeLabel;
};

// The screens that number their packages, newest first. From 2700 on the
// weight field is found as the readers find it: the package scan of the
// version's main panel.
const ProbeRange kProbes[] = {
    {3208, "1;1;1;1;1;1;1;", kFedExPackageScanFirst, kFedExPackageScanLast, kFedExWeightBeforeLabel},
    {2800, "1;1;1;1;1;1;", kFedExPackageScanFirst, kFedExPackageScanLast, kFedExWeightBeforeLabel},
    {2700, "1;1;2;1;1;", kFedExPackageScanFirst, kFedExPackageScanLast, kFedExWeightBeforeLabel},
    {2500, "1;1;2;1;1;", 21, 25, 14},
    {2466, "1;1;1;1;1;", 21, 25, 14},
    {2446, "1;1;1;1;1;", 19, 22, 14},
};

}  // namespace

FedExReader FedExReaderFor(int version) {
    for (const ReaderRange& range : kReaders)
        if (version >= range.from) return range.reader;
    return FedExReader::Before2433;
}

const char* FedExLabelRoot(int version) { return version >= 2800 ? "1;1;1;1" : "1;1;2"; }

std::vector<FedExWeightProbe> FedExWeightProbes(int version) {
    std::vector<FedExWeightProbe> probes;
    for (const ProbeRange& range : kProbes) {
        if (version < range.from) continue;
        for (int i = range.firstProbe; i <= range.lastProbe; ++i)
            probes.push_back({fw::Format("Edit#%s%d", range.prefix, i),
                              fw::Format("%s%d", range.prefix, i - range.weightBeforeLabel)});
        break;
    }
    return probes;
}

const char* FedExPackagePrefix(int version) {
    if (version >= 3208) return "1;1;1;1;1;1;1;";
    if (version >= 2800) return "1;1;1;1;1;1;";
    return "1;1;2;1;1;";
}
