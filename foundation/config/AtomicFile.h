// Replaces a file's contents as a whole: the bytes go to a temporary file beside the target, which is
// then renamed over it, so a failed write never leaves a half-written file in place of a good one.
#pragma once

#include <string>

namespace AtomicFile {

// Writes the bytes exactly as given (no line-end translation). On failure prints one line naming the
// path to standard error, leaves any earlier file untouched and returns false.
bool write(const std::string& path, const std::string& bytes);

} // namespace AtomicFile
