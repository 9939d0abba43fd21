// Which reader, label root and weight field each Ship Manager version has.
#include "connectors/FedExVersions.h"

#include <gtest/gtest.h>

namespace {

// The cases stand in pairs on both sides of each boundary, such as 2445 and 2446, so a limit that
// is off by one fails. Version 0, which a title without a number gives, gets the oldest reader,
// and a version beyond the last boundary gets the newest.
TEST(FedExVersionsTest, EachBoundaryChangesTheReader) {
    const struct {
        int version;
        FedExReader reader;
    } cases[] = {
        {0, FedExReader::Before2433},     {2432, FedExReader::Before2433}, {2433, FedExReader::From2433},
        {2445, FedExReader::From2433},    {2446, FedExReader::From2446},   {2465, FedExReader::From2446},
        {2466, FedExReader::From2466},    {2468, FedExReader::From2466},   {2469, FedExReader::From2469},
        {2499, FedExReader::From2469},    {2500, FedExReader::From2500},   {2699, FedExReader::From2500},
        {2700, FedExReader::From2700},    {2799, FedExReader::From2700},   {2800, FedExReader::From2800},
        {3006, FedExReader::From2800},    {3007, FedExReader::From3007},   {3207, FedExReader::From3007},
        {3208, FedExReader::From3208},    {3406, FedExReader::From3208},   {3407, FedExReader::From3407},
        {9999, FedExReader::From3407},
    };
    for (const auto& c : cases) EXPECT_EQ(c.reader, FedExReaderFor(c.version)) << c.version;
    // The label root changes at 2800, together with the reader.
    EXPECT_STREQ("1;1;2", FedExLabelRoot(2799));
    EXPECT_STREQ("1;1;1;1", FedExLabelRoot(2800));
}

// Each probe pairs an edit control with the weight field to use, and both last indexes rise
// together from probe to probe. For 2446 the probes run from 19 to 22 and the fields from 5 to 8,
// always 14 apart; from 2700 on they run from 29 to 40 and from 16 to 27, 13 apart. A change to
// one range needs the same change to the other.
TEST(FedExVersionsTest, TheWeightFieldIsBesideThePackageLabelOfTheVersionsScreen) {
    const struct {
        int version;
        size_t probes;
        const char *firstProbe, *firstField, *lastProbe, *lastField;
    } cases[] = {
        {2445, 0, "", "", "", ""},
        {2446, 4, "Edit#1;1;1;1;1;19", "1;1;1;1;1;5", "Edit#1;1;1;1;1;22", "1;1;1;1;1;8"},
        {2466, 5, "Edit#1;1;1;1;1;21", "1;1;1;1;1;7", "Edit#1;1;1;1;1;25", "1;1;1;1;1;11"},
        {2699, 5, "Edit#1;1;2;1;1;21", "1;1;2;1;1;7", "Edit#1;1;2;1;1;25", "1;1;2;1;1;11"},
        // From 2700 on, where the readers find the package fields.
        {2700, 12, "Edit#1;1;2;1;1;29", "1;1;2;1;1;16", "Edit#1;1;2;1;1;40", "1;1;2;1;1;27"},
        {2800, 12, "Edit#1;1;1;1;1;1;29", "1;1;1;1;1;1;16", "Edit#1;1;1;1;1;1;40", "1;1;1;1;1;1;27"},
        {3208, 12, "Edit#1;1;1;1;1;1;1;29", "1;1;1;1;1;1;1;16", "Edit#1;1;1;1;1;1;1;40", "1;1;1;1;1;1;1;27"},
    };
    for (const auto& c : cases) {
        const std::vector<FedExWeightProbe> probes = FedExWeightProbes(c.version);
        // A wrong count ends the test here, before front() and back() are called on a list that
        // may be empty.
        ASSERT_EQ(c.probes, probes.size()) << c.version;
        // Versions before 2446 have no probes, so there is no first or last one to compare.
        if (probes.empty()) continue;
        EXPECT_EQ(c.firstProbe, probes.front().probe) << c.version;
        EXPECT_EQ(c.firstField, probes.front().weightField) << c.version;
        EXPECT_EQ(c.lastProbe, probes.back().probe) << c.version;
        EXPECT_EQ(c.lastField, probes.back().weightField) << c.version;
    }
}

}  // namespace
