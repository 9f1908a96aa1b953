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
        if (what == Copy::Everything) {
            fs::copy(source, root / "data", fs::copy_options::recursive);
        } else {
            fs::create_directories(root / "data");
            fs::copy(source / "config", root / "data/config", fs::copy_options::recursive);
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
    std::filesystem::path root;
    std::filesystem::path previous;
};

} // namespace apptest
