/*
 * Draws the main menu into the GL test window and checks its pixels, the GL state it leaves and
 * the textures it releases. A fixed layout places five solid-colour items, two pairs of them
 * overlapping, over a solid background. Each colour is a 1 x 1 texture put into the game's texture
 * cache under the name the layout uses, so the colour at a probe point tells which picture was
 * drawn last there. The tests cover draw order, hover pictures, transparent texels, leftover
 * game-frame state, freeImages, and the perspective a game-mode reshape sets up. Each check reads
 * the framebuffer right after the draw it tests.
 */
#include "game/GameClass.h"
#include "game/GlutEvents.h"
#include "game/menu/MainMenu.h"
#include "tests/game/app/ShippedDataFolder.h"
#include "tests/gl/GlTestSupport.h"

#include <GL/freeglut.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using gltest::Rgba;

// The background colour differs from every item and hover colour, so a probe that lands outside
// all items is told apart by equality alone.
const Rgba BACK_COLOUR{20, 40, 60, 255};
// Normal and hover colour of items 1 to 5.
const Rgba ITEM_COLOUR[] = {
    {200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {200, 200, 0, 255}, {0, 200, 200, 255}};
// Entry i belongs to item i + 1 and differs from ITEM_COLOUR[i], so swapping to the hover picture
// changes the probed pixel.
const Rgba OVER_COLOUR[] = {{255, 100, 100, 255},
                            {100, 255, 100, 255},
                            {100, 100, 255, 255},
                            {255, 255, 100, 255},
                            {100, 255, 255, 255}};

// A layout for the 256 x 256 test window at its own design size; every picture is 100 x 40. Item 2
// overlaps item 1 (y 51 to 65), item 4 overlaps item 5 (y 166 to 193).
MainMenuDefinition testLayout()
{
    MainMenuDefinition d;
    // The design size equals the window size, so the menu draws at scale 1 and the pixel positions
    // below need no conversion.
    d.setDefinitionResX(gltest::WINDOW_WIDTH);
    d.setDefinitionResY(gltest::WINDOW_HEIGHT);
    d.setBackImg("back");
    // Every item gets the same x; the first test finds item 1 centred, and a 100 wide picture
    // centred on x 128 covers x 78 to 178.
    d.setItem1x(1.0), d.setItem2x(1.0), d.setItem3x(1.0), d.setItem4x(1.0), d.setItem5x(1.0);
    // The overlaps in the comment above follow from 0.1 x 256 = 25.6 (item 1 spans 25.6 to 65.6)
    // and 0.2 x 256 = 51.2 (item 2 spans 51.2 to 91.2); items 5 and 4 start at 153.6 and 166.4,
    // and item 5 sits above item 4 on screen.
    d.setItem1y(0.1), d.setItem2y(0.2), d.setItem3y(0.4), d.setItem4y(0.65), d.setItem5y(0.6);
    d.setItemImg1x(100), d.setItemImg2x(100), d.setItemImg3x(100), d.setItemImg4x(100), d.setItemImg5x(100);
    d.setItemImg1y(40), d.setItemImg2y(40), d.setItemImg3y(40), d.setItemImg4y(40), d.setItemImg5y(40);
    d.setItem1Img("item1"), d.setItem2Img("item2"), d.setItem3Img("item3"), d.setItem4Img("item4");
    d.setItem5Img("item5");
    d.setItem1ImgOver("over1"), d.setItem2ImgOver("over2"), d.setItem3ImgOver("over3");
    d.setItem4ImgOver("over4"), d.setItem5ImgOver("over5");
    return d;
}

// Nearest filtering on a single texel makes every sampled point give exactly the given colour, so
// probes can compare pixels for equality; the four bytes of colour are read as one RGBA texel.
GLuint solidTexture(const Rgba& colour)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &colour);
    // Unbinding leaves texture binding 0, so creating a texture does not change what the menu
    // finds bound.
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

// Pixel at window x and y counted from the top, as the menu places its items.
Rgba pixelAt(int x, int yFromTop)
{
    // GL counts rows from the bottom: yFromTop 5 in the 256 high window is read from GL row 250.
    return gltest::readPixel(x, gltest::WINDOW_HEIGHT - 1 - yFromTop);
}

// A game built from the shipped configuration in a scratch folder, its texture cache holding the
// test pictures, and a menu of the test layout drawing through it.
class MenuGlTest : public gltest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // The names match those set in testLayout, so the menu's lookups through the game find
        // these textures.
        TextureHolder* textures = game.getTextureHolder();
        textures->setTexture("back", solidTexture(BACK_COLOUR));
        for (int i = 0; i < 5; ++i) {
            textures->setTexture("item" + std::to_string(i + 1), solidTexture(ITEM_COLOUR[i]));
            textures->setTexture("over" + std::to_string(i + 1), solidTexture(OVER_COLOUR[i]));
        }
        // The menu draws through the game's texture cache, so it is given the game before any
        // draw.
        menu.setGameClass(&game);
        menu.setResolution(gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
    }

    void TearDown() override
    {
        // Alpha testing is switched off before the base tear-down so that it cannot carry into the
        // next test.
        glDisable(GL_ALPHA_TEST);
        GlTest::TearDown();
    }

    // Members are built in declaration order, so the scratch folder with the shipped configuration
    // exists before the game is constructed.
    apptest::ShippedDataFolder folder{apptest::ShippedDataFolder::Copy::ConfigOnly};
    GameClass game;
    MainMenu menu{testLayout()};
};

