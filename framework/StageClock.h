#pragma once
// Where an event's time goes, for the benchmarks: code marks its stages with
// a StageTimer. Nothing is measured unless a sink is installed, and then only
// on the thread that installed it. A stage inside another counts only its own
// time: the outer one is told its time less the inner ones'.
namespace fw {

using StageSink = void (*)(const char* stage, double milliseconds);
// A null sink stops the measuring.
void SetStageSink(StageSink sink);

class StageTimer {
public:
    explicit StageTimer(const char* stage);
    ~StageTimer();
    StageTimer(const StageTimer&) = delete;
    StageTimer& operator=(const StageTimer&) = delete;

private:
    const char* m_stage;
    bool m_measuring;
    long long m_start = 0;
    long long m_inner = 0;  // ticks spent in stages inside this one
    StageTimer* m_outer = nullptr;
};

}  // namespace fw
