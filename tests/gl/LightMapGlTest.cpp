/*
 * Exercises LightMap and its atlas against a live GL context: it checks which textures are made,
 * what their texels hold, which texture unit is left bound and how the result shows up on screen.
 * drawTerrain replays one terrain pass in the required order: initial, then RenderLMOnPoly4 per
 * quad, then activatePreStepping. Texel checks compare uploaded bytes with lightValue sampled at
 * the matching world point. TearDown puts units 1 and 0 back to a disabled, unbound state before
 * the base teardown, so light-map state does not carry into the next test.
 */
#include "graphics/lighting/LightMap.h"
#include "graphics/models/MultiTexWrapper.h"
#include "tests/gl/GlTestSupport.h"

#include <GL/gl.h>

#include <array>
#include <vector>

using gltest::getInteger;
using gltest::getTexParameter;
using gltest::isEnabled;

namespace {

// Terrain quads are drawn with the corners q0 = (x, y, z), q1 = (x + 5, y, z), q2 = (x + 5, y, z + 5),
// q3 = (x, y, z + 5).
struct Quad {
    float corners[4][3];
};

Quad terrainQuad(float x, float y, float z)
{
    // For example, terrainQuad(-80, 0, 70) gives the corners (-80,0,70), (-75,0,70), (-75,0,75)
    // and (-80,0,75).
    return Quad{{{x, y, z}, {x + 5, y, z}, {x + 5, y, z + 5}, {x, y, z + 5}}};
}

class LightMapGl : public gltest::GlTest {
protected:
    // Unit 1 is cleared first while it is active, then unit 0 is made active, because the terrain
    // draw leaves unit 1 active with its texture enabled. The unpack alignment goes back to GL's
    // default of 4.
    void TearDown() override
    {
        MultiTexWrapper wrapper;
        wrapper.glActiveTextureARB1();
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        wrapper.glActiveTextureARB0();
        glDisable(GL_TEXTURE_2D);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gltest::GlTest::TearDown();
    }

    // One terrain draw of the quads in order, as the level draws it.
    void drawTerrain(std::vector<Quad>& quads, bool useLightMap)
    {
        lightMap.initial();
        for (Quad& quad : quads) {
            // On the first pass after a fresh LightMap, one map is made per quad in call order, so
            // getLightMapID(i) belongs to quads[i].
            lightMap.RenderLMOnPoly4(quad.corners, groundTexture, useLightMap);
        }
        lightMap.activatePreStepping();
    }

    // The current texture coordinate of units 0 and 1 is (s, t).
    static void expectCoordsOnUnitsZeroAndOne(float s, float t)
    {
        // These are pointers to static members, so they are called with no wrapper object.
        for (auto activate : {&MultiTexWrapper::glActiveTextureARB0, &MultiTexWrapper::glActiveTextureARB1}) {
            activate();
            std::array<float, 4> coords{};
            glGetFloatv(GL_CURRENT_TEXTURE_COORDS, coords.data());
            EXPECT_FLOAT_EQ(coords[0], s);
            EXPECT_FLOAT_EQ(coords[1], t);
        }
        // Unit 0 is left active so the rest of the test addresses the default unit.
        MultiTexWrapper::glActiveTextureARB0();
    }

    LightMap lightMap;
    // This stays 0 unless a test generates a ground texture; drawTerrain passes it as is.
    GLuint groundTexture = 0;
};

int lightAt(const LightMap& lightMap, const float* p)
{
    unsigned char texel[3];
    // Only the red byte is returned, and the callers compare only that channel.
    lightMap.lightValue(p, texel);
    return texel[0];
}

} // namespace

