#include "platform/Memory.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

// The allocator's own starting limit: blocks of this size and above are mapped apart.
const int LARGE_BLOCK_BYTES = 128 * 1024;
// Free space at the top of the heap is given back by itself only beyond this. The software renderer
// takes and frees megabytes of small blocks every frame; giving them back after each frame would cost
// a system call and page faults per frame. returnFreedMemory gives them back when the world changes.
const int KEPT_FREE_TOP_BYTES = 128 * 1024 * 1024;

} // namespace

void keepLargeBlocksApart()
{
#if defined(__GLIBC__)
    // A limit set once is kept: the allocator no longer moves it.
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
    mallopt(M_TRIM_THRESHOLD, KEPT_FREE_TOP_BYTES);
#endif
}

void returnFreedMemory()
{
#if defined(__GLIBC__)
    // 0: keep no pad at the top of the heap; free pages within it are given back as well.
    malloc_trim(0);
#endif
}

} // namespace platform
