// Two pieces of work timed in turn within one benchmark loop, so that a busy machine slows both alike.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

// CPU time of the calling thread (ThreadCpuClock) or of the whole process, the GL renderer's threads
// included (ProcessCpuClock): it leaves out the time other processes take the cores away, which on a
// shared machine is most of the wall time.
template <clockid_t ID> struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<CpuClock, duration>;
    static time_point now()
    {
        timespec t{};
        clock_gettime(ID, &t);
        return time_point(duration(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec));
    }
};
using ThreadCpuClock = CpuClock<CLOCK_THREAD_CPUTIME_ID>;
using ProcessCpuClock = CpuClock<CLOCK_PROCESS_CPUTIME_ID>;

struct SideBySideTimes {
    double firstSeconds = 0.0;
    double secondSeconds = 0.0;
    long rounds = 0;

    double firstPerRound() const { return rounds > 0 ? firstSeconds / rounds : 0.0; }
    double secondPerRound() const { return rounds > 0 ? secondSeconds / rounds : 0.0; }
    double ratio() const { return secondSeconds > 0.0 ? firstSeconds / secondSeconds : 0.0; }
};

// Each benchmark iteration runs first() then second() once and adds their times on Clock; "ratio" is the
// first's total over the second's. Work that other threads share (the GL renderer's) needs the wall clock.
template <class Clock = std::chrono::steady_clock, class First, class Second>
SideBySideTimes timeInTurn(benchmark::State& state, First&& first, Second&& second)
{
    typename Clock::duration firstTime{};
    typename Clock::duration secondTime{};
    SideBySideTimes times;
    for (auto _ : state) {
        const auto start = Clock::now();
        first();
        const auto middle = Clock::now();
        second();
        firstTime += middle - start;
        secondTime += Clock::now() - middle;
        ++times.rounds;
    }
    times.firstSeconds = std::chrono::duration<double>(firstTime).count();
    times.secondSeconds = std::chrono::duration<double>(secondTime).count();
    state.counters["ratio"] = times.ratio();
    return times;
}
