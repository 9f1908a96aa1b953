/*
 * Writes the bytes to path plus ".tmp" and renames that file over the target. If either step
 * fails, the temporary is removed and one error line is printed.
 */
#include "foundation/config/AtomicFile.h"

#include <cstdio>
#include <fstream>

namespace AtomicFile {

namespace {

bool writeWhole(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Closing first makes a failed flush of the buffered bytes show in fail().
    return !out.fail();
}

} // namespace

bool write(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".tmp";
    if (!writeWhole(temporary, bytes) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        std::fprintf(stderr, "Error: couldn't write \"%s\"!\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace AtomicFile
