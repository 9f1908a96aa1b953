/*
 * Strips everything up to the last path separator from a name. The string form copies the view
 * form's result, so both give the same key.
 */
#include "graphics/textures/BaseName.h"

std::string baseName(const std::string& name)
{
    return std::string(baseNameView(name));
}

std::string_view baseNameView(std::string_view name)
{
    for (const char separator : {'\\', '/'}) {
        const std::size_t last = name.rfind(separator);
        if (last != std::string_view::npos) {
            // A name that ends in the separator gives an empty result, since last + 1 then equals
            // its length.
            return name.substr(last + 1);
        }
    }
    return name;
}
