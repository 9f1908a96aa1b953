/*
 * Tests Timer through a subclass that can reach its start count and stored frequency. Starting
 * stores the counter frequency, the stop readings measure from the stored start in seconds and in
 * milliseconds, and a second start replaces the first. The absolute readings and the raw counter
 * do not run backwards.
 */
#include "foundation/Timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Lets a test move the start of a measurement into the past without waiting for it.
class RewoundTimer : public Timer {
public:
    // Taking one frequency's worth of ticks off the start puts it one second earlier, so a test
    // can check a one-second reading without sleeping.
    void rewindStart(std::int64_t ticks) { startCount -= ticks; }
    std::int64_t storedFrequency() const { return frequency; }
};

} // namespace

TEST(Timer, StartTimingStoresTheCounterFrequency)
{
    RewoundTimer timer;
    timer.startTiming();
    EXPECT_GT(timer.storedFrequency(), 0);
    EXPECT_EQ(timer.storedFrequency(), timer.getFrequency());
}

TEST(Timer, StopReadingsMeasureFromTheStoredStart)
{
    RewoundTimer timer;
    timer.startTiming();
    timer.rewindStart(timer.storedFrequency()); // one second ago
    const double seconds = timer.stopTimingInSeconds();
    const double milliseconds = timer.stopTimingInMilliseconds();
    EXPECT_GE(seconds, 1.0);
    EXPECT_LT(seconds, 1.5);
    EXPECT_GE(milliseconds, 1000.0);
    EXPECT_LT(milliseconds, 1500.0);
    // Milliseconds are read after seconds, so they can only be equal to or larger than the seconds
    // reading times 1000.
    EXPECT_GE(milliseconds, seconds * 1000.0);
}

TEST(Timer, SecondStartRestartsTheMeasurement)
{
    RewoundTimer timer;
    timer.startTiming();
    // Moves the start ten seconds back; the second startTiming must overwrite it, or the reading
    // would be about ten seconds.
    timer.rewindStart(timer.storedFrequency() * 10);
    timer.startTiming();
    EXPECT_LT(timer.stopTimingInSeconds(), 1.0);
}

TEST(Timer, AbsoluteReadingsAdvanceWithElapsedTime)
{
    const Timer timer;
    const double before = timer.getTimeInSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double after = timer.getTimeInSeconds();
    // The lower bound sits just under the 20 ms slept; the upper bound only catches a reading that
    // is far off.
    EXPECT_GE(after - before, 0.019);
    EXPECT_LT(after - before, 5.0);

    const double ms = timer.getTimeInMilliseconds();
    EXPECT_NEAR(ms, timer.getTimeInSeconds() * 1000.0, 50.0);
}

TEST(Timer, CounterIsMonotonic)
{
    const Timer timer;
    const std::int64_t first = timer.getCounter();
    const std::int64_t second = timer.getCounter();
    EXPECT_LE(first, second);
}
