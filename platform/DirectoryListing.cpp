/*
 * Lists a directory's entry names that a wildcard pattern matches, comparing letters without
 * regard to case, then sorts them; a separate status check tells regular files from everything
 * else.
 */
#include "platform/DirectoryListing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

bool sameLetter(char a, char b)
{
    // The casts keep negative chars, such as UTF-8 bytes, in the range std::tolower accepts.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Iterative wildcard match with one back-track point for the last '*'.
bool wildcardMatch(const std::string& name, const std::string& pattern)
{
    std::size_t n = 0, p = 0;
    std::size_t star = std::string::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || sameLetter(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string::npos) {
            // A mismatch after a '*' lets the star take one more character and retries from there:
            // matching "abxc" to "a*c", the star takes "b", then "bx", before 'c' meets 'c'.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "abc" matches "abc*".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

} // namespace

bool matchesPattern(const std::string& name, const std::string& pattern)
{
    // Without this, a name with no dot, such as most directory names, would fail "*.*".
    if (pattern == "*.*") {
        return true;
    }
    return wildcardMatch(name, pattern);
}

bool isSpecialFile(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

std::vector<std::string> listDirectory(const std::string& dir, const std::string& pattern)
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(dir, error);
    if (error) {
        return names;
    }
    // An error while stepping ends the listing with the names found so far.
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        if (error) {
            break;
        }
        std::string name = it->path().filename().string();
        if (matchesPattern(name, pattern)) {
            names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace platform
