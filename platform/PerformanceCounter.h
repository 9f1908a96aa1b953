// The machine's high-resolution counter: ticks of a monotonic clock and their frequency.
#pragma once

#include <cstdint>

namespace platform {

// Current counter value in ticks; never goes backwards.
std::int64_t queryPerformanceCounter();

// Counter ticks per second.
std::int64_t queryPerformanceFrequency();

} // namespace platform
