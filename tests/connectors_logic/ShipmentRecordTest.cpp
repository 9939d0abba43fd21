// The shipment record: what counts as a change, what the last-sent copy
// keeps, reference keys, and the city/state split of a combined line.
#include "tests/connectors_support/ConnectorScratch.h"

#include <gtest/gtest.h>

using connectortest::ConnectorScratch;
using connectortest::ProbeConnector;

namespace {

// Enter redirects folders and device waits for the whole process, and Leave puts them back. gtest
// runs TearDown even after a failed check, so one test's settings do not leak into the next.
class ShipmentRecordTest : public ::testing::Test {
protected:
    void SetUp() override { m_scratch.Enter("connectors-record"); }
    void TearDown() override { m_scratch.Leave(); }
    ConnectorScratch m_scratch;
};

TEST_F(ShipmentRecordTest, EachComparedFieldAloneMakesAFreshConnectorChanged) {
    // A fresh connector for each field keeps a change found for one field from hiding that the
    // next one is not compared.
    for (int i = 0; i < kShipmentFieldCount; ++i) {
        const ShipmentField& field = kShipmentFields[i];
        ProbeConnector connector;
        EXPECT_FALSE(connector.HasChanged());
        connector.Record().*field.member = "x";
        EXPECT_EQ(field.compared, connector.HasChanged()) << field.name;
    }
}

TEST_F(ShipmentRecordTest, OnlyWeightAndThePackageNumbersAreNotCompared) {
    // The name check alone would also pass if no field were left out of the comparison. The count
    // closes that gap.
    int notCompared = 0;
    for (int i = 0; i < kShipmentFieldCount; ++i)
        if (!kShipmentFields[i].compared) {
            ++notCompared;
            const std::string name = kShipmentFields[i].name;
            EXPECT_TRUE(name == "Weight" || name == "CurrentPackage" || name == "PackageCount") << name;
        }
    EXPECT_EQ(3, notCompared);
    // A field added to or taken from the table fails here until this number follows.
    EXPECT_EQ(36, kShipmentFieldCount);
}

TEST_F(ShipmentRecordTest, RememberSentKeepsTheRememberedFieldsOnly) {
    ProbeConnector connector;
    // Each field holds its own name, so a copy that mixed up two compared fields would still
    // differ from the current record and show as a change.
    for (int i = 0; i < kShipmentFieldCount; ++i)
        connector.Record().*kShipmentFields[i].member = kShipmentFields[i].name;
    EXPECT_TRUE(connector.HasChanged());
    connector.RememberSent();
    // The current record still holds both package numbers while the last-sent copy has them empty.
    // The two records differ, yet that is no change.
    EXPECT_FALSE(connector.HasChanged());
    EXPECT_EQ("Weight", connector.LastSent().Weight);  // remembered, though not compared
    EXPECT_EQ("", connector.LastSent().CurrentPackage);
    EXPECT_EQ("", connector.LastSent().PackageCount);

    // A new weight or package number alone is no change.
    connector.Record().Weight = "3";
    connector.Record().CurrentPackage = "2";
    connector.Record().PackageCount = "4";
    EXPECT_FALSE(connector.HasChanged());
    // The comparison is byte for byte and minds case.
    connector.Record().City = "city";
    EXPECT_TRUE(connector.HasChanged());

    // Both sides have to be emptied: a filled current record against an empty copy counts as a
    // change, as the first check after filling shows.
    connector.ClearLastSent();
    connector.ClearCurrent();
    EXPECT_FALSE(connector.HasChanged());
}

TEST_F(ShipmentRecordTest, SetFieldByKeyFillsTheNamedReferenceField) {
    const struct {
        const char* key;
        std::string ShipmentRecord::*field;
    } cases[] = {
        {"CostCenter", &ShipmentRecord::CostCenter},     {"costcenter", &ShipmentRecord::CostCenter},
        {"DESCRIPTION", &ShipmentRecord::Description},   {"ReferenceId", &ShipmentRecord::ReferenceID},
        {"RubberStamp1", &ShipmentRecord::RubberStamp1}, {"rubberstamp10", &ShipmentRecord::RubberStamp10},
        {"RubberStamp5", &ShipmentRecord::RubberStamp5},
    };
    for (const auto& c : cases) {
        ProbeConnector connector;
        connector.SetFieldByKey("value", c.key);
        EXPECT_EQ("value", connector.Record().*c.field) << c.key;
    }
    // None of these may reach a field: 11 lies past the last stamp, Company is a field but no
    // reference key, and a trailing blank spoils an otherwise good key.
    for (const char* key : {"RubberStamp11", "", "Company", "RubberStamp", "CostCenter "}) {
        ProbeConnector connector;
        connector.SetFieldByKey("value", key);
        EXPECT_FALSE(connector.HasChanged()) << "key '" << key << "'";
    }
}

TEST_F(ShipmentRecordTest, CityAndStateFromACombinedLine) {
    // A trailing ZIP code is dropped first, then the last word stands in the state's place and the
    // rest is the city. "Ottawa Ontario" thus gives the city "Ottawa" and no state, since
    // "Ontario" is not two letters long. A line of one word gives neither part, but "IL 62701"
    // still gives the state.
    const struct {
        const char* line;
        const char* city;
        const char* state;
    } cases[] = {
        {"Springfield IL 62701", "Springfield", "IL"},
        {"Springfield IL 62701-1234", "Springfield", "IL"},
        {"St. Louis MO", "St. Louis", "MO"},
        {"Springfield, IL", "Springfield", "IL"},
        {"New York NY", "New York", "NY"},
        {"Ottawa Ontario", "Ottawa", ""},
        {"IL 62701", "", "IL"},
        {"Chicago", "", ""},
        {"IL", "", ""},
        {"  Salt Lake City  UT  84101  ", "Salt Lake City", "UT"},
        {"", "", ""},
        {"Ottawa Ontario K1A0B1", "Ottawa Ontario", ""},  // a code without leading digits is a word
        {"Bend OR 0", "Bend OR", ""},             // a zero is no ZIP code
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.city, CConnector::CityFromCityState(c.line)) << c.line;
        EXPECT_EQ(c.state, CConnector::StateFromCityState(c.line)) << c.line;
    }
}

}  // namespace
