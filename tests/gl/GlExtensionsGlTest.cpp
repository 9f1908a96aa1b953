/*
 * Checks extension lookup against the live GL context: a present extension yields a non-null entry
 * point, while a missing one yields null on each of two calls and puts its name on stderr only
 * once.
 */
#include "platform/GlExtensions.h"
#include "tests/gl/GlTestSupport.h"

#include <string>

TEST(GlExtensionsGl, PresentExtensionGivesItsEntryPoints)
{
    EXPECT_TRUE(platform::hasGlExtension("GL_ARB_multitexture"));
    EXPECT_NE(platform::getGlExtensionProcedure("GL_ARB_multitexture", "glActiveTextureARB"), nullptr);
}

TEST(GlExtensionsGl, MissingExtensionGivesNullAndIsReportedOnce)
{
    const char* missing = "GL_GRELLON_no_such_extension";
    ::testing::internal::CaptureStderr();
    const auto first = platform::getGlExtensionProcedure(missing, "glNoSuchFunctionGRELLON");
    const auto second = platform::getGlExtensionProcedure(missing, "glNoSuchFunctionGRELLON");
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    const std::size_t at = err.find(missing);
    ASSERT_NE(at, std::string::npos) << "stderr was: " << err;
    // A second search starting past the first hit must fail, so the two lookups together report
    // once.
    EXPECT_EQ(err.find(missing, at + 1), std::string::npos) << "reported twice: " << err;
}
