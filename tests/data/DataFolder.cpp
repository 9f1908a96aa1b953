/*
 * Moves the process into the source tree while a DataFolder lives and back afterwards, so the
 * relative "data/" paths that list and exists use resolve against the repository root; each test
 * builds one before calling them.
 */
#include "tests/data/DataFolder.h"

#include "platform/DirectoryListing.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>

DataFolder::DataFolder()
{
    char buffer[4096];
    // If the working directory cannot be read, previous stays empty and the destructor then leaves
    // the directory where it is.
    if (getcwd(buffer, sizeof(buffer)) != nullptr) {
        previous = buffer;
    }
    if (chdir(GRELLON_SOURCE_DIR) != 0) {
        throw std::runtime_error("cannot enter " + std::string(GRELLON_SOURCE_DIR));
    }
}

DataFolder::~DataFolder()
{
    if (!previous.empty() && chdir(previous.c_str()) != 0) {
        std::perror("chdir");
    }
}

std::vector<std::string> DataFolder::list(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    for (const std::string& name : platform::listDirectory("data/" + folder + "/", pattern)) {
        if (name != ".gitkeep") {
            names.push_back(name);
        }
    }
    return names;
}

bool DataFolder::exists(const std::string& path)
{
    return access(path.c_str(), R_OK) == 0;
}
