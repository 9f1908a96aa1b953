/*
 * Looks up OpenGL extension functions through GLX, gating each lookup on the current context's
 * extension string and printing each missing extension's name once.
 */
#include "platform/GlExtensions.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace platform {

namespace {

const char* currentExtensionString()
{
    return reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
}

void reportMissingOnce(const char* extension)
{
    static std::set<std::string> reported;
    if (reported.insert(extension).second) {
        std::fprintf(stderr, "Error: OpenGL extension %s is missing; its functions stay unused\n", extension);
        std::fflush(stderr);
    }
}

} // namespace

bool extensionListContains(const char* list, const char* word)
{
    if (list == nullptr || word == nullptr || *word == '\0') {
        return false;
    }
    const std::size_t length = std::strlen(word);
    // A substring hit alone is not enough: for "GL_EXT_foo" in "GL_EXT_foo_bar GL_EXT_foo", the
    // first hit is followed by '_' and skipped, and the search resumes one past it to find the
    // second.
    for (const char* p = std::strstr(list, word); p != nullptr; p = std::strstr(p + 1, word)) {
        const bool startsWord = p == list || p[-1] == ' ';
        const bool endsWord = p[length] == ' ' || p[length] == '\0';
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

const void* currentGlContext()
{
    return glXGetCurrentContext();
}

bool hasGlExtension(const char* extension)
{
    return extensionListContains(currentExtensionString(), extension);
}

GlProcedure getGlExtensionProcedure(const char* extension, const char* name)
{
    const char* extensions = currentExtensionString();
    // Without a current context the string is null; null is returned and nothing is reported.
    if (extensions == nullptr) {
        return nullptr;
    }
    if (!extensionListContains(extensions, extension)) {
        reportMissingOnce(extension);
        return nullptr;
    }
    return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
}

} // namespace platform
