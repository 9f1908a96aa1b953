// A fresh directory of its own for one test's files, removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace testfiles {

class ScratchDirectory {
public:
    ScratchDirectory()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name()
                                                 : std::string("scratch");
        // A random suffix keeps test runs of several work trees on one machine apart.
        std::random_device random;
        do {
            path = std::filesystem::path(::testing::TempDir()) /
                   ("grellon-" + name + "-" + std::to_string(random()));
        } while (!std::filesystem::create_directories(path));
    }
    ~ScratchDirectory() { std::filesystem::remove_all(path); }

    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    std::string file(const std::string& name) const { return (path / name).string(); }

    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        const std::filesystem::path target = path / name;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return target.string();
    }

private:
    std::filesystem::path path;
};

} // namespace testfiles
