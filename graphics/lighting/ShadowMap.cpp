/*
 * Draws the scene's depth from the light into a depth texture and sets up the texture units that
 * later compare each fragment against it. With framebuffer-object support the pass draws into the
 * texture directly; without it, the pass draws into the window's depth buffer and endPass copies
 * it into the texture. init must run first: it creates the texture, the framebuffer and the
 * combine stages. The light matrices are then captured, updateShadowMap or createShadowMap fills
 * the map, and generateTextureMatrix followed by endShadowLookup brackets the lit drawing. After
 * each pass the casters and light matrices are kept, so a later update can clear and redraw only
 * the scissored boxes whose casters changed.
 */
#include "graphics/lighting/ShadowMap.h"

#include "game/GameClass.h"
#include "graphics/models/MultiTexWrapper.h"
#include "platform/GlExtensions.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>

MATRIX4X4* ShadowMap::biasMatrix = nullptr;

namespace {

// Each setter reads the modelview stack, whatever matrix it is named for, so the caller must build
// each matrix there before calling.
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

// The ARB names come first, so they win when both extensions are offered.
const FramebufferNames framebufferNames[] = {
    {"GL_ARB_framebuffer_object", "glGenFramebuffers", "glDeleteFramebuffers", "glBindFramebuffer",
     "glFramebufferTexture2D", "glCheckFramebufferStatus"},
    {"GL_EXT_framebuffer_object", "glGenFramebuffersEXT", "glDeleteFramebuffersEXT", "glBindFramebufferEXT",
     "glFramebufferTexture2DEXT", "glCheckFramebufferStatusEXT"},
};

// Shared at file scope: releaseFramebuffer, bindPassBuffer and endPass call through what the last
// lookup left here.
FramebufferFunctions framebufferFunctions;

// Looks the entry points up once per context use; they stay null where neither extension is offered.
const FramebufferFunctions& lookUpFramebufferFunctions()
{
    // Reset first, so entry points from an earlier lookup cannot outlive a context that lacks both
    // extensions.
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
        // Only the first extension offered is tried; if one of its lookups comes back null,
        // hasFramebufferFunctions turns the set down and the EXT names are not tried.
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
    // Four units cover indices 0 to 3, the last of them being the scale unit.
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    return MultiTexWrapper::glActiveTextureARB != nullptr && units >= 4;
}

void activeTexture(GLenum unit)
{
    // Without the entry point the unit is not switched, and later texture calls go to whichever
    // unit is active.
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

// Applies the settings in array order to the active unit, which the caller selects.
template <std::size_t N> void applyEnv(const EnvSetting (&settings)[N])
{
    for (const EnvSetting& setting : settings) {
        glTexEnvi(GL_TEXTURE_ENV, setting.name, setting.value);
    }
}

} // namespace

ShadowMap::~ShadowMap()
{
    // The framebuffer goes first because the texture is still attached to it.
    releaseFramebuffer();
    if (depthTexture != 0) {
        glDeleteTextures(1, &depthTexture);
    }
}

void ShadowMap::init()
{
    // init may run again; the old framebuffer and texture are dropped before new ones are made.
    releaseFramebuffer();
    if (depthTexture != 0) {
        glDeleteTextures(1, &depthTexture);
    }
    glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    // A null pointer only allocates the storage; the contents stay undefined until the first pass.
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
    // Intensity also puts the comparison result into the alpha, where shadowLevelStage reads it;
    // luminance leaves the alpha at 1.
    glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE, combinesShadowLevel ? GL_INTENSITY : GL_LUMINANCE);
    if (!combinesShadowLevel) {
        const GLfloat failValue[4] = {SHADOW_LEVEL, SHADOW_LEVEL, SHADOW_LEVEL, SHADOW_LEVEL};
        // A failed comparison then returns SHADOW_LEVEL instead of 0, so shadowed fragments are
        // dimmed rather than made black.
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FAIL_VALUE_ARB, failValue);
    }
    // The result is 1 where the fragment's light depth r is at most the stored depth, meaning
    // nothing nearer the light covers it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
    // The new texture holds no pass yet, so the next updateShadowMap draws the whole map.
    holdsPass = false;
    // This must come after the texture exists, because the framebuffer attaches it;
    // setUpShadowStages needs combinesShadowLevel, which is set above.
    createFramebuffer();
    setUpShadowStages();
    reportReady();
    isInitialized = true;
}

