// Checks on paths that come from configuration and level files, which must never reach outside the
// game's folders.
#pragma once

#include <string>

namespace ConfigPaths {

// Whether a path holds a ".." step ("/" and "\" both separate steps).
bool hasParentStep(const std::string& path);

// Whether a path read from a file stays below the working directory: relative and without "..".
bool staysInside(const std::string& path);

} // namespace ConfigPaths
