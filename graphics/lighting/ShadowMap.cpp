#include "graphics/lighting/ShadowMap.h"

#include "game/GameClass.h"
#include "graphics/models/MultiTexWrapper.h"
#include "platform/GlExtensions.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

MATRIX4X4* ShadowMap::biasMatrix = nullptr;

namespace {

void captureModelview(MATRIX4X4& matrix)
{
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix.entries);
}

// Bit for bit: a matrix rebuilt from the same calls is the same, and any other one is not.
bool sameMatrix(const MATRIX4X4& a, const MATRIX4X4& b)
{
    return std::memcmp(a.entries, b.entries, sizeof(a.entries)) == 0;
}

// The framebuffer-object entry points, under the ARB names or else the EXT ones.
struct FramebufferFunctions {
    PFNGLGENFRAMEBUFFERSPROC gen = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC release = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bind = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC attach = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC status = nullptr;
};

struct FramebufferNames {
    const char* extension;
    const char* gen;
    const char* release;
    const char* bind;
    const char* attach;
    const char* status;
};

const FramebufferNames framebufferNames[] = {
    {"GL_ARB_framebuffer_object", "glGenFramebuffers", "glDeleteFramebuffers", "glBindFramebuffer",
     "glFramebufferTexture2D", "glCheckFramebufferStatus"},
    {"GL_EXT_framebuffer_object", "glGenFramebuffersEXT", "glDeleteFramebuffersEXT", "glBindFramebufferEXT",
     "glFramebufferTexture2DEXT", "glCheckFramebufferStatusEXT"},
};

FramebufferFunctions framebufferFunctions;

// Looks the entry points up once per context use; they stay null where neither extension is offered.
const FramebufferFunctions& lookUpFramebufferFunctions()
{
    framebufferFunctions = FramebufferFunctions();
    for (const FramebufferNames& names : framebufferNames) {
        if (!platform::hasGlExtension(names.extension)) {
            continue;
        }
        using platform::getGlExtensionFunction;
        framebufferFunctions.gen =
            getGlExtensionFunction<PFNGLGENFRAMEBUFFERSPROC>(names.extension, names.gen);
        framebufferFunctions.release =
            getGlExtensionFunction<PFNGLDELETEFRAMEBUFFERSPROC>(names.extension, names.release);
        framebufferFunctions.bind =
            getGlExtensionFunction<PFNGLBINDFRAMEBUFFERPROC>(names.extension, names.bind);
        framebufferFunctions.attach =
            getGlExtensionFunction<PFNGLFRAMEBUFFERTEXTURE2DPROC>(names.extension, names.attach);
        framebufferFunctions.status =
            getGlExtensionFunction<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(names.extension, names.status);
        break;
    }
    return framebufferFunctions;
}

bool hasFramebufferFunctions(const FramebufferFunctions& f)
{
    return f.gen != nullptr && f.release != nullptr && f.bind != nullptr && f.attach != nullptr &&
           f.status != nullptr;
}

// The unit after the shadow map's, which scales the colour by the shadow level left in the alpha.
constexpr GLenum SHADOW_SCALE_UNIT = GL_TEXTURE3_ARB;

// The combine stages need units 2 and 3 and a way to select them.
bool hasShadowCombineUnits()
{
    const MultiTexWrapper multiTex;
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    return MultiTexWrapper::glActiveTextureARB != nullptr && units >= 4;
}

void activeTexture(GLenum unit)
{
    if (MultiTexWrapper::glActiveTextureARB != nullptr) {
        MultiTexWrapper::glActiveTextureARB(unit);
    }
}

// One texture-environment setting of a combine stage.
struct EnvSetting {
    GLenum name;
    GLint value;
};

// Unit 2 passes the colour on and leaves min(1, comparison + 0.4) in the alpha: 1 lit, 0.4 in shadow.
const EnvSetting shadowLevelStage[] = {
    {GL_TEXTURE_ENV_MODE, GL_COMBINE}, {GL_COMBINE_RGB, GL_REPLACE},    {GL_SOURCE0_RGB, GL_PREVIOUS},
    {GL_OPERAND0_RGB, GL_SRC_COLOR},   {GL_COMBINE_ALPHA, GL_ADD},      {GL_SOURCE0_ALPHA, GL_TEXTURE},
    {GL_OPERAND0_ALPHA, GL_SRC_ALPHA}, {GL_SOURCE1_ALPHA, GL_CONSTANT}, {GL_OPERAND1_ALPHA, GL_SRC_ALPHA},
};

// Unit 3 multiplies the colour by that level and takes the fragment's alpha from the primary colour.
const EnvSetting shadowScaleStage[] = {
    {GL_TEXTURE_ENV_MODE, GL_COMBINE}, {GL_COMBINE_RGB, GL_MODULATE},
    {GL_SOURCE0_RGB, GL_PREVIOUS},     {GL_OPERAND0_RGB, GL_SRC_COLOR},
    {GL_SOURCE1_RGB, GL_PREVIOUS},     {GL_OPERAND1_RGB, GL_SRC_ALPHA},
    {GL_COMBINE_ALPHA, GL_REPLACE},    {GL_SOURCE0_ALPHA, GL_PRIMARY_COLOR},
    {GL_OPERAND0_ALPHA, GL_SRC_ALPHA},
};

template <std::size_t N> void applyEnv(const EnvSetting (&settings)[N])
{
    for (const EnvSetting& setting : settings) {
        glTexEnvi(GL_TEXTURE_ENV, setting.name, setting.value);
    }
}

} // namespace

