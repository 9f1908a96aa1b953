// What the test process holds of the machine's memory: its resident pages, and the bytes its
// allocator has handed out and not had back. Header only, so every test program can use it.
#pragma once

#include <malloc.h>

#include <fstream>
#include <string>

namespace processmemory {

#if defined(__SANITIZE_ADDRESS__)
#define PROCESS_MEMORY_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROCESS_MEMORY_ADDRESS_SANITIZER 1
#endif
#endif

// The address sanitizer's quarantine holds freed memory on purpose: the figures say nothing there.
#ifdef PROCESS_MEMORY_ADDRESS_SANITIZER
constexpr bool MEANINGFUL = false;
#else
constexpr bool MEANINGFUL = true;
#endif

// A figure of /proc/self/status in kB ("VmRSS:", "VmHWM:"), -1 where the system does not say.
inline long statusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(field.size()));
        }
    }
    return -1;
}

// The process's resident set in kB, -1 where the system does not say.
inline long residentKb()
{
    return statusKb("VmRSS:");
}

// The largest resident set since the process started or since the last resetPeakResident, in kB.
inline long peakResidentKb()
{
    return statusKb("VmHWM:");
}

// Starts a new peak at the present resident set; false where the system cannot.
inline bool resetPeakResident()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return static_cast<bool>(clearRefs);
}

// Blocks in use, those in the heaps and those mapped apart alike, in kB.
inline long heapInUseKb()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
}

} // namespace processmemory
