// Serial scales through the stand-in scale on a pseudo-terminal that the
// prefix maps to a COM port: every serial model's good reading, the failure
// replies that need a real line (time-outs, repeats, handshakes, unit
// switching), and a stop in the middle of a reply.
#include "connectors/CWYVscales.h"
#include "foundation/CWYVregistry.h"
#include "framework/Seams.h"
#include "tests/scale_support/ScaleSimulator.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace std::string_literals;

namespace {

const double kFailed = NAN;
const char kPorts[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Ports";

class SerialScale : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.IsReady()) << "no stand-in scale: " << sim.IniPath(); }

    // Configures `model` on the simulator's port with the simulator playing
    // `script`, and takes one reading.
    ScaleReading Read(const std::string& model, const std::string& script) {
        EXPECT_TRUE(sim.SetScale(script)) << script;
        EXPECT_TRUE(scale.Configure(model, sim.Port())) << model;
        return scale.GetWeight();
    }

    static void ExpectPounds(const ScaleReading& reading, double pounds, double tolerance = 1e-9) {
        if (std::isnan(pounds)) {
            EXPECT_FALSE(reading.HasWeight()) << reading.Pounds();
        } else {
            ASSERT_TRUE(reading.HasWeight());
            EXPECT_NEAR(reading.Pounds(), pounds, tolerance);
        }
    }

    testsupport::ScaleSimulator sim;
    CWYVscales scale;
};

struct ModelCase {
    const char* model;
    int protocol;
    const char* script;  // protocol, pounds on the scale, modes and options
    double pounds;       // what the reply shows
};

// Every model with a serial protocol, each on a weight that tells its reply's
// fields apart.
const ModelCase kSerialModels[] = {
    {"Fairbanks 70-2453-4", 3, "3 12.34375", 12.344},
    {"Fairbanks 70-2455", 3, "3 2.5", 2.5},
    {"Fairbanks SCB R9000", 3, "3 0.75", 0.75},
    {"Fairbanks SCB R9000 P2", 4, "4 2.345", 2.345},
    {"NCI 7010", 12, "12 12.34375", 12.34375},
    {"NCI 7620", 1, "1 12.34375 format=lboz", 12.34375},
    {"NCI 7720", 1, "1 2.5", 2.5},
    {"NCI 7880", 1, "1 3.125 format=lboz", 3.125},
    {"NCI 7880 (lo-res)", 15, "15 12.34375 format=lboz", 12.34375},
    {"NCI 3825", 2, "2 4.25", 4.25},
    {"NCI 3835", 2, "2 0", 0.0},
    {"Toledo PS60", 5, "5 6.5", 6.5},
    {"Toledo PS30", 5, "5 30", 30.0},
    {"Toledo PS - FedEx", 13, "13 1.75", 1.75},
    {"Toledo PS - UPS", 14, "14 9.125", 9.125},
    {"Toledo 8213", 6, "6 2.5", 2.5},
    {"Detecto AS400", 7, "7 12.34375", 12.34375},
    {"Detecto AS420", 8, "8 7.5", 7.5},
    {"Digi 610", 9, "9 2.5", 2.5},
    {"Pelouze 4030", 17, "17 1.25", 1.25},
    {"Pelouze 4060", 17, "17 -1.25", -1.25},
    {"Ohaus Adventurer Pro", 11, "11 2.5 unit=lb", 2.5},
    {"ExpressCube", 16, "16 5.25", 5.25},
};

TEST_F(SerialScale, EverySerialModelReadsItsScale) {
    for (const ModelCase& c : kSerialModels) {
        SCOPED_TRACE(c.model);
        const ScaleReading reading = Read(c.model, c.script);
        EXPECT_EQ(scale.GetProtocol(), c.protocol);
        EXPECT_FALSE(scale.IsHid());
        EXPECT_EQ(scale.GetErrorCode(), 0);
        // The balance prints grams with two decimals.
        ExpectPounds(reading, c.pounds, c.protocol == 11 ? 1e-4 : 1e-9);
    }
}

struct FailureCase {
    const char* model;
    const char* script;
    double pounds;
    const char* what;
};

