// The weight values of the monitor thread: when a weight is announced and
// when it is typed into the carrier programs, over runs of idle passes.
#include "connectors/WeightTracker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One idle pass per character of `weights` ('a' = 1 lb, 'b' = 2 lb, '-' = a
// failed reading); answers per pass "A" announced, "T" typed, "AT" both, "." neither.
std::string Passes(WeightTracker& tracker, const std::string& weights) {
    std::string out;
    for (char c : weights) {
        if (c == '-') {
            tracker.ReadingFailed();
            out += '.';
            continue;
        }
        const WeightStep step = tracker.IdlePass(c - 'a' + 1);
        out += step.announce ? (step.type ? "AT" : "A") : (step.type ? "T" : ".");
    }
    return out;
}

TEST(WeightTracker, AnnouncedOnceTypedAfterTheLimit) {
    const struct {
        int limit;
        const char* weights;
        const char* expected;
    } cases[] = {
        // Typed in the fifth idle pass after the announcement, then every sixth.
        {5, "aaaaaaaaaaaaa", "A....T.....T."},
        {0, "aaab", "ATTTAT"},
        {1, "aaaaa", "AT.T."},
        {2, "aabbbb", "A.A.T."},
        // A failure breaks the run: the count starts over, nothing is announced.
        {2, "aa-aaa", "A....T"},
        {2, "a-b", "A.A"},
        // A negative limit is never reached.
        {-1, "aaaaaa", "A....."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + " " + c.weights);
        WeightTracker tracker(c.limit);
        EXPECT_EQ(c.expected, Passes(tracker, c.weights));
    }
}

// '-' = a failed reading; answers "E" where a reading ended the weight, "S"
// where an idle pass tells the screen so, "A"/"T"/"." as above.
std::string PassesTellingEnds(WeightTracker& tracker, const std::string& weights) {
    std::string out;
    for (char c : weights) {
        if (c == '-') {
            out += tracker.ReadingFailed() ? "E" : ".";
            continue;
        }
        if (tracker.TakeWeightEnded()) out += "S";
        const WeightStep step = tracker.IdlePass(c - 'a' + 1);
        out += step.announce ? (step.type ? "AT" : "A") : (step.type ? "T" : ".");
    }
    return out;
}

TEST(WeightTracker, TwoFailedReadingsInARowEndTheLastWeight) {
    const struct {
        const char* weights;
        const char* expected;
    } cases[] = {
        // One failure is a blip: the weight stays, is not announced again.
        {"a-a", "A.."},
        // Two end it; the same weight coming back is new and announced again.
        {"a--a", "A.ESA"},
        {"a---", "A.E."},
        // Nothing ended before any weight was had.
        {"--a", "..A"},
        // Never typed across the gap: the run starts over.
        {"aa--aa", "AT.ESAT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weights);
        WeightTracker tracker(1);
        EXPECT_EQ(c.expected, PassesTellingEnds(tracker, c.weights));
    }
    WeightTracker tracker(5);
    PassesTellingEnds(tracker, "c--");
    EXPECT_EQ(3.0, tracker.EndedWeight());
    EXPECT_TRUE(tracker.TakeWeightEnded());
    EXPECT_FALSE(tracker.TakeWeightEnded());
}

TEST(WeightTracker, RequestsStartTheAnnouncementOver) {
    WeightTracker tracker(3);
    EXPECT_EQ("A.", Passes(tracker, "aa"));
    tracker.Reload(3);  // weight settings: announced again, the run goes on
    EXPECT_EQ(-1.0, tracker.LastWeight());
    EXPECT_EQ(2, tracker.StableCount());
    EXPECT_EQ("A", Passes(tracker, "a"));

    tracker.Restart(1);  // scale configured anew: everything over
    EXPECT_EQ(0, tracker.StableCount());
    EXPECT_EQ("AT.", Passes(tracker, "aaa"));
}

}  // namespace
