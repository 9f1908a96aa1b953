// Preloaded into a GL program (LD_PRELOAD): writes the time of every buffer swap, in nanoseconds of
// the monotonic clock, one per line, to the file named by GRELLON_SWAP_LOG. It counts the swaps of
// programs that link GLX and of those that look glXSwapBuffers up at run time (SDL does, through
// dlsym), so two different games are counted the same way.
#include <GL/glx.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace {

using SwapFunction = void (*)(Display*, GLXDrawable);
using LookupFunction = void* (*)(void*, const char*);
using ProcAddressFunction = void (*(*)(const GLubyte*))();

// glibc's own dlsym, found by version since the name itself now means ours.
LookupFunction realDlsym()
{
    static LookupFunction real = [] {
        for (const char* version : {"GLIBC_2.34", "GLIBC_2.2.5"}) {
            if (void* found = dlvsym(RTLD_NEXT, "dlsym", version)) {
                return reinterpret_cast<LookupFunction>(found);
            }
        }
        return static_cast<LookupFunction>(nullptr);
    }();
    return real;
}

void* fromGl(const char* name)
{
    const LookupFunction lookup = realDlsym();
    if (lookup == nullptr) {
        return nullptr;
    }
    if (void* next = lookup(RTLD_NEXT, name)) {
        return next;
    }
    // A program that loads GL itself has no GL after us in its link order.
    static void* gl = dlopen("libGL.so.1", RTLD_LAZY | RTLD_GLOBAL);
    return gl != nullptr ? lookup(gl, name) : nullptr;
}

std::FILE* swapLog()
{
    static std::FILE* file = [] {
        const char* path = std::getenv("GRELLON_SWAP_LOG");
        return path != nullptr ? std::fopen(path, "w") : nullptr;
    }();
    return file;
}

std::mutex logLock;

void record()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::lock_guard<std::mutex> hold(logLock);
    if (std::FILE* file = swapLog()) {
        // Flushed at once: the measuring script ends the program with a signal.
        std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(file);
    }
}

} // namespace

extern "C" {

void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    static const SwapFunction real = reinterpret_cast<SwapFunction>(fromGl("glXSwapBuffers"));
    record();
    if (real != nullptr) {
        real(display, drawable);
    }
}

__GLXextFuncPtr glXGetProcAddressARB(const GLubyte* name);

void* dlsym(void* handle, const char* name)
{
    if (std::strcmp(name, "glXSwapBuffers") == 0) {
        return reinterpret_cast<void*>(&glXSwapBuffers);
    }
    // SDL looks the swap up through the lookup it found this way.
    if (std::strcmp(name, "glXGetProcAddressARB") == 0 || std::strcmp(name, "glXGetProcAddress") == 0) {
        return reinterpret_cast<void*>(&glXGetProcAddressARB);
    }
    const LookupFunction lookup = realDlsym();
    return lookup != nullptr ? lookup(handle, name) : nullptr;
}

__GLXextFuncPtr glXGetProcAddressARB(const GLubyte* name)
{
    if (std::strcmp(reinterpret_cast<const char*>(name), "glXSwapBuffers") == 0) {
        return reinterpret_cast<__GLXextFuncPtr>(&glXSwapBuffers);
    }
    static const auto real = reinterpret_cast<ProcAddressFunction>(fromGl("glXGetProcAddressARB"));
    return real != nullptr ? real(name) : nullptr;
}

__GLXextFuncPtr glXGetProcAddress(const GLubyte* name)
{
    return glXGetProcAddressARB(name);
}

} // extern "C"
