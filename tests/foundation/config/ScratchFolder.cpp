/*
 * Gives each test its own directory, made by mkdtemp under the system temporary directory and
 * removed recursively when the object is destroyed; write, read and exists all resolve their
 * argument against that root through path. WorkingFolder also makes the root the process's current
 * directory for its lifetime and restores the old one in its destructor, which runs before the
 * base destructor deletes the folder.
 */
#include "tests/foundation/config/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder()
{
    std::string pattern = (fs::temp_directory_path() / "grellon-test-XXXXXX").string();
    // mkdtemp needs a writable, NUL-terminated buffer because it replaces the trailing XXXXXX in
    // place with the name it chose.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder from " + pattern);
    }
    root = buffer.data();
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overload keeps the destructor from throwing if removal fails.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

std::string ScratchFolder::path(const std::string& relative) const
{
    return (fs::path(root) / relative).string();
}

void ScratchFolder::write(const std::string& relative, const std::string& bytes) const
{
    const fs::path target = path(relative);
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ScratchFolder::read(const std::string& relative) const
{
    std::ifstream in(path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ScratchFolder::exists(const std::string& relative) const
{
    return fs::exists(path(relative));
}

// previous is captured in the initializer list, before the body moves into the folder.
WorkingFolder::WorkingFolder() : previous(fs::current_path().string())
{
    fs::current_path(path("."));
}

WorkingFolder::~WorkingFolder()
{
    fs::current_path(previous);
}
