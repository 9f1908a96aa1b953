// The game's object drawing: frustum culling against the view wedge, the held-back pass with blending
// and the count it returns. GL feedback tells which objects were drawn and in what order.
#include "game/GameClass.h"
#include "game/level/ObjectData.h"
#include "game/objects/LvlObject.h"
#include "tests/game/GameTestSupport.h"
#include "tests/gl/GlTestSupport.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {

class ObjectDrawing : public gametest::ScratchGameTest {
protected:
    void SetUp() override
    {
        ScratchGameTest::SetUp();
        gametest::writeFile(root / "data/textures/skin.png", gametest::pngBytes(255, 0, 0));
        game->importTextures("data/textures/");
        gltest::resetGlState();
        // The camera stands at the origin and looks along -z (heading 0, no pitch).
        const float origin[3] = {0.0f, 0.0f, 0.0f};
        const float ahead[3] = {0.0f, 0.0f, -1.0f};
        game->placeCamera(origin, ahead, 0.0f);
        quietly([this] { game->setUseLightmap(false); });
    }

    void TearDown() override
    {
        EXPECT_FALSE(gltest::isEnabled(GL_BLEND)) << "blending left on";
        EXPECT_EQ(gltest::takeGlError(), GLenum(GL_NO_ERROR)) << "GL error left pending";
        ScratchGameTest::TearDown();
    }

    template <typename F> static void quietly(F f)
    {
        testing::internal::CaptureStdout();
        f();
        testing::internal::GetCapturedStdout();
    }

    // A cube of side 2 x scale centred on (x, y, z); its box reaches scale from the centre.
    LvlObject* addObject(float x, float y, float z, float scale = 0.05f)
    {
        ObjectData record;
        record.name = "block";
        record.model = "tank1.md2";
        record.pos[0] = x;
        record.pos[1] = y;
        record.pos[2] = z;
        record.size = scale;
        LvlObject* object = new LvlObject(&record, game.get());
        game->getLevelObjectVektor()->push_back(object);
        return object;
    }

    // Draws through feedback and returns, for every polygon, its first vertex's world x; the ortho
    // projection maps world x -200..200 onto window x 0..256.
    std::vector<float> drawnPolygonsX(int* culled)
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-200.0, 200.0, -200.0, 200.0, -200.0, 200.0);
        glMatrixMode(GL_MODELVIEW);
        std::vector<GLfloat> buffer(1 << 16);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        quietly([&] { *culled = game->drawObjects(0.0f); });
        const GLint values = glRenderMode(GL_RENDER);
        std::vector<float> xs;
        for (GLint i = 0; i < values;) {
            const GLint token = static_cast<GLint>(buffer[i]);
            if (token == GL_POLYGON_TOKEN) {
                const GLint count = static_cast<GLint>(buffer[i + 1]);
                xs.push_back(buffer[i + 2] / gltest::WINDOW_WIDTH * 400.0f - 200.0f);
                i += 2 + 3 * count;
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                i += 2;
            } else {
                ADD_FAILURE() << "unexpected feedback token " << token;
                break;
            }
        }
        return xs;
    }

    // The x of each object in the order the objects were first drawn (objects lie at least 20 apart).
    std::vector<int> drawOrder(int* culled)
    {
        std::vector<int> order;
        for (const float x : drawnPolygonsX(culled)) {
            const int centre = static_cast<int>(std::lround(x / 20.0f)) * 20;
            if (order.empty() || order.back() != centre) {
                order.push_back(centre);
            }
        }
        return order;
    }
};

struct CullCase {
    const char* what;
    float x, z;
    bool drawn;
};

} // namespace

