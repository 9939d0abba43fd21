// The serial scales whose exchange is more than one request and one reply:
// the Digi handshake (9), the Ohaus unit switching (11) and the ExpressCube
// dimensioner (16).
#include "connectors/CWYVscales.h"

#include "connectors/ScaleReplyParser.h"
#include "foundation/DebugLog.h"
#include "framework/Seams.h"

namespace {

const char ENQ = 0x05, SYN = 0x16, EOT = 0x04, LF = 0x0A;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Protocol 11 lines and their limits.
const std::size_t kOhausLineMax = 256;
const DWORD kOhausTimeoutMs = 2000;
// A balance that stays silent costs the full time-out on each query, so 10 queries of 2000 ms take
// about 20 seconds.
const int kOhausUnitQueries = 10;
const int kOhausUnitRounds = 34;
// Lines read after "SP" while looking for the grams line.
const int kOhausPrintLines = 16;

}  // namespace

// Wakes the scale with ENQ until it answers SYN, then sends the weight request, reads the reply
// and closes the handshake with EOT. The reply is parsed only after the exchange has ended.
ScaleReading CWYVscales::ReadDigi() {
    if (!OpenPort()) return ScaleReading::Failed();
    PortSession session(*this);
    if (!ConfigurePort(SYN, 250)) return ScaleReading::Failed();
    ClearQueues();

    bool ready = false;
    for (int attempt = 0; attempt < 10 && !ready && !Stopping(); ++attempt) {
        Send(std::string(1, ENQ));
        // One byte at most is read per attempt, so silence and a wrong byte both count as a failed
        // attempt. Ten silent attempts take about 2.5 seconds.
        ready = ReadUntil(1, 250, SYN) == std::string(1, SYN);
    }
    if (!ready) return ScaleReading::Failed();

    Send(std::string("DW\n\x19", 4));
    if (!ConfigurePort('\0', 1000)) return ScaleReading::Failed();
    const std::string reply = ReadUntil(30, 1000, '\0');
    Send(std::string(1, EOT));

    EndExchange();
    return ParseDigiReply(reply);
}

// The reply keeps its LF. Silence gives an empty or partial string, so callers that test for a
// prefix such as "OK!" treat no answer as a refusal.
std::string CWYVscales::ExchangeLine(const char* command) {
    Send(command);
    return ReadUntil(kOhausLineMax, kOhausTimeoutMs, LF);
}

// Finds the unit the balance shows, steps it to grams if needed, reads the weight, then steps it
// on to the first unit again. In a cycle of g, kg, lb that starts at kg, two steps reach grams and
// one more returns to kg.
ScaleReading CWYVscales::ReadOhaus() {
    if (!OpenPort()) return ScaleReading::Failed();
    PortSession session(*this);
    if (!ConfigurePort('\0', kOhausTimeoutMs)) return ScaleReading::Failed();
    ClearQueues();

    // The unit line: asked until two replies in a row agree.
    std::string unitLine, previous;
    for (int query = 0; query < kOhausUnitQueries && !Stopping(); ++query) {
        unitLine = ExchangeLine("PU\r");
        // Without the test for empty, two time-outs in a row would pass as agreement, and so would
        // a first time-out, since the previous line starts empty. If no two replies agree, the
        // last one is used.
        if (!unitLine.empty() && unitLine == previous) break;
        previous = unitLine;
    }

    // Step the balance through its units until it shows grams.
    const std::string startUnit = unitLine;
    const bool switched = !StartsWith(unitLine, " g ");
    if (switched) {
        bool inGrams = false;
        // Each round makes one step and asks for the unit again. Meeting the start line again
        // means the balance went full circle without showing grams, so the reading fails before
        // all rounds are used.
        for (int round = 0; round < kOhausUnitRounds && !inGrams; ++round) {
            if (Stopping() || !StartsWith(ExchangeLine("U\r"), "OK!")) return ScaleReading::Failed();
            const std::string unit = ExchangeLine("PU\r");
            if (StartsWith(unit, " g ")) inGrams = true;
            else if (unit == startUnit) return ScaleReading::Failed();
        }
        if (!inGrams) return ScaleReading::Failed();
    }

    Send("SP\r");
    ScaleReading weight = ScaleReading::Failed();
    // Lines ahead of the grams line are skipped. An empty read means that nothing came in time, or
    // a stop, and ends the search with the weight still Failed.
    for (int line = 0; line < kOhausPrintLines && !Stopping(); ++line) {
        const std::string text = ReadUntil(kOhausLineMax, kOhausTimeoutMs, LF);
        if (text.empty()) break;
        if (IsOhausGramsLine(text)) {
            weight = ParseOhausGramsLine(text);
            break;
        }
    }
    EndExchange();
    ClosePort();
    if (!switched) return weight;

    // Put the balance back on the unit the operator left it on. The weight
    // read in grams stands whether or not that succeeds.
    bool restored = false;
    if (OpenPort() && ConfigurePort('\0', kOhausTimeoutMs)) {
        ClearQueues();
        for (int round = 0; round < kOhausUnitRounds && !restored && !Stopping(); ++round) {
            if (!StartsWith(ExchangeLine("U\r"), "OK!")) break;
            // The whole line must match, not only a prefix, so this relies on the balance
            // answering "PU" with the same text for the same unit.
            restored = ExchangeLine("PU\r") == startUnit;
        }
        EndExchange();
    }
    if (!restored) WriteDebugLog("CWYVscales::ReadOhaus - the balance was left in grams");
    return weight;
}

// One query fetches all values, and further calls within the same clock second are answered from
// m_cube. After a query at second 100, calls at 100 reuse it and a call at 101 asks again.
ScaleReading CWYVscales::QueryExpressCube(int valueNumber) {
    const std::time_t now = fw::CurrentTime();
    if (m_cubeNeverQueried || now > m_cubeQueriedAt) {
        // Emptied before the port is opened, so a failed query gives Failed instead of values from
        // an earlier one.
        m_cube = ExpressCubeValues{};
        if (OpenPort()) {
            PortSession session(*this);
            if (ConfigurePort(LF, 1000)) {
                ClearQueues();
                const std::string request = "EC,GET,41,42,45,46,47,49,48,\r\n";
                DWORD written = 0;
                WriteFile(m_port, request.data(), static_cast<DWORD>(request.size()), &written, nullptr);
                // Set only once the port is configured: after a failed open or setup, the next
                // call tries again even within the same second.
                m_cubeQueriedAt = now;
                m_cubeNeverQueried = false;
                FlushFileBuffers(m_port);
                ParseExpressCubeReply(ReadUntil(100, 1000, LF), m_cube);
                EndExchange();
            }
        }
    }
    // The range test has to come first, as it guards the index: values 1 to 5 are entries 0 to 4.
    // An entry the reply did not fill gives Failed.
    if (valueNumber < 1 || valueNumber > 5 || !m_cube[valueNumber - 1]) return ScaleReading::Failed();
    return ScaleReading::Weight(*m_cube[valueNumber - 1]);
}
