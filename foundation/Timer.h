// High-resolution timer over the performance counter; readings in seconds or milliseconds.
#pragma once

#include <cstdint>

class Timer {
public:
    Timer() {}
    ~Timer() {}

    std::int64_t getFrequency() const;
    std::int64_t getCounter() const;
    double getTimeInSeconds() const;
    double getTimeInMilliseconds() const;

    void startTiming();
    double stopTimingInSeconds();
    double stopTimingInMilliseconds();

protected:
    std::int64_t frequency = 0;
    std::int64_t startCount = 0;
    std::int64_t stopCount = 0;
};
