// A scratch working directory holding a copy of the shipped data/ tree (or only its configuration),
// current while the object lives, so that the game and the menu read their files as the program does.
#pragma once

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace apptest {

class ShippedDataFolder : public WorkingFolder {
public:
    enum class Copy { ConfigOnly, Everything };

    explicit ShippedDataFolder(Copy what)
    {
        namespace fs = std::filesystem;
        const fs::path source = fs::path(GRELLON_SOURCE_DIR) / "data";
        const fs::path data = path("data");
        if (what == Copy::Everything) {
            fs::copy(source, data, fs::copy_options::recursive);
        } else {
            fs::create_directories(data);
            fs::copy(source / "config", data / "config", fs::copy_options::recursive);
        }
    }
};

} // namespace apptest
