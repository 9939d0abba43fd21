// The rules between special services, ticked and unticked by clicks on their
// check boxes, with the messages that refuse a tick.
#include "tests/screen_support/ScreenFixture.h"

#include "resources/MainDialogIds.h"
#include "standins/webservice/WebServiceStandIn.h"

#include <algorithm>

namespace {

using Names = std::vector<std::string>;

// Messages are recorded as caption, bar, text and compared whole, so any change of wording on the
// screen has to be made here too.
const char kReturnReceiptRefused[] =
    "Service Options|Return Receipt requires USPS Insurance (more than $500.00), Registered Mail, Certified Mail or "
    "Adult Signature.";
const char kRestrictedRefused[] =
    "Service Options|Restricted Delivery requires USPS Insurance (more than $500.00), Registered Mail, Certified "
    "Mail or Signature Confirmation.";
// Registered and Certified Mail are greyed for Media Mail, so this wording leaves them out of the
// services that would help.
const char kRestrictedGroundRefused[] =
    "Service Options|Restricted Delivery requires USPS Insurance (more than $500.00) or Signature Confirmation.";

}  // namespace

TEST_F(UspsScreen, TicksUnticksAndRefusals) {
    const struct Case {
        const char* label;
        const char* mailClass;
        const char* insured;
        // A service named twice is ticked by the first click and unticked by the second.
        std::initializer_list<const char*> clicks;
        // Given in the order of the rows on screen, not of the clicks: Certified Mail clicked
        // before Return Receipt is still expected after it.
        Names ticked;
        // Empty where the screen is to change the ticks without a word. Only a refused tick shows
        // a message.
        Names messages;
    } cases[] = {
        {"return receipt alone", "Priority Mail", "0", {"Return Receipt"}, {}, {kReturnReceiptRefused}},
        {"USPS insurance of exactly 500", "Priority Mail", "500.00", {"Return Receipt"}, {}, {kReturnReceiptRefused}},
        {"USPS insurance above 500", "Priority Mail", "500.01", {"Return Receipt"}, {"Return Receipt"}, {}},
        {"with certified mail", "Priority Mail", "0", {"Certified Mail", "Return Receipt"},
         {"Return Receipt", "Certified Mail"}, {}},
        {"on an Express class", "Priority Mail Express", "0", {"Return Receipt"}, {"Return Receipt"}, {}},
        {"registered mail keeps the receipt, drops restricted delivery", "Priority Mail", "0",
         {"Certified Mail", "Return Receipt", "Restricted Delivery", "Registered Mail"},
         {"Registered Mail", "Return Receipt"}, {}},
        {"certified mail unticked takes the receipt with it", "Priority Mail", "0",
         {"Certified Mail", "Return Receipt", "Certified Mail"}, {}, {}},
        {"restricted delivery alone", "Priority Mail", "0", {"Restricted Delivery"}, {}, {kRestrictedRefused}},
        {"restricted delivery on Media Mail", "Media Mail", "0", {"Restricted Delivery"}, {}, {kRestrictedGroundRefused}},
        {"restricted delivery on Media Mail with signature", "Media Mail", "0",
         {"Signature Confirmation", "Restricted Delivery"}, {"Signature Confirmation", "Restricted Delivery"}, {}},
        {"tracking and signature exclude each other", "Priority Mail", "0",
         {"USPS Tracking/eDelCon", "Signature Confirmation"}, {"Signature Confirmation"}, {}},
        {"adult signatures", "Priority Mail", "0",
         {"USPS Tracking/eDelCon", "Adult Signature Required", "Adult Signature Restricted Delivery"},
         {"Adult Signature Restricted Delivery"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The test framework has already run SetUp for the first case and will run TearDown after
        // the last, so tearing down first keeps the pairs balanced. Without the pair, ticks and
        // messages of one case would show up in the next.
        TearDown();
        SetUp();
        Ship(c.mailClass, "2", "0", c.insured);
        // In the registered mail case, Certified Mail first makes the receipt and restricted
        // delivery possible. Registered Mail then replaces it, which still supports the receipt
        // but removes restricted delivery.
        ClickCheckBoxes(c.clicks);
        EXPECT_EQ(c.ticked, Ticked());
        EXPECT_EQ(c.messages, Messages());
    }
}

TEST_F(UspsScreen, CertifiedMailUnticksSignatureConfirmationAndRatesEveryClassAgain) {
    Ship("Priority Mail");
    ClickCheckBox("Signature Confirmation");
    // Two things change with this click, since Certified Mail is ticked and Signature Confirmation
    // unticked, yet the classes are rated in a single pass. A pass for each change would give 42
    // calls.
    const int ratings = EngineCalls("GetDomesticRate2015", [&] { ClickCheckBox("Certified Mail"); });
    EXPECT_EQ(Names({"Certified Mail"}), Ticked());
    EXPECT_EQ(21, ratings);  // every listed class but Mail Innovations
    EXPECT_EQ("Priority Mail", Selected());
}

TEST_F(UspsScreen, GreyedRowsTakeNoClickAndADoubleClickTogglesOnce) {
    Ship("Priority Mail Express");
    ASSERT_TRUE(IsGreyed("USPS Tracking/eDelCon"));
    ClickCheckBox("USPS Tracking/eDelCon");
    EXPECT_EQ(Names(), Ticked());
    // The second argument makes it a double click. Two toggles would leave the row unticked, so
    // the tick below shows that only one took place.
    ClickCheckBox("Saturday Delivery", true);
    EXPECT_EQ(Names({"Saturday Delivery"}), Ticked());
}

// A listed consolidator class greys every service while the classes are
// rated; the selected class makes its own services available again, but the
// special contents only come back with the next list fill.
TEST_F(UspsScreen, SpecialContentsExcludeEachOtherAndARatingGreysThemUntilTheNextFill) {
    Ship("Priority Mail");
    for (const char* service : {"HazMat", "Cremated Remains", "Perishable Items", "Fragile Items"})
        EXPECT_TRUE(IsGreyed(service)) << service;
    EXPECT_FALSE(IsGreyed("Live Animals"));

    // With Mail Innovations hidden, no consolidator class is rated and the special contents stay
    // available after the reset. Each of the three clicks below then unticks the one before,
    // leaving HazMat.
    SetKey("DisplayDomestic", "Mail Innovations", "0");
    m_dialog->ResetShipment();
    Ship("Priority Mail");
    ClickCheckBoxes({"Fragile Items", "Live Animals", "HazMat"});
    EXPECT_EQ(Names({"HazMat"}), Ticked());
}

// A ticked Tracking row that one class greyed counts again as soon as the
// next class makes it available: the return label follows it.
TEST_F(PlainScreen, PayOnUseFollowsTheTrackingTickThatTheNextClassMakesAvailableAgain) {
    SetKey("Setup", "EnableSBRLabels", "1");
    m_dialog->ResetShipment();
    Ship("Priority Mail");
    ClickCheckBox("USPS Tracking/eDelCon");
    ASSERT_FALSE(IsGreyed("Pay-on-Use Returns Label"));

    // Express greys Tracking but leaves its tick in place. Back on Priority Mail, the return label
    // has to be judged after Tracking is available again, or it would stay greyed beside a valid
    // tick.
    ClickClass("Priority Mail Express");
    ASSERT_TRUE(IsGreyed("USPS Tracking/eDelCon"));
    ClickClass("Priority Mail");
    EXPECT_FALSE(IsGreyed("USPS Tracking/eDelCon"));
    EXPECT_EQ(Names({"USPS Tracking/eDelCon"}), Ticked());
    EXPECT_FALSE(IsGreyed("Pay-on-Use Returns Label"));

    // Unticked, the label is not offered.
    ClickCheckBox("USPS Tracking/eDelCon");
    // The same round trip without the tick. Express offers the label without tracking, so the
    // return to Priority Mail has to grey it again.
    ClickClass("Priority Mail Express");
    ClickClass("Priority Mail");
    EXPECT_TRUE(IsGreyed("Pay-on-Use Returns Label"));
}

// "Priority Mail Express 10:30 Delivery" is offered exactly where the USPS
// commitment for the destination (asked of the stand-in web service when the
// postal code changes) has a 10:30 delivery.
TEST_F(PlainScreen, TheTenThirtyRowFollowsTheCommitmentForTheDestination) {
    const char kRow[] = "Priority Mail Express 10:30 Delivery";
    // The port is read at run time, and zero stops the test before any setting is written.
    const int port = webstandin::ReadPorts().https;
    ASSERT_NE(0, port) << "the web service stand-in is not running";
    // All four keys must be in place before the first address is entered, because the new postal
    // code is what triggers the question to the service.
    SetKey("UspsWebTools", "Host", "127.0.0.1");
    SetKey("UspsWebTools", "Port", std::to_string(port));
    SetKey("UspsWebTools", "UserId", "QSTEST000001");
    SetKey("UspsWebTools", "Password", "Pw&\"<1 %+");
    const struct Case {
        const char* destination;
        bool offered;
    } cases[] = {{"10001", true}, {"59001", false}, {"10001", true}, {"30301", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        EnterDomestic(c.destination);
        TypeWeight("2", "0");
        ClickClass("Priority Mail Express");
        const Names services = Services();
        // The row is listed even where it is not offered. Its presence is asserted first, so that
        // the greying below is read from a real row.
        ASSERT_NE(services.end(), std::find(services.begin(), services.end(), std::string(kRow)));
        EXPECT_EQ(!c.offered, IsGreyed(kRow));
        ClickClass("Priority Mail");
        EXPECT_TRUE(IsGreyed(kRow)) << "an Express service only";
    }
    WritePrivateProfileStringA("UspsWebTools", nullptr, nullptr, IniPath().c_str());
}
