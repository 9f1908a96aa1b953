/*
 * Keeps the two ARB multitexture entry points in statics shared by all wrappers. The constructor
 * fills them for the current context, and the unit helpers call through them or do nothing when
 * they are null.
 */
#include "graphics/models/MultiTexWrapper.h"

#include "platform/GlExtensions.h"

#include <GL/gl.h>

MultiTexWrapper::ActiveTextureFunction MultiTexWrapper::glActiveTextureARB = nullptr;
MultiTexWrapper::MultiTexCoord2fFunction MultiTexWrapper::glMultiTexCoord2fARB = nullptr;

namespace {

const char* const MULTITEXTURE_EXTENSION = "GL_ARB_multitexture";
// The context the shared pointers were looked up in.
const void* lookupContext = nullptr;

} // namespace

MultiTexWrapper::MultiTexWrapper()
{
    // Wrappers are built several times per frame: scan the extension string only when the pointers are
    // missing or belong to another context.
    const void* context = platform::currentGlContext();
    // The lookup is skipped only when both pointers are present and come from the same context;
    // while the extension is absent, every construction looks again.
    if (glActiveTextureARB != nullptr && glMultiTexCoord2fARB != nullptr && context == lookupContext) {
        return;
    }
    lookupContext = context;
    glActiveTextureARB =
        platform::getGlExtensionFunction<ActiveTextureFunction>(MULTITEXTURE_EXTENSION, "glActiveTextureARB");
    glMultiTexCoord2fARB = platform::getGlExtensionFunction<MultiTexCoord2fFunction>(MULTITEXTURE_EXTENSION,
                                                                                     "glMultiTexCoord2fARB");
}

void MultiTexWrapper::activate(unsigned int unit)
{
    // A null entry point makes selection a no-op, so callers need not check for the extension.
    if (glActiveTextureARB != nullptr) {
        glActiveTextureARB(unit);
    }
}

void MultiTexWrapper::texCoord(unsigned int unit, double s, double t)
{
    if (glMultiTexCoord2fARB != nullptr) {
        // The double arguments are narrowed to float for the ARB 2f call.
        glMultiTexCoord2fARB(unit, static_cast<float>(s), static_cast<float>(t));
    }
}

void MultiTexWrapper::glActiveTextureARB0()
{
    // GL_TEXTURE0_ARB onward are consecutive unit enums; these wrappers fix units 0, 1 and 2.
    activate(GL_TEXTURE0_ARB);
}

void MultiTexWrapper::glActiveTextureARB1()
{
    activate(GL_TEXTURE1_ARB);
}

void MultiTexWrapper::glActiveTextureARB2()
{
    activate(GL_TEXTURE2_ARB);
}

void MultiTexWrapper::glMultiTexCoord2fARB0(double s, double t)
{
    texCoord(GL_TEXTURE0_ARB, s, t);
}

void MultiTexWrapper::glMultiTexCoord2fARB1(double s, double t)
{
    texCoord(GL_TEXTURE1_ARB, s, t);
}

void MultiTexWrapper::glMultiTexCoord2fARB2(double s, double t)
{
    texCoord(GL_TEXTURE2_ARB, s, t);
}