TEST_F(LightMapGl, FirstTerrainDrawMakesOneMapPerQuadAndLaterDrawsReuseThem)
{
    // The first two quads touch along x = -75, and the third lies far from both.
    std::vector<Quad> quads = {terrainQuad(-80, 0, 70), terrainQuad(-75, 0, 70), terrainQuad(0, 0, 0)};
    drawTerrain(quads, false);
    ASSERT_EQ(lightMap.getLightMapCount(), 3);
    std::vector<GLuint> first;
    for (int i = 0; i < 3; ++i) {
        first.push_back(lightMap.getLightMapID(i));
        EXPECT_EQ(glIsTexture(first.back()), GL_TRUE) << "quad " << i;
    }
    EXPECT_TRUE(lightMap.isPreStepped());

    // The second pass must reuse the maps, not generate new ones, even with the light map now
    // applied.
    drawTerrain(quads, true);
    EXPECT_FALSE(lightMap.isGenerating());
    ASSERT_EQ(lightMap.getLightMapCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lightMap.getLightMapID(i), first[i]) << "quad " << i;
    }
    // The last quad's map stays bound on unit 1, which is left active.
    EXPECT_EQ(getInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    EXPECT_TRUE(isEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(getInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(first[2]));
}

TEST_F(LightMapGl, TerrainMapSamplesTheQuadFromItsFirstCorner)
{
    std::vector<Quad> quads = {terrainQuad(-100, -50, 60)};
    drawTerrain(quads, false);
    glBindTexture(GL_TEXTURE_2D, lightMap.getLightMapID(0));
    EXPECT_EQ(gltest::getTexLevelParameter(0, GL_TEXTURE_WIDTH), 16);
    EXPECT_EQ(gltest::getTexLevelParameter(0, GL_TEXTURE_HEIGHT), 16);
    EXPECT_EQ(getTexParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(getTexParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(getTexParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(getTexParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    // The bytes are RGB with a row stride of 16 * 3 = 48, hence the index 48 * i + 3 * j below.
    const std::vector<unsigned char> texels = gltest::boundTexels(16);
    const float(&c)[4][3] = quads[0].corners;
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            const float s = j / 16.0f;
            const float t = i / 16.0f;
            float p[3];
            for (int axis = 0; axis < 3; ++axis) {
                // s runs along the c0 to c3 edge (z) and t along the c0 to c1 edge (x). For
                // example, i = 0 and j = 8 give s = 0.5 and p = (-100, -50, 62.5).
                p[axis] = c[0][axis] + s * (c[3][axis] - c[0][axis]) + t * (c[1][axis] - c[0][axis]);
            }
            ASSERT_EQ(texels[48 * i + 3 * j], lightAt(lightMap, p)) << "texel " << i << ", " << j;
        }
    }
}

TEST_F(LightMapGl, LightMapModulatesTheGroundTextureOnUnitOne)
{
    // Looking down the y axis at two quads: one beside the light, one far from it.
    glMatrixMode(GL_PROJECTION);
    // The 800-unit-wide view fills the window at 0.32 pixels per unit, which puts world x = 0 at
    // pixel 128.
    glOrtho(-400.0, 400.0, -400.0, 400.0, -1000.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    // The 90-degree turn about x looks straight down the y axis, so world x and z become the
    // screen axes.
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    const unsigned char whiteTexel[3] = {255, 255, 255};
    glGenTextures(1, &groundTexture);
    glBindTexture(GL_TEXTURE_2D, groundTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, whiteTexel);

    std::vector<Quad> quads;
    // This builds a 10 by 10 grid of quads covering x -100 to -50 and z 50 to 100.
    for (float x = -100; x < -50; x += 5) {
        for (float z = 50; z < 100; z += 5) {
            quads.push_back(terrainQuad(x, -50, z));
        }
    }
    // This builds a second 10 by 10 grid at x 300 to 350 and z -350 to -300.
    for (float x = 300; x < 350; x += 5) {
        for (float z = -350; z < -300; z += 5) {
            quads.push_back(terrainQuad(x, -50, z));
        }
    }
    drawTerrain(quads, true);
    // World (x, z) maps to window (128 + x * 0.32, 128 - z * 0.32) under this view.
    const gltest::Rgba nearLight = gltest::readPixel(128 - 24, 128 - 24);
    // This samples the centre of the far grid: x = 325 and z = -325 give (232, 232).
    const gltest::Rgba farAway = gltest::readPixel(128 + 104, 128 + 104);
    // The ground texel is white, so the red value read back is the light map's modulation alone:
    // near full beside the light, dark but not black far from it.
    EXPECT_GE(nearLight.r, 250);
    EXPECT_LT(farAway.r, 60);
    EXPECT_GT(farAway.r, 0);
    glDeleteTextures(1, &groundTexture);
}

TEST_F(LightMapGl, SetCoordsSendsTheSameCoordinateToUnitsZeroAndOne)
{
    lightMap.setCoords(0.25f, 0.75f);
    expectCoordsOnUnitsZeroAndOne(0.25f, 0.75f);
}

TEST_F(LightMapGl, SetCoordsCompiledIntoADisplayListReachesBothUnits)
{
    // A model's display list is compiled where no light map is at hand.
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    // It is called through the class with no LightMap object, as a model's display list would call
    // it.
    LightMap::setCoords(0.5f, 0.125f);
    glEndList();
    // The current coordinates are overwritten here, so the values checked afterwards can only have
    // come from glCallList.
    LightMap::setCoords(0.0f, 0.0f);
    glCallList(list);
    glDeleteLists(list, 1);
    expectCoordsOnUnitsZeroAndOne(0.5f, 0.125f);
}

TEST_F(LightMapGl, ModelTextureUploadsTheThirtyTwoSquareImageOnly)
{
    float corners[3][3] = {{-75, -50, 75}, {-75, -50, 80}, {-80, -50, 80}};
    short texcoords[3][2] = {};
    // Zeroed texture coordinates and a null model are enough for the upload path checked here.
    lightMap.RenderLMOnModel(nullptr, corners, texcoords);
    const GLuint tex = lightMap.getTexIDForModel(nullptr);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(getInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(tex));
    EXPECT_EQ(gltest::getTexLevelParameter(0, GL_TEXTURE_WIDTH), 32);
    EXPECT_EQ(gltest::getTexLevelParameter(0, GL_TEXTURE_HEIGHT), 32);
    // The whole 32 by 32 RGB upload must equal the model image byte for byte.
    EXPECT_EQ(gltest::boundTexels(32),
              std::vector<unsigned char>(lightMap.getModelImage().getIlImageData(),
                                         lightMap.getModelImage().getIlImageData() + 32 * 32 * 3));
    glDeleteTextures(1, &tex);
}

TEST_F(LightMapGl, TriangleFormDrawsWithTheGroundTextureOnUnitZero)
{
    glMatrixMode(GL_PROJECTION);
    glOrtho(-10.0, 10.0, -10.0, 10.0, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    const unsigned char whiteTexel[3] = {255, 255, 255};
    glGenTextures(1, &groundTexture);
    glBindTexture(GL_TEXTURE_2D, groundTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, whiteTexel);
    // The texture is unbound so the next checks prove that RenderLMOnPoly3 bound it itself.
    glBindTexture(GL_TEXTURE_2D, 0);
    lightMap.initial();
    float corners[3][3] = {{-5, -5, 0}, {5, -5, 0}, {0, 5, 0}};
    lightMap.RenderLMOnPoly3(corners, groundTexture);
    EXPECT_EQ(getInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(getInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(groundTexture));
    // The triangle covers the origin, and the white ground drawn with no map gives full red.
    EXPECT_EQ(gltest::readPixel(128, 128).r, 255);
    EXPECT_EQ(lightMap.getLightMapCount(), 0) << "the triangle form has no map of its own";
    glDeleteTextures(1, &groundTexture);
}

// Maps made for the batched terrain live in the atlas; a quad then drawn on its own gets a texture of its
// own with the very texels its first draw would have uploaded.
TEST_F(LightMapGl, MapPreparedForTheAtlasGetsItsOwnTextureWhenItsQuadIsDrawnAlone)
{
    std::vector<Quad> quads = {terrainQuad(-100, -50, 60), terrainQuad(-75, 0, 70), terrainQuad(0, 0, 0)};
    lightMap.initial();
    // Preparing and uploading the atlas happens with unit 1 active, as the terrain pass does. Unit
    // 0 is restored before activatePreStepping.
    MultiTexWrapper::glActiveTextureARB1();
    for (Quad& quad : quads) {
        lightMap.prepareLightMap4(quad.corners);
    }
    lightMap.uploadAtlas();
    MultiTexWrapper::glActiveTextureARB0();
    lightMap.activatePreStepping();
    ASSERT_EQ(lightMap.getLightMapCount(), 3);
    EXPECT_EQ(lightMap.getLightMapID(1), 0u) << "no texture of its own yet";
    // A nonzero page shows map 1 lives in an atlas page while it still has no own texture.
    EXPECT_NE(lightMap.getAtlas().pageOf(1), 0u);

    drawTerrain(quads, true);
    // drawnFirst makes its maps on a plain first pass, giving the reference texels each own
    // texture must match.
    LightMap drawnFirst;
    drawnFirst.initial();
    for (Quad& quad : quads) {
        drawnFirst.RenderLMOnPoly4(quad.corners, groundTexture, false);
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(glIsTexture(lightMap.getLightMapID(i)), GL_TRUE) << "quad " << i;
        glBindTexture(GL_TEXTURE_2D, lightMap.getLightMapID(i));
        EXPECT_EQ(getTexParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
        const std::vector<unsigned char> own = gltest::boundTexels(16);
        glBindTexture(GL_TEXTURE_2D, drawnFirst.getLightMapID(i));
        EXPECT_EQ(own, gltest::boundTexels(16)) << "quad " << i;
    }
    drawnFirst.freeLightMapIDs();
    lightMap.freeLightMapIDs();
}

// A level start clears the atlas; the next atlas writes its pages into the textures the cleared one left,
// which then hold exactly the new maps with the page settings, and no page is allocated anew.
TEST_F(LightMapGl, AtlasPagesOfAClearedAtlasServeTheNextOneWithItsOwnTexels)
{
    const auto fill = [](LightMapAtlas& atlas, int maps, unsigned char shade) {
        std::vector<unsigned char> map(16 * 16 * 3);
        for (int i = 0; i < maps; ++i) {
            for (std::size_t k = 0; k < map.size(); ++k) {
                // The byte pattern differs per map through i * 3 and varies within a map through k
                // % 7, so a misplaced cell or a row shift shows up as a wrong byte.
                map[k] = static_cast<unsigned char>(shade + i * 3 + k % 7);
            }
            atlas.place(i, map.data());
        }
        atlas.upload();
    };
    // Five more maps than one page holds force a second page: a full first page and 5 cells on the
    // next.
    const int maps = LightMapAtlas::CELLS_PER_PAGE + 5;
    LightMapAtlas first;
    fill(first, maps, 10);
    ASSERT_EQ(first.getPageCount(), 2);
    const GLuint pages[2] = {first.pageOf(0), first.pageOf(maps - 1)};
    first.clear();
    EXPECT_EQ(first.getPageCount(), 0);
    // Clearing the atlas keeps its page textures as spares rather than deleting them.
    EXPECT_GE(LightMapAtlas::sparePageCount(), 2);

    LightMapAtlas next;
    fill(next, maps, 90);
    const GLuint reused[2] = {next.pageOf(0), next.pageOf(maps - 1)};
    // The pages may be taken back in either order, so both pairings count as reuse.
    EXPECT_TRUE((reused[0] == pages[0] && reused[1] == pages[1]) ||
                (reused[0] == pages[1] && reused[1] == pages[0]))
        << "the next atlas makes textures of its own";
    // Each map of the next atlas reads back from its cell of the reused page, texel for texel.
    for (const int index :
         {0, 1, LightMapAtlas::CELLS_PER_PAGE - 1, LightMapAtlas::CELLS_PER_PAGE, maps - 1}) {
        glBindTexture(GL_TEXTURE_2D, next.pageOf(index));
        EXPECT_EQ(getTexParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
        EXPECT_EQ(getTexParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        const std::vector<unsigned char> page = gltest::boundTexels(LightMapAtlas::PAGE_SIZE);
        float s = 0.0f, t = 0.0f;
        // Cell coordinate (0, 0) yields the cell's corner in 0 to 1 page units. Scaling by
        // PAGE_SIZE and rounding gives its pixel offset x0, y0.
        next.coordsOf(index, 0.0f, 0.0f, s, t);
        const int x0 = static_cast<int>(s * LightMapAtlas::PAGE_SIZE + 0.5f);
        const int y0 = static_cast<int>(t * LightMapAtlas::PAGE_SIZE + 0.5f);
        int wrong = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                for (int c = 0; c < 3; ++c) {
                    const std::size_t k = (static_cast<std::size_t>(y) * 16 + x) * 3 + c;
                    const unsigned char expected = static_cast<unsigned char>(90 + index * 3 + k % 7);
                    // A page row holds PAGE_SIZE * 3 bytes, so each cell row is read at its own
                    // row offset in the page.
                    wrong += page[((y0 + y) * LightMapAtlas::PAGE_SIZE + x0 + x) * 3 + c] != expected ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "map " << index << " in its reused page";
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}