TEST_F(ObjectDrawing, CullingDrawsObjectsInTheWedgeAndCountsTheOthers)
{
    const CullCase cases[] = {
        {"ahead", 0.0f, -40.0f, true},
        {"ahead, 50 degrees to the left", -47.7f, -40.0f, true},
        {"behind", 0.0f, 40.0f, false},
        {"ahead, 70 degrees to the right", 110.0f, -40.0f, false},
    };
    for (const CullCase& c : cases) {
        game->getLevelObjectVektor()->clear();
        addObject(c.x, 0.0f, c.z);
        int culled = -1;
        const bool drawn = !drawnPolygonsX(&culled).empty();
        EXPECT_EQ(drawn, c.drawn) << c.what;
        EXPECT_EQ(culled, c.drawn ? 0 : 1) << c.what;
        delete game->getLevelObjectVektor()->back();
    }
    game->getLevelObjectVektor()->clear();
}

TEST_F(ObjectDrawing, LargeObjectWithEveryCornerOutsideTheWedgeIsNotDrawn)
{
    // A wall 200 wide just ahead: it fills the view, but its corners lie far to both sides.
    LvlObject* wall = addObject(0.0f, 0.0f, -10.0f, 1.0f);
    float* box = wall->getModell()->getRect();
    const float wide[6] = {-100.0f, 100.0f, -1.0f, 1.0f, -0.1f, 0.1f};
    std::copy(wide, wide + 6, box);
    int culled = -1;
    EXPECT_TRUE(drawnPolygonsX(&culled).empty());
    EXPECT_EQ(culled, 1);
}

TEST_F(ObjectDrawing, WithoutCullingEverythingIsDrawnAndNothingCounted)
{
    addObject(0.0f, 0.0f, 40.0f);
    addObject(100.0f, 0.0f, -10.0f);
    quietly([this] {
        game->setUseFrustumCulling(false);
        game->setTransparenz(true);
    });
    int culled = -1;
    EXPECT_EQ(drawOrder(&culled), (std::vector<int>{0, 100}));
    EXPECT_EQ(culled, 0);
}

TEST_F(ObjectDrawing, HeldBackObjectsAreDrawnNearestFirst)
{
    addObject(-40.0f, 0.0f, -80.0f);
    addObject(40.0f, 0.0f, -50.0f);
    addObject(0.0f, 0.0f, -20.0f);
    quietly([this] { game->setTransparenz(true); });
    int culled = -1;
    EXPECT_EQ(drawOrder(&culled), (std::vector<int>{0, 40, -40}));
    EXPECT_EQ(culled, 0);
}

TEST_F(ObjectDrawing, HeldBackObjectsAreBlendedOverWhatLiesBehind)
{
    addObject(0.0f, 0.0f, -20.0f, 1.0f);
    glMatrixMode(GL_PROJECTION);
    glOrtho(-4.0, 4.0, -4.0, 4.0, -100.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glBlendFunc(GL_ONE, GL_ONE);
    // Lit from the camera's side, so that the red skin shows.
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // World (1, 1), the middle of the cube's face.
    const int face = gltest::WINDOW_WIDTH * 5 / 8;
    for (const bool transparent : {false, true}) {
        glClearColor(0.0f, 0.0f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        quietly([&] {
            game->setTransparenz(transparent);
            game->drawObjects(0.0f);
        });
        const gltest::Rgba pixel = gltest::readPixel(face, face);
        EXPECT_GT(pixel.r, 100) << "the red cube is drawn";
        EXPECT_NEAR(pixel.b, transparent ? 128 : 0, 1) << "transparency " << transparent << ": " << pixel;
    }
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHTING);
}

TEST_F(ObjectDrawing, TextureOptionsReachOnlyHeldBackLevelObjects)
{
    addObject(0.0f, 0.0f, -20.0f);
    quietly([this] { game->changeMipMappingQuality(); });
    const GLuint skin = game->getTextureHolder()->getTextureIDByString("skin.png");
    const GLint expected[2] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    for (const bool transparent : {false, true}) {
        quietly([&] {
            game->setTransparenz(transparent);
            game->drawObjects(0.0f);
        });
        glBindTexture(GL_TEXTURE_2D, skin);
        EXPECT_EQ(gltest::getTexParameter(GL_TEXTURE_MIN_FILTER), expected[transparent ? 1 : 0])
            << "transparency " << transparent;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}
