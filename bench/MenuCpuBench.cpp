// The real program on its main menu with the mouse still: the CPU time all its threads take over five
// seconds. A menu that waits for events takes next to nothing; an idle callback that spins takes a core.
#include "bench/RatioTable.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const double MEASURED_SECONDS = 5.0;
// Start-up (texture decoding, level and model import) is over once the program stays this quiet.
const double QUIET_SECONDS = 0.5;
const double QUIET_CPU_SECONDS = 0.02;
const double START_DEADLINE_SECONDS = 20.0;

// CPU seconds of every live thread of the process, from the scheduler's nanosecond counters.
double processCpuSeconds(pid_t pid)
{
    double seconds = 0.0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        unsigned long long onCpu = 0;
        if (schedstat >> onCpu) {
            seconds += onCpu * 1e-9;
        }
    }
    return seconds;
}

pid_t startGame()
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(GRELLON_SOURCE_DIR) != 0) {
            _exit(127);
        }
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(GRELLON_GAME_PROGRAM, GRELLON_GAME_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

bool running(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) == 0;
}

void waitUntilQuiet(pid_t pid)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(START_DEADLINE_SECONDS);
    double before = processCpuSeconds(pid);
    while (running(pid) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::duration<double>(QUIET_SECONDS));
        const double now = processCpuSeconds(pid);
        if (now - before < QUIET_CPU_SECONDS) {
            return;
        }
        before = now;
    }
}

void BM_MenuCpuTime(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        const pid_t pid = startGame();
        waitUntilQuiet(pid);
        const auto start = std::chrono::steady_clock::now();
        const double cpuBefore = processCpuSeconds(pid);
        std::this_thread::sleep_for(std::chrono::duration<double>(MEASURED_SECONDS));
        const double cpu = processCpuSeconds(pid) - cpuBefore;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool stillRunning = running(pid);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (!stillRunning) {
            state.SkipWithError("the program ended before the measurement did");
            return;
        }
        state.counters["cpu_s"] = cpu;
        // 0.05 s of CPU in 5 s of menu.
        ratiotable::record("menu", {"CPU time on the menu, s", cpu}, {"wall time, s", wall},
                           ratiotable::Goal::AT_MOST, 0.01);
    }
}
BENCHMARK(BM_MenuCpuTime)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
