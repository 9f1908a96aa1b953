// A fresh folder per test for the files it writes, removed again afterwards.
#pragma once

#include <string>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& relative) const;
    // Writes the bytes as given, making the folders on the way.
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    std::string root;
};

// Runs a test inside a scratch folder: the loaders read "data/config/..." relative to the working directory.
class WorkingFolder : public ScratchFolder {
public:
    WorkingFolder();
    ~WorkingFolder();

private:
    std::string previous;
};
