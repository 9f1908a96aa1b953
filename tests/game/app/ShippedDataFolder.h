// A scratch working directory holding a copy of the shipped data/ tree (or only its configuration),
// current while the object lives, so that the game and the menu read their files as the program does.
#pragma once

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace apptest {

class ShippedDataFolder : public WorkingFolder {
public:
    enum class Copy { ConfigOnly, Everything };

    explicit ShippedDataFolder(Copy what)
    {
        namespace fs = std::filesystem;
        const fs::path source = fs::path(GRELLON_SOURCE_DIR) / "data";
        const fs::path data = path("data");
        copyTree(source / "config", data / "config");
        if (what == Copy::Everything) {
            for (const char* folder : {"level", "model", "textures"}) {
                copyTree(source / folder, data / folder);
            }
            fs::create_directories(data / "model_cooked");
        }
    }

private:
    // The mesh caches are left out (and made empty): other tests may be writing them meanwhile.
    static void copyTree(const std::filesystem::path& from, const std::filesystem::path& to)
    {
        namespace fs = std::filesystem;
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            const std::string name = entry.path().filename().string();
            if (name == "cookedmodel_config" || name == "model_cooked") {
                fs::create_directories(to / name);
            } else if (entry.is_directory()) {
                copyTree(entry.path(), to / name);
            } else {
                fs::copy_file(entry.path(), to / name);
            }
        }
    }
};

} // namespace apptest
