#pragma once
// The monitor thread's weight values: the weight last announced to the
// shipping screen and for how many idle passes it has stayed, and whether the
// weight file and the screen hold a weight of the scale. For an idle pass that
// read a weight it decides whether to announce the weight and whether to type
// it into the carrier programs.
struct WeightStep {
    bool announce = false;  // tell the screen of a new weight
    bool type = false;      // type it into the carrier programs
};

class WeightTracker {
public:
    explicit WeightTracker(int stableLimit = 5) : m_stableLimit(stableLimit) {}

    // Any reading that gave a weight, idle pass or busy: the weight file now
    // holds it, and a run of failed readings is over.
    void ReadingTaken(double pounds);
    // An idle pass whose reading gave a weight in pounds (after ReadingTaken).
    // A new weight is announced and counts as the first idle pass of its run;
    // once the count reaches the limit the weight is typed and the count
    // starts again.
    WeightStep IdlePass(double pounds);
    // A reading without a weight breaks the run of equal readings. The
    // second in a row withdraws the weight the file holds, however it came
    // there: true exactly then. The screen is to be told once
    // (TakeWeightEnded) when it was shown a weight of the scale.
    bool ReadingFailed();
    // True once after a withdrawn weight, until an idle pass could tell the screen.
    bool TakeWeightEnded();
    // The scale was configured anew: the next weight is announced, the run starts over.
    void Restart(int stableLimit);
    // The weight settings were reloaded: the next weight is announced again;
    // the run goes on.
    void Reload(int stableLimit);

    double LastWeight() const { return m_lastWeight; }
    // The weight the last withdrawal took out of the weight file.
    double EndedWeight() const { return m_endedWeight; }
    int StableCount() const { return m_stableCount; }

private:
    double m_lastWeight = -1.0;  // no weight announced yet
    bool m_hasWeight = false;    // m_lastWeight is current: an equal reading is not new
    bool m_fileHoldsWeight = false;
    double m_fileWeight = 0;
    // The screen was told a weight of the scale that no withdrawal has ended;
    // requests do not change what it shows.
    bool m_screenShowsWeight = false;
    bool m_endedUntold = false;
    double m_endedWeight = 0;
    int m_failedInRow = 0;
    int m_stableCount = 0;
    int m_stableLimit;
};
