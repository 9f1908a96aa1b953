// OpenGL extension entry points, looked up by name at run time.
#pragma once

namespace platform {

using GlProcedure = void (*)();

// True when the current context's extension string lists extension as a whole word. False without a
// current context.
bool hasGlExtension(const char* extension);

// The entry point name of extension, or null when the current context does not offer the extension
// (the lookup itself returns non-null pointers even for names that do not exist, so the extension
// string decides). The first miss of each extension prints one line naming it.
GlProcedure getGlExtensionProcedure(const char* extension, const char* name);

template <typename Function> Function getGlExtensionFunction(const char* extension, const char* name)
{
    return reinterpret_cast<Function>(getGlExtensionProcedure(extension, name));
}

// The GL context current on this thread, or null; lookups made in one context hold for it alone.
const void* currentGlContext();

// True when the space-separated list holds word as one of its entries.
bool extensionListContains(const char* list, const char* word);

} // namespace platform
