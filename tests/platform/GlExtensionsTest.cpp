/*
 * Checks the GL extension lookup. extensionListContains must match only whole space-separated
 * names, so prefixes, suffixes and the empty word are not found, and a null list finds nothing.
 * With no GL context current, hasGlExtension reports false and getGlExtensionProcedure yields
 * null.
 */
#include "platform/GlExtensions.h"

#include <gtest/gtest.h>

TEST(GlExtensions, ExtensionListMatchesWholeNamesOnly)
{
    const char* list = "GL_ARB_multitexture GL_ARB_shadow GL_EXT_bgra";
    struct Case {
        const char* word;
        bool found;
    };
    const Case cases[] = {{"GL_ARB_multitexture", true},
                          {"GL_ARB_shadow", true},
                          {"GL_EXT_bgra", true},
                          {"GL_ARB_shadow_ambient", false},
                          {"GL_ARB_multi", false},
                          {"ARB_shadow", false},
                          {"", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::extensionListContains(list, c.word), c.found) << "for \"" << c.word << "\"";
    }
    EXPECT_FALSE(platform::extensionListContains(nullptr, "GL_ARB_shadow"));
}

TEST(GlExtensions, NothingIsFoundWithoutAContext)
{
    EXPECT_FALSE(platform::hasGlExtension("GL_ARB_multitexture"));
    EXPECT_EQ(platform::getGlExtensionProcedure("GL_ARB_multitexture", "glActiveTextureARB"), nullptr);
}
