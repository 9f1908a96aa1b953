// The worked example of the level maker's guide, docs/levels.md: the fenced block after the line
// "<!-- example level: data/level/NAME -->". Tests read it from the guide itself, so the guide and the
// reader cannot drift apart. Header only, for every test program.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace levelguide {

const char* const MARKER = "<!-- example level: ";

struct Example {
    // Where the guide says to save it, "data/level/arena.lvl"; empty when the guide has no example.
    std::string path;
    std::string text;
};

inline Example example()
{
    std::ifstream guide(std::string(GRELLON_SOURCE_DIR) + "/docs/levels.md");
    Example found;
    std::string line;
    while (std::getline(guide, line) && line.compare(0, std::string(MARKER).size(), MARKER) != 0) {
    }
    if (!guide) {
        return found;
    }
    const std::string::size_type end = line.find(" -->");
    found.path = line.substr(std::string(MARKER).size(), end - std::string(MARKER).size());
    if (!std::getline(guide, line) || line.compare(0, 3, "```") != 0) {
        return Example();
    }
    std::ostringstream text;
    while (std::getline(guide, line) && line.compare(0, 3, "```") != 0) {
        text << line << "\n";
    }
    found.text = text.str();
    return found;
}

} // namespace levelguide
