// USB HID scales through the scripted bus: units, statuses and exponents,
// reports of other ids, devices that vanish or never answer, and the PX10's
// two product ids.
#include "connectors/CWYVscales.h"
#include "connectors/HidWeightRule.h"
#include "tests/scales/FakeHidBus.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using testsupport::FakeHidBus;
using testsupport::HidStep;
using testsupport::kSilence;
using testsupport::kUnplugged;
using testsupport::Report;

namespace {

// Checks the reading of USB scales at two levels. The table tests feed scripted reports straight
// to a HidWeightRule and compare its result with the expected pounds, where NaN stands for no
// weight. The HidScale tests put fake devices on a bus, configure a CWYVscales and let it find,
// open and read them; the device has to be on the bus before Configure, which fails without it.
// The SystemHidBus tests run on the system's own bus instead.
const double kFailed = NAN;

struct RuleCase {
    const char* what;
    std::vector<HidStep> reports;
    double general;  // pounds, NaN: no weight
    double px10;
};

HidStep Status(unsigned char status) { return Report(4, status, 12, 0, 0); }

std::vector<HidStep> Repeat(const HidStep& step, int times) { return std::vector<HidStep>(times, step); }

std::vector<HidStep> Then(std::vector<HidStep> first, const HidStep& last) {
    first.push_back(last);
    return first;
}

// A weight is value x 10^exponent in the report's unit, then turned into pounds: 16 x 10^1 ounces
// is 160 ounces, or 10 pounds. Units 11, 12 and 2 are ounces, pounds and grams. Long rows pin the
// limits from both sides: General still takes a weight after 24 status reports but not after 25.
// Px10 takes one after 4 reports but not after 5, and reports of other ids count there too. A
// settling weight (status 3) fails a General reading, while Px10 waits for a stable one.
const RuleCase kRules[] = {
    {"10 ounces: 100 x 10^-1", {Report(3, 4, 11, -1, 100)}, 0.625, 0.625},
    {"10.00 pounds: 1000 x 10^-2", {Report(3, 4, 12, -2, 1000)}, 10.0, 10.0},
    {"1000 grams", {Report(3, 4, 2, 0, 1000)}, 2.20462262, 2.20462262},
    {"at zero", {Report(3, 2, 12, 0, 0)}, 0.0, 0.0},
    {"below zero", {Report(3, 4, 12, -1, -25)}, -2.5, -2.5},
    {"exponent above zero", {Report(3, 4, 11, 1, 16)}, 10.0, 10.0},
    {"kilograms are not converted: refused", {Report(3, 4, 3, 0, 5)}, kFailed, kFailed},
    {"unknown unit refused", {Report(3, 4, 0, 0, 5)}, kFailed, kFailed},
    {"settling, then stable", {Report(3, 3, 12, 0, 4), Report(3, 4, 12, 0, 5)}, kFailed, 5.0},
    {"weight report of unknown status", {Report(3, 6, 12, 0, 5)}, kFailed, kFailed},
    {"status reports, then weight", {Status(2), Status(3), Status(4), Report(3, 4, 12, 0, 7)}, 7.0, 7.0},
    {"status report of unknown status", {Status(9), Report(3, 4, 12, 0, 7)}, kFailed, kFailed},
    {"other report ids are skipped", {Report(1, 0, 0, 0, 0), Report(7, 4, 12, 0, 1), Report(3, 4, 12, 0, 3)},
     3.0, 3.0},
    {"24 status reports, then weight", Then(Repeat(Status(4), 24), Report(3, 4, 12, 0, 8)), 8.0, kFailed},
    {"25 status reports end the reading", Then(Repeat(Status(4), 25), Report(3, 4, 12, 0, 8)), kFailed, kFailed},
    {"four status reports, then weight", Then(Repeat(Status(4), 4), Report(3, 4, 12, 0, 8)), 8.0, 8.0},
    {"five reports end the PX10 reading", Then(Repeat(Report(5, 0, 0, 0, 0), 5), Report(3, 4, 12, 0, 8)), 8.0,
     kFailed},
    {"the device stops answering", {Status(4), kSilence, Report(3, 4, 12, 0, 8)}, kFailed, kFailed},
    {"the device vanishes", {Status(4), kUnplugged}, kFailed, kFailed},
};

// Stops as soon as Take returns false, as the driver would get no further reports then; the result
// is read either way.
ScaleReading RunRule(HidWeightRule::Kind kind, const std::vector<HidStep>& steps) {
    HidWeightRule rule(kind);
    for (const HidStep& step : steps) {
        // Silence and unplugging both reach the rule as a read of 0 bytes. A report has 6: id,
        // status, unit, exponent and a two-byte value.
        const std::size_t length = step.kind == HidStep::Report ? 6 : 0;
        if (!rule.Take(step.report.data(), length)) break;
    }
    return rule.Result();
}

// NaN compares unequal even to itself, so isnan has to pick the branch. A failed ASSERT_TRUE
// leaves only this helper, and the caller's table goes on.
void ExpectPounds(const ScaleReading& reading, double pounds) {
    if (std::isnan(pounds)) {
        EXPECT_FALSE(reading.HasWeight()) << reading.Pounds();
    } else {
        ASSERT_TRUE(reading.HasWeight());
        EXPECT_NEAR(reading.Pounds(), pounds, 1e-9);
    }
}

TEST(HidWeightRule, ReportsByTable) {
    for (const RuleCase& c : kRules) {
        SCOPED_TRACE(c.what);
        ExpectPounds(RunRule(HidWeightRule::General, c.reports), c.general);
        ExpectPounds(RunRule(HidWeightRule::Px10, c.reports), c.px10);
    }
}

TEST(HidWeightRule, ReportCutShortIsNoWeight) {
    const unsigned char report[6] = {3, 4, 12, 0, 8, 0};
    HidWeightRule rule(HidWeightRule::General);
    // The array holds a whole 8-pound report, but only 5 of its 6 bytes are passed in.
    EXPECT_FALSE(rule.Take(report, 5));
    EXPECT_FALSE(rule.Result().HasWeight());
}

// GoogleTest builds a new fixture for each test, so devices and counters do not carry over. The
// tests do not hand the bus to CWYVscales; they only add devices to it.
class HidScale : public ::testing::Test {
protected:
    FakeHidBus bus;
};

TEST_F(HidScale, EveryUsbModelReadsItsOwnDevice) {
    struct { const char* model; unsigned short vendor, product; } models[] = {
        {"Fairbanks SCB R9000-144", 0x0B67, 0x77E7}, {"Fairbanks SCB R9000-14U", 0x0B67, 0x555E},
        {"Toledo PS3L", 0x0EB8, 0xF001},            {"Toledo PS15", 0x0EB8, 0xF002},
        {"Corvana PX10", 0x1446, 0x6A73},           {"Corvana PX30", 0x1446, 0x6A78},
        {"Pelouze 5-lb USB 40149", 0x0922, 0x8000}, {"Pelouze 10-lb USB", 0x6096, 0x0158},
        {"Ostrel PX20", 0x1446, 0x6A75},            {"Pitney Bowes MP06", 0x0D8F, 0x0105},
        {"Precision Parcel PS30/PS311", 0x7B7C, 0x0100}, {"My Weigh UltraShip U-2", 0x04D9, 0xE002},
        {"Dymo M10", 0x0922, 0x8003},               {"Dymo M25", 0x0922, 0x8004},
    };
    // Every device present at once, each weighing a different amount.
    int tenths = 11;
    // The amounts run from 1.1 pounds for the first model to 2.4 for the fourteenth, so opening
    // another model's device would show up as a wrong weight.
    for (const auto& m : models) bus.Add({m.vendor, m.product, {Report(3, 4, 12, -1, tenths++)}});
    tenths = 11;
    for (const auto& m : models) {
        SCOPED_TRACE(m.model);
        CWYVscales scale;
        ASSERT_TRUE(scale.Configure(m.model, "USB"));
        const ScaleReading reading = scale.GetWeight();
        ASSERT_TRUE(reading.HasWeight());
        EXPECT_NEAR(reading.Pounds(), tenths++ / 10.0, 1e-9);
        EXPECT_EQ(bus.openDevices, 0);  // closed after every reading
    }
}

TEST_F(HidScale, ToledoPs60IsHidOnlyOnPortUsb) {
    // 40 ounces are 2.5 pounds. This model has both a HID device and a serial protocol, and the
    // port decides between them, also when the same object is configured again.
    bus.Add({0x0EB8, 0xF000, {Report(3, 4, 11, 0, 40)}});
    CWYVscales scale;
    ASSERT_TRUE(scale.Configure("TOLEDO ps60", "usb"));
    EXPECT_TRUE(scale.IsHid());
    EXPECT_NEAR(scale.GetWeight().Pounds(), 2.5, 1e-9);
    EXPECT_FALSE(scale.Configure("Toledo PS60", "COM199"));  // protocol 5 on a port that is not there
    EXPECT_FALSE(scale.IsHid());
    EXPECT_EQ(scale.GetProtocol(), 5);
}

TEST_F(HidScale, UsbModelOnAComPortStillReadsHid) {
    bus.Add({0x0922, 0x8003, {Report(3, 4, 12, 0, 3)}});
    CWYVscales scale;
    ASSERT_TRUE(scale.Configure("Dymo M10", "COM3"));
    EXPECT_NEAR(scale.GetWeight().Pounds(), 3.0, 1e-9);
}

TEST_F(HidScale, SerialModelOnUsbFindsNoDevice) {
    bus.Add({0, 0, {Report(3, 4, 12, 0, 3)}});  // not even a device without ids is taken
    CWYVscales scale;
    // A serial model has the ids 0 and 0, which would match the device added above if they were
    // looked up. The refusal has to come before any open.
    EXPECT_FALSE(scale.Configure("NCI 7620", "USB"));
    EXPECT_EQ(scale.GetErrorCode(), -2);
    EXPECT_EQ(scale.GetErrorText(), "Unable to open the scale port.");
    EXPECT_EQ(bus.opens, 0);
}

TEST_F(HidScale, MissingDeviceFailsWithTheOpenError) {
    bus.Add({0x0922, 0x8004, {Report(3, 4, 12, 0, 3)}});
    CWYVscales scale;
    ASSERT_TRUE(scale.Configure("Dymo M25", "USB"));
    // Configure found the device, so the open error below shows that GetWeight looks for it again.
    bus.Clear();
    EXPECT_FALSE(scale.GetWeight().HasWeight());
    EXPECT_EQ(scale.GetErrorCode(), -2);
    EXPECT_EQ(scale.GetErrorText(), "Unable to open the scale port.");
}

TEST_F(HidScale, DeviceListedButNotOpenedIsSkipped) {
    // The false marks a device that is listed but does not open. Both have the same ids, so
    // reading 2 pounds proves the search went on.
    bus.Add({0x0922, 0x8004, {Report(3, 4, 12, 0, 1)}, false});
    bus.Add({0x0922, 0x8004, {Report(3, 4, 12, 0, 2)}});
    CWYVscales scale;
    ASSERT_TRUE(scale.Configure("Dymo M25", "USB"));
    EXPECT_NEAR(scale.GetWeight().Pounds(), 2.0, 1e-9);
}

TEST_F(HidScale, SilentDeviceTimesOut) {
    bus.Add({0x0922, 0x8003, {kSilence}});
    CWYVscales scale;
    ASSERT_TRUE(scale.Configure("Dymo M10", "USB"));
    EXPECT_FALSE(scale.GetWeight().HasWeight());
    EXPECT_EQ(scale.GetErrorCode(), 0);
    EXPECT_GT(bus.longestTimeoutMs, 0u);
    EXPECT_LE(bus.longestTimeoutMs, 1000u);
    EXPECT_EQ(bus.openDevices, 0);
}

// A device that only sends reports of other ids is given up on after the
// reading's time-out, however many reports it sends.
TEST_F(HidScale, OtherReportIdsCountTowardTheTimeOut) {
    bus.Add({0x0922, 0x8003, {Report(9, 0, 0, 0, 0)}, true, 10});
    CWYVscales scale;
    ASSERT_TRUE(scale.Configure("Dymo M10", "USB"));
    const DWORD start = GetTickCount();
    EXPECT_FALSE(scale.GetWeight().HasWeight());
    const DWORD took = GetTickCount() - start;
    // More than 10 reads show that a skipped report does not end the reading; the bound on the
    // total shows that it does not start the time-out afresh either.
    EXPECT_GT(bus.reads, 10);
    EXPECT_LT(took, 2000u);
}

TEST_F(HidScale, Px10SwitchesBetweenItsProductIds) {
    bus.Add({0x1446, 0x6A78, {Report(3, 4, 11, 0, 8)}});
    CWYVscales scale;
    ASSERT_TRUE(scale.Configure("Corvana PX10", "USB"));
    EXPECT_EQ(scale.GetErrorCode(), 0);
    EXPECT_EQ(scale.GetHidProductId(), 0x6A78);
    EXPECT_NEAR(scale.GetWeight().Pounds(), 0.5, 1e-9);
    EXPECT_EQ(scale.GetHidProductId(), 0x6A78);

    // The 0x6A78 scale is unplugged and a 0x6A73 one plugged in.
    bus.Clear();
    bus.Add({0x1446, 0x6A73, {Report(3, 4, 11, 0, 16)}});
    // There is no new Configure: GetWeight itself turns to the other product id and keeps it. 16
    // ounces are 1 pound.
    EXPECT_NEAR(scale.GetWeight().Pounds(), 1.0, 1e-9);
    EXPECT_EQ(scale.GetHidProductId(), 0x6A73);

    // Neither: no weight, and no open error for this scale.
    bus.Clear();
    EXPECT_FALSE(scale.GetWeight().HasWeight());
    EXPECT_EQ(scale.GetErrorCode(), 0);
}

TEST_F(HidScale, Px10ConvertsGrams) {
    // The 500 grams have status 3, still settling, so the reading waits for the 1000 grams. Under
    // the General rule this script would give no weight.
    bus.Add({0x1446, 0x6A73, {Report(3, 3, 2, 0, 500), Report(3, 4, 2, 0, 1000)}});
    CWYVscales scale;
    ASSERT_TRUE(scale.Configure("Corvana PX10", "COM1"));
    EXPECT_NEAR(scale.GetWeight().Pounds(), 2.20462262, 1e-9);
}

TEST_F(HidScale, ReportLoggingWritesEachReport) {
    bus.Add({0x0922, 0x8003, {Report(4, 4, 12, 0, 0), Report(3, 4, 12, 0, 0x0102)}});
    CWYVscales scale;
    ASSERT_TRUE(scale.Configure("Dymo M10", "USB"));
    DeleteFileA(scale.GetDebugFilePath().c_str());
    scale.SetReportLogging(true);
    ASSERT_TRUE(scale.GetWeight().HasWeight());
    // An entry is the vendor and product ids as 8 hex digits each, the 6 raw report bytes, 8
    // blanks and a line end. The length 6 is spelled out because a zero byte would end the string
    // early. The value 0x0102 appears low byte first, as 02 01.
    const std::string entry1 = std::string("0000092200008003") + std::string("\x04\x04\x0c\x00\x00\x00", 6) +
                               "        \r\n";
    const std::string entry2 = std::string("0000092200008003") + std::string("\x03\x04\x0c\x00\x02\x01", 6) +
                               "        \r\n";
    EXPECT_EQ(testsupport::ReadFileText(scale.GetDebugFilePath()), entry1 + entry2);
    DeleteFileA(scale.GetDebugFilePath().c_str());
}

TEST_F(HidScale, DriverStartsWithoutADebugFile) {
    std::string path;
    {
        // The first object only supplies the path. The second is constructed after the old file is
        // written and has to remove it.
        CWYVscales first;
        path = first.GetDebugFilePath();
    }
    ASSERT_TRUE(testsupport::WriteFileText(path, "old"));
    CWYVscales scale;
    EXPECT_EQ(scale.GetDebugFilePath(), path);
    EXPECT_NE(path.find("\\Wyv\\Devices\\wyv_scales_debug.txt"), std::string::npos);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace

namespace {

// The system's bus under this prefix: SetupAPI lists only the platform's own
// devices, none of them a scale.
TEST(SystemHidBus, ListsDevicesAndFindsNoScale) {
    for (const HidDeviceEntry& device : CurrentHidScaleBus().PresentDevices()) EXPECT_FALSE(device.path.empty());
    CWYVscales scale;
    // Holds only while no scale with this model's ids is attached to the machine. With the device
    // absent, Configure itself reports the open error.
    EXPECT_FALSE(scale.Configure("Dymo M10", "USB"));
    EXPECT_EQ(scale.GetErrorCode(), -2);
    EXPECT_FALSE(scale.GetWeight().HasWeight());
}

// The system's read of an input report: a device with nothing to report
// (the platform's own keyboard or mouse here) ends the read at its time-out,
// and at once when the stop event is set.
TEST(SystemHidBus, SilentDeviceReadEndsAtItsTimeOut) {
    HidScaleBus& bus = CurrentHidScaleBus();
    const std::vector<HidDeviceEntry> devices = bus.PresentDevices();
    if (devices.empty()) GTEST_SKIP() << "no HID device to read";
    std::unique_ptr<HidScaleDevice> device = bus.Open(devices.front().path);
    ASSERT_TRUE(device);
    unsigned char report[64];
    // Starts away from 0, so the check below proves that ReadReport sets the length even when no
    // report came.
    std::size_t length = 99;
    DWORD start = GetTickCount();
    EXPECT_EQ(device->ReadReport(report, sizeof(report), length, 200, nullptr), HidReadResult::TimedOut);
    EXPECT_EQ(length, 0u);
    // The bound lies below the 200 ms asked for because GetTickCount moves in steps of 10 to 16
    // ms.
    EXPECT_GE(GetTickCount() - start, 150u);
    EXPECT_LT(GetTickCount() - start, 1000u);

    // Manual reset and signalled from the start. A stop also returns TimedOut, so only the elapsed
    // time, far below the 5000 ms allowed, tells the two apart.
    HANDLE stop = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    start = GetTickCount();
    EXPECT_EQ(device->ReadReport(report, sizeof(report), length, 5000, stop), HidReadResult::TimedOut);
    EXPECT_LT(GetTickCount() - start, 1000u);
    CloseHandle(stop);
}

}  // namespace
