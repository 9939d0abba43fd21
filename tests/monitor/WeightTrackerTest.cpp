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
        tracker.ReadingTaken(c - 'a' + 1);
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
        tracker.ReadingTaken(c - 'a' + 1);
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

// Passes idle and busy, and the two requests: 'a', 'b' an idle pass reading
// 1 or 2 lb; 'A', 'B' the same read while the screen is busy (the weight file
// is written, nothing else); '-' a failed reading; 'R' the scale request, 'L'
// the weight-settings request. Answers per step: "W" where a failed reading
// withdraws the file's weight, "S" where an idle pass tells the screen so,
// "A"/"T" as above, "_" a busy reading, "r" a request, "." nothing.
std::string Steps(WeightTracker& tracker, const std::string& steps) {
    std::string out;
    for (char c : steps) {
        if (c == '-') {
            out += tracker.ReadingFailed() ? "W" : ".";
        } else if (c == 'R' || c == 'L') {
            if (c == 'R')
                tracker.Restart(5);
            else
                tracker.Reload(5);
            out += "r";
        } else if (c == 'A' || c == 'B') {
            tracker.ReadingTaken(c - 'A' + 1);
            out += "_";
        } else {
            if (tracker.TakeWeightEnded()) out += "S";
            tracker.ReadingTaken(c - 'a' + 1);
            out += tracker.IdlePass(c - 'a' + 1).announce ? "A" : ".";
        }
    }
    return out;
}

TEST(WeightTracker, TheFilesWeightIsWithdrawnHoweverItCameThere) {
    const struct {
        const char* steps;
        const char* expected;
        const char* why;
    } cases[] = {
        {"B--a", "_.WA", "read only while busy: withdrawn from the file; the screen never had it"},
        {"aB--a", "A_.WSA", "a change read while busy, over an announced weight: withdrawn and told"},
        {"aR--a", "Ar.WSA", "the scale request started the announcements over; the file and screen keep the weight"},
        {"aL--a", "Ar.WSA", "the same after the weight-settings request"},
        {"aR-b-", "Ar.A.", "a reading after the request ends the run of failures"},
        {"a-A-", "A._.", "a good reading while busy ends the run of failures"},
        {"a-A--a", "A._.WSA", "two failures after it still withdraw"},
        {"a-B-b", "A._.A", "the busy change is announced at the next idle pass"},
        {"--B", ".._", "nothing to withdraw before any weight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.steps) + ": " + c.why);
        WeightTracker tracker(5);
        EXPECT_EQ(c.expected, Steps(tracker, c.steps));
    }
    WeightTracker tracker(5);
    Steps(tracker, "aBR--");
    EXPECT_EQ(2.0, tracker.EndedWeight()) << "the weight the file held";
}

}  // namespace
