/*
 * Reads the platform performance counter and turns ticks into time by dividing by the counter's
 * frequency. The get methods read the counter afresh on every call and keep no state. startTiming
 * stores the frequency and a start count, and the stop methods use both, so startTiming must come
 * first: until then frequency is 0.
 */
#include "foundation/Timer.h"

#include "platform/PerformanceCounter.h"

std::int64_t Timer::getFrequency() const
{
    return platform::queryPerformanceFrequency();
}

std::int64_t Timer::getCounter() const
{
    return platform::queryPerformanceCounter();
}

double Timer::getTimeInSeconds() const
{
    const std::int64_t counter = platform::queryPerformanceCounter();
    const std::int64_t ticksPerSecond = platform::queryPerformanceFrequency();
    // For example, 5,000,000 ticks at 1,000,000 ticks per second gives 5.0 seconds.
    return static_cast<double>(counter) / static_cast<double>(ticksPerSecond);
}

double Timer::getTimeInMilliseconds() const
{
    const std::int64_t counter = platform::queryPerformanceCounter();
    const std::int64_t ticksPerSecond = platform::queryPerformanceFrequency();
    return static_cast<double>(counter) / static_cast<double>(ticksPerSecond) * 1000.0;
}

void Timer::startTiming()
{
    frequency = platform::queryPerformanceFrequency();
    startCount = platform::queryPerformanceCounter();
}

double Timer::stopTimingInSeconds()
{
    stopCount = platform::queryPerformanceCounter();
    // 2,500 ticks at 1,000,000 per second give 0.0025 s; the start count is kept, so later stops
    // measure from the same start.
    return static_cast<double>(stopCount - startCount) / static_cast<double>(frequency);
}

double Timer::stopTimingInMilliseconds()
{
    stopCount = platform::queryPerformanceCounter();
    return (static_cast<double>(stopCount) - static_cast<double>(startCount)) /
           static_cast<double>(frequency) * 1000.0;
}
