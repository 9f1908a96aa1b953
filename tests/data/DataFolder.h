// Runs a test from the repository root, where the game finds "data/" relative to its working
// directory as it does when it plays; the previous working directory comes back at the end.
#pragma once

#include <string>
#include <vector>

class DataFolder {
public:
    DataFolder();
    ~DataFolder();

    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // Names (without folder) of the entries of "data/<folder>/" matching pattern, .gitkeep left out.
    static std::vector<std::string> list(const std::string& folder, const std::string& pattern);
    static bool exists(const std::string& path);

private:
    std::string previous;
};