ShadowMap::~ShadowMap()
{
    releaseFramebuffer();
    if (depthTexture != 0) {
        glDeleteTextures(1, &depthTexture);
    }
}

void ShadowMap::init()
{
    releaseFramebuffer();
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
    // Without the ambient extension the fail value is not accepted; the comparison result then goes to
    // the alpha as well (intensity), where the combine stages of the second pass make up the 40 %.
    combinesShadowLevel = !platform::hasGlExtension("GL_ARB_shadow_ambient") && hasShadowCombineUnits();
    glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE, combinesShadowLevel ? GL_INTENSITY : GL_LUMINANCE);
    if (!combinesShadowLevel) {
        const GLfloat failValue[4] = {SHADOW_LEVEL, SHADOW_LEVEL, SHADOW_LEVEL, SHADOW_LEVEL};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FAIL_VALUE_ARB, failValue);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
    holdsPass = false;
    createFramebuffer();
    setUpShadowStages();
    reportReady();
    isInitialized = true;
}

void ShadowMap::reportReady() const
{
    std::printf("Shadow Map Generated and Texture Assigned");
    std::fflush(stdout);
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

void ShadowMap::createFramebuffer()
{
    const FramebufferFunctions& fbo = lookUpFramebufferFunctions();
    if (!hasFramebufferFunctions(fbo)) {
        return;
    }
    fbo.gen(1, &framebuffer);
    fbo.bind(GL_FRAMEBUFFER, framebuffer);
    fbo.attach(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    // Depth only: the buffer has no colour to draw into or read from.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = fbo.status(GL_FRAMEBUFFER);
    fbo.bind(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        releaseFramebuffer();
    }
}

void ShadowMap::releaseFramebuffer()
{
    if (framebuffer != 0 && framebufferFunctions.release != nullptr) {
        framebufferFunctions.release(1, &framebuffer);
    }
    framebuffer = 0;
}

// The texture environments of units 2 and 3 belong to the shadow map alone, so they are set once.
void ShadowMap::setUpShadowStages() const
{
    activeTexture(GL_TEXTURE2_ARB);
    if (!combinesShadowLevel) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        activeTexture(GL_TEXTURE0_ARB);
        return;
    }
    applyEnv(shadowLevelStage);
    const GLfloat shadowLevel[4] = {0.0f, 0.0f, 0.0f, SHADOW_LEVEL};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, shadowLevel);
    activeTexture(SHADOW_SCALE_UNIT);
    applyEnv(shadowScaleStage);
    activeTexture(GL_TEXTURE0_ARB);
}

void ShadowMap::createShadowMap(GameClass* game, float heading)
{
    if (framebuffer != 0) {
        framebufferFunctions.bind(GL_FRAMEBUFFER, framebuffer);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(lightProjectionMatrix.entries);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(lightViewMatrix.entries);
    glViewport(0, 0, SHADOW_MAP_WIDTH, SHADOW_MAP_HEIGHT);
    // The casters' back faces go into the map, so that lit front faces do not shadow themselves.
    glCullFace(GL_FRONT);
    glShadeModel(GL_FLAT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    game->drawObjects(heading);
    if (framebuffer != 0) {
        // The pass drew straight into the depth texture.
        framebufferFunctions.bind(GL_FRAMEBUFFER, 0);
    } else {
        glBindTexture(GL_TEXTURE_2D, depthTexture);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, SHADOW_MAP_WIDTH, SHADOW_MAP_HEIGHT);
    }
    glCullFace(GL_BACK);
    glShadeModel(GL_SMOOTH);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

bool ShadowMap::holdsPassOf(const CasterState& casters) const
{
    return holdsPass && casters == passCasters && sameMatrix(lightProjectionMatrix, passLightProjection) &&
           sameMatrix(lightViewMatrix, passLightView);
}

void ShadowMap::keepPassOf(const CasterState& casters)
{
    passCasters = casters;
    passLightProjection = lightProjectionMatrix;
    passLightView = lightViewMatrix;
    holdsPass = true;
}

void ShadowMap::generateTextureMatrix()
{
    const MultiTexWrapper multiTex;
    if (combinesShadowLevel) {
        activeTexture(SHADOW_SCALE_UNIT);
        glBindTexture(GL_TEXTURE_2D, depthTexture);
        glEnable(GL_TEXTURE_2D);
    }
    multiTex.glActiveTextureARB2();
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glEnable(GL_TEXTURE_2D);
    if (biasMatrix == nullptr) {
        biasMatrix = new MATRIX4X4(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f,
                                   0.5f, 0.5f, 0.5f, 1.0f);
    }
    const MATRIX4X4 textureMatrix = *biasMatrix * lightProjectionMatrix * lightViewMatrix;
    static const GLenum coordinates[4] = {GL_S, GL_T, GL_R, GL_Q};
    static const GLenum generators[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R,
                                         GL_TEXTURE_GEN_Q};
    for (int k = 0; k < 4; ++k) {
        const VECTOR4D row = textureMatrix.GetRow(k);
        const GLfloat plane[4] = {row.x, row.y, row.z, row.w};
        glTexGeni(coordinates[k], GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        glTexGenfv(coordinates[k], GL_EYE_PLANE, plane);
        glEnable(generators[k]);
    }
}

void ShadowMap::endShadowLookup() const
{
    if (!combinesShadowLevel) {
        return;
    }
    activeTexture(SHADOW_SCALE_UNIT);
    glDisable(GL_TEXTURE_2D);
    activeTexture(GL_TEXTURE0_ARB);
}
