#include "graphics/lighting/ShadowMap.h"

#include "platform/GlExtensions.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>

namespace {

void captureModelview(MATRIX4X4& matrix)
{
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix.entries);
}

} // namespace

ShadowMap::~ShadowMap()
{
    if (depthTexture != 0) {
        glDeleteTextures(1, &depthTexture);
    }
}

void ShadowMap::init()
{
    if (depthTexture != 0) {
        glDeleteTextures(1, &depthTexture);
    }
    glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, SHADOW_MAP_WIDTH, SHADOW_MAP_HEIGHT, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE, GL_LUMINANCE);
    // Without the ambient extension the value is not accepted; the second pass then makes up the 40 %.
    if (platform::hasGlExtension("GL_ARB_shadow_ambient")) {
        const GLfloat failValue[4] = {SHADOW_LEVEL, SHADOW_LEVEL, SHADOW_LEVEL, SHADOW_LEVEL};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FAIL_VALUE_ARB, failValue);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
    std::printf("Shadow Map Generated and Texture Assigned");
    std::fflush(stdout);
    isInitialized = true;
}

void ShadowMap::setLightProjectionMatrix()
{
    captureModelview(lightProjectionMatrix);
}

void ShadowMap::setLightViewMatrix()
{
    captureModelview(lightViewMatrix);
}

void ShadowMap::setCameraProjectionMatrix()
{
    captureModelview(cameraProjectionMatrix);
}

void ShadowMap::setCameraViewMatrix()
{
    captureModelview(cameraViewMatrix);
}
