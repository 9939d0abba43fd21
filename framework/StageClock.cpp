/*
 * Times nested stages with the performance counter. The running timers form a stack linked through
 * m_outer, with g_innermost on top, so they must end in the reverse order of their start.
 */
#include "framework/StageClock.h"

#include <windows.h>

namespace fw {

namespace {

StageSink g_sink = nullptr;
DWORD g_thread = 0;
StageTimer* g_innermost = nullptr;
double g_ticksPerMs = 0;

long long Ticks() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

}  // namespace

void SetStageSink(StageSink sink) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    g_ticksPerMs = static_cast<double>(frequency.QuadPart) / 1000.0;
    g_sink = sink;
    g_thread = GetCurrentThreadId();
    g_innermost = nullptr;
}

StageTimer::StageTimer(const char* stage)
    : m_stage(stage), m_measuring(g_sink != nullptr && GetCurrentThreadId() == g_thread) {
    if (!m_measuring) return;
    m_outer = g_innermost;
    g_innermost = this;
    m_start = Ticks();
}

StageTimer::~StageTimer() {
    if (!m_measuring) return;
    const long long elapsed = Ticks() - m_start;
    g_innermost = m_outer;
    // The outer stage is charged the whole time, inner stages included: for A 10 ms around B 6
    // around C 2, the sink gets C 2, B 4, A 4.
    if (m_outer) m_outer->m_inner += elapsed;
    if (g_sink) g_sink(m_stage, static_cast<double>(elapsed - m_inner) / g_ticksPerMs);
}

}  // namespace fw
