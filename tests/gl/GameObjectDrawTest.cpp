// Drawing game objects in the four render modes, with their skin and light-map textures.
#include "game/GameClass.h"
#include "game/level/ObjectData.h"
#include "game/objects/LvlObject.h"
#include "graphics/models/DisplayListHolder.h"
#include "graphics/models/Md2Model.h"
#include "graphics/models/MultiTexWrapper.h"
#include "tests/game/GameTestSupport.h"
#include "tests/gl/GlTestSupport.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <string>

namespace {

// Each test gets a scratch game that has imported a skin.png of colour (255, 0, 0), and one
// LvlObject named "house" on the model "tank1.md2"; the frame is cleared white so that
// countNonWhitePixels counts only what a draw puts down.
class GameObjectDraw : public gametest::ScratchGameTest {
protected:
    void SetUp() override
    {
        ScratchGameTest::SetUp();
        gametest::writeFile(root / "data/textures/skin.png", gametest::pngBytes(255, 0, 0));
        game->importTextures("data/textures/");
        ObjectData record;
        record.name = "house";
        record.model = "tank1.md2";
        record.size = 0.4f;
        object = std::make_unique<LvlObject>(&record, game.get());
        gltest::resetGlState();
        // resetGlState leaves a black frame, so white is set over it: the pixel count below treats
        // anything but pure white as drawn.
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void TearDown() override
    {
        // Checked before the object is released, so a pending error comes from SetUp or the test
        // rather than from tearing the object down.
        EXPECT_EQ(gltest::takeGlError(), GLenum(GL_NO_ERROR)) << "GL error left pending";
        object.reset();
        ScratchGameTest::TearDown();
    }

    void draw(int renderMode, bool useLightmap = false, int textureQuality = 0, int mipMappingQuality = 1)
    {
        // The two zeros and the false stay the same in every test; only the render mode, the
        // light-map flag and the two quality settings vary.
        object->draw(0.0f, 0.0f, false, useLightmap, renderMode, textureQuality, mipMappingQuality);
    }

    static int countNonWhitePixels()
    {
        int drawn = 0;
        for (const gltest::Rgba& c : gltest::readPixels(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT)) {
            // The AND of the three channels is 255 only for pure white: (255, 0, 0) gives 0 and
            // counts, and so does (255, 255, 254), which gives 254.
            drawn += (c.r & c.g & c.b) != 255 ? 1 : 0;
        }
        return drawn;
    }

    // Reads the 2D binding of unit 0 or 1, then always makes unit 0 active again, so a test's
    // later glBindTexture and parameter queries act on unit 0.
    static GLint boundTextureOnUnit(int unit)
    {
        const MultiTexWrapper multiTex;
        unit == 0 ? multiTex.glActiveTextureARB0() : multiTex.glActiveTextureARB1();
        const GLint bound = gltest::getInteger(GL_TEXTURE_BINDING_2D);
        multiTex.glActiveTextureARB0();
        return bound;
    }

    std::unique_ptr<LvlObject> object;
};

} // namespace

TEST_F(GameObjectDraw, ImmediateDisplayListAndVertexArrayModesDrawTheModel)
{
    // Modes 0 to 2 must each put more than 100 pixels down and leave the modelview stack at depth
    // 1, so every push in the draw is popped; stdout is swallowed because mode 1 prints as it
    // compiles its list.
    for (const int mode : {0, 1, 2}) {
        glClear(GL_COLOR_BUFFER_BIT);
        testing::internal::CaptureStdout();
        draw(mode);
        testing::internal::GetCapturedStdout();
        EXPECT_GT(countNonWhitePixels(), 100) << "render mode " << mode;
        EXPECT_EQ(gltest::getInteger(GL_MODELVIEW_STACK_DEPTH), 1) << "render mode " << mode;
    }
}

TEST_F(GameObjectDraw, VertexBufferModeDrawsNoGeometryButBindsAndFiltersTheSkin)
{
    // Mode 3 puts no pixels down, yet at texture quality 1 without mip-maps it must still bind the
    // skin on unit 0 with nearest filtering both ways.
    draw(3, false, 1, 0);
    EXPECT_EQ(countNonWhitePixels(), 0);
    const GLint skin = static_cast<GLint>(game->getTextureHolder()->getTextureIDByString("skin.png"));
    ASSERT_NE(skin, 0);
    EXPECT_EQ(boundTextureOnUnit(0), skin);
    // Parameters are read from the texture bound on the active unit, so the skin is bound by hand
    // before each query.
    glBindTexture(GL_TEXTURE_2D, skin);
    EXPECT_EQ(gltest::getTexParameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(gltest::getTexParameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);

    // Mip-map quality 2 changes only the minification filter; magnification stays nearest.
    draw(3, false, 1, 2);
    glBindTexture(GL_TEXTURE_2D, skin);
    EXPECT_EQ(gltest::getTexParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(gltest::getTexParameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST) << "mip-map modes keep mag";
}

TEST_F(GameObjectDraw, LightMapIsBoundOnUnitOneAndTakesTheFilter)
{
    // A 2 x 2 all-black RGB image, registered under the object's name plus "light".
    unsigned char pixels[2 * 2 * 3] = {};
    DevilImageDefinition image;
    image.setIlImageWidth(2);
    image.setIlImageHeight(2);
    image.setIlImageColorDepth(3);
    image.setIlImageFormat(GL_RGB);
    image.setIlImageData(pixels);
    game->getTextureHolder()->setInMemoryGeneratedTexture(image, "houselight");

    // With the light map on, mode 3 must bind it on unit 1 with linear minification at texture
    // quality 0, then leave unit 0 active with 2D texturing off there.
    draw(3, true, 0, 0);
    const GLint light = static_cast<GLint>(game->getTextureHolder()->getTextureIDByString("houselight"));
    ASSERT_NE(light, 0);
    EXPECT_EQ(boundTextureOnUnit(1), light);
    glBindTexture(GL_TEXTURE_2D, light);
    EXPECT_EQ(gltest::getTexParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(gltest::getInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0) << "unit 0 is active after the draw";
    EXPECT_FALSE(gltest::isEnabled(GL_TEXTURE_2D));
}

TEST_F(GameObjectDraw, ModelWithOneFrameDrawsNothingAndKeepsTheMatrixStack)
{
    Md2Model* model = game->getModell("tank1.md2");
    // With a single frame the draw binds, pushes and draws nothing; the count goes back to 2 right
    // after the draw, ahead of the checks.
    model->header.num_frames = 1;
    draw(0);
    model->header.num_frames = 2;
    EXPECT_EQ(countNonWhitePixels(), 0);
    EXPECT_EQ(gltest::getInteger(GL_MODELVIEW_STACK_DEPTH), 1);
    EXPECT_EQ(boundTextureOnUnit(0), 0) << "nothing is bound either";
}

TEST_F(GameObjectDraw, DisplayListIsCompiledOnFirstUseAndReusedAfter)
{
    testing::internal::CaptureStdout();
    draw(1);
    draw(1);
    const std::string out = testing::internal::GetCapturedStdout();
    // Equal first and last positions allow at most one line, and the next check demands at least
    // one, so two draws compile exactly one list.
    EXPECT_EQ(out.find("Creating Display List No."), out.rfind("Creating Display List No.")) << out;
    EXPECT_NE(out.find("Creating Display List No."), std::string::npos) << out;
    EXPECT_TRUE(game->getDisplayListHolder()->Contains("tank1.md2"));
}

TEST_F(GameObjectDraw, ListBuiltByTheLevelStartIsCalledWithoutCompilingAgain)
{
    DisplayListHolder* lists = game->getDisplayListHolder();
    testing::internal::CaptureStdout();
    // Compiles the list as a level start would, under the id the holder gives the model; its line
    // is swallowed so that only the draw's output is compared.
    game->createList(lists->generateDisplayListId("tank1.md2"), game->getModell("tank1.md2"));
    testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    draw(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_GT(countNonWhitePixels(), 100);
}

TEST_F(GameObjectDraw, CompiledListSendsBlackAndTheSameTexCoordToUnitsZeroAndOne)
{
    const unsigned int id = glGenLists(1);
    testing::internal::CaptureStdout();
    game->createList(id, game->getModell("tank1.md2"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Creating Display List No. " + std::to_string(id) + "\n");
    // White is set first, so reading a red of 0 afterwards shows that the list itself set the
    // colour.
    glColor3f(1.0f, 1.0f, 1.0f);
    glCallList(id);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.0f);
    const MultiTexWrapper multiTex;
    for (const int unit : {0, 1}) {
        unit == 0 ? multiTex.glActiveTextureARB0() : multiTex.glActiveTextureARB1();
        GLfloat st[4];
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, st);
        // The last corner sent is st record 3, (2, 2) on a 2 x 2 skin.
        EXPECT_FLOAT_EQ(st[0], 1.0f) << "unit " << unit;
        EXPECT_FLOAT_EQ(st[1], 1.0f) << "unit " << unit;
    }
    multiTex.glActiveTextureARB0();
    glDeleteLists(id, 1);
}
