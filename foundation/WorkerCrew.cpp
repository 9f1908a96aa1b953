/*
 * Helper threads wait on one mutex: run publishes a job and a number of open seats, wakes them,
 * and each woken helper takes a seat and runs the job. The caller runs the job itself as well,
 * then waits on finished until running drops to zero. The destructor sets stopping and wakes every
 * thread so each one returns.
 */
#include "foundation/WorkerCrew.h"

#include <algorithm>
#include <system_error>

WorkerCrew& WorkerCrew::shared(int helpers)
{
    // helpers counts only on the first call; later calls get the same crew whatever number they
    // pass.
    static WorkerCrew crew(helpers);
    return crew;
}

// Under a process limit the crew keeps the threads it got, none at worst: run does the rest of the work
// on the calling thread.
WorkerCrew::WorkerCrew(int helpers)
{
    try {
        for (int i = 0; i < helpers; ++i) {
            threads.emplace_back([this] { work(); });
        }
    } catch (const std::system_error&) {
    }
}

WorkerCrew::~WorkerCrew()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

void WorkerCrew::run(int helpers, const std::function<void()>& work)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        job = &work;
        // With helpers 8 and 3 threads this gives 3 seats; a negative count gives 0, and the
        // caller alone runs the job.
        openSeats = std::clamp(helpers, 0, size());
        running = openSeats;
    }
    wake.notify_all();
    work();
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [this] { return running == 0; });
    job = nullptr;
}

void WorkerCrew::work()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || openSeats > 0; });
        if (stopping) {
            return;
        }
        --openSeats;
        // The reference stays good after unlocking because run does not return, and so does not
        // end work, before running reaches zero.
        const std::function<void()>& current = *job;
        lock.unlock();
        current();
        lock.lock();
        if (--running == 0) {
            finished.notify_one();
        }
    }
}
