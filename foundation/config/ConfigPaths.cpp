/*
 * Splits a path at "/" and "\" and looks for a step that is exactly ".."; staysInside also refuses
 * a leading separator.
 */
#include "foundation/config/ConfigPaths.h"

namespace ConfigPaths {

bool hasParentStep(const std::string& path)
{
    std::size_t begin = 0;
    // Each step must equal ".." whole: "a/..b" passes, while "a/../b" fails at begin 2.
    while (begin <= path.size()) {
        std::size_t end = path.find_first_of("/\\", begin);
        if (end == std::string::npos) {
            end = path.size();
        }
        if (path.compare(begin, end - begin, "..") == 0) {
            return true;
        }
        begin = end + 1;
    }
    return false;
}

bool staysInside(const std::string& path)
{
    const bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
    return !absolute && !hasParentStep(path);
}

} // namespace ConfigPaths
