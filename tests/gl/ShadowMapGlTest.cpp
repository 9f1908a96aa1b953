// The shadow map's two passes: the depth pass from the light through the game's object drawing, and the
// shadow lookup on texture unit 2 that draws a surface in shadow at 40 % of its lit colour.
#include "game/GameClass.h"
#include "game/level/ObjectData.h"
#include "game/objects/LvlObject.h"
#include "graphics/lighting/ShadowMap.h"
#include "graphics/models/MultiTexWrapper.h"
#include "tests/game/GameTestSupport.h"
#include "tests/gl/GlTestSupport.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <memory>

namespace {

// Resets what the shadow lookup switches on beyond unit 0, which the shared test window keeps.
void clearShadowLookup(const ShadowMap& map)
{
    // endShadowLookup runs first; then unit 2's texture and all four coordinate generators are
    // switched off directly, and unit 0 is selected last, so later drawing and the next test start
    // on unit 0.
    map.endShadowLookup();
    MultiTexWrapper::glActiveTextureARB2();
    glDisable(GL_TEXTURE_2D);
    for (const GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}) {
        glDisable(gen);
    }
    MultiTexWrapper::glActiveTextureARB0();
}

// Each test gets a scratch game with one white texture imported, reset GL state, no
// wrapper-selected unit and an initialised map; TearDown clears the lookup and puts back the
// window viewport, which the depth pass leaves at the map's size.
class ShadowMapGl : public gametest::ScratchGameTest {
protected:
    void SetUp() override
    {
        ScratchGameTest::SetUp();
        gametest::writeFile(root / "data/textures/skin.png", gametest::pngBytes(255, 255, 255));
        game->importTextures("data/textures/");
        gltest::resetGlState();
        // As at a level start, where no texture unit may have been selected through the wrapper yet.
        MultiTexWrapper::glActiveTextureARB = nullptr;
        // Whatever init prints is captured and dropped, so it does not mix into the test output.
        testing::internal::CaptureStdout();
        map.init();
        testing::internal::GetCapturedStdout();
    }

