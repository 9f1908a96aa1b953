#include "graphics/textures/BaseName.h"

std::string baseName(const std::string& name)
{
    for (const char separator : {'\\', '/'}) {
        const std::size_t last = name.rfind(separator);
        if (last != std::string::npos) {
            return name.substr(last + 1);
        }
    }
    return name;
}