// Replies that fail at once; the rest of each protocol's failures are read by
// table in ScaleReplyParserTest.
const FailureCase kQuickFailures[] = {
    {"NCI 7620", "1 2.5 question", kFailed, "question mark"},
    {"NCI 3835", "2 2.5 question", kFailed, "question mark"},
    {"Fairbanks 70-2455", "3 2.5 question", kFailed, "no GR"},
    {"Fairbanks SCB R9000 P2", "4 2.5 question", kFailed, "question mark"},
    {"Toledo PS30", "5 2.5 truncated", kFailed, "cut short"},
    {"Toledo 8213", "6 2.5 question", kFailed, "question mark"},
    {"Detecto AS400", "7 2.5 motion", kFailed, "in motion"},
    {"Detecto AS420", "8 2.5 motion", kFailed, "in motion"},
    {"Digi 610", "9 2.5 motion", kFailed, "unstable"},
    {"NCI 7010", "12 2.5 truncated", kFailed, "cut short"},
    {"Toledo PS - FedEx", "13 2.5 question", kFailed, "no unit"},
    {"Toledo PS - UPS", "14 2.5 question", kFailed, "no unit"},
    {"NCI 7880 (lo-res)", "15 2.5 question", kFailed, "question mark"},
    {"ExpressCube", "16 2.5 question", kFailed, "weight flag off"},
    {"Pelouze 4030", "17 2.5 motion", kFailed, "status 0xC"},
    {"Pelouze 4060", "17 2.5 truncated", kFailed, "line without weight"},
    {"Toledo PS60", "5 6.5 good unsolicited=1", 6.5, "stray bytes before the request are cleared"},
    {"NCI 7720", "1 2.5 good unsolicited=1", 2.5, "stray bytes before the request are cleared"},
};

TEST_F(SerialScale, FailureRepliesGiveNoWeight) {
    for (const FailureCase& c : kQuickFailures) {
        SCOPED_TRACE(std::string(c.model) + ": " + c.what);
        ExpectPounds(Read(c.model, c.script), c.pounds);
        EXPECT_EQ(scale.GetErrorCode(), 0);
    }
}

