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

// The process's resident set in kB, -1 where the system does not say.
inline long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// Blocks in use, those in the heaps and those mapped apart alike, in kB.
inline long heapInUseKb()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
}

} // namespace processmemory
