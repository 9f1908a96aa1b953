// Runs a check in a process in which no thread can be started, as under a process limit: for a death
// test's statement, which ends the process with 0 when the check holds, 1 when it does not, 2 when a
// thread could still be started and 3 when the limit could not be set.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <system_error>
#include <thread>

namespace testsupport {

inline bool threadStarts()
{
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

[[noreturn]] inline void exitWithoutThreads(const std::function<bool()>& check)
{
    // Root is held to no process limit, so the check runs as nobody.
    const uid_t NOBODY = 65534;
    const rlimit NONE = {0, 0};
    if ((getuid() == 0 && setuid(NOBODY) != 0) || setrlimit(RLIMIT_NPROC, &NONE) != 0) {
        std::_Exit(3);
    }
    if (threadStarts()) {
        std::_Exit(2);
    }
    std::_Exit(check() ? 0 : 1);
}

} // namespace testsupport