    void TearDown() override
    {
        clearShadowLookup(map);
        glViewport(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
        // A GL error still pending after the test fails that test here.
        EXPECT_EQ(gltest::takeGlError(), GLenum(GL_NO_ERROR)) << "GL error left pending";
        ScratchGameTest::TearDown();
    }

    // A 2-unit cube over the origin, 5 to 7 units up.
    void addOccluder()
    {
        ObjectData record;
        record.name = "block";
        record.model = "tank1.md2";
        record.pos[0] = -1.0f;
        record.pos[1] = 5.0f;
        record.pos[2] = 1.0f;
        // The block joins the game's level objects, which the depth pass reaches through the
        // game's object drawing in createShadowMap.
        game->getLevelObjectVektor()->push_back(new LvlObject(&record, game.get()));
    }

    // Light and camera both look straight down on the ground from 50 units up, 20 units wide.
    static void lookDown() { glOrtho(-10.0, 10.0, -10.0, 10.0, 1.0, 100.0); }
    // The eye looks down along -y, so the up vector cannot be +y; with 0,0,-1 world x runs right
    // and world -z runs up on screen.
    static void viewFromAbove() { gluLookAt(0.0, 50.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0); }

    void renderDepthPass()
    {
        // Each light matrix is built alone on a cleared current matrix and handed to the map
        // before the next one is built, so neither holds the other; the matrix is cleared again
        // before drawing.
        glLoadIdentity();
        lookDown();
        map.setLightProjectionMatrix();
        glLoadIdentity();
        viewFromAbove();
        map.setLightViewMatrix();
        glLoadIdentity();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        testing::internal::CaptureStdout();
        // Frustum culling is switched off so that camera culling cannot drop the block from the
        // light's pass.
        game->setUseFrustumCulling(false);
        testing::internal::GetCapturedStdout();
        map.createShadowMap(game.get(), 0.0f);
    }

    // The ground square y = 0 in colour rgb, seen from above through the whole window.
    static void drawGround(const float* rgb)
    {
        // The depth pass left the viewport at the map's size, so the whole window is set again
        // before clearing.
        glViewport(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3fv(rgb);
        // Traced through the camera above, the corners fall top-left, bottom-left, bottom-right,
        // top-right on screen, which is counter-clockwise; the quad is front-facing and survives
        // back-face culling.
        glBegin(GL_QUADS);
        glVertex3f(-10.0f, 0.0f, -10.0f);
        glVertex3f(-10.0f, 0.0f, 10.0f);
        glVertex3f(10.0f, 0.0f, 10.0f);
        glVertex3f(10.0f, 0.0f, -10.0f);
        glEnd();
    }

    static void loadCamera()
    {
        // The camera uses the same ortho box and eye as the light, so each ground pixel falls on
        // the texel the light saw there; the window centre lies over the block.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        lookDown();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        viewFromAbove();
    }

    ShadowMap map;
};

const int CENTRE = gltest::WINDOW_WIDTH / 2;
// Ten pixels in from the lower-left edge, about 10 units from the block, this pixel lies outside
// its shadow.
const int CORNER = 10;

} // namespace

TEST_F(ShadowMapGl, BiasMatrixMapsLightClipCubeOntoUnitCube)
{
    map.generateTextureMatrix();
    const MATRIX4X4* bias = ShadowMap::getBiasMatrix();
    ASSERT_NE(bias, nullptr);
    const MATRIX4X4 expected(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_TRUE(*bias == expected);
    // On each axis -1 maps to 0.5 * -1 + 0.5 = 0 and 1 maps to 0.5 + 0.5 = 1, while w stays 1.
    const VECTOR4D low = *bias * VECTOR4D(-1.0f, -1.0f, -1.0f, 1.0f);
    const VECTOR4D high = *bias * VECTOR4D(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(low.x, 0.0f);
    EXPECT_EQ(low.y, 0.0f);
    EXPECT_EQ(low.z, 0.0f);
    EXPECT_EQ(low.w, 1.0f);
    EXPECT_EQ(high.x, 1.0f);
    EXPECT_EQ(high.y, 1.0f);
    EXPECT_EQ(high.z, 1.0f);
    EXPECT_EQ(high.w, 1.0f);
}

TEST_F(ShadowMapGl, IdentityLightMatricesGiveTheBiasRowsAsEyePlanesOnUnitTwo)
{
    map.generateTextureMatrix();
    // The light matrices are never set in this test, so each eye plane must equal a bias row; for
    // example s = 0.5 x + 0.5 w.
    EXPECT_EQ(gltest::getInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE2) << "unit 2 stays active";
    EXPECT_TRUE(gltest::isEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(gltest::getInteger(GL_TEXTURE_BINDING_2D), GLint(map.getDepthTexture()));
    const GLenum coordinates[4] = {GL_S, GL_T, GL_R, GL_Q};
    const GLenum generators[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
    const float expected[4][4] = {
        {0.5f, 0, 0, 0.5f}, {0, 0.5f, 0, 0.5f}, {0, 0, 0.5f, 0.5f}, {0, 0, 0, 1.0f}};
    for (int k = 0; k < 4; ++k) {
        GLint mode = 0;
        glGetTexGeniv(coordinates[k], GL_TEXTURE_GEN_MODE, &mode);
        EXPECT_EQ(mode, GL_EYE_LINEAR) << "coordinate " << k;
        EXPECT_TRUE(gltest::isEnabled(generators[k])) << "coordinate " << k;
        GLfloat plane[4] = {};
        glGetTexGenfv(coordinates[k], GL_EYE_PLANE, plane);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(plane[i], expected[k][i]) << "plane " << k << " entry " << i;
        }
    }
}

TEST_F(ShadowMapGl, DepthPassLeavesTheMapSizedViewportAndTheWindowFramebufferBound)
{
    addOccluder();
    renderDepthPass();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], GLint(ShadowMap::SHADOW_MAP_WIDTH));
    EXPECT_EQ(viewport[3], GLint(ShadowMap::SHADOW_MAP_HEIGHT));
    EXPECT_TRUE(map.rendersOffScreen()) << "this GL offers framebuffer objects";
    // Binding 0 is the window's framebuffer, so the camera pass that follows draws to the screen;
    // cull mode, shade model and colour mask are expected back at their defaults.
    EXPECT_EQ(gltest::getInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(gltest::getInteger(GL_CULL_FACE_MODE), GL_BACK);
    EXPECT_EQ(gltest::getInteger(GL_SHADE_MODEL), GL_SMOOTH);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[0] && mask[1] && mask[2] && mask[3]);
}

TEST_F(ShadowMapGl, ShadowedGroundIsFortyPercentOfLitGroundOnWhiteAndColouredSurfaces)
{
    addOccluder();
    renderDepthPass();
    loadCamera();
    map.generateTextureMatrix();
    // The menu leaves the alpha test on; a shadowed fragment must not be discarded by it.
    glEnable(GL_ALPHA_TEST);
    // GL_GREATER 0 discards only fragments whose alpha is exactly 0.
    glAlphaFunc(GL_GREATER, 0.0f);
    const float surfaces[2][3] = {{1.0f, 1.0f, 1.0f}, {0.8f, 0.5f, 0.25f}};
    for (const float* rgb : surfaces) {
        drawGround(rgb);
        const gltest::Rgba lit = gltest::readPixel(CORNER, CORNER);
        const gltest::Rgba shadowed = gltest::readPixel(CENTRE, CENTRE);
        const unsigned char litChannels[3] = {lit.r, lit.g, lit.b};
        const unsigned char shadowChannels[3] = {shadowed.r, shadowed.g, shadowed.b};
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(litChannels[c], rgb[c] * 255.0f, 1.5f) << "lit channel " << c << " of " << lit;
            // Lit channels must match the surface colour within 1.5 levels; shadowed ones must be
            // within 0.03 of SHADOW_LEVEL of them. For blue 0.25 that means lit near 64 and
            // shadowed near 25.5, give or take about 2.
            EXPECT_NEAR(shadowChannels[c] / static_cast<float>(litChannels[c]), ShadowMap::SHADOW_LEVEL,
                        0.03f)
                << "channel " << c << ": shadowed " << shadowed << ", lit " << lit;
        }
    }
    glDisable(GL_ALPHA_TEST);
}

TEST_F(ShadowMapGl, WithoutTheLookupTheSameGroundIsDrawnUnshadowed)
{
    addOccluder();
    renderDepthPass();
    loadCamera();
    map.generateTextureMatrix();
    // With the lookup undone after the matrix was made, centre and corner must come out alike, so
    // the darkening comes only from the lookup.
    clearShadowLookup(map);
    const float rgb[3] = {0.8f, 0.5f, 0.25f};
    drawGround(rgb);
    EXPECT_EQ(gltest::readPixel(CENTRE, CENTRE), gltest::readPixel(CORNER, CORNER));
}

TEST_F(ShadowMapGl, NothingInTheMapLeavesTheGroundLit)
{
    renderDepthPass();
    loadCamera();
    map.generateTextureMatrix();
    const float rgb[3] = {1.0f, 1.0f, 1.0f};
    drawGround(rgb);
    // No block is added, so the centre must be full white; alpha is copied from the pixel itself,
    // so only the colour channels are compared.
    EXPECT_EQ(gltest::readPixel(CENTRE, CENTRE),
              (gltest::Rgba{255, 255, 255, gltest::readPixel(CENTRE, CENTRE).a}));
}
