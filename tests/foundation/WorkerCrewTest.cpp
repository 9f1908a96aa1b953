#include "foundation/WorkerCrew.h"
#include "tests/support/WithoutThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// A job as the light maps use one: items taken from a shared counter until none are left.
struct CountedJob {
    explicit CountedJob(int items) : done(items) {}

    void operator()()
    {
        for (int i = next.fetch_add(1); i < static_cast<int>(done.size()); i = next.fetch_add(1)) {
            ++done[i];
            const std::lock_guard<std::mutex> lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
    }

    std::atomic<int> next{0};
    std::vector<std::atomic<int>> done;
    std::mutex mutex;
    std::set<std::thread::id> threads;
};

} // namespace

TEST(WorkerCrew, EveryItemIsDoneOnceBeforeRunReturnsRoundAfterRound)
{
    WorkerCrew crew(3);
    ASSERT_EQ(crew.size(), 3);
    for (int round = 0; round < 200; ++round) {
        CountedJob job(500);
        crew.run(round % 5, [&] { job(); });
        for (std::size_t i = 0; i < job.done.size(); ++i) {
            ASSERT_EQ(job.done[i].load(), 1) << "round " << round << ", item " << i;
        }
    }
}

TEST(WorkerCrew, WithoutHelpersTheCallerDoesAllTheWork)
{
    WorkerCrew crew(2);
    CountedJob job(100);
    crew.run(0, [&] { job(); });
    EXPECT_EQ(job.threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

// Under a process limit the crew has no thread of its own, and the caller does every item.
TEST(WorkerCrew, CrewWithoutThreadsLeavesTheWorkToTheCaller)
{
    EXPECT_EXIT(testsupport::exitWithoutThreads([] {
                    WorkerCrew crew(3);
                    CountedJob job(100);
                    crew.run(3, [&] { job(); });
                    const bool allDone = std::all_of(job.done.begin(), job.done.end(),
                                                     [](const std::atomic<int>& d) { return d.load() == 1; });
                    return crew.size() == 0 && allDone &&
                           job.threads == std::set<std::thread::id>{std::this_thread::get_id()};
                }),
                testing::ExitedWithCode(0), "");
}

TEST(WorkerCrew, HelpersTakePartOfTheWork)
{
    WorkerCrew crew(2);
    // The caller waits (10 s at most) until a helper has run, so the work cannot all end on the
    // calling thread.
    std::atomic<bool> helperRan{false};
    const std::thread::id caller = std::this_thread::get_id();
    crew.run(2, [&] {
        if (std::this_thread::get_id() == caller) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!helperRan.load() && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::yield();
            }
        } else {
            helperRan = true;
        }
    });
    EXPECT_TRUE(helperRan.load());
}
