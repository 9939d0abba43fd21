#pragma once
// The monitor thread's weight values: the weight last announced to the
// shipping screen and for how many idle passes it has stayed. For an idle
// pass that read a weight it decides whether to announce the weight and
// whether to type it into the carrier programs.
struct WeightStep {
    bool announce = false;  // tell the screen of a new weight
    bool type = false;      // type it into the carrier programs
};

class WeightTracker {
public:
    explicit WeightTracker(int stableLimit = 5) : m_stableLimit(stableLimit) {}

    // An idle pass whose reading gave a weight in pounds. A new weight is
    // announced and counts as the first idle pass of its run; once the count
    // reaches the limit the weight is typed and the count starts again.
    WeightStep IdlePass(double pounds);
    // A reading without a weight breaks the run of equal readings. The
    // second in a row ends the last weight: true exactly then, when there
    // was one; the screen is to be told once (TakeWeightEnded).
    bool ReadingFailed();
    // True once after the weight ended, until an idle pass could tell the screen.
    bool TakeWeightEnded();
    // The scale was configured anew: the next weight is announced, the run starts over.
    void Restart(int stableLimit);
    // The weight settings were reloaded: the next weight is announced again;
    // the run goes on.
    void Reload(int stableLimit);

    double LastWeight() const { return m_lastWeight; }
    // The weight the last ReadingFailed ended.
    double EndedWeight() const { return m_endedWeight; }
    int StableCount() const { return m_stableCount; }

private:
    double m_lastWeight = -1.0;  // no weight announced yet
    bool m_hasWeight = false;
    bool m_endedUntold = false;
    double m_endedWeight = 0;
    int m_failedInRow = 0;
    int m_stableCount = 0;
    int m_stableLimit;
};
