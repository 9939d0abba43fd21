// The FedEx connector reading the Ship Manager stand-in across every version
// boundary: each row is a version on a screen of its generation, read
// through the automation object (on, failing, off, forbidden) where that
// version uses it, and its weight field found for the scale's weight.
#include "connectors/CFedEx.h"
#include "tests/connectors_fedex/ShipManagerFixture.h"
#include "tests/connectors_support/CarrierFixture.h"

#include <gtest/gtest.h>

using namespace connectortest;
using namespace fedextest;

namespace {

enum class Cafe {
    None,     // the version never asks for the object
    Silent,   // 2500 to 2699: a failure ends the route without a word
    Reported  // 2700 on: a failure is told in a message box
};

struct VersionRow {
    int version;
    const char* layout;
    Cafe cafe;
    Elements screenChanges;  // where the screen read differs from ScreenShipment
    Elements cafeChanges;    // where the object read differs from CafeShipment
};

const Elements kNoChanges;

const VersionRow kRows[] = {
    {2432, "shipmanager-2200", Cafe::None, {}, {}},
    {2433, "shipmanager-2433", Cafe::None, {}, {}},
    {2445, "shipmanager-2433-manual", Cafe::None, {}, {}},
    {2446, "shipmanager-2446-0", Cafe::None, {}, {}},
    {2465, "shipmanager-2446-3", Cafe::None, {}, {}},
    {2466, "shipmanager-2466-0", Cafe::None, {}, {}},
    {2468, "shipmanager-2468-2", Cafe::None, {}, {}},
    {2469, "shipmanager-2469-2", Cafe::None, {}, {}},
    {2499, "shipmanager-2499-1", Cafe::None, {}, {}},
    {2500, "shipmanager-2500-0", Cafe::Silent, {}, {}},
    {2699, "shipmanager-2699-3", Cafe::Silent, {}, {}},
    {2700, "shipmanager-2700", Cafe::Reported, {}, {}},
    {2799, "shipmanager-2799", Cafe::Reported, {}, {}},
    {2800, "shipmanager-2800", Cafe::Reported, {}, {}},
    {3006, "shipmanager-3006", Cafe::Reported, {}, {}},
    {3007, "shipmanager-3007", Cafe::Reported, {}, {}},
    {3207, "shipmanager-3207", Cafe::Reported, {}, {}},
    {3208, "shipmanager-3208", Cafe::Reported, {}, {}},
    {3406, "shipmanager-3208", Cafe::Reported, {}, {}},
    {3407, "shipmanager-3407", Cafe::Reported, {}, {}},
};

Elements With(Elements elements, const Elements& changes) {
    for (const auto& change : changes) elements[change.first] = change.second;
    return elements;
}

class FedExVersionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_scratch.Enter("connectors-fedex-versions");
        m_scratch.WriteSettings(ReferenceSettings());
    }
    void TearDown() override {
        m_shipManager.Close();
        m_scratch.Leave();
    }
    // One poll, as after another carrier was polled: all it reads is handed over.
    Elements Poll(CFedEx& fedex) {
        EXPECT_EQ(4, fedex.Poll(0));
        return ReadElements(m_scratch.TakeExchangeFile());
    }
    Elements Poll() {
        CFedEx fedex;
        return Poll(fedex);
    }

    ConnectorScratch m_scratch;
    carrierkit::StandInProcess m_shipManager;
    MessageBoxes m_boxes;
};

TEST_F(FedExVersionsTest, EachVersionReadsItsOwnScreenAndObjectAndFindsItsWeightField) {
    for (const VersionRow& row : kRows) {
        const std::string tag = std::to_string(row.version);
        SCOPED_TRACE("version " + tag + " on " + row.layout);
        m_scratch.WriteSettings(ReferenceSettings());
        m_boxes.Clear();
        ASSERT_TRUE(LaunchShipManager(m_shipManager, m_scratch, row.layout, row.version, row.cafe != Cafe::None));
        FillScreen(m_shipManager, tag);
        FillCafe(m_shipManager, tag);
        const Elements screen = With(ScreenShipment(tag), row.screenChanges);
        const size_t boxes = row.cafe == Cafe::Reported ? 1 : 0;
        CFedEx fedex;  // one connector for the row, as the connector thread keeps one

        if (row.cafe == Cafe::None) {
            EXPECT_EQ("", Differences(screen, Poll(fedex)));
        } else {
            EXPECT_EQ("", Differences(With(CafeShipment(tag), row.cafeChanges), Poll(fedex))) << "object running";

            // A field that fails: no half shipment is handed over, and the
            // failure is told once however often it is met.
            ASSERT_TRUE(m_shipManager.Command("cafe field-fails 13"));
            EXPECT_TRUE(Poll(fedex).empty()) << "object failing";
            EXPECT_TRUE(Poll(fedex).empty()) << "object still failing";
            ASSERT_EQ(boxes, m_boxes.Shown().size());
            if (boxes) {
                EXPECT_EQ("Quenloft Shipper Error|COM error trying to get active Cafe object.\nField 13 could not "
                          "be read.",
                          m_boxes.Shown()[0]);
            }

            ASSERT_TRUE(m_shipManager.Command("cafe ok"));
            ASSERT_TRUE(m_shipManager.Command("cafe screen-fails"));
            EXPECT_EQ("", Differences(screen, Poll(fedex))) << "no screen object";
            ASSERT_TRUE(m_shipManager.Command("cafe ok"));

            m_scratch.WriteSettings(ReferenceSettings("UseLegacyIntegration=1\n"));
            fedex.LoadSettings();
            EXPECT_EQ("", Differences(screen, Poll(fedex))) << "legacy integration";
            m_scratch.WriteSettings(ReferenceSettings());
            fedex.LoadSettings();

            ASSERT_TRUE(m_shipManager.Command("cafe off"));
            EXPECT_EQ("", Differences(screen, Poll(fedex))) << "object not running";
        }
        EXPECT_EQ(boxes, m_boxes.Shown().size()) << "nothing more told";

        // The scale's weight is typed key by key into the weight field of the screen.
        CFedEx().WriteWeight(2.01);
        if (row.version < 2433)
            EXPECT_TRUE(HasEvent(m_shipManager, "settext Weight 2.1"));
        else
            EXPECT_EQ("2.1", TypedInto(m_shipManager, "Weight"));
        m_shipManager.Close();
    }
}

