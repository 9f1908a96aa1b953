/*
 * Maps names to GL display list ids. generateDisplayListId reserves an id under a base-name key,
 * while lookups and freeing go by the exact key given.
 */
#include "graphics/models/DisplayListHolder.h"

#include "graphics/textures/BaseName.h"

#include <GL/gl.h>

bool DisplayListHolder::Contains(std::string name) const
{
    return displayLists.count(name) != 0;
}

unsigned int DisplayListHolder::getDisplayListIDByString(std::string name) const
{
    const auto entry = displayLists.find(name);
    return entry != displayLists.end() ? entry->second : 0;
}

unsigned int DisplayListHolder::generateDisplayListId(std::string name)
{
    const std::string key = baseName(name);
    // Both forms are checked, so a full path whose base name is already stored gets 0 rather than
    // a second list.
    if (Contains(name) || Contains(key)) {
        return 0;
    }
    const GLuint list = glGenLists(1);
    if (list != 0) {
        displayLists[key] = list;
    }
    return list;
}

void DisplayListHolder::freeDisplayList(std::string name)
{
    const auto entry = displayLists.find(name);
    if (entry != displayLists.end()) {
        glDeleteLists(entry->second, 1);
        displayLists.erase(entry);
    }
}
