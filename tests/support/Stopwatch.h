// Seconds since it was made, for the generous bounds that a hang fails (the figures themselves are
// measured elsewhere).
#pragma once

#include <chrono>

class Stopwatch {
public:
    double seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
