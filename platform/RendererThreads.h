// How many threads the software renderer shades with.
#pragma once

namespace platform {

// Mesa's software renderer (llvmpipe) shades with a thread per core, while the program's own thread
// sends it the frame: n + 1 busy threads on n cores, and the program's thread waits for a core while the
// renderer waits for its work. On a machine of four cores or more it is asked for one thread fewer
// (LP_NUM_THREADS), unless the user set that already; renderers on a graphics card do not read it. To
// be called before the first GL connection, when the renderer reads it.
void leaveACoreForTheProgram();

// The number of renderer threads asked for on a machine of the given cores; 0 leaves the renderer's own
// choice.
unsigned rendererThreadsFor(unsigned cores);

} // namespace platform