TEST_F(SerialScale, RequestBytesAreTheProtocols) {
    struct { const char* model; const char* script; std::string sent; } cases[] = {
        {"NCI 7620", "1 2.5", "H\r"},
        {"NCI 3825", "2 2.5", "W\r"},
        {"Fairbanks 70-2455", "3 2.5", "\r"},
        {"Fairbanks SCB R9000 P2", "4 2.5", "W"},
        {"Toledo PS30", "5 2.5", "W"},
        {"Toledo 8213", "6 2.5", "H\0"s},
        {"Detecto AS400", "7 2.5", "\x0f~"},
        {"Digi 610", "9 2.5", "\x05" "DW\n\x19\x04"},
        {"NCI 7010", "12 2.5", "H\r"},
        {"Toledo PS - UPS", "14 2.5", "\r"},
        {"Pelouze 4030", "17 2.5", ""},
        {"ExpressCube", "16 2.5", "EC,GET,41,42,45,46,47,49,48,\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        ASSERT_TRUE(Read(c.model, c.script).HasWeight());
        EXPECT_EQ(sim.Received(), c.sent);
    }
}

TEST_F(SerialScale, StreamingScaleHeardFromMidLineGivesTheNextLine) {
    // The line under way when the queue was cleared arrives without its start.
    ExpectPounds(Read("Pelouze 4030", "17 1.25 silent,tail,good period=500"), 1.25);
}

TEST_F(SerialScale, ReplyWithoutCrIsAskedForAgain) {
    ExpectPounds(Read("NCI 3825", "2 4.25 noterm,good"), 4.25);
    EXPECT_EQ(sim.Received(), "W\rW\r");
}

TEST_F(SerialScale, Protocol12IsNotAskedAgain) {
    ExpectPounds(Read("NCI 7010", "12 2.5 noterm,good"), kFailed);
    EXPECT_EQ(sim.Received(), "H\r");
}

TEST_F(SerialScale, LateReplyIsNoWeight) {
    ExpectPounds(Read("Fairbanks SCB R9000 P2", "4 2.5 late delay=1300"), kFailed);
    // The late reply does not reach the next reading.
    ExpectPounds(Read("Fairbanks SCB R9000 P2", "4 3.5"), 3.5);
}

TEST_F(SerialScale, DigiHandshake) {
    ExpectPounds(Read("Digi 610", "9 2.5 syn_after=3"), 2.5);
    EXPECT_EQ(sim.Received(), "\x05\x05\x05" "DW\n\x19\x04");

    ExpectPounds(Read("Digi 610", "9 2.5 syn=no"), kFailed);
    EXPECT_EQ(sim.Received(), std::string(10, '\x05'));
}

TEST_F(SerialScale, OhausAlreadyInGramsGetsNoUnitCommands) {
    ExpectPounds(Read("Ohaus Adventurer Pro", "11 2.5 unit=g header=1"), 2.5, 1e-4);
    EXPECT_EQ(sim.Received(), "PU\rPU\rSP\r");
}

TEST_F(SerialScale, OhausIsSwitchedToGramsAndBack) {
    ExpectPounds(Read("Ohaus Adventurer Pro", "11 2.5 unit=oz"), 2.5, 1e-4);
    // oz -> ozt -> ct -> g, weigh, then g -> kg -> lb -> oz.
    EXPECT_EQ(sim.Received(),
              "PU\rPU\r" "U\rPU\rU\rPU\rU\rPU\r" "SP\r" "U\rPU\rU\rPU\rU\rPU\r");
    // The next reading finds the balance on ounces again.
    ExpectPounds(Read("Ohaus Adventurer Pro", "11 1.5 unit=oz"), 1.5, 1e-4);
}

TEST_F(SerialScale, OhausRefusingToSwitchIsNoWeight) {
    ExpectPounds(Read("Ohaus Adventurer Pro", "11 2.5 unit=oz refuse_u=2"), kFailed);
}

// The weight was read in grams; that the balance then refused to go back to
// its unit does not make it a different weight.
TEST_F(SerialScale, OhausLeftInGramsStillAnswersTheWeight) {
    const ScaleReading reading = Read("Ohaus Adventurer Pro", "11 2.5 unit=ct refuse_u=2");
    ExpectPounds(reading, 2.5, 1e-4);
}

TEST_F(SerialScale, ExpressCubeIsAskedOncePerSecond) {
    std::time_t now = 1700000000;
    fw::SetClockHook([&] { return now; });
    ExpectPounds(Read("ExpressCube", "16 5.25"), 5.25);
    ExpectPounds(scale.GetWeight(), 5.25);
    const std::string request = "EC,GET,41,42,45,46,47,49,48,\r\n";
    EXPECT_EQ(sim.Received(), request);

    now -= 5;  // a clock that went back reuses the cache too
    ExpectPounds(scale.GetWeight(), 5.25);
    EXPECT_EQ(sim.Received(), request);

    now += 6;
    ASSERT_TRUE(sim.SetScale("16 7.75"));
    ExpectPounds(scale.GetWeight(), 7.75);
    EXPECT_EQ(sim.Received(), request);

    ++now;
    ASSERT_TRUE(sim.SetScale("16 7.75 question"));
    ExpectPounds(scale.GetWeight(), kFailed);
    fw::SetClockHook(nullptr);
}

TEST_F(SerialScale, NoLineSettingsNoReading) {
    const std::string value = sim.Port() + ":";
    std::string stored;
    ASSERT_TRUE(CWYVregistry::ReadString(HKEY_LOCAL_MACHINE, kPorts, value, stored));
    CWYVregistry::DeleteValue(HKEY_LOCAL_MACHINE, kPorts, value);
    const ScaleReading reading = Read("Toledo PS30", "5 2.5");
    CWYVregistry::WriteString(HKEY_LOCAL_MACHINE, kPorts, value, stored);
    EXPECT_FALSE(reading.HasWeight());
    EXPECT_EQ(scale.GetErrorCode(), 0);  // the port opened; it could not be set up
    EXPECT_EQ(sim.Received(), "");
}

TEST_F(SerialScale, LineSettingsOfOtherSpeedsAreApplied) {
    const std::string value = sim.Port() + ":";
    std::string stored;
    ASSERT_TRUE(CWYVregistry::ReadString(HKEY_LOCAL_MACHINE, kPorts, value, stored));
    CWYVregistry::WriteString(HKEY_LOCAL_MACHINE, kPorts, value, "1200,n,8,1");
    const ScaleReading slow = Read("Toledo PS30", "5 2.5");
    CWYVregistry::WriteString(HKEY_LOCAL_MACHINE, kPorts, value, "not,a,line");
    const ScaleReading refused = Read("Toledo PS30", "5 2.5");
    CWYVregistry::WriteString(HKEY_LOCAL_MACHINE, kPorts, value, stored);
    ExpectPounds(slow, 2.5);
    ExpectPounds(refused, kFailed);
}

// A stop while the scale has not finished its reply ends the reading within
// a few polls, not at the protocol's 3-second time-out.
TEST_F(SerialScale, StopEndsAReadingInProgress) {
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    scale.SetStopEvent(stop);
    ASSERT_TRUE(sim.SetScale("5 2.5 silent"));
    ASSERT_TRUE(scale.Configure("Toledo PS30", sim.Port()));
    ScaleReading reading = ScaleReading::Weight(1.0);
    DWORD ended = 0;
    std::thread reader([&] {
        reading = scale.GetWeight();
        ended = GetTickCount();
    });
    // The request is out: the driver waits for the reply.
    EXPECT_TRUE(testsupport::WaitFor([this] { return sim.Received() == "W"; })) << sim.Received();
    const DWORD stopped = GetTickCount();
    SetEvent(stop);
    reader.join();
    EXPECT_FALSE(reading.HasWeight());
    EXPECT_LT(ended - stopped, 1000u);
    EXPECT_EQ(sim.Received(), "W");
    // Once stopped, no further reading starts.
    EXPECT_FALSE(scale.GetWeight().HasWeight());
    scale.SetStopEvent(nullptr);
    CloseHandle(stop);
}

TEST_F(SerialScale, PortNameInAnyCase) {
    std::string lower = sim.Port();
    for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    ASSERT_TRUE(sim.SetScale("5 6.5"));
    ASSERT_TRUE(scale.Configure("Toledo PS60", lower));
    ExpectPounds(scale.GetWeight(), 6.5);
}

}  // namespace