TEST_F(MenuGlTest, DrawsTheBackgroundOverTheWindowAndItemsInTheOrder12354)
{
    menu.draw();
    EXPECT_EQ(pixelAt(5, 5), BACK_COLOUR) << "background in the top left corner";
    EXPECT_EQ(pixelAt(250, 250), BACK_COLOUR) << "background in the bottom right corner";
    EXPECT_EQ(pixelAt(128, 35), ITEM_COLOUR[0]) << "item 1 alone";
    // y 60 lies in the overlap of items 1 and 2, and item 2's colour there shows it was drawn
    // after item 1.
    EXPECT_EQ(pixelAt(128, 60), ITEM_COLOUR[1]) << "item 2 covers item 1";
    EXPECT_EQ(pixelAt(128, 120), ITEM_COLOUR[2]) << "item 3 alone";
    EXPECT_EQ(pixelAt(128, 158), ITEM_COLOUR[4]) << "item 5 alone";
    EXPECT_EQ(pixelAt(128, 180), ITEM_COLOUR[3]) << "item 4, drawn last, covers item 5";
    EXPECT_EQ(pixelAt(70, 35), BACK_COLOUR) << "left of the centred item";
}

TEST_F(MenuGlTest, HoveredItemShowsItsSecondPicture)
{
    // The item constants are treated as the numbers 1 to 5, matching other + 1 below.
    for (int item = MainMenu::GAME_ITEM; item <= MainMenu::HIGHSCORE_ITEM; ++item) {
        menu.setHoverElement(item);
        menu.draw();
        // Entry i probes item i + 1: item 4 at y 180, where it lies on top of item 5, and item 5
        // at y 158, where it is alone.
        const int probeY[] = {35, 60, 120, 180, 158};
        for (int other = 0; other < 5; ++other) {
            const Rgba expected = other + 1 == item ? OVER_COLOUR[other] : ITEM_COLOUR[other];
            EXPECT_EQ(pixelAt(128, probeY[other]), expected)
                << "item " << other + 1 << " with item " << item << " hovered";
        }
    }
}

TEST_F(MenuGlTest, FullyTransparentTexelsLeaveTheBackground)
{
    // A texel with alpha 0 over item 3's area must leave the background pixel unchanged.
    game.getTextureHolder()->setTexture("item3", solidTexture(Rgba{255, 255, 255, 0}));
    menu.draw();
    EXPECT_EQ(pixelAt(128, 120), BACK_COLOUR);
}

TEST_F(MenuGlTest, DrawsTheSameAfterAGameFramesState)
{
    menu.draw();
    const auto expected = gltest::readPixels(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);

    // What a game frame leaves behind: camera transform, light, culling, blending, wire frame, black.
    glMatrixMode(GL_MODELVIEW);
    // The translation, light, culling, blending, line polygon mode and black colour stand for a
    // game frame's leftovers; the menu must draw pixel for pixel as it did from the clean state.
    glTranslatef(30.0f, -20.0f, -50.0f);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT1);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor3f(0.0f, 0.0f, 0.0f);
    menu.draw();
    // Light 1 and the cull face are put back after the draw so that the base tear-down starts from
    // known state.
    glDisable(GL_LIGHT1);
    glCullFace(GL_BACK);

    const auto after = gltest::readPixels(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
    int differing = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        differing += after[i] == expected[i] ? 0 : 1;
    }
    EXPECT_EQ(differing, 0) << "pixels that differ from the menu drawn from a clean state";
}

TEST_F(MenuGlTest, FreeImagesDropsTheBackgroundAndNormalPicturesOnly)
{
    menu.freeImages();
    TextureHolder* textures = game.getTextureHolder();
    EXPECT_EQ(textures->getTextureByString("back")->getGlTextureID(), 0u);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(textures->getTextureByString("item" + std::to_string(i))->getGlTextureID(), 0u) << i;
        EXPECT_NE(textures->getTextureByString("over" + std::to_string(i))->getGlTextureID(), 0u) << i;
    }
}

// Projection matrix element (column, row).
float projection(int column, int row)
{
    // GL returns the matrix column-major, so element (column, row) sits at column * 4 + row.
    float m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    return m[column * 4 + row];
}

TEST_F(MenuGlTest, GameReshapeSetsAnEightyDegreePerspectiveAndTakesAnEmptySideAsOne)
{
    GlutEvents events(game, menu);
    events.setMode(GlutEvents::GAME_MODE);
    // An 80 degree vertical field gives a focal factor of 1 / tan(40 degrees); element (1, 1)
    // equals it and element (0, 0) equals it divided by the aspect.
    const float focal = 1.0f / std::tan(40.0f * 3.14159265f / 180.0f);
    const struct {
        int w, h;
        float aspect;
    } cases[] = {{200, 100, 2.0f}, {200, 0, 200.0f}, {0, 100, 0.01f}, {0, 0, 1.0f}};
    for (const auto& c : cases) {
        events.reshape(c.w, c.h);
        EXPECT_NEAR(projection(0, 0), focal / c.aspect, 1e-4f) << c.w << " x " << c.h;
        EXPECT_NEAR(projection(1, 1), focal, 1e-4f) << c.w << " x " << c.h;
        EXPECT_EQ(gltest::getInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    }
    // After the last reshape to 0 x 0, the spot where item 1 lies at 256 x 256 no longer hits the
    // start item.
    EXPECT_FALSE(menu.isGame(128, 35)) << "the menu took the empty window of the last reshape, too";
    // The reshape changed the viewport, so the full window is restored for the following tests.
    glViewport(0, 0, gltest::WINDOW_WIDTH, gltest::WINDOW_HEIGHT);
}

} // namespace