void ShadowMap::reportReady() const
{
    // No newline is printed; the flush pushes the text out at once.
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
    // Without the entry points, framebuffer stays 0 and every pass takes the copy path in endPass.
    if (!hasFramebufferFunctions(fbo)) {
        return;
    }
    fbo.gen(1, &framebuffer);
    // The framebuffer is bound first, because the draw and read buffers set below belong to the
    // bound framebuffer.
    fbo.bind(GL_FRAMEBUFFER, framebuffer);
    fbo.attach(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    // Depth only: the buffer has no colour to draw into or read from.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = fbo.status(GL_FRAMEBUFFER);
    fbo.bind(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // An incomplete buffer is dropped, so framebuffer returns to 0 and passes fall back to
        // copying.
        releaseFramebuffer();
    }
}

void ShadowMap::releaseFramebuffer()
{
    // framebuffer is zeroed in every case, so a second call does nothing.
    if (framebuffer != 0 && framebufferFunctions.release != nullptr) {
        framebufferFunctions.release(1, &framebuffer);
    }
    framebuffer = 0;
}

// The texture environments of units 2 and 3 belong to the shadow map alone, so they are set once.
void ShadowMap::setUpShadowStages() const
{
    // Unit 2 is selected in both branches; without combining, it just modulates the colour by the
    // comparison result, which the fail value already floors at SHADOW_LEVEL.
    activeTexture(GL_TEXTURE2_ARB);
    if (!combinesShadowLevel) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        activeTexture(GL_TEXTURE0_ARB);
        return;
    }
    applyEnv(shadowLevelStage);
    // Only the constant's alpha is read: it is the second operand of the alpha addition in
    // shadowLevelStage.
    const GLfloat shadowLevel[4] = {0.0f, 0.0f, 0.0f, SHADOW_LEVEL};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, shadowLevel);
    activeTexture(SHADOW_SCALE_UNIT);
    applyEnv(shadowScaleStage);
    // Unit 0 is active again, so later texture calls reach the base unit.
    activeTexture(GL_TEXTURE0_ARB);
}

void ShadowMap::bindPassBuffer() const
{
    if (framebuffer != 0) {
        // Without a framebuffer, the pass draws into the window's buffers, and endPass copies the
        // result.
        framebufferFunctions.bind(GL_FRAMEBUFFER, framebuffer);
    }
}

