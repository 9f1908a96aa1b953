// The key under which the texture cache, the display lists and the vertex buffers store a name.
#pragma once

#include <string>
#include <string_view>

// The text after the last backslash; without one, after the last "/"; otherwise the whole name. The
// backslash comes first: "a\\b/c.png" gives "b/c.png".
std::string baseName(const std::string& name);
// The same text as a view into name, for lookups that must not allocate.
std::string_view baseNameView(std::string_view name);
