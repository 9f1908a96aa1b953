// Threads kept for the whole run for work that is split over the cores now and then (a level's light
// maps): starting and joining a handful of threads costs about a millisecond each time, which would land
// in the frame that needs them.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerCrew {
public:
    // The crew of the process, with up to helpers threads of its own.
    static WorkerCrew& shared(int helpers);

    explicit WorkerCrew(int helpers);
    // Lets the threads finish and joins them.
    ~WorkerCrew();
    WorkerCrew(const WorkerCrew&) = delete;
    WorkerCrew& operator=(const WorkerCrew&) = delete;

    // Runs job on helpers of the crew's threads (at most all of them) and on the calling thread at
    // once; returns when every run of it has returned. A thread may run it twice, so a job takes its
    // work from a shared counter until none is left. One caller at a time; job must not throw.
    void run(int helpers, const std::function<void()>& job);
    int size() const { return static_cast<int>(threads.size()); }

private:
    void work();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::vector<std::thread> threads;
    const std::function<void()>* job = nullptr;
    // Threads still to take the current job, and runs of it not yet returned.
    int openSeats = 0;
    int running = 0;
    bool stopping = false;
};