void ShadowMap::setUpPass() const
{
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(lightProjectionMatrix.entries);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(lightViewMatrix.entries);
    // endPass restores neither this viewport nor the matrices loaded above; the caller sets its
    // own afterwards.
    glViewport(0, 0, SHADOW_MAP_WIDTH, SHADOW_MAP_HEIGHT);
    // The casters' back faces go into the map, so that lit front faces do not shadow themselves.
    glCullFace(GL_FRONT);
    glShadeModel(GL_FLAT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

void ShadowMap::endPass() const
{
    if (framebuffer != 0) {
        // The pass drew straight into the depth texture.
        framebufferFunctions.bind(GL_FRAMEBUFFER, 0);
    } else {
        glBindTexture(GL_TEXTURE_2D, depthTexture);
        // The texture takes the depth of the read buffer's lower-left map-sized corner, where
        // setUpPass's viewport put the pass.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, SHADOW_MAP_WIDTH, SHADOW_MAP_HEIGHT);
    }
    glCullFace(GL_BACK);
    glShadeModel(GL_SMOOTH);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void ShadowMap::createShadowMap(GameClass* game, float heading)
{
    // The framebuffer is bound before the clear, so the clear reaches the depth texture rather
    // than the window.
    bindPassBuffer();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setUpPass();
    game->drawObjects(heading);
    endPass();
}

bool ShadowMap::holdsPassOf(const ShadowCasters& casters) const
{
    // Only the words are compared, not the centre or reach; the pass counts as unchanged only if
    // the drawing list, the caster count, both light matrices and every caster's words match.
    if (!holdsPass || casters.drawing != passCasters.drawing ||
        casters.casters.size() != passCasters.casters.size() ||
        !sameMatrix(lightProjectionMatrix, passLightProjection) || !sameMatrix(lightViewMatrix, passLightView)) {
        return false;
    }
    for (std::size_t i = 0; i < casters.casters.size(); ++i) {
        if (casters.casters[i].words != passCasters.casters[i].words) {
            return false;
        }
    }
    return true;
}

void ShadowMap::keepPassOf(const ShadowCasters& casters)
{
    // Copies are kept, and passBoxes stays index-aligned with passCasters, so findChangedBoxes can
    // look up caster i's old box by its index.
    passCasters = casters;
    passLightProjection = lightProjectionMatrix;
    passLightView = lightViewMatrix;
    passBoxes.clear();
    for (const ShadowCaster& caster : casters.casters) {
        passBoxes.push_back(boxOf(caster));
    }
    holdsPass = true;
}

ShadowMap::MapBox ShadowMap::boxOf(const ShadowCaster& caster) const
{
    // Returned wherever a projected box cannot be trusted, so the whole map is redrawn around such
    // a caster.
    const MapBox whole{0, 0, static_cast<int>(SHADOW_MAP_WIDTH), static_cast<int>(SHADOW_MAP_HEIGHT)};
    const float* v = lightViewMatrix.entries;
    const float* p = lightProjectionMatrix.entries;
    float low[2] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    float high[2] = {-low[0], -low[1]};
    for (int corner = 0; corner < 8; ++corner) {
        float world[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        for (int axis = 0; axis < 3; ++axis) {
            // Each bit of corner picks plus or minus reach on one axis: corner 5 (binary 101) is
            // +x, -y, +z, and the eight corners together bound the caster's sphere.
            world[axis] = caster.centre[axis] + ((corner >> axis) & 1 ? caster.reach : -caster.reach);
        }
        // Column-major, as GL holds them.
        float eye[4];
        float clip[4];
        for (int row = 0; row < 4; ++row) {
            eye[row] = v[row] * world[0] + v[4 + row] * world[1] + v[8 + row] * world[2] + v[12 + row] * world[3];
        }
        for (int row = 0; row < 4; ++row) {
            clip[row] = p[row] * eye[0] + p[4 + row] * eye[1] + p[8 + row] * eye[2] + p[12 + row] * eye[3];
        }
        // Also false for a value that is not a number.
        if (!(clip[3] > 1e-3f)) {
            return whole;
        }
        for (int axis = 0; axis < 2; ++axis) {
            const float ndc = clip[axis] / clip[3];
            low[axis] = std::min(low[axis], ndc);
            high[axis] = std::max(high[axis], ndc);
        }
    }
    if (!std::isfinite(low[0]) || !std::isfinite(low[1]) || !std::isfinite(high[0]) || !std::isfinite(high[1])) {
        return whole;
    }
    // Window coordinates of the map, widened and clamped to it; a box wholly outside comes out empty.
    const auto texel = [](float ndc, unsigned int size, bool upper) {
        // Maps normalized coordinates to texels: -1 goes to 0, 0 to size / 2, and 1 to size,
        // before the edge is rounded outward and widened by BOX_MARGIN.
        const double w = (static_cast<double>(ndc) * 0.5 + 0.5) * size;
        const double edge = upper ? std::ceil(w) + BOX_MARGIN : std::floor(w) - BOX_MARGIN;
        return static_cast<int>(std::clamp(edge, 0.0, static_cast<double>(size)));
    };
    return MapBox{texel(low[0], SHADOW_MAP_WIDTH, false), texel(low[1], SHADOW_MAP_HEIGHT, false),
                  texel(high[0], SHADOW_MAP_WIDTH, true), texel(high[1], SHADOW_MAP_HEIGHT, true)};
}

namespace {

bool isEmpty(const ShadowMap::MapBox& b)
{
    return b.x0 >= b.x1 || b.y0 >= b.y1;
}

bool overlap(const ShadowMap::MapBox& a, const ShadowMap::MapBox& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

long area(const ShadowMap::MapBox& b)
{
    // The product is taken in long, and an empty box counts 0.
    return isEmpty(b) ? 0 : static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0);
}

// Adds box to boxes, merged with every box it overlaps, so that no texel is cleared and drawn twice.
void addBox(ShadowMap::MapBox box, std::vector<ShadowMap::MapBox>& boxes)
{
    if (isEmpty(box)) {
        return;
    }
    // After a merge the loop restarts at 0, because the grown box can reach boxes it has already
    // passed. For example, with [0,10) and [20,30) on x, adding [5,25) first takes in the first
    // box to give [0,25), then the second to give [0,30).
    for (std::size_t i = 0; i < boxes.size();) {
        if (overlap(box, boxes[i])) {
            box = {std::min(box.x0, boxes[i].x0), std::min(box.y0, boxes[i].y0), std::max(box.x1, boxes[i].x1),
                   std::max(box.y1, boxes[i].y1)};
            boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    boxes.push_back(box);
}

} // namespace

bool ShadowMap::findChangedBoxes(const ShadowCasters& casters, std::vector<MapBox>& boxes) const
{
    boxes.clear();
    // Returns false to ask for a full pass: when there is no earlier pass, no framebuffer to
    // scissor into, a different drawing list, or moved light matrices.
    if (!holdsPass || framebuffer == 0 || casters.drawing != passCasters.drawing ||
        !sameMatrix(lightProjectionMatrix, passLightProjection) || !sameMatrix(lightViewMatrix, passLightView)) {
        return false;
    }
    const std::vector<ShadowCaster>& before = passCasters.casters;
    const std::vector<ShadowCaster>& now = casters.casters;
    // Casters are matched by index, so a caster removed from the front shifts every later one, and
    // any whose words now differ counts as changed.
    for (std::size_t i = 0; i < std::max(before.size(), now.size()); ++i) {
        if (i < before.size() && i < now.size() && before[i].words == now[i].words) {
            continue;
        }
        if (i < before.size()) {
            // The old box is where the caster's earlier depth must be erased; the new box is where
            // it now draws.
            addBox(passBoxes[i], boxes);
        }
        if (i < now.size()) {
            addBox(boxOf(now[i]), boxes);
        }
    }
    long redrawn = 0;
    for (const MapBox& box : boxes) {
        redrawn += area(box);
    }
    // Boxes over half the map cost about what the whole pass does.
    return redrawn * 2 <= static_cast<long>(SHADOW_MAP_WIDTH) * SHADOW_MAP_HEIGHT;
}

void ShadowMap::updateShadowMap(GameClass* game, float heading, const ShadowCasters& casters)
{
    redrawnBoxes.clear();
    std::vector<MapBox> boxes;
    // The change search needs the earlier pass, so the new one is kept only afterwards.
    if (!findChangedBoxes(casters, boxes)) {
        createShadowMap(game, heading);
        keepPassOf(casters);
        return;
    }
    // Kept before drawing, so passBoxes holds the current boxes that the reaching flags test
    // against.
    keepPassOf(casters);
    // Nothing changed, so the map keeps its contents and redrawnBoxes stays empty.
    if (boxes.empty()) {
        return;
    }
    bindPassBuffer();
    setUpPass();
    glEnable(GL_SCISSOR_TEST);
    std::vector<bool> reaching(casters.casters.size());
    for (const MapBox& box : boxes) {
        glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        // The clear erases every caster's depth inside the box, so each caster whose box overlaps
        // it is flagged and drawn again, changed or not.
        glClear(GL_DEPTH_BUFFER_BIT);
        for (std::size_t i = 0; i < reaching.size(); ++i) {
            reaching[i] = overlap(passBoxes[i], box);
        }
        game->drawObjects(heading, &reaching);
    }
    glDisable(GL_SCISSOR_TEST);
    endPass();
    // Records the boxes that were redrawn; a full pass leaves this empty.
    redrawnBoxes = boxes;
}

void ShadowMap::generateTextureMatrix()
{
    const MultiTexWrapper multiTex;
    if (combinesShadowLevel) {
        // The scale stage runs only while a texture is enabled on its unit; its sources are the
        // previous stage and the primary colour, never this texture's texels.
        activeTexture(SHADOW_SCALE_UNIT);
        glBindTexture(GL_TEXTURE_2D, depthTexture);
        glEnable(GL_TEXTURE_2D);
    }
    multiTex.glActiveTextureARB2();
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glEnable(GL_TEXTURE_2D);
    if (biasMatrix == nullptr) {
        // Halves and offsets by one half, taking the light's clip range [-1, 1] to the texture
        // range [0, 1]: -1 goes to 0 and 1 to 1.
        biasMatrix = new MATRIX4X4(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f,
                                   0.5f, 0.5f, 0.5f, 1.0f);
    }
    // GL multiplies each eye plane by the inverse of the modelview current at this call, so the
    // call must come while the modelview holds the camera's view; later vertices are then taken
    // back to world space before the light's matrices apply.
    const MATRIX4X4 textureMatrix = *biasMatrix * lightProjectionMatrix * lightViewMatrix;
    static const GLenum coordinates[4] = {GL_S, GL_T, GL_R, GL_Q};
    static const GLenum generators[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R,
                                         GL_TEXTURE_GEN_Q};
    for (int k = 0; k < 4; ++k) {
        const VECTOR4D row = textureMatrix.GetRow(k);
        const GLfloat plane[4] = {row.x, row.y, row.z, row.w};
        // S and T give the map position, R the depth compared against the stored one, and Q the
        // divisor for the projective lookup.
        glTexGeni(coordinates[k], GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        glTexGenfv(coordinates[k], GL_EYE_PLANE, plane);
        glEnable(generators[k]);
    }
}

void ShadowMap::endShadowLookup() const
{
    // Only unit 3 is turned off here; unit 2's texture and the coordinate generation from
    // generateTextureMatrix stay as they are.
    if (!combinesShadowLevel) {
        return;
    }
    activeTexture(SHADOW_SCALE_UNIT);
    glDisable(GL_TEXTURE_2D);
    activeTexture(GL_TEXTURE0_ARB);
}
