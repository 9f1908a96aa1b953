// How the process holds the machine's memory.
#pragma once

namespace platform {

// Gives every large block (pictures, light maps, the renderer's textures and buffers) pages of its own,
// which go back to the system when it is freed. Left to itself the allocator raises that limit after
// the first such block is freed, and the blocks of each later level start end up in the shared heap,
// where a world built anew lands elsewhere than the one before and the heap grows start by start.
void keepLargeBlocksApart();

// Hands the pages of freed heap blocks back to the system. The allocator keeps them otherwise: a world
// released and built anew lands in other places of the heap, and the pages the old one left behind
// would stay resident for the rest of the run.
void returnFreedMemory();

} // namespace platform
