// Shared by the fuzz targets. Each process works in a scratch folder of its own, made its working
// directory, so the loaders that read fixed paths below "data/" read the input written there; the folder
// goes when the process ends. The fuzzer must therefore be given absolute paths (scripts/fuzz-run does).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline void removeScratch();

inline const std::string& scratchFolder()
{
    // Never destroyed: the clean-up at exit still needs it.
    static const std::string* folder = [] {
        char name[] = "/dev/shm/grellon-fuzz-XXXXXX";
        if (mkdtemp(name) == nullptr || chdir(name) != 0) {
            std::abort();
        }
        std::atexit(removeScratch);
        return new std::string(name);
    }();
    return *folder;
}

inline void removeScratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder(), ignored);
}

// Writes the input to a file below the scratch folder and returns the relative path.
inline std::string writeInput(const std::string& relative, const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path target = std::filesystem::path(scratchFolder()) / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return relative;
}

inline std::string text(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace fuzz
