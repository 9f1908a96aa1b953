// A scratch working directory holding a copy of the shipped data/ tree (or only its configuration),
// current while the object lives, so that the game and the menu read their files as the program does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace apptest {

class ShippedDataFolder {
public:
    enum class Copy { ConfigOnly, Everything };

    explicit ShippedDataFolder(Copy what)
    {
        namespace fs = std::filesystem;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(::testing::TempDir()) /
               ("grellon-app-" + std::string(test->test_suite_name()) + "." + test->name());
        fs::remove_all(root);
        const fs::path source = fs::path(GRELLON_SOURCE_DIR) / "data";
        copyTree(source / "config", root / "data/config");
        if (what == Copy::Everything) {
            for (const char* folder : {"level", "model", "textures"}) {
                copyTree(source / folder, root / "data" / folder);
            }
            fs::create_directories(root / "data/model_cooked");
        }
        previous = fs::current_path();
        fs::current_path(root);
    }

    ~ShippedDataFolder()
    {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(root);
    }

    ShippedDataFolder(const ShippedDataFolder&) = delete;
    ShippedDataFolder& operator=(const ShippedDataFolder&) = delete;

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

    std::filesystem::path root;
    std::filesystem::path previous;
};

} // namespace apptest
