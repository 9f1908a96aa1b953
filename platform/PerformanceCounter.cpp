/*
 * Ticks are steady_clock periods; the frequency is periods per second, e.g. 1000000000 for
 * nanoseconds.
 */
#include "platform/PerformanceCounter.h"

#include <chrono>

namespace platform {

using CounterClock = std::chrono::steady_clock;

std::int64_t queryPerformanceCounter()
{
    return CounterClock::now().time_since_epoch().count();
}

std::int64_t queryPerformanceFrequency()
{
    return CounterClock::period::den / CounterClock::period::num;
}

} // namespace platform