TEST_F(FedExVersionsTest, BelowVersion2433EachReleaseReadsItsOwnControlIds) {
    ASSERT_TRUE(LaunchShipManager(m_shipManager, m_scratch, "shipmanager-2200", 2432, false));
    const std::string tag = "22";
    FillScreen(m_shipManager, tag);
    const Elements all = ScreenShipment(tag);
    // Before 2307 the ZIP, the country and the invoice number have other ids,
    // before 2351 the customer reference, P.O. number and shipment ID.
    const Elements before2351 = {{"RUBBERSTAMP1", "Inv2307 22"}, {"DESCRIPTION", "CustOld 22"},
                                 {"REFERENCEID", "POOld 22"},    {"RUBBERSTAMP2", "ShipOld 22"}};
    const Elements before2307 = {{"TOPOSTALCODE", "98765"}, {"TOZIP4", ""}, {"TOCOUNTRY", "Canada"},
                                 {"RUBBERSTAMP1", "InvOld 22"}};
    const Elements noGroup = {{"TONAME", ""},           {"TOCOMPANY", ""}, {"CONNECTORSERVICE", ""},
                              {"CONNECTORRATE", ""},    {"TORESIDENTIAL", ""}, {"TOEMAIL", ""},
                              {"LENGTH", ""},           {"WIDTH", ""},     {"HEIGHT", ""}};
    const struct {
        const char* title;
        Elements expected;
    } releases[] = {
        {"FedEx Ship Manager v.2351", all},
        {"FedEx Ship Manager v.2350", With(all, before2351)},
        {"FedEx Ship Manager v.2307", With(all, before2351)},
        {"FedEx Ship Manager v.2306", With(With(With(all, before2351), before2307), {{"TOEMAIL", "ground@example.com"}})},
        {"FedEx Ship Manager v.2285", With(With(With(all, before2351), before2307), {{"TOEMAIL", "ground@example.com"}})},
        {"FedEx Ship Manager v.2284", With(With(With(all, before2351), before2307), {{"TOEMAIL", ""}})},
        {"FedEx Ship Manager v.2264", With(With(With(all, before2351), before2307), {{"TOEMAIL", ""}})},
        {"FedEx Ship Manager v.2246",
         With(With(With(With(all, before2351), before2307), noGroup),
              {{"TONAME", "Name2246 22"}, {"TOCOMPANY", "Company2246 22"}, {"CONNECTORSERVICE", "FedEx Ground Service"},
               {"CONNECTORRATE", "USD 22.50"}})},
        {"FedEx Ship Manager v.2205",
         With(With(With(With(all, before2351), before2307), noGroup),
              {{"TONAME", "Name2205 22"}, {"TOCOMPANY", "Company2205 22"}, {"CONNECTORSERVICE", "Express 2205"},
               {"CONNECTORRATE", "Rate2205 22"}})},
        {"FedEx Ship Manager v.2210", With(With(With(all, before2351), before2307), noGroup)},
        {"FedEx Ship Manager", With(With(With(all, before2351), before2307), noGroup)},
    };
    for (const auto& release : releases) {
        SCOPED_TRACE(release.title);
        ASSERT_TRUE(m_shipManager.Command(std::string("title ") + release.title));
        EXPECT_EQ("", Differences(release.expected, Poll()));
    }
    // The e-mail of versions 2285 to 2306 follows the service as shown.
    ASSERT_TRUE(m_shipManager.Command("title FedEx Ship Manager v.2290"));
    Fill(m_shipManager, {{"Service", "E - FedEx Express Saver"}});
    EXPECT_EQ("jane.22@example.com", Poll()["TOEMAIL"]);
}

}  // namespace
