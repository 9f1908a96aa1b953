// The names of a directory's entries, the way the game's imports ask for them.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Names (without directory) of the entries of dir that match pattern, sorted by byte value so that
// every run and every machine sees the same order. "*" matches any run of characters, "?" one
// character, and "*.*" matches every entry, directories included, as the game's texture import
// expects. Extensions compare without regard to ASCII case. A missing or unreadable directory lists
// nothing.
std::vector<std::string> listDirectory(const std::string& dir, const std::string& pattern);

// True when path names something that is there but no regular file, links followed: a folder, a FIFO,
// a device or a socket. A FIFO would keep its reader waiting; none of them is a data file.
bool isSpecialFile(const std::string& path);

// True when name matches pattern under the rules of listDirectory.
bool matchesPattern(const std::string& name, const std::string& pattern);

} // namespace platform
