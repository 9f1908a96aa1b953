#include "platform/RendererThreads.h"

#include <cstdlib>
#include <string>
#include <thread>

namespace platform {

namespace {

const char* const THREADS_VARIABLE = "LP_NUM_THREADS";
// Below this the renderer's threads are too few to give one up.
const unsigned FEWEST_CORES = 4;

} // namespace

unsigned rendererThreadsFor(unsigned cores)
{
    return cores >= FEWEST_CORES ? cores - 1 : 0;
}

void leaveACoreForTheProgram()
{
    const unsigned threads = rendererThreadsFor(std::thread::hardware_concurrency());
    if (threads == 0) {
        return;
    }
    // 0: a value the user set stays.
    setenv(THREADS_VARIABLE, std::to_string(threads).c_str(), 0);
}

} // namespace platform
