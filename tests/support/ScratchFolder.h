// A fresh folder of one test's own for the files it writes, removed with everything in it when the test
// ends. Its name holds the test's name, the process id and a part that mkdtemp makes unique, so parallel
// test runs and the test runs of other work trees on the same machine never share a folder; nothing
// above the folder is ever removed. Header only, so every test program can use it.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder() : root(makeUniqueFolder()) {}
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The path of a file or folder inside; the folder itself without an argument.
    std::string path(const std::string& relative = std::string()) const
    {
        return relative.empty() ? root.string() : (root / relative).string();
    }

    // Writes the bytes as given, making the folders on the way; returns the file's path.
    std::string write(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path target = root / relative;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return target.string();
    }
    std::string write(const std::string& relative, const std::vector<unsigned char>& bytes) const
    {
        return write(relative, std::string(bytes.begin(), bytes.end()));
    }

    std::string read(const std::string& relative) const
    {
        std::ifstream in(root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool exists(const std::string& relative) const { return std::filesystem::exists(root / relative); }

private:
    static std::string testName()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name()
                                           : std::string("scratch");
        for (char& c : name) {
            const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
            c = plain ? c : '_';
        }
        // Parameterised test names can be long; a file name has at most 255 bytes.
        return name.substr(0, 120);
    }

    static std::filesystem::path makeUniqueFolder()
    {
        const std::string pattern = (std::filesystem::path(::testing::TempDir()) /
                                     ("grellon-" + testName() + "-" + std::to_string(getpid()) + "-XXXXXX"))
                                        .string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch folder from " + pattern);
        }
        return std::filesystem::path(buffer.data());
    }

    std::filesystem::path root;
};

// Runs a test inside a scratch folder, for code that reads "data/..." relative to the working directory.
class WorkingFolder : public ScratchFolder {
public:
    WorkingFolder() : previous(std::filesystem::current_path()) { std::filesystem::current_path(path()); }
    ~WorkingFolder() { std::filesystem::current_path(previous); }

private:
    std::filesystem::path previous;
};
